#include "text/paint/styled_layer.h"

#include <new>

#include "gfx/internal/pixel_access.h"
#include "text/paint/block_surfaces.h"

namespace wordblit::detail {

std::size_t Layer::Bytes() const {
  return value_.capacity() + colour_.capacity() * sizeof(Uint16) +
         full_.capacity() + runs_.capacity() * sizeof(Run) +
         glyphs_.capacity() * sizeof(GlyphPut) +
         batches_.capacity() * sizeof(Batch) +
         placed_.capacity() * sizeof(PlacedGlyph);
}

void Layer::Reset(int w, int h, long long bandTop) {
  bandTop_ = bandTop;
  for (int y = touched_.y0; y < touched_.y1 && !touched_.Empty(); ++y) {
    std::memset(value_.data() + static_cast<std::size_t>(y) * w_ + touched_.x0,
                0, static_cast<std::size_t>(touched_.x1 - touched_.x0));
  }
  touched_ = Touched();
  w_ = w;
  h_ = h;
  if (record_) return;
  const std::size_t size = static_cast<std::size_t>(w) * h;
  if (value_.size() < size) {
    value_.resize(size, 0);
    colour_.resize(size, 0);
  }
}

void Layer::Replay(const BlockTarget& target,
                   const std::vector<Uint32>& pixels) const {
  pixel_access::WithDepth(target.surface->format, [&](auto depth) {
    Batch begin{0, 0};
    for (const Batch& end : batches_) {
      for (std::size_t k = end.glyphs; k-- > begin.glyphs;) {
        WriteGlyph<depth>(glyphs_[k], target, pixels[glyphs_[k].colour]);
      }
      for (std::size_t k = end.runs; k-- > begin.runs;) {
        WriteRun<depth>(runs_[k], target, pixels[runs_[k].colour]);
      }
      begin = end;
    }
  });
}

void Layer::Over(std::vector<Rgba>& band, Touched& covered,
                 const std::vector<SDL_Color>& colours, bool solid) const {
  if (touched_.Empty()) return;
  covered.Add(touched_);
  for (int y = touched_.y0; y < touched_.y1; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * w_;
    for (int x = touched_.x0; x < touched_.x1; ++x) {
      const std::size_t i = row + x;
      if (value_[i] == 0) continue;
      const SDL_Color& c = colours[colour_[i]];
      const Uint8 a = solid ? 255 : value_[i];
      band[i] = wordblit::detail::Over({c.r, c.g, c.b, a}, band[i]);
    }
  }
}

template <int depth>
void Layer::WriteGlyph(const GlyphPut& g, const BlockTarget& target,
                       Uint32 pixel) {
  const SDL_Rect& area = target.area;
  const long long x = target.x + g.x, y = target.y + g.row;
  const long long top =
      std::max<long long>({g.top, -g.row, static_cast<long long>(area.y) - y});
  const long long bottom =
      std::min<long long>({g.bottom, target.h - g.row, area.y + area.h - y});
  const long long left =
      std::max<long long>(g.left, static_cast<long long>(area.x) - x);
  const long long right = std::min<long long>(g.right, area.x + area.w - x);
  if (left >= right) return;
  for (long long row = top; row < bottom; ++row) {
    const Uint8* values = g.values + row * g.pitch;
    Uint8* p = RowOf(target.surface, y + row) + (x + left) * depth;
    for (long long c = left; c < right; ++c, p += depth) {
      if (values[c] != 0) pixel_access::Store<depth>(p, pixel);
    }
  }
}

template <int depth>
void Layer::WriteRun(const Run& run, const BlockTarget& target, Uint32 pixel) {
  const SDL_Rect& area = target.area;
  const long long y = target.y + run.row;
  if (run.row < 0 || run.row >= target.h || y < area.y ||
      y >= area.y + area.h) {
    return;
  }
  const long long x = target.x + run.x;
  const long long from = std::max<long long>(x, area.x);
  const long long to = std::min<long long>(x + run.count, area.x + area.w);
  Uint8* p = RowOf(target.surface, y) + from * depth;
  for (long long c = from; c < to; ++c, p += depth) {
    pixel_access::Store<depth>(p, pixel);
  }
}

namespace {

constexpr std::size_t kKeptLayerBytes = std::size_t{1} << 20;

std::vector<std::unique_ptr<Layer>>& FreeLayers() {
  static std::vector<std::unique_ptr<Layer>> free;
  return free;
}

}  // namespace

LayerLease::LayerLease() {
  std::vector<std::unique_ptr<Layer>>& free = FreeLayers();
  if (free.empty()) {
    layer_ = std::make_unique<Layer>();
  } else {
    layer_ = std::move(free.back());
    free.pop_back();
  }
  layer_->Begin();
}

LayerLease::~LayerLease() {
  if (layer_->Bytes() > kKeptLayerBytes) return;
  try {
    FreeLayers().push_back(std::move(layer_));
  } catch (const std::bad_alloc&) {
    // Not kept: the layer is freed with the lease.
  }
}

}  // namespace wordblit::detail
