// How a call draws its lines: colours, glyphs, alignments and background.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_DRAWING_MODE_H
#define WORDBLIT_TEXT_PAINT_DRAWING_MODE_H

#include <SDL.h>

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

// How a text box draws for these flags.
DrawingMode BoxDrawingMode(SDL_Color fg, SDL_Color bg, int flags);

}  // namespace wordblit::detail

#endif
