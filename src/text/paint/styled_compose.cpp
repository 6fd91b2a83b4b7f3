// The recorded layers of a styled text, cluster by cluster, painted into
// coverage and handed to a sink row by row.
#include "text/paint/styled_compose.h"

#include <algorithm>

#include "text/paint/block_surfaces.h"

namespace wordblit::detail {
namespace {

using Cluster = StyledComposer::Cluster;
using Window = StyledComposer::Window;

// At most this many pixels of the window in one strip: the three layers of
// a strip stay within what a lease keeps.
constexpr long long kStripPixels = 1 << 16;

// Lines whose rows overlap, gathered, by their rows; lines apart are
// clusters of one, and a line that reaches nothing is passed over. No two
// clusters share a row; they are given top to bottom, each cluster's lines
// in their order.
void FindClusters(const StyledRecord& record, std::vector<Cluster>* out,
                  std::vector<std::size_t>* order) {
  out->clear();
  order->clear();
  for (std::size_t i = 0; i < record.lines.size(); ++i) {
    if (record.lines[i].top < record.lines[i].bottom) order->push_back(i);
  }
  // Sorted by top row, a line can only overlap the last cluster, so one pass gathers them all. The
  // index breaks ties because std::sort doesn't keep equal elements in order.
  std::sort(order->begin(), order->end(), [&](std::size_t a, std::size_t b) {
    return record.lines[a].top < record.lines[b].top ||
           (record.lines[a].top == record.lines[b].top && a < b);
  });
  for (std::size_t k = 0; k < order->size(); ++k) {
    const StyledLinePut& line = record.lines[(*order)[k]];
    if (!out->empty() && line.top < out->back().bottom) {
      // The maximum matters for a line that lies inside an earlier one: [0, 30) followed by [5,
      // 10) must still end at 30.
      out->back().bottom = std::max(out->back().bottom, line.bottom);
      out->back().end = k + 1;
    } else {
      out->push_back({line.top, line.bottom, k, k + 1});
    }
  }
  // Back to the record's order within each cluster, since that is the order its lines are painted
  // in.
  for (const Cluster& c : *out) {
    std::sort(order->begin() + static_cast<std::ptrdiff_t>(c.first),
              order->begin() + static_cast<std::ptrdiff_t>(c.end));
  }
}

// The target's area moved into block coordinates and cut to the block. With t.x = 10 and an area
// of columns [0, 50), a block 100 wide shows columns [0, 40). An area that misses the block gives
// x0 >= x1 or y0 >= y1, which the callers test for.
Window WindowOf(const BlockTarget& t, long long blockWidth) {
  const SDL_Rect& a = t.area;
  return {std::max<long long>(0, a.x - t.x),
          std::min<long long>(blockWidth, a.x + a.w - t.x),
          std::max<long long>(0, a.y - t.y),
          std::min<long long>(t.h, a.y + a.h - t.y)};
}

// How far a moved shadow's layer reaches past the window: its columns and
// rows grown by the shadow's offset, on the side it moves from.
struct Growth {
  long long left = 0, right = 0, up = 0, down = 0;
};

// A shadow pixel at column x is read from column x - dx of the layer it moves, so dx = 3 needs 3
// more columns on the left, and dy = -2 needs 2 more rows below.
Growth GrowthOf(const StyledMovedShadow& m) {
  if (!m.moved) return {};
  return {std::max<long long>(m.dx, 0), std::max<long long>(-m.dx, 0),
          std::max<long long>(m.dy, 0), std::max<long long>(-m.dy, 0)};
}

}  // namespace

StyledComposer::StyledComposer(const StyledRecord& record, long long blockWidth,
                               const BlockTarget& target)
    : record_(record), target_(target), window_(WindowOf(target, blockWidth)) {
  // A moved shadow gets no coverage of its own: RowOfLayer reads it from the layer
  // record.moved.of, shifted.
  painted_[kShadowLayer] = record.shadow && !record.moved.moved;
  painted_[kOutlineLayer] = record.outline;
  painted_[kTextLayer] = true;
  if (window_.x0 >= window_.x1 || window_.y0 >= window_.y1) return;
  FindClusters(record, &clusters_, &order_);
  const long long width = window_.x1 - window_.x0;
  // A window 1000 wide gives strips of 65 rows. One wider than kStripPixels would divide to 0, and
  // Compose's strip loop would then never advance, hence at least 1.
  strip_ = std::max<long long>(1, kStripPixels / width);
  long long rows = 0;  // the tallest strip
  for (const Cluster& c : clusters_) {
    const long long top = std::max(c.top, window_.y0);
    const long long bottom = std::min(c.bottom, window_.y1);
    // A cluster outside the window has bottom - top at or below 0 and leaves the maximum alone.
    rows = std::max(rows, std::min(strip_, bottom - top));
  }
  // No cluster shows in the window. Compose skips them all by the same test, so the layers and
  // owner rows are never needed.
  if (rows == 0) return;
  const Growth g = GrowthOf(record.moved);
  for (int l = 0; l < kStyledLayers; ++l) {
    const bool grown = record.moved.moved && l == record.moved.of;
    if (painted_[l]) {
      (*lease_).layer[l].Reserve(
          static_cast<int>(width + (grown ? g.left + g.right : 0)),
          static_cast<int>(rows + (grown ? g.up + g.down : 0)));
    }
    // The new elements are 0, which agrees with filled_ starting at 0: OwnerRow may return the row
    // for owner 0 without filling it.
    ownerRow_[l].resize(static_cast<std::size_t>(width));
  }
}

// Each layer's first owner in the cluster is the one the others are compared with, by colour and
// not by number. A layer without owners here stays one colour and keeps whatever colourOwner_
// held.
void StyledComposer::FindColours(const Cluster& c) {
  bool found[kStyledLayers] = {};
  for (bool& one : oneColour_) one = true;
  for (std::size_t n = c.first; n < c.end; ++n) {
    const std::size_t i = order_[n];
    for (std::size_t k = FirstOwner(i); k < record_.lines[i].owners; ++k) {
      const StyledOwner& o = record_.owners[k];
      if (!found[o.layer]) {
        found[o.layer] = true;
        colourOwner_[o.layer] = static_cast<Uint32>(k);
      } else if (record_.owners[colourOwner_[o.layer]].colour != o.colour) {
        oneColour_[o.layer] = false;
      }
    }
  }
  // The moved shadow borrows another layer's values but not its colour, so its owner comes from
  // the record.
  if (record_.moved.moved) colourOwner_[kShadowLayer] = record_.moved.owner;
  for (int l = 0; l < kStyledLayers; ++l) {
    if (oneColour_[l]) OwnerRow(l, colourOwner_[l]);
  }
}

// The row is refilled only when the owner changes. The pointer's contents hold until the same
// layer is asked for a different owner.
const Uint32* StyledComposer::OwnerRow(int l, Uint32 owner) {
  std::vector<Uint32>& row = ownerRow_[l];
  if (filled_[l] != owner) {
    std::fill(row.begin(), row.end(), owner);
    filled_[l] = owner;
  }
  return row.data();
}

void StyledComposer::Compose(StyledRowSink& sink) {
  const Window& w = window_;
  if (w.x0 >= w.x1 || w.y0 >= w.y1) return;
  const int width = static_cast<int>(w.x1 - w.x0);
  const Growth g = GrowthOf(record_.moved);
  long long next = w.y0;  // the first row not yet given to the sink
  for (const Cluster& c : clusters_) {
    const long long top = std::max(c.top, w.y0);
    const long long bottom = std::min(c.bottom, w.y1);
    // Skipped before `next` moves, so a cluster above or below the window doesn't disturb the
    // account of uncovered rows.
    if (top >= bottom) continue;
    if (sink.everyPixel) PutUncovered(next, top, sink);
    next = bottom;
    // Must come before any row of this cluster is composed: RowOfLayer relies on oneColour_ and
    // colourOwner_, which are still the previous cluster's until now.
    FindColours(c);
    if (GlyphByGlyph(c, sink)) {
      ComposeGlyphs(c, top, bottom, sink);
      continue;
    }
    // With strip_ = 65, rows [0, 150) go as [0, 65), [65, 130) and [130, 150). The layers are
    // reset and painted anew for each, so a glyph across a border is painted in both strips, cut
    // to each.
    for (long long s = top; s < bottom; s += strip_) {
      const long long e = std::min(bottom, s + strip_);
      ResetLayers(c, s, e);
      for (std::size_t n = c.first; n < c.end; ++n) {
        const std::size_t i = order_[n];
        // The rows are widened so that glyphs outside the strip whose moved shadow falls into it
        // are painted too. The same range goes to every layer, including those ResetLayers didn't
        // grow.
        Paint(FirstGlyph(i), record_.lines[i].glyphs, FirstRun(i),
              record_.lines[i].runs, s - g.up, e + g.down);
      }
      ComposeRect(w.x0, width, s, e, sink);
    }
  }
  if (sink.everyPixel) PutUncovered(next, w.y1, sink);
}

void StyledComposer::ResetLayers(const Cluster& c, long long top,
                                 long long bottom) {
  StyledLayers& layers = *lease_;
  const Window& w = window_;
  const Growth g = GrowthOf(record_.moved);
  for (int l = 0; l < kStyledLayers; ++l) {
    if (!painted_[l]) continue;
    const bool grown = record_.moved.moved && l == record_.moved.of;
    const Growth by = grown ? g : Growth();
    // These sizes stay within what the constructor reserved, as a strip is never taller than the
    // tallest one found there. Growing the window here without growing the reservation would break
    // that.
    layers.layer[l].Reset(
        w.x0 - by.left, static_cast<int>(w.x1 - w.x0 + by.left + by.right),
        top - by.up, static_cast<int>(bottom - top + by.up + by.down));
  }
  for (std::size_t n = c.first; n < c.end; ++n) {
    const std::size_t i = order_[n];
    for (std::size_t k = FirstOwner(i); k < record_.lines[i].owners; ++k) {
      const StyledOwner& o = record_.owners[k];
      if (painted_[o.layer] && o.top < o.bottom) {
        layers.layer[o.layer].Reaches(o.top, o.bottom, static_cast<Uint32>(k));
      }
    }
  }
}

void StyledComposer::Paint(std::size_t g0, std::size_t g1, std::size_t r0,
                           std::size_t r1, long long top, long long bottom) {
  StyledLayers& layers = *lease_;
  const StyledRecord& record = record_;
  for (std::size_t k = g0; k < g1; ++k) {
    const StyledGlyphPut& put = record.glyphs[k];
    const GlyphPut& g = put.glyph;
    // g.top and g.bottom count rows of the glyph's own values, and g.y places them in the block. A
    // glyph at g.y = 60 with rows [0, 20), painted for rows [65, 130), gives from = 5 and to = 20.
    // Only rows are cut here; columns are passed on as recorded.
    const long long from = std::max<long long>(g.top, top - g.y);
    const long long to = std::min<long long>(g.bottom, bottom - g.y);
    if (from >= to) continue;
    // The offset of the first value used: from = 5, pitch 16 and left 2 give 82. The bytes left
    // after it, put.bytes - at, go along with the pointer.
    const std::size_t at = static_cast<std::size_t>(from) * g.pitch + g.left;
    layers.layer[put.layer].Put(g.x + g.left, g.y + from, g.values + at,
                                static_cast<std::size_t>(g.pitch),
                                g.right - g.left, static_cast<int>(to - from),
                                put.bytes - at, put.owner);
  }
  for (std::size_t k = r0; k < r1; ++k) {
    const StyledRunPut& run = record.runs[k];
    if (run.y >= top && run.y < bottom) {
      layers.layer[run.layer].Fill(run.x, run.y, run.count, run.owner);
    }
  }
}

bool StyledComposer::RowOfLayer(int l, long long x, long long y,
                                LayerRows* rows) {
  const StyledMovedShadow& m = record_.moved;
  const bool moved = l == kShadowLayer && m.moved;
  if (!painted_[l] && !moved) return false;
  const LayerCoverage& layer = (*lease_).layer[moved ? m.of : l];
  // Block coordinates turned into the layer's own, undoing the shadow's move. With dx = 3 and a
  // window from column 0, the layer begins at -3, so x = 0 reads column 0 - 3 + 3 = 0.
  const long long column = x - (moved ? m.dx : 0) - layer.x0();
  const int row = static_cast<int>(y - (moved ? m.dy : 0) - layer.y0());
  const Touched& t = layer.touched();
  const bool covers = !t.Empty() && row >= t.y0 && row < t.y1;
  // The entries in `rows` stay null for such a layer, which is how a sink knows it is absent. The
  // text layer goes on, so its pointers are set even when the result is false.
  if (!covers && l != kTextLayer) return false;
  rows->value[l] = layer.Values(row) + column;
  // LayerCoverage::kOwners in place of an owner means the row has several; the sink then gets the
  // layer's own owners, column by column.
  const Uint32 one = oneColour_[l] ? colourOwner_[l] : layer.RowOwner(row);
  rows->oneOwner[l] = one != LayerCoverage::kOwners;
  rows->owner[l] =
      rows->oneOwner[l] ? OwnerRow(l, one) : layer.Owners(row) + column;
  return covers;
}

// Those of the rows any layer covers, or with everyPixel all of them.
void StyledComposer::ComposeRect(long long x0, int width, long long top,
                                 long long bottom, StyledRowSink& sink) {
  const StyledLayers& layers = *lease_;
  const StyledMovedShadow& m = record_.moved;
  Touched covered;
  for (int l = 0; l < kStyledLayers; ++l) {
    const bool moved = l == kShadowLayer && m.moved;
    if (!painted_[l] && !moved) continue;
    const LayerCoverage& layer = layers.layer[moved ? m.of : l];
    const Touched& t = layer.touched();
    if (t.Empty()) continue;
    // In the rectangle's columns and rows.
    const long long dx = layer.x0() + (moved ? m.dx : 0) - x0;
    // The same shift as in RowOfLayer, the other way: from the layer's rows to the rectangle's.
    const long long dy = layer.y0() + (moved ? m.dy : 0) - top;
    covered.Add(static_cast<int>(std::max<long long>(0, t.x0 + dx)),
                static_cast<int>(std::min<long long>(width, t.x1 + dx)),
                static_cast<int>(std::max<long long>(0, t.y0 + dy)),
                static_cast<int>(std::min<long long>(bottom - top, t.y1 + dy)));
  }
  // Replaces the union of touched parts, so rows and columns without coverage reach the sink as
  // well.
  if (sink.everyPixel) covered = {0, width, 0, static_cast<int>(bottom - top)};
  if (covered.Empty()) return;
  const int depth = target_.surface->format->BytesPerPixel;
  for (int row = covered.y0; row < covered.y1; ++row) {
    LayerRows rows = {};
    bool any = false;
    // The text layer's row is always given (a row of a layer's window is
    // 0 wherever nothing covers it); the others' where they cover it.
    for (int l = 0; l < kStyledLayers; ++l) {
      // RowOfLayer stands first so that it runs for every layer; with `any` first, the || would
      // skip the layers after the first that covers, leaving their pointers null.
      any = RowOfLayer(l, x0 + covered.x0, top + row, &rows) || any;
    }
    Uint8* p = RowOf(target_.surface, target_.y + top + row) +
               (target_.x + x0 + covered.x0) * depth;
    if (any) {
      sink.Row(p, rows, covered.x1 - covered.x0);
    } else if (sink.everyPixel) {
      sink.Uncovered(p, covered.x1 - covered.x0);
    }
  }
}

// Rows [from, to) of the window that no cluster reaches, for a sink that
// asks for every pixel.
void StyledComposer::PutUncovered(long long from, long long to,
                                  StyledRowSink& sink) {
  const int depth = target_.surface->format->BytesPerPixel;
  // Does nothing when from >= to, as between clusters that touch.
  for (long long y = from; y < to; ++y) {
    sink.Uncovered(RowOf(target_.surface, target_.y + y) +
                       (target_.x + window_.x0) * depth,
                   static_cast<int>(window_.x1 - window_.x0));
  }
}

}  // namespace wordblit::detail
