// One layer of a styled line (its shadow, outline or text) as it is painted:
// its coverage over the line's band of rows, or the solid glyphs and
// decorations recorded to be written later; and the pool layers are lent
// from. Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_LAYER_H
#define WORDBLIT_TEXT_PAINT_STYLED_LAYER_H

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/paint/block_painters.h"
#include "text/paint/styled_colours.h"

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

// One layer's coverage over a line's band of rows: at each pixel the value
// of the glyphs there and whose colour it is. Where two glyphs of one colour
// overlap their values are or-ed, as SDL_ttf or-s a line's glyphs; of two
// colours, the larger value shows. Only what a use wrote is cleared for
// the next.
class Layer {
 public:
  // Ready for a draw: nothing recorded.
  void Begin() {
    runs_.clear();
    glyphs_.clear();
    batches_.clear();
  }
  // The glyphs of the line being drawn, placed, for a layer that walks
  // them once and draws them from here.
  std::vector<PlacedGlyph>& Placed() { return placed_; }
  // The bytes its buffers hold.
  std::size_t Bytes() const;
  // The band's width and height, and the block row of its row 0; a
  // recording layer (see Record) keeps no coverage of its own.
  void Reset(int w, int h, long long bandTop);
  // Solid glyphs are written straight onto the target: each layer's glyphs
  // and decorations are kept in order, a batch, and written last first,
  // glyphs before decorations, so that of two colours the first glyph keeps
  // a pixel and a decoration wins over a glyph, as composing them would
  // decide. The batches are written in order once every line's are
  // recorded (see Replay).
  void Record(bool on) { record_ = on; }
  void EndBatch() { batches_.push_back({glyphs_.size(), runs_.size()}); }
  // A glyph cut to its line, the line's (0, 0) at the band's (dx, dy), cut
  // again to the band; recorded.
  void PutGlyph(const ClippedGlyph& g, int dx, int dy, Uint16 colour) {
    const int x = dx + g.x, y = dy + g.y;
    const int left = std::max(g.left, -x), right = std::min(g.right, w_ - x);
    const int top = std::max(g.top, -y), bottom = std::min(g.bottom, h_ - y);
    if (left >= right || top >= bottom) return;
    glyphs_.push_back({g.pixels->values.data(), g.pixels->width, x,
                       bandTop_ + y, left, right, top, bottom, colour});
  }
  void Put(int x, int y, const Uint8* values, int count, Uint16 colour) {
    if (y < 0 || y >= h_) return;
    const int left = std::max(0, -x), right = std::min(count, w_ - x);
    if (left >= right) return;
    if (record_) {
      // Solid glyphs are recorded whole (PutGlyph); what comes here is a
      // decoration's full coverage.
      runs_.push_back({x + left, bandTop_ + y, right - left, colour});
      return;
    }
    touched_.Add(x + left, x + right, y, y + 1);
    const std::size_t row = static_cast<std::size_t>(y) * w_;
    Uint8* value = value_.data() + row + x;
    Uint16* owner = colour_.data() + row + x;
    for (int i = left; i < right; ++i) {
      if (values[i] == 0) continue;
      if (value[i] == 0 || owner[i] == colour) {
        value[i] |= values[i];
        owner[i] = colour;
      } else if (values[i] > value[i]) {
        value[i] = values[i];
        owner[i] = colour;
      }
    }
  }
  // A run of full coverage (a decoration).
  void Fill(int x, int y, int count, Uint16 colour) {
    if (count <= 0) return;
    if (record_) {
      Put(x, y, nullptr, count, colour);
      return;
    }
    full_.assign(static_cast<std::size_t>(count), 255);
    Put(x, y, full_.data(), count, colour);
  }
  // Writes the recorded batches onto the target, each colour id's pixel
  // from pixels.
  void Replay(const BlockTarget& target,
              const std::vector<Uint32>& pixels) const;
  // Calls visit(x, y, value, colour) for each pixel of the band the layer
  // covers, row by row.
  template <typename Visit>
  void ForEachCovered(Visit&& visit) const {
    for (int y = touched_.y0; y < touched_.y1 && !touched_.Empty(); ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * w_;
      for (int x = touched_.x0; x < touched_.x1; ++x) {
        if (value_[row + x] != 0)
          visit(x, y, value_[row + x], colour_[row + x]);
      }
    }
  }
  // Composes the layer over the band (rows of the layer's width), in the
  // colours given by id, values of solid glyphs (0 or 1) taken as full
  // coverage; adds what it covered to `covered`.
  void Over(std::vector<Rgba>& band, Touched& covered,
            const std::vector<SDL_Color>& colours, bool solid) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Uint8> value_;
  std::vector<Uint16> colour_;
  std::vector<Uint8> full_;
  Touched touched_;
  // A recorded run of full coverage (a decoration).
  struct Run {
    int x;
    long long row;  // of the block
    int count;
    Uint16 colour;
  };
  // A recorded glyph: rows [top, bottom) and columns [left, right) of its
  // values (`pitch` a row), whose (0, 0) goes to the block's (x, row).
  struct GlyphPut {
    const Uint8* values;
    int pitch;
    int x;
    long long row;
    int left, right, top, bottom;
    Uint16 colour;
  };
  // Where each batch ends.
  struct Batch {
    std::size_t glyphs, runs;
  };

  template <int depth>
  static void WriteGlyph(const GlyphPut& g, const BlockTarget& target,
                         Uint32 pixel);
  template <int depth>
  static void WriteRun(const Run& run, const BlockTarget& target, Uint32 pixel);

  long long bandTop_ = 0;
  bool record_ = false;
  std::vector<Run> runs_;
  std::vector<GlyphPut> glyphs_;
  std::vector<Batch> batches_;
  std::vector<PlacedGlyph> placed_;
};

// A layer lent to a painter for as long as it lasts. Layers are kept
// between draws, so that a draw of a text like the last one finds its
// buffers as large as it needs; painters may overlap, each with its own.
// A layer that grew past kKeptLayerBytes is freed instead.
class LayerLease {
 public:
  LayerLease();
  ~LayerLease();
  LayerLease(const LayerLease&) = delete;
  LayerLease& operator=(const LayerLease&) = delete;
  Layer* operator->() const { return layer_.get(); }

 private:
  std::unique_ptr<Layer> layer_;
};

}  // namespace wordblit::detail

#endif
