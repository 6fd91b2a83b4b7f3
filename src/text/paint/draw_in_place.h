// A block drawn straight into its destination, where blitting the block
// would be a copy of its pixels or of those not equal to its colour key: the
// same pixels written in place, with no block made, and only the lines that
// show rendered. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_DRAW_IN_PLACE_H
#define WORDBLIT_TEXT_PAINT_DRAW_IN_PLACE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include "gfx/internal/surface_copy.h"
#include "text/lines/lines.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/shown_lines.h"

namespace wordblit::detail {

enum class InPlace {
  kDrawn,    // drawn, location set as the blit of the block would set it
  kRefused,  // SDL would refuse the blit: nothing drawn, SDL's error set
  kNotHere,  // not a case for drawing in place: nothing done
};

// Draws the shown lines' block as RenderBlock would make it for dest's format
// straight into dest where `clipped` says the whole block's blit lands (see
// surface_copy::Clip; the block's top-left at (left, top)), and stores in
// location the rectangle drawn, exactly as making the block and blitting it
// would. dest is locked while it is written where SDL_MUSTLOCK says so.
//
// It does so for layouts measured from glyphs, drawn with solid, shaded or
// blended glyphs on an opaque or colour-keyed background, on a destination
// of whole-byte pixels; blended ones only where their lines lie apart on a
// destination without alpha (SDL's blending of a pixel is then known: see
// PaletteKind); colour-keyed shaded ones only where their lines lie apart
// (in the block, a later line's background covers an earlier line's glyphs
// and is then keyed out), and colour-keyed ones only where no pixel drawn
// has bits outside the format's channels (which a keyed blit need not
// copy). A styled text is drawn in place in every mode and fade, where
// DrawStyledInPlace knows SDL's blend exactly (text/paint/styled_paint.h).
// Otherwise, and when a glyph cannot be rendered, it does nothing and gives
// kNotHere.
InPlace DrawInPlace(SDL_Surface* dest, TTF_Font* font, const LineSet& lineSet,
                    const ShownLines& shown, const DrawingMode& mode,
                    long long left, long long top,
                    const surface_copy::Clipped& clipped, SDL_Rect* location);

}  // namespace wordblit::detail

#endif
