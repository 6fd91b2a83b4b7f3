// One layer of a styled text (its shadow, outline or text) over a strip of
// a block's rows: at each pixel the coverage of the glyphs there and whose
// it is; and the pool the layers of a draw are lent from. Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_LAYER_H
#define WORDBLIT_TEXT_PAINT_STYLED_LAYER_H

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "text/paint/sdl_blend_simd.h"

namespace wordblit::detail {

// The rectangle of a buffer of rows that has been written, to clear and
// to go over no more than it.
struct Touched {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // x1, y1 exclusive; empty: x0 >= x1
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  void Add(int left, int right, int top, int bottom) {
    if (left >= right || top >= bottom) return;
    if (Empty()) {
      *this = {left, right, top, bottom};
      return;
    }
    x0 = std::min(x0, left);
    x1 = std::max(x1, right);
    y0 = std::min(y0, top);
    y1 = std::max(y1, bottom);
  }
  void Add(const Touched& o) {
    if (!o.Empty()) Add(o.x0, o.x1, o.y0, o.y1);
  }
};

// A layer's coverage over a window of the block: columns [x0, x0 + w) and
// rows [y0, y0 + h). Each pixel holds a value and its owner, one piece of
// a line at one of its places in one colour (see StyledRecord). Values of
// one owner are or-ed, as SDL_ttf or-s a line's glyphs; of two owners (two
// colours, or two lines that overlap) the larger shows, the first put
// keeping a tie. A row that only one owner reaches (see Reaches) is or-ed
// alone, its pixels' owners not kept. Only what a use wrote is cleared for
// the next.
class LayerCoverage {
 public:
  // RowOwner of a row two owners reach, or one not told of.
  static constexpr Uint32 kOwners = 0xFFFFFFFF;

  // Buffers for a window of w x h, so that Reset and Fill for one no larger
  // allocate nothing.
  void Reserve(int w, int h);
  // Empty over the window, no owner told of.
  void Reset(long long x0, int w, long long y0, int h);
  // Tells that `owner` puts values in block rows [top, bottom): told of
  // every owner put in them before anything is, the rows that one owner
  // alone reaches are or-ed.
  void Reaches(long long top, long long bottom, Uint32 owner);
  // `rows` rows of `count` values (`pitch` apart) put from block column x
  // of block row y, cut to the window; `readable` bytes from `values` may
  // be read (as many as the rendering holds from there).
  void Put(long long x, long long y, const Uint8* values, std::size_t pitch,
           int count, int rows, std::size_t readable, Uint32 owner) {
    PutRows<false>(x, y, values, pitch, count, rows, readable, owner);
  }
  // As Put, for values of one owner alone: or-ed, the owners not kept.
  void Or(long long x, long long y, const Uint8* values, std::size_t pitch,
          int count, int rows, std::size_t readable) {
    PutRows<true>(x, y, values, pitch, count, rows, readable, 0);
  }
  // A run of full coverage (a decoration).
  void Fill(long long x, long long y, int count, Uint32 owner);

  long long x0() const { return x0_; }
  long long y0() const { return y0_; }
  const Touched& touched() const { return touched_; }
  // Row `row` of the window (0 its first), from its first column.
  const Uint8* Values(int row) const {
    return value_.data() + static_cast<std::size_t>(row) * w_;
  }
  // Its owners; kept only where RowOwner is kOwners.
  const Uint32* Owners(int row) const {
    return owner_.data() + static_cast<std::size_t>(row) * w_;
  }
  // The one owner that reaches the row, or kOwners.
  Uint32 RowOwner(int row) const {
    return rowOwner_[row] == kNobody ? kOwners : rowOwner_[row];
  }
  // The bytes its buffers hold.
  std::size_t Bytes() const {
    return value_.capacity() + owner_.capacity() * sizeof(Uint32) +
           full_.capacity() + rowOwner_.capacity() * sizeof(Uint32);
  }

 private:
  // Where a rectangle of values put at (x, y) lands: its rows [top, bottom)
  // and columns [left, right) that fall in the window, whose row 0 and
  // column 0 are the window's `row` and `column`; added to what is touched.
  struct Clip {
    long long top, bottom;
    int left, right, row, column;
  };
  Clip ClipOf(long long x, long long y, int count, int rows) {
    const long long at = x - x0_;
    Clip c;
    c.top = std::max<long long>(0, y0_ - y);
    c.bottom = std::min<long long>(rows, y0_ + h_ - y);
    c.left = static_cast<int>(std::max<long long>(0, -at));
    c.right = static_cast<int>(std::min<long long>(count, w_ - at));
    c.row = static_cast<int>(y - y0_);
    c.column = static_cast<int>(at);
    if (c.left < c.right && c.top < c.bottom) {
      touched_.Add(c.column + c.left, c.column + c.right,
                   c.row + static_cast<int>(c.top),
                   c.row + static_cast<int>(c.bottom));
    }
    return c;
  }
  // Put's rows, each or-ed where one owner alone reaches it (all of them
  // when `alone`), else merged. The buffers are read into locals: the
  // values written could alias the members.
  template <bool alone>
  void PutRows(long long x, long long y, const Uint8* values, std::size_t pitch,
               int count, int rows, std::size_t readable, Uint32 owner) {
    const Clip c = ClipOf(x, y, count, rows);
    if (c.left >= c.right || c.top >= c.bottom) return;
    const int n = c.right - c.left;
    const auto w = static_cast<std::size_t>(w_);
    const Uint32* rowOwner = rowOwner_.data() + c.row;
    const std::size_t first = static_cast<std::size_t>(c.top) * pitch + c.left;
    const Uint8* from = values + first;
    auto at = static_cast<std::ptrdiff_t>(
        static_cast<std::size_t>(c.row + c.top) * w + c.column + c.left);
    auto left = static_cast<std::ptrdiff_t>(readable - first);
    Uint8* value = value_.data();
    Uint32* owners = owner_.data();
    for (long long r = c.top; r < c.bottom; ++r) {
      if (alone || rowOwner[r] == owner) {
        OrBytes(from, value + at, n, left);
      } else {
        Merge(from, value + at, owners + at, n, owner);
      }
      from += pitch;
      at += static_cast<std::ptrdiff_t>(w);
      left -= static_cast<std::ptrdiff_t>(pitch);
    }
  }
  // n values or-ed into a row of the layer, `readable` of them readable
  // from `values`: up to 16 in one masked or where 16, or up to 8 where 8,
  // can be read (the layer's rows have 16 bytes to spare after them).
  static void OrBytes(const Uint8* values, Uint8* value, int n,
                      std::ptrdiff_t readable) {
#if WORDBLIT_BLEND_SIMD
    if (n <= 16 && readable >= 16) {
      const auto at = [](const Uint8* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      };
      const __m128i v = _mm_and_si128(at(values), at(kFirstBytes + 16 - n));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(value),
                       _mm_or_si128(at(value), v));
      return;
    }
    if (n <= 8 && readable >= 8) {
      const auto at = [](const Uint8* p) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
      };
      const __m128i v = _mm_and_si128(at(values), at(kFirstBytes + 16 - n));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(value),
                       _mm_or_si128(at(value), v));
      return;
    }
#endif
    for (int i = 0; i < n; ++i) value[i] |= values[i];
  }
  // From kFirstBytes + 16 - n, 16 bytes whose first n are all ones.
  static const Uint8 kFirstBytes[32];
  // n values merged into a row of the layer.
  static void Merge(const Uint8* values, Uint8* value, Uint32* owners, int n,
                    Uint32 owner) {
    for (int i = 0; i < n; ++i) {
      const Uint8 v = values[i], was = value[i];
      // Or-ed where the pixel is empty or the owner's; else the larger.
      const bool same = was == 0 || owners[i] == owner;
      const bool take = v != 0 && (same || v > was);
      value[i] = same ? static_cast<Uint8>(was | v) : std::max(was, v);
      owners[i] = take ? owner : owners[i];
    }
  }

  long long x0_ = 0, y0_ = 0;
  int w_ = 0, h_ = 0;
  std::vector<Uint8> value_;
  std::vector<Uint32> owner_;
  std::vector<Uint8> full_;
  // Each row's one owner, kOwners, or kNobody before an owner is told of.
  static constexpr Uint32 kNobody = 0xFFFFFFFE;
  std::vector<Uint32> rowOwner_;
  Touched touched_;
};

// The three layers of a draw, bottom to top.
enum StyledLayerIndex : Uint8 { kShadowLayer, kOutlineLayer, kTextLayer };
constexpr int kStyledLayers = 3;

struct StyledLayers {
  LayerCoverage layer[kStyledLayers];
  std::size_t Bytes() const;
};

// Layers lent to a painter for as long as it lasts. They are kept between
// draws, so that a draw of a text like the last one finds its buffers as
// large as it needs; painters may overlap, each with its own. Layers that
// grew past kKeptLayerBytes are freed instead.
class LayerLease {
 public:
  LayerLease();
  ~LayerLease();
  LayerLease(const LayerLease&) = delete;
  LayerLease& operator=(const LayerLease&) = delete;
  StyledLayers& operator*() const { return *layers_; }

 private:
  std::unique_ptr<StyledLayers> layers_;
};

}  // namespace wordblit::detail

#endif
