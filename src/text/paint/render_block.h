// The block shown lines are drawn into: made in the format of the surface
// it is meant for, filled with the background, and painted with the lines'
// glyphs. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_RENDER_BLOCK_H
#define WORDBLIT_TEXT_PAINT_RENDER_BLOCK_H

#include <SDL.h>
#include <SDL_ttf.h>

#include "gfx/internal/surface_ptr.h"
#include "text/lines/lines.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/shown_lines.h"

namespace wordblit::detail {

// True when SDL 1.2 makes a surface of that size: at most 16383 x 65535.
// Otherwise false, with SDL's error set.
bool SdlMakesSurfaceOf(long long width, long long height);

// Makes the surface that holds `rows` of the shown lines' block and draws every
// shown line that reaches into them, once for each alignment the
// mode asks for. Pieces of lines of zero width (SDL_ttf renders nothing of
// them) are left out. Null, with SDL's error set, when SDL cannot make the
// surface or another one needed to draw all of it, or when SDL_ttf cannot
// render a line that has a width: nothing is ever half drawn.
//
// Usually the block is in the depth and channel masks of `format` (and, for
// a palette format, has a copy of its palette), filled with the background,
// which with `transparent` is also the colour key (with SDL_RLEACCEL). It is
// opaque: a format with an alpha channel gives a block without SDL_SRCALPHA,
// so that blitting it copies its pixels, alpha included, and only the colour
// key leaves pixels out.
//
// With `perPixelAlpha` (and blended glyphs) the block is instead 32-bit in
// TTF_RenderText_Blended's masks with SDL_SRCALPHA, every pixel fg, alpha 0
// on the background and the glyphs' alpha (the larger where lines overlap);
// `format` is not used and may be null.
SurfacePtr RenderBlock(TTF_Font* font, const LineSet& lineSet,
                       const ShownLines& shown, Rows rows,
                       const SDL_PixelFormat* format, const DrawingMode& mode);

}  // namespace wordblit::detail

#endif
