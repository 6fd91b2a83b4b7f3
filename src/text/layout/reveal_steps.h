// What each character of a layout's line adds when it is revealed, kept
// with the layout once measured. Private to src/text/layout.
#ifndef WORDBLIT_TEXT_LAYOUT_REVEAL_STEPS_H
#define WORDBLIT_TEXT_LAYOUT_REVEAL_STEPS_H

#include <cstddef>
#include <vector>

#include "text/glyphs/glyphs.h"

namespace wordblit::detail {

// What one character adds in one layer (the text's, or the outline's,
// whose glyphs and measures are its own): the layer's line size up to the
// character's end, and what its glyph may change, in the layer's
// coordinates: its pixels, and a decoration from the pen before it (none
// when x0 == x1).
struct LayerStep {
  LineSize prefix;
  int x0, x1, y0, y1;
};

// One character of a line: where it ends (an offset in the line), and
// what it adds in each layer.
struct RevealStep {
  std::size_t end;
  LayerStep text, outline;
};

// A line's steps, found on first use: `cacheable` when the line could be
// measured so (one piece, drawn from glyphs).
struct RevealSteps {
  bool known = false, cacheable = false;
  std::vector<RevealStep> steps;
};

}  // namespace wordblit::detail

#endif
