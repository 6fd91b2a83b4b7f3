#include "text/paint/styled_solid.h"

#include <algorithm>

#include "gfx/internal/pixel_access.h"
#include "text/paint/block_surfaces.h"

namespace wordblit::detail {
namespace {

// The part of the block the target's area shows.
struct Area {
  long long x0, x1, y0, y1;
};

template <int depth>
void WriteGlyph(const GlyphPut& g, const BlockTarget& t, const Area& a,
                Uint32 pixel) {
  const long long top = std::max<long long>(g.top, a.y0 - g.y);
  const long long bottom = std::min<long long>(g.bottom, a.y1 - g.y);
  const long long left = std::max<long long>(g.left, a.x0 - g.x);
  const long long right = std::min<long long>(g.right, a.x1 - g.x);
  if (left >= right) return;
  for (long long row = top; row < bottom; ++row) {
    const Uint8* values = g.values + row * g.pitch;
    Uint8* p = RowOf(t.surface, t.y + g.y + row) + (t.x + g.x + left) * depth;
    for (long long c = left; c < right; ++c, p += depth) {
      if (values[c] != 0) pixel_access::Store<depth>(p, pixel);
    }
  }
}

template <int depth>
void WriteRun(const StyledRunPut& run, const BlockTarget& t, const Area& a,
              Uint32 pixel) {
  if (run.y < a.y0 || run.y >= a.y1) return;
  const long long from = std::max(run.x, a.x0);
  const long long to = std::min(run.x + run.count, a.x1);
  Uint8* p = RowOf(t.surface, t.y + run.y) + (t.x + from) * depth;
  for (long long c = from; c < to; ++c, p += depth) {
    pixel_access::Store<depth>(p, pixel);
  }
}

}  // namespace

void WriteSolid(const StyledRecord& record, const BlockTarget& t,
                long long blockWidth, const Uint32* pixels) {
  const SDL_Rect& r = t.area;
  const Area a = {std::max<long long>(0, r.x - t.x),
                  std::min<long long>(blockWidth, r.x + r.w - t.x),
                  std::max<long long>(0, r.y - t.y),
                  std::min<long long>(t.h, r.y + r.h - t.y)};
  if (a.x0 >= a.x1 || a.y0 >= a.y1) return;
  pixel_access::WithDepth(t.surface->format, [&](auto depth) {
    for (const StyledLayerIndex layer :
         {kShadowLayer, kOutlineLayer, kTextLayer}) {
      for (std::size_t k = record.glyphs.size(); k-- > 0;) {
        const StyledGlyphPut& g = record.glyphs[k];
        if (g.layer == layer) {
          WriteGlyph<depth>(g.glyph, t, a, pixels[g.owner]);
        }
      }
      for (std::size_t k = record.runs.size(); k-- > 0;) {
        const StyledRunPut& run = record.runs[k];
        if (run.layer == layer) WriteRun<depth>(run, t, a, pixels[run.owner]);
      }
    }
  });
}

}  // namespace wordblit::detail
