// Blended glyphs on a transparent background (the per-pixel-alpha block)
// written straight into the destination. Internal to src/text/paint; not
// installed.
#ifndef WORDBLIT_TEXT_PAINT_BLEND_IN_PLACE_H
#define WORDBLIT_TEXT_PAINT_BLEND_IN_PLACE_H

#include <SDL.h>

#include "gfx/internal/surface_copy.h"
#include "text/paint/block_lines.h"
#include "text/paint/draw_in_place.h"
#include "text/paint/drawing_mode.h"

namespace wordblit::detail {

// Blends the shown lines' glyphs (the lines' glyph set; a plain text) onto
// dest where `c` says the per-pixel-alpha block's blit lands, each pixel as
// SDL's blit of that block blends it on the library the program runs on
// (see sdl_blend.h), its coverage faded by the mode's fade. Pixels the block
// holds at alpha 0 are neither read nor written, except on an 8-bit palette,
// whose blend changes them too. A destination's alpha channel keeps its
// values: the SDL-2-based SDL 1.2 writes other pixels' alpha into it where
// its blit is clipped or narrower than the destination (docs/reliability.md).
// kNotHere, with nothing done, for a format whose blend is not known exactly
// and when a glyph cannot be rendered. Fade 255 draws nothing.
InPlace BlendInPlace(SDL_Surface* dest, const BlockLines& lines,
                     const DrawingMode& mode, long long left, long long top,
                     const surface_copy::Clipped& c, SDL_Rect* location);

// Blended glyphs on an opaque background, as the block (dest's format,
// filled with the background, each piece blended over it by SDL's blit)
// copied onto dest: the background is filled, then each piece blended over
// it in turn as SDL blends it, lines that meet included. kNotHere as
// BlendInPlace.
InPlace BlendOverBackgroundInPlace(SDL_Surface* dest, const BlockLines& lines,
                                   const DrawingMode& mode, long long left,
                                   long long top,
                                   const surface_copy::Clipped& c,
                                   SDL_Rect* location);

}  // namespace wordblit::detail

#endif
