// A styled line's band, its layers composed, put onto the target.
#include <SDL.h>

#include <algorithm>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "text/paint/block_surfaces.h"
#include "text/paint/styled_painter.h"

namespace wordblit::detail {

// The band composed over the block's pixels, the rows that lie in the
// target's area.
void StyledPainter::Emit() {
  if (covered_.Empty()) return;
  const BlockTarget& target = *target_;
  const SDL_Rect& area = target.area;
  const long long left = std::max<long long>(covered_.x0, area.x - target.x);
  const long long right =
      std::min<long long>(covered_.x1, area.x + area.w - target.x);
  pixel_access::WithDepth(target.surface->format, [&](auto depth) {
    for (int row = covered_.y0; row < covered_.y1; ++row) {
      const long long blockRow = bandTop_ + row;
      const long long y = target.y + blockRow;
      if (blockRow < 0 || blockRow >= target.h || y < area.y ||
          y >= area.y + area.h) {
        continue;
      }
      EmitRow<depth>(row, left, right);
    }
  });
}

// One row of the band, columns [left, right). A fully covered pixel is its
// colour whatever lies below; the others are composed over the block's
// pixel. Both are mapped once for each colour (and pixel below).
template <int depth>
void StyledPainter::EmitRow(int row, long long left, long long right) {
  const BlockTarget& target = *target_;
  SDL_PixelFormat* f = target.surface->format;
  const bool alpha = mode_.perPixelAlpha;
  const auto map = [&](Rgba out) {
    return alpha ? SDL_MapRGBA(f, out.r, out.g, out.b, out.a)
                 : MapRgb(f, {out.r, out.g, out.b, 0});
  };
  Uint8* p = RowOf(target.surface, target.y + bandTop_ + row) +
             (target.x + left) * depth;
  const Rgba* from = band_.data() + static_cast<std::size_t>(row) * width_;
  for (long long x = left; x < right; ++x, p += depth) {
    const Rgba top = from[x];
    if (top.a == 0) continue;
    if (top.a == 255) {
      pixel_access::Store<depth>(p,
                                 pixels_.Opaque(top, [&] { return map(top); }));
      continue;
    }
    const Uint32 pixel = pixel_access::Load<depth>(p);
    pixel_access::Store<depth>(p, pixels_.Over(top, pixel, [&] {
      Rgba under;
      SDL_GetRGBA(pixel, f, &under.r, &under.g, &under.b, &under.a);
      if (!alpha) under.a = 255;
      return map(wordblit::detail::Over(top, under));
    }));
  }
}

}  // namespace wordblit::detail
