#include "text/paint/styled_layer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace wordblit::detail {

void LayerCoverage::Reset(long long x0, int w, long long y0, int h) {
  for (int y = touched_.y0; y < touched_.y1 && !touched_.Empty(); ++y) {
    std::memset(value_.data() + static_cast<std::size_t>(y) * w_ + touched_.x0,
                0, static_cast<std::size_t>(touched_.x1 - touched_.x0));
  }
  touched_ = Touched();
  x0_ = x0;
  y0_ = y0;
  w_ = w;
  h_ = h;
  const std::size_t size = static_cast<std::size_t>(w) * h;
  if (value_.size() < size) {
    value_.resize(size, 0);
    owner_.resize(size, 0);
  }
}

void LayerCoverage::Reserve(int w, int h) {
  const std::size_t size = static_cast<std::size_t>(w) * h;
  if (value_.size() < size) {
    value_.resize(size, 0);
    owner_.resize(size, 0);
  }
  if (full_.size() < static_cast<std::size_t>(w)) {
    full_.assign(static_cast<std::size_t>(w), 255);
  }
}

void LayerCoverage::Fill(long long x, long long y, int count, Uint32 owner,
                         bool alone) {
  // Cut to the window's columns first: full_ is as wide as the window.
  const long long from = std::max(x, x0_);
  const long long to = std::min(x + count, x0_ + w_);
  if (from >= to) return;
  const int n = static_cast<int>(to - from);
  if (full_.size() < static_cast<std::size_t>(n)) {
    full_.assign(static_cast<std::size_t>(n), 255);
  }
  if (alone) {
    Or(from, y, full_.data(), 0, n, 1);
  } else {
    Put(from, y, full_.data(), 0, n, 1, owner);
  }
}

std::size_t StyledLayers::Bytes() const {
  std::size_t bytes = 0;
  for (const LayerCoverage& l : layer) bytes += l.Bytes();
  return bytes;
}

namespace {

constexpr std::size_t kKeptLayerBytes = std::size_t{3} << 20;

std::vector<std::unique_ptr<StyledLayers>>& FreeLayers() {
  static std::vector<std::unique_ptr<StyledLayers>> free;
  return free;
}

}  // namespace

LayerLease::LayerLease() {
  std::vector<std::unique_ptr<StyledLayers>>& free = FreeLayers();
  if (free.empty()) {
    layers_ = std::make_unique<StyledLayers>();
  } else {
    layers_ = std::move(free.back());
    free.pop_back();
  }
}

LayerLease::~LayerLease() {
  if (layers_->Bytes() > kKeptLayerBytes) return;
  try {
    FreeLayers().push_back(std::move(layers_));
  } catch (const std::bad_alloc&) {
    // Not kept: the layers are freed with the lease.
  }
}

}  // namespace wordblit::detail
