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
// keeping a tie. Only what a use wrote is cleared for the next.
class LayerCoverage {
 public:
  // Buffers for a window of w x h, so that Reset and Fill for one no larger
  // allocate nothing.
  void Reserve(int w, int h);
  // Empty over the window.
  void Reset(long long x0, int w, long long y0, int h);
  // `rows` rows of `count` values (`pitch` apart) put from block column x
  // of block row y, cut to the window.
  void Put(long long x, long long y, const Uint8* values, std::size_t pitch,
           int count, int rows, Uint32 owner) {
    const Clip c = ClipOf(x, y, count, rows);
    if (c.left >= c.right || c.top >= c.bottom) return;
    // Pointers from the first column that lands: the window's row may
    // begin right of the values' first column.
    for (long long r = c.top; r < c.bottom; ++r) {
      const std::size_t offset = OffsetOf(c, r);
      Merge(values + r * pitch + c.left, value_.data() + offset,
            owner_.data() + offset, 0, c.right - c.left, owner);
    }
  }
  // As Put, for values of one owner alone: or-ed, the owners not kept.
  void Or(long long x, long long y, const Uint8* values, std::size_t pitch,
          int count, int rows) {
    const Clip c = ClipOf(x, y, count, rows);
    if (c.left >= c.right || c.top >= c.bottom) return;
    for (long long r = c.top; r < c.bottom; ++r) {
      const Uint8* from = values + r * pitch + c.left;
      Uint8* to = value_.data() + OffsetOf(c, r);
      for (int i = 0; i < c.right - c.left; ++i) to[i] |= from[i];
    }
  }
  // A run of full coverage (a decoration); with `alone`, or-ed as Or does.
  void Fill(long long x, long long y, int count, Uint32 owner,
            bool alone = false);

  const Touched& touched() const { return touched_; }
  // Row `row` of the window (0 its first), from its first column.
  const Uint8* Values(int row) const {
    return value_.data() + static_cast<std::size_t>(row) * w_;
  }
  const Uint32* Owners(int row) const {
    return owner_.data() + static_cast<std::size_t>(row) * w_;
  }
  // The bytes its buffers hold.
  std::size_t Bytes() const {
    return value_.capacity() + owner_.capacity() * sizeof(Uint32) +
           full_.capacity();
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
  // Where row r of a clipped rectangle's first column that lands lies in
  // the window's buffers.
  std::size_t OffsetOf(const Clip& c, long long r) const {
    return static_cast<std::size_t>(c.row + r) * w_ +
           static_cast<std::size_t>(c.column + c.left);
  }
  // Values [left, right) of a row merged into the layer's row.
  static void Merge(const Uint8* values, Uint8* value, Uint32* owners, int left,
                    int right, Uint32 owner) {
    for (int i = left; i < right; ++i) {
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
