// The block a layout is drawn into: made in the format of the surface it is
// meant for, filled with the background, and painted with the lines'
// glyphs. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_BLOCK_H
#define WORDBLIT_TEXT_PAINT_BLOCK_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>

#include "gfx/internal/surface_ptr.h"
#include "text/lines/line_set.h"

namespace wordblit::detail {

enum class Glyphs { kSolid, kShaded, kBlended };

// How the lines of a layout are drawn into their block. Every field's
// default is the plainest drawing, so that a field added later changes
// nothing for a caller that does not set it.
struct DrawingMode {
  SDL_Color fg = {255, 255, 255, 0};
  SDL_Color bg = {0, 0, 0, 0};  // as the caller gave it; see Background()
  Glyphs glyphs = Glyphs::kSolid;
  bool utf8 = false;
  bool left = true;  // drawn in this order: left, centred, right
  bool center = false;
  bool right = false;
  bool transparent = false;    // bg becomes the block's colour key...
  bool perPixelAlpha = false;  // ...or, with blended glyphs, alpha 0
};

// The colour the block is filled with: bg, except that a transparent
// background equal to fg becomes white (for black glyphs) or black, so that
// the glyphs stay visible.
SDL_Color Background(const DrawingMode& mode);

// Where a line of lineWidth pixels is drawn across a block of blockWidth:
// one x for each alignment the mode asks for, in the order they are drawn.
struct LinePlaces {
  int count = 0;
  int x[3] = {0, 0, 0};
};
LinePlaces PlacesOf(const DrawingMode& mode, int blockWidth, int lineWidth);

// What of a layout a block shows: `count` lines from `first` (npos: to the
// end), with the rows above `first` left out, each line drawn only as far
// as its characters that start before `reveal` (an offset into the layout's
// text; npos: all of them), in its place in the whole layout.
struct ShownLines {
  static constexpr std::size_t kAll = std::string::npos;
  std::size_t first = 0;
  std::size_t count = kAll;
  std::size_t reveal = kAll;

  // One past its last line.
  std::size_t End(const LineSet& lineSet) const;
  // The rows of its block: (lines - 1) * step + its last line's height, 0
  // without lines.
  long long Height(const LineSet& lineSet) const;
  // The row of the block line i is drawn at.
  long long LineY(const LineSet& lineSet, std::size_t i) const {
    return lineSet.LineY(i) - lineSet.LineY(first);
  }
};

// The rows of the shown lines' block a surface holds: from `top`, `count` of
// them.
struct Rows {
  long long top = 0;
  long long count = 0;
};

// True when no two of the shown lines meet: one alignment, and each
// line below the one before it. A line is then drawn onto the background
// alone, never over another line's pixels.
bool LinesApart(const LineSet& lineSet, const ShownLines& shown,
                const DrawingMode& mode);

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
SurfacePtr DrawBlock(TTF_Font* font, const LineSet& lineSet,
                     const ShownLines& shown, Rows rows,
                     const SDL_PixelFormat* format, const DrawingMode& mode);

}  // namespace wordblit::detail

#endif
