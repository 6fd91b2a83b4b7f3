// A block drawn straight into its destination, where blitting the block
// would be a copy of its pixels or of those not equal to its colour key: the
// same pixels written in place, with no block made, and only the lines that
// show rendered. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_BLOCK_IN_PLACE_H
#define WORDBLIT_TEXT_INTERNAL_BLOCK_IN_PLACE_H

#include <SDL.h>

#include "text/internal/block.h"
#include "text/internal/layout.h"

namespace wordblit::detail {

enum class InPlace {
  kDrawn,    // drawn, location set as the blit of the block would set it
  kRefused,  // SDL would refuse the blit: nothing drawn, SDL's error set
  kNotHere,  // not a case for drawing in place: nothing done
};

// Draws the block that DrawBlock would make of the layout for dest's format
// straight into dest at location's x and y ((0, 0) when location is null),
// clipped to dest's clip rectangle, and stores in location the rectangle
// drawn, exactly as making the block and blitting it would. dest is locked
// while it is written where SDL_MUSTLOCK says so.
//
// It does so for layouts measured from glyphs, drawn with solid or shaded
// glyphs on an opaque or colour-keyed background (not blended ones: SDL's
// blending arithmetic differs between the SDL 1.2 libraries), in a block SDL
// could make, on a destination of whole-byte pixels. A colour-keyed shaded
// block is drawn in place only when no two of its lines' rectangles overlap
// (in the block, a later line's background covers an earlier line's glyphs
// and is then keyed out). Otherwise, and when a glyph cannot be rendered,
// it does nothing and gives kNotHere.
InPlace DrawBlockInPlace(SDL_Surface* dest, const Layout& layout,
                         const Pen& pen, SDL_Rect* location);

}  // namespace wordblit::detail

#endif
