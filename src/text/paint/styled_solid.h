// A styled text's solid layers written straight onto a target. Internal
// to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_SOLID_H
#define WORDBLIT_TEXT_PAINT_STYLED_SOLID_H

#include <SDL.h>

#include "text/paint/block_painters.h"
#include "text/paint/styled_record.h"

namespace wordblit::detail {

// Solid glyphs have full coverage or none, so that composing a pixel from
// its layers gives the top layer's colour: the layers are written in turn,
// shadow, outline, text, each owner's pixel from `pixels` wherever a glyph
// or decoration of the layer has ink, over what the layers below wrote.
// Within a layer the glyphs are written last first, then the decorations
// last first, so that of two owners the first glyph keeps a pixel and a
// decoration (coverage 255, a solid glyph's value being less) wins over a
// glyph, as composing them decides. Every pixel is stored as it is: for a
// keyed text drawn in place, whose colours are not its key, this is what
// the keyed block's blit draws; it is no way to draw under a keyed fade.
void WriteSolid(const StyledRecord& record, const BlockTarget& target,
                long long blockWidth, const Uint32* pixels);

}  // namespace wordblit::detail

#endif
