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
  std::sort(order->begin(), order->end(), [&](std::size_t a, std::size_t b) {
    return record.lines[a].top < record.lines[b].top ||
           (record.lines[a].top == record.lines[b].top && a < b);
  });
  for (std::size_t k = 0; k < order->size(); ++k) {
    const StyledLinePut& line = record.lines[(*order)[k]];
    if (!out->empty() && line.top < out->back().bottom) {
      out->back().bottom = std::max(out->back().bottom, line.bottom);
      out->back().end = k + 1;
    } else {
      out->push_back({line.top, line.bottom, k, k + 1});
    }
  }
  for (const Cluster& c : *out) {
    std::sort(order->begin() + static_cast<std::ptrdiff_t>(c.first),
              order->begin() + static_cast<std::ptrdiff_t>(c.end));
  }
}

Window WindowOf(const BlockTarget& t, long long blockWidth) {
  const SDL_Rect& a = t.area;
  return {std::max<long long>(0, a.x - t.x),
          std::min<long long>(blockWidth, a.x + a.w - t.x),
          std::max<long long>(0, a.y - t.y),
          std::min<long long>(t.h, a.y + a.h - t.y)};
}

}  // namespace

StyledComposer::StyledComposer(const StyledRecord& record, long long blockWidth,
                               const BlockTarget& target)
    : record_(record), target_(target), window_(WindowOf(target, blockWidth)) {
  if (window_.x0 >= window_.x1 || window_.y0 >= window_.y1) return;
  FindClusters(record, &clusters_, &order_);
  const long long width = window_.x1 - window_.x0;
  strip_ = std::max<long long>(1, kStripPixels / width);
  long long rows = 0;  // the tallest strip
  for (const Cluster& c : clusters_) {
    const long long top = std::max(c.top, window_.y0);
    const long long bottom = std::min(c.bottom, window_.y1);
    rows = std::max(rows, std::min(strip_, bottom - top));
  }
  const bool present[kStyledLayers] = {record.shadow, record.outline, true};
  for (int l = 0; l < kStyledLayers; ++l) {
    if (present[l] && rows > 0) {
      (*lease_).layer[l].Reserve(static_cast<int>(width),
                                 static_cast<int>(rows));
      ownerRow_[l].resize(static_cast<std::size_t>(width));
    }
  }
}

void StyledComposer::FindSingleOwners(const Cluster& c) {
  bool found[kStyledLayers] = {};
  Uint32 owner[kStyledLayers] = {};
  for (bool& s : single_) s = true;
  const auto see = [&](StyledLayerIndex l, Uint32 o) {
    if (!found[l]) {
      found[l] = true;
      owner[l] = o;
    } else if (owner[l] != o) {
      single_[l] = false;
    }
  };
  for (std::size_t n = c.first; n < c.end; ++n) {
    const std::size_t i = order_[n];
    for (std::size_t k = FirstGlyph(i); k < record_.lines[i].glyphs; ++k) {
      see(record_.glyphs[k].layer, record_.glyphs[k].owner);
    }
    for (std::size_t k = FirstRun(i); k < record_.lines[i].runs; ++k) {
      see(record_.runs[k].layer, record_.runs[k].owner);
    }
  }
  for (int l = 0; l < kStyledLayers; ++l) {
    if (single_[l] && !ownerRow_[l].empty()) {
      std::fill(ownerRow_[l].begin(), ownerRow_[l].end(), owner[l]);
    }
  }
}

void StyledComposer::Compose(StyledRowSink& sink) {
  const Window& w = window_;
  if (w.x0 >= w.x1 || w.y0 >= w.y1) return;
  const int width = static_cast<int>(w.x1 - w.x0);
  const bool present[kStyledLayers] = {record_.shadow, record_.outline, true};
  long long next = w.y0;  // the first row not yet given to the sink
  for (const Cluster& c : clusters_) {
    const long long top = std::max(c.top, w.y0);
    const long long bottom = std::min(c.bottom, w.y1);
    if (top >= bottom) continue;
    if (sink.everyPixel) PutUncovered(next, top, sink);
    next = bottom;
    FindSingleOwners(c);
    if (GlyphByGlyph(c, sink)) {
      ComposeGlyphs(c, top, bottom, sink);
      continue;
    }
    for (long long s = top; s < bottom; s += strip_) {
      const long long e = std::min(bottom, s + strip_);
      for (int l = 0; l < kStyledLayers; ++l) {
        if (present[l]) {
          (*lease_).layer[l].Reset(w.x0, width, s, static_cast<int>(e - s));
        }
      }
      for (std::size_t n = c.first; n < c.end; ++n) {
        const std::size_t i = order_[n];
        Paint(FirstGlyph(i), record_.lines[i].glyphs, FirstRun(i),
              record_.lines[i].runs, s, e);
      }
      ComposeRect(w.x0, width, s, e, sink);
    }
  }
  if (sink.everyPixel) PutUncovered(next, w.y1, sink);
}

void StyledComposer::Paint(std::size_t g0, std::size_t g1, std::size_t r0,
                           std::size_t r1, long long top, long long bottom) {
  StyledLayers& layers = *lease_;
  const StyledRecord& record = record_;
  for (std::size_t k = g0; k < g1; ++k) {
    const StyledGlyphPut& put = record.glyphs[k];
    const GlyphPut& g = put.glyph;
    const long long from = std::max<long long>(g.top, top - g.y);
    const long long to = std::min<long long>(g.bottom, bottom - g.y);
    if (from >= to) continue;
    const Uint8* values =
        g.values + static_cast<std::size_t>(from) * g.pitch + g.left;
    const auto pitch = static_cast<std::size_t>(g.pitch);
    const int rows = static_cast<int>(to - from);
    LayerCoverage& layer = layers.layer[put.layer];
    if (single_[put.layer]) {
      layer.Or(g.x + g.left, g.y + from, values, pitch, g.right - g.left, rows);
    } else {
      layer.Put(g.x + g.left, g.y + from, values, pitch, g.right - g.left, rows,
                put.owner);
    }
  }
  for (std::size_t k = r0; k < r1; ++k) {
    const StyledRunPut& run = record.runs[k];
    if (run.y >= top && run.y < bottom) {
      layers.layer[run.layer].Fill(run.x, run.y, run.count, run.owner,
                                   single_[run.layer]);
    }
  }
}

// Those of the rows any layer covers, or with everyPixel all of them.
void StyledComposer::ComposeRect(long long x0, int width, long long top,
                                 long long bottom, StyledRowSink& sink) {
  const StyledLayers& layers = *lease_;
  const bool present[kStyledLayers] = {record_.shadow, record_.outline, true};
  Touched covered;
  for (int l = 0; l < kStyledLayers; ++l) {
    if (present[l]) covered.Add(layers.layer[l].touched());
  }
  if (sink.everyPixel) covered = {0, width, 0, static_cast<int>(bottom - top)};
  if (covered.Empty()) return;
  const int depth = target_.surface->format->BytesPerPixel;
  for (int row = covered.y0; row < covered.y1; ++row) {
    LayerRows rows = {};
    bool any = false;
    // The text layer's row is always given (a row of a layer's window is
    // 0 wherever nothing covers it); the others' where they cover it.
    for (int l = 0; l < kStyledLayers; ++l) {
      const LayerCoverage& layer = layers.layer[l];
      const Touched& t = layer.touched();
      const bool covers = !t.Empty() && row >= t.y0 && row < t.y1;
      if (!present[l] || (!covers && l != kTextLayer)) continue;
      rows.value[l] = layer.Values(row) + covered.x0;
      rows.owner[l] =
          (single_[l] ? ownerRow_[l].data() : layer.Owners(row)) + covered.x0;
      any = any || covers;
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
  for (long long y = from; y < to; ++y) {
    sink.Uncovered(RowOf(target_.surface, target_.y + y) +
                       (target_.x + window_.x0) * depth,
                   static_cast<int>(window_.x1 - window_.x0));
  }
}

}  // namespace wordblit::detail
