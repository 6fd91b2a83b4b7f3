// The rectangles a reveal may change: grown bounds, what a glyph may change
// when its character shows, and what a layer of a line may change between
// two reveals. Private to src/text/layout.
#ifndef WORDBLIT_TEXT_LAYOUT_REVEAL_BOUNDS_H
#define WORDBLIT_TEXT_LAYOUT_REVEAL_BOUNDS_H

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "gfx/internal/display_values.h"
#include "text/glyphs/glyphs.h"

namespace wordblit::detail {

// A rectangle grown to hold others, in 64 bits.
struct Bounds {
  long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
  void Add(long long ax, long long ay, long long bx, long long by) {
    if (ax >= bx || ay >= by) return;
    x0 = std::min(x0, ax);
    y0 = std::min(y0, ay);
    x1 = std::max(x1, bx);
    y1 = std::max(y1, by);
  }
  bool Empty() const { return x0 >= x1; }
  // Grows to hold itself moved by (dx, dy) and grown by `by` on every
  // side.
  void AddMoved(long long dx, long long dy, long long by = 0) {
    if (!Empty()) Add(x0 + dx - by, y0 + dy - by, x1 + dx + by, y1 + dy + by);
  }
  // Cut to [0, w) x [0, h); empty (all 0) when nothing is left.
  Bounds Within(long long w, long long h) const {
    const long long left = std::max(0LL, x0), top = std::max(0LL, y0);
    const long long right = std::min(w, x1), bottom = std::min(h, y1);
    if (left >= right || top >= bottom) return {0, 0, 0, 0};
    return {left, top, right, bottom};
  }
};

// What one layer of a line may change between two reveals, in the layer's
// coordinates: the sizes of the layer's line before and after, and the
// pixels of the glyphs revealed or hidden.
struct LayerChange {
  LineSize before{0, 0, true}, after;
  Bounds ink;

  // What is drawn of a line lies inside the surface of its longer text, at
  // least `rows` tall. A surface that grows taller shows more rows of the
  // glyphs already drawn (and, when shaded, more background) along its
  // whole width; one that grows wider, the columns it gains.
  // `from`: where else a change may begin.
  Bounds RectBelow(long long rows, long long from = LLONG_MAX) const {
    long long left = std::min<long long>({ink.x0, before.width, from});
    if (after.height != before.height) left = 0;
    Bounds rect;
    rect.Add(std::max(0LL, left), 0, after.width,
             std::max<long long>({rows, before.height, after.height}));
    return rect;
  }
};

// What a glyph may change when its character is revealed or hidden, in its
// layer's coordinates: its pixels; under a styled run's underline or
// strikethrough also the stretch from the pen after the glyph before it
// (where that one's decoration ends once it no longer ends the line) to
// the pen after it.
struct GlyphReach {
  int x0, x1, y0, y1;
};
inline GlyphReach ReachOf(const PlacedGlyph& placed, const GlyphPixels& pixels,
                          int ascent, bool decorated, int previousNext) {
  const int top = ascent - placed.glyph->maxy;
  GlyphReach reach{placed.x, placed.x + pixels.width, top, top + pixels.rows};
  if (decorated) {
    reach.x0 = std::min({reach.x0, placed.pen, previousNext});
    reach.x1 = std::max(reach.x1, placed.next);
    if (reach.y1 <= reach.y0) reach = {reach.x0, reach.x1, 0, 1};
  }
  return reach;
}

}  // namespace wordblit::detail

#endif
