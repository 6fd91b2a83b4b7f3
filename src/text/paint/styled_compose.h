// A styled text's recorded layers painted into coverage and composed, each
// pixel once, onto a target: the block, or the destination in place.
// Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_COMPOSE_H
#define WORDBLIT_TEXT_PAINT_STYLED_COMPOSE_H

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "text/paint/block_painters.h"
#include "text/paint/styled_layer.h"
#include "text/paint/styled_record.h"

namespace wordblit::detail {

// One row of the layers, from the first column a sink is given: each
// layer's values and owners, null for a layer that holds nothing there.
// An owner stands for its colour: another of the same colour may be given
// in its place. oneOwner: the layer's owners are one owner all along the
// row.
struct LayerRows {
  const Uint8* value[kStyledLayers];
  const Uint32* owner[kStyledLayers];
  bool oneOwner[kStyledLayers];
};

// What turns the layers of a row into pixels (see styled_sinks.h).
class StyledRowSink {
 public:
  virtual ~StyledRowSink() = default;
  // `count` pixels from `pixels` (the target's, in its depth), under
  // `rows`: each pixel with coverage in some layer is composed once.
  virtual void Row(Uint8* pixels, const LayerRows& rows, int count) = 0;
  // `rows` rows of `count` pixels from `pixels` (`pixelPitch` bytes apart)
  // under rows of `values` (`valuePitch` apart) of `owner`, in the text
  // layer, where nothing else covers them; `readable` pixels from each
  // row's first may be read (count at least).
  virtual void Glyph(Uint8* pixels, std::ptrdiff_t pixelPitch,
                     const Uint8* values, std::size_t valuePitch, int count,
                     int readable, int rows, Uint32 owner) = 0;
  // `count` pixels of the block that no layer covers; only called for a
  // sink that asks for every pixel.
  virtual void Uncovered(Uint8* pixels, int count) = 0;
  // Every pixel of the block is put on the target, covered or not (an
  // 8-bit palette's blend changes even those at alpha 0).
  bool everyPixel = false;
};

// Paints the record's lines onto the target: lines whose layers' rows
// overlap, a cluster, are painted together, each layer of all of them into
// its own coverage (all their shadows, then all their outlines, then all
// their texts; a moved shadow is read from the layer it moves), and the
// cluster's pixels handed to the sink row by row; a tall cluster goes in
// strips of rows. A cluster of one line with only its text layer is
// composed glyph by glyph instead: a glyph that meets no other is handed to
// the sink from its own values, and glyphs that meet are painted together
// over their rectangle. Only the target's area is painted.
class StyledComposer {
 public:
  // Finds the clusters and makes the layers ready for them, so that
  // Compose allocates nothing: made before anything is written (it throws
  // std::bad_alloc when memory runs out). `blockWidth` is the block's
  // width; the record and target are kept.
  StyledComposer(const StyledRecord& record, long long blockWidth,
                 const BlockTarget& target);
  void Compose(StyledRowSink& sink);

  // The lines order_[first, end) of the record (in their order), whose
  // glyphs and runs reach rows [top, bottom).
  struct Cluster {
    long long top, bottom;
    std::size_t first, end;
  };
  // The part of the block the target's area shows: columns [x0, x1), rows
  // [y0, y1).
  struct Window {
    long long x0, x1, y0, y1;
  };

 private:
  // The layers painted in rows [top, bottom) of the window (a moved
  // shadow's layer over as much more as the shadow needs), told of the
  // cluster's owners.
  void ResetLayers(const Cluster& c, long long top, long long bottom);
  // Glyphs [g0, g1) and runs [r0, r1) of the record, in rows [top,
  // bottom), put into their layers.
  void Paint(std::size_t g0, std::size_t g1, std::size_t r0, std::size_t r1,
             long long top, long long bottom);
  // The layers over columns [x0, x0 + w), rows [top, bottom) of the block
  // (where they were reset), handed to the sink.
  void ComposeRect(long long x0, int w, long long top, long long bottom,
                   StyledRowSink& sink);
  // Layer l's values and owners at block column x of block row y (inside
  // what was reset), into `rows`; false where it holds nothing in row y.
  bool RowOfLayer(int l, long long x, long long y, LayerRows* rows);
  void PutUncovered(long long from, long long to, StyledRowSink& sink);
  // The glyph by glyph way (styled_apart.cpp).
  bool GlyphByGlyph(const Cluster& c, const StyledRowSink& sink) const;
  void ComposeGlyphs(const Cluster& c, long long top, long long bottom,
                     StyledRowSink& sink);
  void ComposeGroup(std::size_t first, std::size_t end, long long x0,
                    long long x1, long long top, long long bottom,
                    StyledRowSink& sink);
  void PutGlyph(const StyledGlyphPut& put, long long top, long long bottom,
                StyledRowSink& sink);
  // Which layers' owners in the cluster all have one colour: those are
  // given to the sink as one owner.
  void FindColours(const Cluster& c);
  // Layer l's row of owners for the sink, `owner` throughout.
  const Uint32* OwnerRow(int l, Uint32 owner);
  // Where line i's glyphs, runs and owners begin in the record (they end
  // where the line says).
  std::size_t FirstGlyph(std::size_t i) const {
    return i == 0 ? 0 : record_.lines[i - 1].glyphs;
  }
  std::size_t FirstRun(std::size_t i) const {
    return i == 0 ? 0 : record_.lines[i - 1].runs;
  }
  std::size_t FirstOwner(std::size_t i) const {
    return i == 0 ? 0 : record_.lines[i - 1].owners;
  }
  const StyledRecord& record_;
  const BlockTarget& target_;
  Window window_;
  long long strip_ = 1;  // rows
  std::vector<Cluster> clusters_;
  std::vector<std::size_t> order_;  // the lines, cluster by cluster
  LayerLease lease_;
  // The layers painted: those that hold anything, but a moved shadow.
  bool painted_[kStyledLayers] = {};
  bool oneColour_[kStyledLayers] = {};
  Uint32 colourOwner_[kStyledLayers] = {};  // the one colour's owner
  // A row of the window's width of one owner, for the sink; filled_: which.
  std::vector<Uint32> ownerRow_[kStyledLayers];
  Uint32 filled_[kStyledLayers] = {};
};

}  // namespace wordblit::detail

#endif
