// Lines of a styled text painted in layers: the shadow, the outline and the
// text, each glyph in its run's colour, composed over the block.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "text/glyphs/glyphs.h"
#include "text/paint/block_painters.h"
#include "text/paint/block_surfaces.h"
#include "text/styled/styled.h"

namespace wordblit::detail {
namespace {

struct Rgba {
  Uint8 r, g, b, a;
};

// c * a / 255, rounded.
int Scale(int c, int a) { return (c * a + 127) / 255; }

// `top` over `under` with the "over" rule, straight (not premultiplied)
// alpha.
Rgba Over(Rgba top, Rgba under) {
  if (top.a == 0) return under;
  if (top.a == 255 || under.a == 0) return top;
  const int rest = Scale(under.a, 255 - top.a);
  const int a = top.a + rest;
  const auto mix = [&](int t, int u) {
    return static_cast<Uint8>((t * top.a + u * rest + a / 2) / a);
  };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b),
          static_cast<Uint8>(a)};
}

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
  std::size_t Bytes() const {
    return value_.capacity() + colour_.capacity() * sizeof(Uint16) +
           full_.capacity() + runs_.capacity() * sizeof(Run) +
           glyphs_.capacity() * sizeof(GlyphPut) +
           batches_.capacity() * sizeof(Batch) +
           placed_.capacity() * sizeof(PlacedGlyph);
  }
  // The band's width and height, and the block row of its row 0; a
  // recording layer (see Record) keeps no coverage of its own.
  void Reset(int w, int h, long long bandTop) {
    bandTop_ = bandTop;
    for (int y = touched_.y0; y < touched_.y1 && !touched_.Empty(); ++y) {
      std::memset(
          value_.data() + static_cast<std::size_t>(y) * w_ + touched_.x0, 0,
          static_cast<std::size_t>(touched_.x1 - touched_.x0));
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
  // Composes the layer over the band (rows of the layer's width), in the
  // colours given by id, values of solid glyphs (0 or 1) taken as full
  // coverage; adds what it covered to `covered`.
  void Over(std::vector<Rgba>& band, Touched& covered,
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
                         Uint32 pixel) {
    const SDL_Rect& area = target.area;
    const long long x = target.x + g.x, y = target.y + g.row;
    const long long top = std::max<long long>(
        {g.top, -g.row, static_cast<long long>(area.y) - y});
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
  static void WriteRun(const Run& run, const BlockTarget& target,
                       Uint32 pixel) {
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
constexpr std::size_t kKeptLayerBytes = std::size_t{1} << 20;

class LayerLease {
 public:
  LayerLease() {
    std::vector<std::unique_ptr<Layer>>& free = Free();
    if (free.empty()) {
      layer_ = std::make_unique<Layer>();
    } else {
      layer_ = std::move(free.back());
      free.pop_back();
    }
    layer_->Begin();
  }
  ~LayerLease() {
    if (layer_->Bytes() > kKeptLayerBytes) return;
    try {
      Free().push_back(std::move(layer_));
    } catch (const std::bad_alloc&) {
      // Not kept: the layer is freed with the lease.
    }
  }
  LayerLease(const LayerLease&) = delete;
  LayerLease& operator=(const LayerLease&) = delete;
  Layer* operator->() const { return layer_.get(); }

 private:
  static std::vector<std::unique_ptr<Layer>>& Free() {
    static std::vector<std::unique_ptr<Layer>> free;
    return free;
  }
  std::unique_ptr<Layer> layer_;
};

// The pixels the band's colours become, remembered: a text has few colours,
// and its glyphs' edges mostly lie over one background.
class PixelCache {
 public:
  // The pixel for `top` fully covering what is below.
  template <typename Make>
  Uint32 Opaque(Rgba top, Make&& make) {
    const Uint32 key = Key(top);
    Entry& e = opaque_[Slot(key)];
    if (!e.used || e.key != key) e = {key, 0, make(), true};
    return e.pixel;
  }
  // The pixel for `top` over the pixel `under`.
  template <typename Make>
  Uint32 Over(Rgba top, Uint32 under, Make&& make) {
    const Uint32 key = Key(top);
    Entry& e = over_[Slot(key ^ (under * 2654435761u))];
    if (!e.used || e.key != key || e.under != under) {
      e = {key, under, make(), true};
    }
    return e.pixel;
  }

 private:
  struct Entry {
    Uint32 key = 0, under = 0, pixel = 0;
    bool used = false;
  };
  static Uint32 Key(Rgba c) {
    return static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 |
           static_cast<Uint32>(c.b) << 16 | static_cast<Uint32>(c.a) << 24;
  }
  static std::size_t Slot(Uint32 key) {
    Uint32 h = key * 2654435761u;
    return (h ^ (h >> 15)) & (kSlots - 1);
  }
  static constexpr std::size_t kSlots = 256;
  Entry opaque_[kSlots];
  Entry over_[kSlots];
};

constexpr int kUnderline = TTF_STYLE_UNDERLINE;
constexpr int kStrike = TTF_STYLE_STRIKETHROUGH;

}  // namespace

class StyledPainter {
 public:
  // Paints for targets of `format`, the lines' block's width and rows.
  StyledPainter(const BlockLines& lines, const DrawingMode& mode,
                const SDL_PixelFormat* format)
      : format_(format),
        width_(lines.lineSet.BlockWidth()),
        lines_(lines),
        mode_(mode),
        call_(*lines.lineSet.styled),
        styled_(call_.styled()),
        solid_(mode.glyphs == Glyphs::kSolid),
        kind_(solid_ ? GlyphKind::kMono : GlyphKind::kGray) {
    // Colour ids: 0 the draw's fg, then the runs' colours, the outline's
    // and the shadow's.
    colours_.push_back(mode.fg);
    for (const SDL_Color& c : styled_.Colours()) colours_.push_back(c);
    outlineId_ = static_cast<Uint16>(colours_.size());
    colours_.push_back(styled_.outlineColor());
    shadowId_ = static_cast<Uint16>(colours_.size());
    colours_.push_back(styled_.shadowColor());
    // A solid layer's pixels are its colours, each mapped once.
    if (solid_) {
      for (const SDL_Color& c : colours_) {
        solidPixels_.push_back(MapRgb(format_, c));
      }
    }
    for (std::size_t r = 0; r < styled_.RunCount(); ++r) {
      if ((call_.StyleOfRun(r) & (kUnderline | kStrike)) != 0) {
        decorated_ = true;
      }
    }
  }

  // Solid glyphs: every line's layers recorded, nothing written; false,
  // with SDL's error set, when a glyph cannot be rendered.
  bool Record() { return PaintLines(); }
  // Solid glyphs: what Record kept, written onto the target.
  void WriteOnto(const BlockTarget& target) const {
    layer_->Replay(target, solidPixels_);
  }
  // The pixels solid glyphs are written in.
  const std::vector<Uint32>& SolidPixels() const { return solidPixels_; }

  // Any glyphs: the lines painted onto the target, line by line.
  bool PaintOnto(const BlockTarget& target) {
    if (solid_) {
      if (!Record()) return false;
      WriteOnto(target);
      return true;
    }
    target_ = &target;
    return PaintLines();
  }

 private:
  // Each line's layers, recorded (solid glyphs) or composed and put on the
  // target (the others).
  bool PaintLines() {
    return lines_.ForEach(
        mode_, [&](std::size_t i, long long y, const LinePlaces& places) {
          return PaintLine(i, y, places);
        });
  }

  // The band of block rows a line's layers reach: from its top less the
  // top margin, as tall as the line and both margins.
  bool PaintLine(std::size_t i, long long y, const LinePlaces& places) {
    const LineSet& lineSet = lines_.lineSet;
    const int top = lineSet.marginTop;
    bandTop_ = y - top;
    bandHeight_ = lineSet.lines[i].height + top + lineSet.marginBottom;
    if (!solid_) ClearBand();
    const int outline = styled_.outline();
    // Bottom to top: the shadow (of the outline, if there is one), the
    // outline, the text.
    if (styled_.HasShadow()) {
      if (!PaintLayer(i, places, outline > 0, styled_.shadowX() - outline,
                      styled_.shadowY() - outline, shadowId_, true)) {
        return false;
      }
    }
    if (outline > 0 &&
        !PaintLayer(i, places, true, -outline, -outline, outlineId_, true)) {
      return false;
    }
    if (!PaintLayer(i, places, false, 0, 0, 0, true)) return false;
    if (!solid_) Emit();
    return true;
  }

  // One layer of line i at each of its places, moved by (dx, dy): the
  // outline layer's glyphs or the text's, in their run's colours (colour 0)
  // or all in one, with the layer's decorations when `decorated`.
  bool PaintLayer(std::size_t i, const LinePlaces& places, bool outlineLayer,
                  int dx, int dy, Uint16 colour, bool decorated) {
    layer_->Record(solid_);
    layer_->Reset(width_, bandHeight_, bandTop_);
    colourAt_ = nullptr;
    const LineSet& lineSet = lines_.lineSet;
    const char* base = lineSet.LineText(i);
    const std::size_t source = lineSet.lines[i].source;
    const int top = lineSet.marginTop + dy;
    const bool ok = lines_.ForEachPiece(i, [&](const LinePiece& piece) {
      StyledSource glyphs(call_, base, source, outlineLayer);
      // The outline layer's own line: its outlined glyphs measure larger,
      // so they are placed and measured in one walk and drawn from there.
      std::vector<PlacedGlyph>& placed = layer_->Placed();
      LineSize size = piece.size;
      if (outlineLayer) {
        placed.clear();
        size = MeasureLine(glyphs, piece.begin, piece.end, lineSet.utf8,
                           piece.size.height,
                           [&](const PlacedGlyph& g) { placed.push_back(g); });
        if (!size.known) {
          ReportLineFailed(i);
          return false;
        }
      }
      StyledSource runs(call_, base, source);
      for (int p = 0; p < places.count; ++p) {
        const int left = places.x[p] + piece.x + dx;
        const auto put = [&](const ClippedGlyph& g) {
          const Uint16 c = colour != 0 ? colour : ColourOf(runs, g.placed->at);
          if (solid_) {
            layer_->PutGlyph(g, left, top, c);
            return;
          }
          ForEachRowOf(g, [&](const Uint8* values, int count, int x, int y) {
            layer_->Put(left + x, top + y, values, count, c);
          });
        };
        bool drawn = true;
        if (outlineLayer) {
          const int ascent = glyphs.Ascent();
          for (const PlacedGlyph& g : placed) {
            drawn = drawn &&
                    ClipGlyph(g, kind_, ascent, size.width, size.height, put);
          }
        } else {
          drawn =
              ForEachClippedGlyph(glyphs, piece.begin, piece.end, lineSet.utf8,
                                  kind_, size.width, size.height, put);
        }
        if (!drawn) {
          ReportLineFailed(i);
          return false;
        }
        if (decorated && decorated_) {
          Decorate(base, source, piece, left, top, size, colour, outlineLayer);
        }
      }
      return true;
    });
    if (!ok) return false;
    if (solid_) {
      // A solid layer's pixels are its colours over whatever lies below.
      layer_->EndBatch();
    } else {
      layer_->Over(band_, covered_, colours_, solid_);
    }
    return true;
  }

  // The band emptied, as tall as the line's: only what the last line
  // covered is cleared.
  void ClearBand() {
    const int w = width_;
    for (int y = covered_.y0; y < covered_.y1 && !covered_.Empty(); ++y) {
      std::fill_n(
          band_.begin() + static_cast<std::ptrdiff_t>(y) * w + covered_.x0,
          covered_.x1 - covered_.x0, Rgba{0, 0, 0, 0});
    }
    covered_ = Touched();
    const std::size_t size = static_cast<std::size_t>(w) * bandHeight_;
    if (band_.size() < size) band_.resize(size, Rgba{0, 0, 0, 0});
  }

  // The colour id of the character at `at` (its run's), looked up once for
  // all the rows of its glyph.
  Uint16 ColourOf(StyledSource& runs, const char* at) {
    if (at != colourAt_) {
      colourAt_ = at;
      colour_ = static_cast<Uint16>(styled_.Run(runs.RunOf(at)).colour + 1);
    }
    return colour_;
  }

  // Underline and strikethrough under and through the characters of their
  // runs: from the pen before the first to the pen after the last of each
  // stretch of glyphs of one colour that has one; a stretch that begins or
  // ends the piece reaches the piece's edge there, as SDL_ttf draws a
  // decorated line across its whole width. In the outline layer (whose
  // origin is the outline's width up and left of the text's), the
  // decorations are SDL_ttf's outlined ones, each stretch reaching the
  // outline's width past the text's at both ends.
  void Decorate(const char* base, std::size_t source, const LinePiece& piece,
                int left, int top, const LineSize& size, Uint16 colour,
                bool outlineLayer) {
    const int beyond = outlineLayer ? 2 * styled_.outline() : 0;
    const bool utf8 = lines_.lineSet.utf8;
    for (const int line : {kUnderline, kStrike}) {
      StyledSource glyphs(call_, base, source);
      StyledSource runs(call_, base, source);
      int from = 0, to = 0, style = 0;
      Uint16 inked = 0;
      bool open = false, first = true;
      const auto flush = [&] {
        if (!open) return;
        open = false;
        const Decorations& d = call_.DecorationsOf(0, style, outlineLayer);
        const int row = call_.ascent() +
                        (line == kUnderline ? d.underlineTop : d.strikeTop);
        const int start = std::max(0, from), end = std::min(to, size.width);
        for (int r = 0; r < d.thickness; ++r) {
          layer_->Fill(left + start, top + row + r, end - start, inked);
        }
      };
      ForEachPlacedGlyph(
          glyphs, piece.begin, piece.end, utf8, [&](const PlacedGlyph& placed) {
            const std::size_t r = runs.RunOf(placed.at);
            const StyleRun& run = styled_.Run(r);
            const int runStyle = call_.StyleOfRun(r);
            const Uint16 c =
                colour != 0 ? colour : static_cast<Uint16>(run.colour + 1);
            if ((runStyle & line) == 0) {
              flush();
            } else if (open && c == inked) {
              to = placed.next + beyond;
            } else {
              flush();
              open = true;
              from = first ? 0 : placed.pen;
              to = placed.next + beyond;
              inked = c;
              style = runStyle;
            }
            first = false;
            return true;
          });
      if (open) to = size.width;
      flush();
    }
  }

  // The band composed over the block's pixels. A fully covered pixel is
  // its colour whatever lies below; the others are composed over the
  // block's pixel. Both are mapped once for each colour (and pixel below).
  void Emit() {
    if (covered_.Empty()) return;
    const BlockTarget& target = *target_;
    const SDL_Rect& area = target.area;
    SDL_PixelFormat* f = target.surface->format;
    const int w = width_;
    const bool alpha = mode_.perPixelAlpha;
    const auto map = [&](Rgba out) {
      return alpha ? SDL_MapRGBA(f, out.r, out.g, out.b, out.a)
                   : MapRgb(f, {out.r, out.g, out.b, 0});
    };
    pixel_access::WithDepth(f, [&](auto depth) {
      const long long left =
          std::max<long long>(covered_.x0, area.x - target.x);
      const long long right =
          std::min<long long>(covered_.x1, area.x + area.w - target.x);
      for (int row = covered_.y0; row < covered_.y1; ++row) {
        const long long blockRow = bandTop_ + row;
        const long long y = target.y + blockRow;
        if (blockRow < 0 || blockRow >= target.h || y < area.y ||
            y >= area.y + area.h) {
          continue;
        }
        Uint8* p = RowOf(target.surface, y) + (target.x + left) * depth;
        const Rgba* from = band_.data() + static_cast<std::size_t>(row) * w;
        for (long long x = left; x < right; ++x, p += depth) {
          const Rgba top = from[x];
          if (top.a == 0) continue;
          if (top.a == 255) {
            pixel_access::Store<depth>(
                p, pixels_.Opaque(top, [&] { return map(top); }));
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
    });
  }

  const SDL_PixelFormat* format_;
  const int width_;
  const BlockTarget* target_ = nullptr;  // of PaintOnto, for Emit
  const BlockLines& lines_;
  const DrawingMode& mode_;
  const StyledGlyphs& call_;
  const StyledText& styled_;
  const bool solid_;
  const GlyphKind kind_;
  std::vector<SDL_Color> colours_;
  std::vector<Uint32> solidPixels_;

  Uint16 outlineId_ = 0, shadowId_ = 0;
  long long bandTop_ = 0;
  int bandHeight_ = 0;
  std::vector<Rgba> band_;
  Touched covered_;  // of the band
  LayerLease layer_;
  PixelCache pixels_;
  bool decorated_ = false;  // some run is underlined or struck through
  const char* colourAt_ = nullptr;
  Uint16 colour_ = 0;
};

bool PaintStyled(SDL_Surface* block, const BlockLines& lines,
                 const DrawingMode& mode) {
  const BlockTarget whole{block, 0, 0, RectAt(0, 0, block->w, block->h),
                          block->h};
  return StyledPainter(lines, mode, block->format).PaintOnto(whole);
}

SolidStyledPaint::SolidStyledPaint(const BlockLines& lines,
                                   const DrawingMode& mode,
                                   const SDL_PixelFormat* format)
    : painter_(std::make_unique<StyledPainter>(lines, mode, format)) {}

SolidStyledPaint::~SolidStyledPaint() = default;

bool SolidStyledPaint::Record() { return painter_->Record(); }

const std::vector<Uint32>& SolidStyledPaint::Pixels() const {
  return painter_->SolidPixels();
}

void SolidStyledPaint::WriteOnto(const BlockTarget& target) const {
  painter_->WriteOnto(target);
}

}  // namespace wordblit::detail
