// A cluster of one line with only its text layer, composed glyph by glyph:
// each glyph that meets no other straight from its own values, the glyphs
// that meet painted together over their rectangle first.
#include <algorithm>

#include "text/paint/block_surfaces.h"
#include "text/paint/styled_compose.h"

namespace wordblit::detail {

bool StyledComposer::GlyphByGlyph(const Cluster& c,
                                  const StyledRowSink& sink) const {
  // The painted groups must fit the layers made ready for a strip.
  return !sink.everyPixel && !record_.shadow && !record_.outline &&
         c.end - c.first == 1 &&
         FirstRun(order_[c.first]) == record_.lines[order_[c.first]].runs &&
         c.bottom - c.top <= strip_;
}

void StyledComposer::ComposeGlyphs(const Cluster& c, long long top,
                                   long long bottom, StyledRowSink& sink) {
  const std::vector<StyledGlyphPut>& glyphs = record_.glyphs;
  const std::size_t line = order_[c.first];
  const std::size_t end = record_.lines[line].glyphs;
  for (std::size_t k = FirstGlyph(line); k < end;) {
    // The glyphs from k whose columns meet those before them.
    const GlyphPut& first = glyphs[k].glyph;
    long long x0 = first.x + first.left, x1 = first.x + first.right;
    std::size_t next = k + 1;
    while (next < end && glyphs[next].glyph.x + glyphs[next].glyph.left < x1 &&
           glyphs[next].glyph.x + glyphs[next].glyph.right > x0) {
      const GlyphPut& g = glyphs[next].glyph;
      x0 = std::min(x0, g.x + g.left);
      x1 = std::max(x1, g.x + g.right);
      ++next;
    }
    if (next - k == 1) {
      PutGlyph(glyphs[k], top, bottom, sink);
    } else {
      x0 = std::max(x0, window_.x0);
      x1 = std::min(x1, window_.x1);
      if (x0 < x1) ComposeGroup(k, next, x0, x1, top, bottom, sink);
    }
    k = next;
  }
}

// Glyphs [first, end), which meet, over columns [x0, x1): painted into the
// text layer and composed; glyphs all of one owner (one colour of one
// piece) are or-ed alone, as SDL_ttf or-s them, and handed on as one
// owner's rows.
void StyledComposer::ComposeGroup(std::size_t first, std::size_t end,
                                  long long x0, long long x1, long long top,
                                  long long bottom, StyledRowSink& sink) {
  const std::vector<StyledGlyphPut>& glyphs = record_.glyphs;
  const Uint32 owner = glyphs[first].owner;
  bool one = true;
  for (std::size_t k = first; k < end; ++k)
    one = one && glyphs[k].owner == owner;
  const int w = static_cast<int>(x1 - x0);
  LayerCoverage& layer = (*lease_).layer[kTextLayer];
  layer.Reset(x0, w, top, static_cast<int>(bottom - top));
  if (!one) {
    Paint(first, end, 0, 0, top, bottom);
    ComposeRect(x0, w, top, bottom, sink);
    return;
  }
  for (std::size_t k = first; k < end; ++k) {
    const GlyphPut& g = glyphs[k].glyph;
    const long long from = std::max<long long>(g.top, top - g.y);
    const long long to = std::min<long long>(g.bottom, bottom - g.y);
    if (from >= to) continue;
    const std::size_t at = static_cast<std::size_t>(from) * g.pitch + g.left;
    layer.Or(g.x + g.left, g.y + from, g.values + at,
             static_cast<std::size_t>(g.pitch), g.right - g.left,
             static_cast<int>(to - from), glyphs[k].bytes - at);
  }
  const Touched& t = layer.touched();
  if (t.Empty()) return;
  const int depth = target_.surface->format->BytesPerPixel;
  const long long column = target_.x + x0 + t.x0;
  sink.Glyph(RowOf(target_.surface, target_.y + top + t.y0) + column * depth,
             target_.surface->pitch, layer.Values(t.y0) + t.x0,
             static_cast<std::size_t>(w), t.x1 - t.x0,
             static_cast<int>(target_.surface->w - column), t.y1 - t.y0, owner);
}

// One glyph's rows in [top, bottom) and the window's columns.
void StyledComposer::PutGlyph(const StyledGlyphPut& put, long long top,
                              long long bottom, StyledRowSink& sink) {
  const GlyphPut& g = put.glyph;
  const long long from = std::max<long long>(g.top, top - g.y);
  const long long to = std::min<long long>(g.bottom, bottom - g.y);
  const long long left = std::max<long long>(g.left, window_.x0 - g.x);
  const long long right = std::min<long long>(g.right, window_.x1 - g.x);
  if (left >= right || from >= to) return;
  const int depth = target_.surface->format->BytesPerPixel;
  const long long column = target_.x + g.x + left;
  sink.Glyph(RowOf(target_.surface, target_.y + g.y + from) + column * depth,
             target_.surface->pitch,
             g.values + static_cast<std::size_t>(from) * g.pitch + left,
             static_cast<std::size_t>(g.pitch), static_cast<int>(right - left),
             static_cast<int>(target_.surface->w - column),
             static_cast<int>(to - from), put.owner);
}

}  // namespace wordblit::detail
