/*
 * Draws a recorded text by storing pixels straight into a surface, with no per-pixel composing.
 * WriteSolid turns the target's area into block coordinates, picks the pixel depth once and calls
 * WriteLayer for the moved shadow, then for each layer. WriteLayer hands glyphs to WriteGlyph and
 * decorations to WriteRun, which clip to that area. A later store replaces an earlier one, so the
 * order of calls and loops decides which owner's colour a pixel keeps.
 */
#include "text/paint/styled_solid.h"

#include <algorithm>

#include "gfx/internal/pixel_access.h"
#include "text/paint/block_surfaces.h"

namespace wordblit::detail {
namespace {

// The part of the block the target's area shows.
struct Area {
  // In block coordinates and half-open: x1 and y1 are the first column and row outside.
  long long x0, x1, y0, y1;
};

// A glyph or run moved by (dx, dy): a moved shadow's.
struct Move {
  long long dx = 0, dy = 0;
};

template <int depth>
void WriteGlyph(const GlyphPut& g, const BlockTarget& t, const Area& a,
                const Move& m, Uint32 pixel) {
  // The glyph's bounds count from its own origin, so the area's edges are shifted by that origin
  // before clipping: with a.x0 = 10 and x = 7, left is at least 3.
  const long long x = g.x + m.dx, y = g.y + m.dy;
  const long long top = std::max<long long>(g.top, a.y0 - y);
  const long long bottom = std::min<long long>(g.bottom, a.y1 - y);
  const long long left = std::max<long long>(g.left, a.x0 - x);
  const long long right = std::min<long long>(g.right, a.x1 - x);
  if (left >= right) return;
  for (long long row = top; row < bottom; ++row) {
    const Uint8* values = g.values + row * g.pitch;
    Uint8* p = RowOf(t.surface, t.y + y + row) + (t.x + x + left) * depth;
    for (long long c = left; c < right; ++c, p += depth) {
      if (values[c] != 0) pixel_access::Store<depth>(p, pixel);
    }
  }
}

template <int depth>
void WriteRun(const StyledRunPut& run, const BlockTarget& t, const Area& a,
              const Move& m, Uint32 pixel) {
  const long long y = run.y + m.dy;
  if (y < a.y0 || y >= a.y1) return;
  const long long from = std::max(run.x + m.dx, a.x0);
  const long long to = std::min(run.x + m.dx + run.count, a.x1);
  Uint8* p = RowOf(t.surface, t.y + y) + (t.x + from) * depth;
  for (long long c = from; c < to; ++c, p += depth) {
    pixel_access::Store<depth>(p, pixel);
  }
}

// One layer's glyphs, last first, then its runs, last first: those of
// `layer`, moved by m, each in its owner's pixel, or all in `one` when it
// is given.
template <int depth>
void WriteLayer(const StyledRecord& record, StyledLayerIndex layer,
                const BlockTarget& t, const Area& a, const Move& m,
                const Uint32* pixels, const Uint32* one) {
  // The unsigned k is tested before it is decremented, so the body sees size - 1 down to 0 and an
  // empty record gives no pass.
  for (std::size_t k = record.glyphs.size(); k-- > 0;) {
    const StyledGlyphPut& g = record.glyphs[k];
    if (g.layer == layer) {
      WriteGlyph<depth>(g.glyph, t, a, m, one ? *one : pixels[g.owner]);
    }
  }
  for (std::size_t k = record.runs.size(); k-- > 0;) {
    const StyledRunPut& run = record.runs[k];
    if (run.layer == layer) {
      WriteRun<depth>(run, t, a, m, one ? *one : pixels[run.owner]);
    }
  }
}

}  // namespace

void WriteSolid(const StyledRecord& record, const BlockTarget& t,
                long long blockWidth, const Uint32* pixels) {
  const SDL_Rect& r = t.area;
  // With t.x = 90, r.x = 100, r.w = 50 and a block 200 wide, columns 10 up to but not including 60
  // are drawn.
  const Area a = {std::max<long long>(0, r.x - t.x),
                  std::min<long long>(blockWidth, r.x + r.w - t.x),
                  std::max<long long>(0, r.y - t.y),
                  std::min<long long>(t.h, r.y + r.h - t.y)};
  if (a.x0 >= a.x1 || a.y0 >= a.y1) return;
  const StyledMovedShadow& moved = record.moved;
  pixel_access::WithDepth(t.surface->format, [&](auto depth) {
    // Written before the layers proper, so that their ink covers it where they meet. It reuses the
    // puts of layer moved.of, all in one owner's pixel.
    if (moved.moved) {
      WriteLayer<depth>(record, moved.of, t, a, {moved.dx, moved.dy}, pixels,
                        &pixels[moved.owner]);
    }
    for (const StyledLayerIndex layer :
         {kShadowLayer, kOutlineLayer, kTextLayer}) {
      WriteLayer<depth>(record, layer, t, a, {}, pixels, nullptr);
    }
  });
}

}  // namespace wordblit::detail
