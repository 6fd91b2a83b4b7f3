/*
 * Keeps the buffers behind a layer's coverage and a pool that lends whole sets of layers. A use
 * starts with Reset, then Reaches for each owner, then the puts, so that rows with one owner can
 * skip the merge. Buffers grow but don't shrink, and pass from lease to lease with their old
 * contents.
 */
#include "text/paint/styled_layer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace wordblit::detail {

void LayerCoverage::Reset(long long x0, int w, long long y0, int h) {
  // Cleared with the old w_ as the row stride, so this must come before w_ changes. Stale owners
  // may stay: Merge takes a pixel of value 0 as unowned.
  for (int y = touched_.y0; y < touched_.y1 && !touched_.Empty(); ++y) {
    std::memset(value_.data() + static_cast<std::size_t>(y) * w_ + touched_.x0,
                0, static_cast<std::size_t>(touched_.x1 - touched_.x0));
  }
  touched_ = Touched();
  x0_ = x0;
  y0_ = y0;
  w_ = w;
  h_ = h;
  Reserve(w, h);
  std::fill(rowOwner_.begin(), rowOwner_.begin() + h, kNobody);
}

const Uint8 LayerCoverage::kFirstBytes[32] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0};

void LayerCoverage::Reserve(int w, int h) {
  const std::size_t size = static_cast<std::size_t>(w) * h;
  // 16 bytes to spare after the last row, for OrBytes' masked or.
  if (value_.size() < size + 16) value_.resize(size + 16, 0);
  if (owner_.size() < size) owner_.resize(size, 0);
  if (rowOwner_.size() < static_cast<std::size_t>(h)) {
    rowOwner_.resize(static_cast<std::size_t>(h), kNobody);
  }
  if (full_.size() < static_cast<std::size_t>(w)) {
    full_.assign(static_cast<std::size_t>(w), 255);
  }
}

void LayerCoverage::Reaches(long long top, long long bottom, Uint32 owner) {
  const long long from = std::max(top, y0_) - y0_;
  const long long to = std::min(bottom, y0_ + h_) - y0_;
  for (long long row = from; row < to; ++row) {
    Uint32& r = rowOwner_[static_cast<std::size_t>(row)];
    // Owners 2, 5, 2 leave kOwners: once shared, a row stays shared.
    r = r == kNobody || r == owner ? owner : kOwners;
  }
}

void LayerCoverage::Fill(long long x, long long y, int count, Uint32 owner) {
  // Cut to the window's columns first: full_ is as wide as the window.
  const long long from = std::max(x, x0_);
  // A run starting 1000 columns left of the window would otherwise make PutRows read from full_ +
  // 1000, perhaps past its end.
  const long long to = std::min(x + count, x0_ + w_);
  if (from >= to) return;
  Put(from, y, full_.data(), 0, static_cast<int>(to - from), 1, full_.size(),
      owner);
}

std::size_t StyledLayers::Bytes() const {
  std::size_t bytes = 0;
  for (const LayerCoverage& l : layer) bytes += l.Bytes();
  return bytes;
}

namespace {

// Compared with the three layers' capacities together; at about 5 bytes a pixel each, some 209,000
// pixels.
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
    // Still holds the last draw's coverage, so Reset must precede any put.
    layers_ = std::move(free.back());
    free.pop_back();
  }
}

LayerLease::~LayerLease() {
  if (layers_->Bytes() > kKeptLayerBytes) return;
  try {
    // If growing the pool throws, layers_ has not been moved from; an exception leaving the
    // destructor would end the program.
    FreeLayers().push_back(std::move(layers_));
  } catch (const std::bad_alloc&) {
    // Not kept: the layers are freed with the lease.
  }
}

}  // namespace wordblit::detail
