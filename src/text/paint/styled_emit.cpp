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

// Each pixel the layer covers with coverage a of colour c becomes, from
// colour d, d + a (c - d) / 255 in each channel (C's division, as SDL_ttf
// makes its shaded palette), mapped into the target's format; d is the
// block's background where its pixel is the background's, else the colour
// of the pixel there. Each result is remembered for its colour, coverage
// and pixel below.
void StyledPainter::EmitLayer() {
  const BlockTarget& target = *target_;
  const SDL_Rect& area = target.area;
  SDL_PixelFormat* f = target.surface->format;
  pixel_access::WithDepth(f, [&](auto depth) {
    layer_->ForEachCovered([&](int x, int y, Uint8 value, Uint16 colour) {
      const long long blockRow = bandTop_ + y;
      const long long row = target.y + blockRow, col = target.x + x;
      if (blockRow < 0 || blockRow >= target.h || row < area.y ||
          row >= area.y + area.h || col < area.x || col >= area.x + area.w) {
        return;
      }
      Uint8* p = RowOf(target.surface, row) + col * depth;
      const Uint32 under = pixel_access::Load<depth>(p);
      const SDL_Color& c = colours_[colour];
      pixel_access::Store<depth>(
          p, pixels_.Over({c.r, c.g, c.b, value}, under, [&] {
            SDL_Color d = background_;
            if (under != backgroundPixel_)
              SDL_GetRGB(under, f, &d.r, &d.g, &d.b);
            const auto mix = [value](int from, int to) {
              return static_cast<Uint8>(from + value * (to - from) / 255);
            };
            return MapRgb(f, {mix(d.r, c.r), mix(d.g, c.g), mix(d.b, c.b), 0});
          }));
    });
  });
}

}  // namespace wordblit::detail
