// A styled text drawn straight into its destination, with the compositor
// that paints its block (PaintStyled, block_painters.h). Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_PAINT_H
#define WORDBLIT_TEXT_PAINT_STYLED_PAINT_H

#include <SDL.h>

#include "gfx/internal/surface_copy.h"
#include "text/paint/block_lines.h"
#include "text/paint/draw_in_place.h"
#include "text/paint/drawing_mode.h"

namespace wordblit::detail {

// Draws the shown lines of a styled text (layout.styled) onto dest where
// `c` says the block's blit lands, each pixel composed once from its
// layers, as PaintStyled composes the block, and put on dest as the
// block's blit puts it (faded as DrawOrCreate fades the block): blended
// onto dest on a transparent background, copied over the filled
// background on an opaque one, all but the key's on a keyed one.
// kNotHere, with nothing done, where that is not known exactly: SDL's
// blend for dest's format not known (blended glyphs), a keyed text whose
// colours map to the key or have bits outside dest's channels, a keyed
// fade SDL's blend is not known for, blended glyphs on a colour key, and
// when a glyph cannot be rendered.
InPlace DrawStyledInPlace(SDL_Surface* dest, const BlockLines& lines,
                          const DrawingMode& mode, long long left,
                          long long top, const surface_copy::Clipped& c,
                          SDL_Rect* location);

}  // namespace wordblit::detail

#endif
