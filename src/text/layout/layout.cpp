#include "text/layout/layout.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <utility>

#include "gfx/internal/display_values.h"
#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// A rectangle grown to hold others, in 64 bits.
struct Bounds {
  long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
  void Add(long long ax, long long ay, long long bx, long long by) {
    if (ax >= bx || ay >= by) return;
    x0 = std::min(x0, ax);
    y0 = std::min(y0, ay);
    x1 = std::max(x1, bx);
    y1 = std::max(y1, by);
  }
  bool Empty() const { return x0 >= x1; }
  // Grows to hold itself moved by (dx, dy) and grown by `by` on every
  // side.
  void AddMoved(long long dx, long long dy, long long by = 0) {
    if (!Empty()) Add(x0 + dx - by, y0 + dy - by, x1 + dx + by, y1 + dy + by);
  }
  // Cut to [0, w) x [0, h); empty (all 0) when nothing is left.
  SDL_Rect Within(long long w, long long h) const {
    const long long left = std::max(0LL, x0), top = std::max(0LL, y0);
    const long long right = std::min(w, x1), bottom = std::min(h, y1);
    if (left >= right || top >= bottom) return {0, 0, 0, 0};
    return RectAt(static_cast<int>(left), static_cast<int>(top),
                  static_cast<int>(right - left),
                  static_cast<int>(bottom - top));
  }
};

// What one layer of a line may change between two reveals, in the layer's
// coordinates: the sizes of the layer's line before and after, and the
// pixels of the glyphs revealed or hidden.
struct LayerChange {
  LineSize before{0, 0, true}, after;
  Bounds ink;

  // What is drawn of a line lies inside the surface of its longer text, at
  // least `rows` tall. A surface that grows taller shows more rows of the
  // glyphs already drawn (and, when shaded, more background) along its
  // whole width; one that grows wider, the columns it gains.
  // `from`: where else a change may begin.
  Bounds RectBelow(long long rows, long long from = LLONG_MAX) const {
    long long left = std::min<long long>({ink.x0, before.width, from});
    if (after.height != before.height) left = 0;
    Bounds rect;
    rect.Add(std::max(0LL, left), 0, after.width,
             std::max<long long>({rows, before.height, after.height}));
    return rect;
  }
};

// What a glyph may change when its character is revealed or hidden, in its
// layer's coordinates: its pixels; under a styled run's underline or
// strikethrough also the stretch from the pen after the glyph before it
// (where that one's decoration ends once it no longer ends the line) to
// the pen after it.
struct GlyphReach {
  int x0, x1, y0, y1;
};
GlyphReach ReachOf(const PlacedGlyph& placed, const GlyphPixels& pixels,
                   int ascent, bool decorated, int previousNext) {
  const int top = ascent - placed.glyph->maxy;
  GlyphReach reach{placed.x, placed.x + pixels.width, top, top + pixels.rows};
  if (decorated) {
    reach.x0 = std::min({reach.x0, placed.pen, previousNext});
    reach.x1 = std::max(reach.x1, placed.next);
    if (reach.y1 <= reach.y0) reach = {reach.x0, reach.x1, 0, 1};
  }
  return reach;
}

// Sets the layout's glyph set for one call, and takes it back after.
class GlyphsForCall {
 public:
  GlyphsForCall(LineSet& lineSet, GlyphSet* glyphs) : lineSet_(lineSet) {
    lineSet_.glyphs = glyphs;
  }
  ~GlyphsForCall() { lineSet_.glyphs = nullptr; }
  GlyphsForCall(const GlyphsForCall&) = delete;
  GlyphsForCall& operator=(const GlyphsForCall&) = delete;

 private:
  LineSet& lineSet_;
};

// Likewise a styled text's glyph sets.
class StyledForCall {
 public:
  StyledForCall(LineSet& lineSet, const StyledGlyphs* styled)
      : lineSet_(lineSet) {
    lineSet_.styled = styled;
  }
  ~StyledForCall() { lineSet_.styled = nullptr; }
  StyledForCall(const StyledForCall&) = delete;
  StyledForCall& operator=(const StyledForCall&) = delete;

 private:
  LineSet& lineSet_;
};

// True for a style that sets nothing: its layout is a plain one, drawn
// exactly as WordblitBox draws.
bool SetsNothing(const WordblitStyle& style) {
  return style.spanCount == 0 && style.fallbackCount == 0 &&
         style.outline == 0 && style.shadowX == 0 && style.shadowY == 0;
}

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

std::unique_ptr<WordblitLayout> WordblitLayout::Make(const char* caller,
                                                     TTF_Font* font,
                                                     std::string text,
                                                     int flags, int wrapWidth,
                                                     int lineSpacing) {
  return Make(caller, font, std::move(text), flags, wrapWidth, lineSpacing,
              nullptr, {});
}

std::unique_ptr<WordblitLayout> WordblitLayout::Make(
    const char* caller, TTF_Font* font, std::string text, int flags,
    int wrapWidth, int lineSpacing, const WordblitStyle* style,
    const std::vector<WordblitSpan>& markupSpans) {
  if (!BoxArgumentsValid(caller, font, wrapWidth, lineSpacing)) {
    return nullptr;
  }
  std::unique_ptr<WordblitLayout> made(new WordblitLayout(font, flags));
  made->length_ = text.size();
  made->text_ = text;
  made->identity_ = FontIdentity::Of(font);
  made->identity_.OwnNames();
  if ((style == nullptr || SetsNothing(*style)) && markupSpans.empty()) {
    const CallGlyphSet call(font);
    made->lineSet_ =
        LinesOfBox(font, call.glyphs(), std::move(text), flags, wrapWidth,
                   LineStep(font, lineSpacing), &made->replaced_);
  } else {
    const bool utf8 = (flags & WB_UTF8) != 0;
    if (utf8) utf8::Sanitize(text, &made->replaced_);
    const WordblitStyle none = {nullptr,      0, nullptr, 0,           0,
                                {0, 0, 0, 0}, 0, 0,       {0, 0, 0, 0}};
    made->styled_ = StyledText::Make(
        caller, font, style != nullptr ? *style : none, markupSpans, text, utf8,
        (flags & WB_TABULAR_DIGITS) != 0, made->length_, made->replaced_);
    if (!made->styled_) return nullptr;
    for (int k = 1; k < made->styled_->FontCount(); ++k) {
      made->fallbackIdentities_.push_back(
          FontIdentity::Of(made->styled_->Font(k)));
      made->fallbackIdentities_.back().OwnNames();
    }
    const StyledGlyphs call(*made->styled_);
    if (!call.ok()) return nullptr;
    made->lineSet_ = LinesOfStyledBox(font, call, std::move(text), flags,
                                      wrapWidth, lineSpacing);
  }
  if (!BlockSizeFits(caller, made->lineSet_)) return nullptr;
  made->lineSet_.glyphs = nullptr;
  made->lineSet_.styled = nullptr;
  made->boundaries_.resize(made->lineSet_.lines.size());
  made->revealSteps_.resize(made->lineSet_.lines.size());
  return made;
}

std::size_t WordblitLayout::ToLaidOut(std::size_t offset) const {
  return utf8::SanitisedOffset(replaced_, std::min(offset, length_));
}

std::size_t WordblitLayout::ToCaller(std::size_t offset) const {
  return utf8::SourceOffset(replaced_, offset);
}

std::size_t WordblitLayout::LineFirst(std::size_t i) const {
  return ToCaller(lineSet_.lines[i].source);
}

std::size_t WordblitLayout::LineBytes(std::size_t i) const {
  const LineSet::Line& line = lineSet_.lines[i];
  return ToCaller(line.source + line.length) - ToCaller(line.source);
}

int WordblitLayout::LineX(std::size_t i) const {
  const LinePlaces places = PlacesOf(BoxDrawingMode({}, {}, flags_),
                                     lineSet_.width, lineSet_.lines[i].width);
  return places.x[0] + lineSet_.marginLeft;
}

int WordblitLayout::LineTop(std::size_t i) const {
  return static_cast<int>(lineSet_.LineY(i)) + lineSet_.marginTop;
}

WordblitLine WordblitLayout::Line(std::size_t i) const {
  const LineSet::Line& line = lineSet_.lines[i];
  return {LineFirst(i), LineBytes(i), LineX(i),
          LineTop(i),   line.width,   line.height};
}

WordblitLayout::QueryGlyphs WordblitLayout::GlyphsForQuery() const {
  QueryGlyphs query;
  query.scope = std::make_unique<GlyphStoreHold>();
  if (styled_) {
    query.styled = std::make_unique<StyledGlyphs>(*styled_);
  } else {
    query.glyphs = TheGlyphStore().SetFor(font_);
  }
  return query;
}

Measurer WordblitLayout::MeasurerOfLine(const QueryGlyphs& query,
                                        std::size_t i) const {
  Measurer measure = lineSet_.MeasurerOfLine(font_, i);
  measure.glyphs = query.glyphs;
  measure.styled = query.styled.get();
  return measure;
}

std::size_t WordblitLayout::LineOfOffset(std::size_t offset) const {
  const auto after = std::upper_bound(
      lineSet_.lines.begin(), lineSet_.lines.end(), offset,
      [](std::size_t o, const LineSet::Line& line) { return o < line.source; });
  return after == lineSet_.lines.begin()
             ? 0
             : static_cast<std::size_t>(after - lineSet_.lines.begin()) - 1;
}

const std::vector<WordblitLayout::Boundary>& WordblitLayout::BoundariesOf(
    std::size_t i) const {
  std::vector<Boundary>& found = boundaries_[i];
  if (!found.empty()) return found;
  const LineSet::Line& line = lineSet_.lines[i];
  const char* text = lineSet_.LineText(i);
  const auto offsetOf = [&](const char* at) {
    return line.source + static_cast<std::size_t>(at - text);
  };
  found.push_back({line.source, 0});
  // The glyphs' metrics give SDL_ttf's width of every prefix; so does
  // SDL_ttf itself, one prefix at a time, when the store is off.
  const QueryGlyphs query = GlyphsForQuery();
  GlyphSet* glyphs = query.glyphs;
  const Measurer measure = MeasurerOfLine(query, i);
  measure.ForEachPiece(
      text, lineSet_.LineEnd(i), line.height, [&](const LinePiece& piece) {
        if (piece.begin != text)
          found.push_back({offsetOf(piece.begin), piece.x});
        const auto add = [&](const char* after, int width) {
          found.push_back({offsetOf(after), piece.x + width});
        };
        if (query.styled) {
          ForEachPrefixWidth(StyledSource(*query.styled, text, line.source),
                             piece.begin, piece.end, lineSet_.utf8, add);
          return;
        }
        if (glyphs != nullptr) {
          ForEachPrefixWidth(OneSet{*glyphs, lineSet_.tabular}, piece.begin,
                             piece.end, lineSet_.utf8, add);
          return;
        }

        Measurer one = measure;
        one.tabStop = 0;
        for (const char* at = piece.begin; at < piece.end;) {
          at += lineSet_.utf8
                    ? utf8::SequenceLength(static_cast<unsigned char>(*at))
                    : 1;
          add(at, one.Size(piece.begin, at, line.height).width);
        }
      });
  return found;
}

std::size_t WordblitLayout::OffsetAt(int x, int y) const {
  if (lineSet_.lines.empty()) return 0;
  const long long row = std::max(0, y - lineSet_.marginTop);

  const std::size_t i = static_cast<std::size_t>(std::min<long long>(
      static_cast<long long>(lineSet_.lines.size()) - 1, row / lineSet_.step));
  const std::vector<Boundary>& bounds = BoundariesOf(i);
  const long long along = static_cast<long long>(x) - LineX(i);
  const auto after =
      std::lower_bound(bounds.begin(), bounds.end(), along,
                       [](const Boundary& b, long long v) { return b.x < v; });
  if (after == bounds.end()) return ToCaller(bounds.back().offset);
  if (after == bounds.begin()) return ToCaller(after->offset);
  const auto before = after - 1;
  // The earlier boundary on a tie.
  return ToCaller(along - before->x <= after->x - along ? before->offset
                                                        : after->offset);
}

SDL_Rect WordblitLayout::Caret(std::size_t offset) const {
  if (lineSet_.lines.empty()) return RectAt(0, 0, 1, TTF_FontHeight(font_));
  std::size_t at = ToLaidOut(offset);
  const std::size_t i = LineOfOffset(at);
  const LineSet::Line& line = lineSet_.lines[i];
  at = std::clamp(at, line.source, line.source + line.length);
  if (lineSet_.utf8) {
    const char* text = lineSet_.LineText(i);
    while (at > line.source &&
           (static_cast<unsigned char>(text[at - line.source]) & 0xC0) ==
               0x80) {
      --at;
    }
  }
  const std::vector<Boundary>& bounds = BoundariesOf(i);
  const auto found = std::lower_bound(
      bounds.begin(), bounds.end(), at,
      [](const Boundary& b, std::size_t v) { return b.offset < v; });
  const int x = found != bounds.end() ? found->x : bounds.back().x;
  return RectAt(LineX(i) + x, LineTop(i), 1, line.height);
}

std::vector<WordblitLayout::Page> WordblitLayout::Pages(int pageHeight) const {
  std::vector<Page> pages;
  const std::size_t lines = lineSet_.lines.size();
  // A page's block holds the outline and shadow too.
  const long long margins = lineSet_.marginTop + lineSet_.marginBottom;
  for (std::size_t first = 0; first < lines;) {
    std::size_t count = 1;
    for (std::size_t n = 2; first + n <= lines; ++n) {
      const long long top = static_cast<long long>(n - 1) * lineSet_.step;
      if (top > pageHeight) break;
      if (top + lineSet_.lines[first + n - 1].height + margins <= pageHeight) {
        count = n;
      }
    }

    pages.push_back({first, count});
    first += count;
  }
  return pages;
}

bool WordblitLayout::ShownLinesOf(int firstLine, int lineCount,
                                  std::size_t reveal, ShownLines* shown) const {
  const long long lines = static_cast<long long>(lineSet_.lines.size());
  if (firstLine < 0 || (lines > 0 ? firstLine >= lines : firstLine > 0)) {
    SetError("the view's first line %d is outside the layout's %lld lines",
             firstLine, lines);
    return false;
  }
  if (lineCount < -1 ||
      (lineCount >= 0 &&
       static_cast<long long>(firstLine) + lineCount > lines)) {
    SetError("the view's %d lines from line %d are outside the layout's %lld",
             lineCount, firstLine, lines);
    return false;
  }
  shown->first = static_cast<std::size_t>(firstLine);
  shown->count =
      lineCount < 0 ? ShownLines::kAll : static_cast<std::size_t>(lineCount);
  shown->reveal = reveal == static_cast<std::size_t>(-1) ? ShownLines::kAll
                                                         : ToLaidOut(reveal);
  return true;
}

bool WordblitLayout::FontUnchanged() const {
  FontIdentity now;
  return FontUnchanged(&now);
}

bool WordblitLayout::FontUnchanged(FontIdentity* now) const {
  *now = FontIdentity::Of(font_);
  bool same = *now == identity_;
  for (std::size_t k = 0; same && k < fallbackIdentities_.size(); ++k) {
    same = FontIdentity::Of(styled_->Font(static_cast<int>(k) + 1)) ==
           fallbackIdentities_[k];
  }
  if (same) return true;
  SetError("the layout's font has changed since the layout was made");
  return false;
}

const std::vector<WordblitLayout::RevealStep>* WordblitLayout::RevealStepsOf(
    std::size_t i, const std::function<const QueryGlyphs&()>& query) const {
  RevealSteps& steps = revealSteps_[i];
  if (steps.known) return steps.cacheable ? &steps.steps : nullptr;
  steps.known = true;
  const char* text = lineSet_.LineText(i);
  const std::size_t length = lineSet_.lines[i].length;
  // Lines of one piece only: a tab's pieces are measured as lines of their
  // own.
  if (lineSet_.tabStop > 0 && std::memchr(text, '\t', length) != nullptr) {
    return nullptr;
  }
  const QueryGlyphs& t = query();
  if (t.glyphs == nullptr && t.styled == nullptr) return nullptr;
  const GlyphKind kind = BoxDrawingMode({}, {}, flags_).glyphs == Glyphs::kSolid
                             ? GlyphKind::kMono
                             : GlyphKind::kGray;
  // One layer's steps: the first walk makes them, a later one (the outline
  // layer's, character for character the text's) fills them in.
  bool first = true;
  const auto walk = [&](auto&& source, LayerStep RevealStep::*layer) {
    std::size_t k = 0;
    bool matched = true;
    const bool measured = ForEachPrefixSize(
        source, text, text + length, lineSet_.utf8,
        [&](const char* after, const LineSize& size) {
          const std::size_t end = static_cast<std::size_t>(after - text);
          if (first) steps.steps.push_back({end, {}, {}});
          matched = k < steps.steps.size() && steps.steps[k].end == end;
          if (matched) steps.steps[k++].*layer = {size, 0, 0, 0, 0};
          return matched;
        });
    first = false;
    if (!measured || !matched || k != steps.steps.size()) return false;
    const int ascent = source.Ascent();
    int previousNext = INT_MAX;
    return ForEachPlacedGlyph(
        source, text, text + length, lineSet_.utf8,
        [&](const PlacedGlyph& placed) {
          const GlyphPixels* pixels = placed.set->Pixels(*placed.glyph, kind);
          if (pixels == nullptr) return false;
          // The step of the character the glyph draws: the first that
          // ends after where it begins.
          const std::size_t at = static_cast<std::size_t>(placed.at - text);
          const auto step = std::upper_bound(
              steps.steps.begin(), steps.steps.end(), at,
              [](std::size_t o, const RevealStep& r) { return o < r.end; });
          if (step == steps.steps.end()) return true;
          const GlyphReach reach = ReachOf(placed, *pixels, ascent,
                                           t.styled != nullptr, previousNext);
          previousNext = placed.next;
          LayerStep& s = (*step).*layer;
          s.x0 = reach.x0;
          s.x1 = reach.x1;
          s.y0 = reach.y0;
          s.y1 = reach.y1;
          return true;
        });
  };
  if (t.styled) {
    const std::size_t source = lineSet_.lines[i].source;
    steps.cacheable =
        walk(StyledSource(*t.styled, text, source), &RevealStep::text) &&
        (t.styled->styled().outline() <= 0 ||
         walk(StyledSource(*t.styled, text, source, true),
              &RevealStep::outline));
  } else {
    steps.cacheable =
        walk(OneSet{*t.glyphs, lineSet_.tabular}, &RevealStep::text);
  }
  if (!steps.cacheable) steps.steps.clear();
  return steps.cacheable ? &steps.steps : nullptr;
}

SDL_Rect WordblitLayout::RevealRect(const ShownLines& shown, std::size_t from,
                                    std::size_t to) const {
  const std::size_t low = ToLaidOut(std::min(from, to));
  const std::size_t high = std::max(from, to) >= length_
                               ? ShownLines::kAll
                               : ToLaidOut(std::max(from, to));
  // Measured as the lines were: from glyphs only where they are drawn from
  // them (the underline style makes SDL_ttf's lines taller). The glyph
  // sets are found only when a line is measured here for the first time.
  QueryGlyphs query;
  bool found = false;
  const std::function<const QueryGlyphs&()> queryNow =
      [&]() -> const QueryGlyphs& {
    if (!found) {
      query = GlyphsForQuery();
      if (query.glyphs != nullptr && !query.glyphs->usable())
        query.glyphs = nullptr;
      found = true;
    }
    return query;
  };
  const DrawingMode mode = BoxDrawingMode({}, {}, flags_);
  const GlyphKind kind =
      mode.glyphs == Glyphs::kSolid ? GlyphKind::kMono : GlyphKind::kGray;
  // The layers of a styled text reach past its glyphs by the outline, and
  // further by the shadow.
  const int outline = styled_ ? styled_->outline() : 0;
  const int shadowX = styled_ ? styled_->shadowX() : 0;
  const int shadowY = styled_ ? styled_->shadowY() : 0;
  Bounds changed;
  const std::size_t end = shown.End(lineSet_);
  // Only the lines that hold characters between the two reveals change:
  // from the first that ends after the lower to the last that begins
  // before the higher.
  const auto lines = lineSet_.lines.begin();
  const std::size_t first = static_cast<std::size_t>(
      std::partition_point(lines + static_cast<std::ptrdiff_t>(shown.first),
                           lines + static_cast<std::ptrdiff_t>(end),
                           [&](const LineSet::Line& line) {
                             return line.source + line.length <= low;
                           }) -
      lines);
  for (std::size_t i = first; i < end; ++i) {
    const LineSet::Line& line = lineSet_.lines[i];
    if (high != ShownLines::kAll && line.source >= high) break;
    const std::size_t shownLow = lineSet_.RevealedLength(i, low);
    const std::size_t shownHigh = lineSet_.RevealedLength(i, high);
    if (shownLow == shownHigh || line.width == 0) continue;
    const char* text = lineSet_.LineText(i);
    // The text's layer, and the outline's (drawn from its own glyphs).
    LayerChange own, outlined;
    if (const std::vector<RevealStep>* steps = RevealStepsOf(i, queryNow)) {
      // Each prefix ends at a character's end, which has its step.
      const auto stepEnding = [&](std::size_t at) {
        return std::lower_bound(
            steps->begin(), steps->end(), at,
            [](const RevealStep& r, std::size_t o) { return r.end < o; });
      };
      const auto first = shownLow == 0 ? steps->begin() : stepEnding(shownLow);
      const auto last = stepEnding(shownHigh);
      const auto fill = [&](LayerChange& change, LayerStep RevealStep::*layer) {
        if (shownLow > 0 && first != steps->end()) {
          change.before = ((*first).*layer).prefix;
        }
        if (last != steps->end()) change.after = ((*last).*layer).prefix;
        for (auto s = shownLow == 0 ? first : first + 1;
             s <= last && s != steps->end(); ++s) {
          const LayerStep& step = (*s).*layer;
          change.ink.Add(step.x0, step.y0, step.x1, step.y1);
        }
      };
      fill(own, &RevealStep::text);
      if (outline > 0) fill(outlined, &RevealStep::outline);
    } else {
      const QueryGlyphs& t = queryNow();
      const bool drawable = t.glyphs != nullptr || t.styled != nullptr;
      const Measurer measure = MeasurerOfLine(t, i);
      own.before = shownLow == 0
                       ? LineSize{0, 0, true}
                       : measure.Size(text, text + shownLow, line.height);
      own.after = measure.Size(text, text + shownHigh, line.height);
      // The changed glyphs' pixels (and a styled run's decorations, from the
      // pen), piece by piece.
      const auto addInk = [&](auto&& source, const LinePiece& piece,
                              Bounds& ink) {
        const int ascent = source.Ascent();
        int previousNext = INT_MAX;
        ForEachPlacedGlyph(source, piece.begin, piece.end, lineSet_.utf8,
                           [&](const PlacedGlyph& placed) {
                             const int before = previousNext;
                             previousNext = placed.next;
                             if (placed.at < text + shownLow) return true;
                             const GlyphPixels* pixels =
                                 placed.set->Pixels(*placed.glyph, kind);
                             if (pixels == nullptr) return false;
                             const GlyphReach reach =
                                 ReachOf(placed, *pixels, ascent,
                                         t.styled != nullptr, before);
                             ink.Add(piece.x + reach.x0, reach.y0,
                                     piece.x + reach.x1, reach.y1);
                             return true;
                           });
      };
      // The pieces of a prefix, each drawn as a line of its own: where it
      // begins and lies, and its heights in the text's layer and the
      // outline's.
      struct Piece {
        const char* begin;
        int x, height, outlinedWidth, outlinedHeight;
      };
      const bool outlines = t.styled != nullptr && outline > 0;
      const auto piecesOf = [&](std::size_t shown) {
        std::vector<Piece> pieces;
        if (shown == 0) return pieces;
        measure.ForEachPiece(
            text, text + shown, line.height, [&](const LinePiece& piece) {
              LineSize outlined{0, 0, true};
              if (outlines) {
                outlined = MeasureLine(
                    StyledSource(*t.styled, text, line.source, true),
                    piece.begin, piece.end, lineSet_.utf8, piece.size.height);
              }
              pieces.push_back({piece.begin, piece.x, piece.size.height,
                                outlined.width, outlined.height});
            });
        return pieces;
      };
      if (drawable) {
        measure.ForEachPiece(
            text, text + shownHigh, line.height, [&](const LinePiece& piece) {
              if (piece.end <= text + shownLow) return;
              if (t.styled) {
                addInk(StyledSource(*t.styled, text, line.source), piece,
                       own.ink);
                if (outline > 0) {
                  addInk(StyledSource(*t.styled, text, line.source, true),
                         piece, outlined.ink);
                }
              } else {
                addInk(OneSet{*t.glyphs, lineSet_.tabular}, piece, own.ink);
              }
            });
        // A piece that is new, or grows taller in a layer, changes that
        // layer from the piece's start.
        const std::vector<Piece> shorter = piecesOf(shownLow);
        const std::vector<Piece> longer = piecesOf(shownHigh);
        for (const Piece& piece : longer) {
          const auto same = std::find_if(
              shorter.begin(), shorter.end(),
              [&](const Piece& p) { return p.begin == piece.begin; });
          const bool added = same == shorter.end();
          if (added || same->height != piece.height) {
            own.ink.Add(piece.x, 0, piece.x + 1, 1);
          }
          if (outlines &&
              (added || same->outlinedHeight != piece.outlinedHeight)) {
            outlined.ink.Add(piece.x, 0, piece.x + 1, 1);
          }
        }
        if (outlines) {
          // The outline layer's line: as wide as its last piece reaches, as
          // tall as its tallest.
          const auto sizeOf = [](const std::vector<Piece>& pieces) {
            LineSize size{0, 0, true};
            for (const Piece& piece : pieces) {
              size.width = std::max(size.width, piece.x + piece.outlinedWidth);
              size.height = std::max(size.height, piece.outlinedHeight);
            }
            return size;
          };
          outlined.before = sizeOf(shorter);
          outlined.after = sizeOf(longer);
        }
      } else {
        own.ink.Add(0, 0, own.after.width, own.after.height);
      }
    }
    // A styled line's underline may reach below its glyphs' measure, to
    // the bottom of the line; the outline layer's decorations, the
    // outline's width further.
    const long long ownRows = std::max(
        {own.before.height, own.after.height, styled_ ? line.height : 0});
    Bounds reach = own.RectBelow(ownRows);
    if (outline > 0) {
      // The outline layer lies the outline's width up and left of the
      // text; its pixels reach at least as far around the text's.
      reach.AddMoved(0, 0, outline);
      // Its decorations lie at the text's pens.
      const Bounds layer =
          outlined.RectBelow(ownRows + 2 * outline, own.ink.x0);
      if (!layer.Empty()) {
        reach.Add(layer.x0 - outline, layer.y0 - outline, layer.x1 - outline,
                  layer.y1 - outline);
      }
    }
    // The shadow repeats the layers below the text, moved.
    reach.AddMoved(shadowX, shadowY);
    if (reach.Empty()) continue;
    const long long y = shown.LineY(lineSet_, i) + lineSet_.marginTop;

    const LinePlaces places = PlacesOf(mode, lineSet_.width, line.width);
    for (int p = 0; p < places.count; ++p) {
      const long long x = places.x[p] + lineSet_.marginLeft;
      changed.Add(x + reach.x0, y + reach.y0, x + reach.x1, y + reach.y1);
    }
  }
  return changed.Within(lineSet_.BlockWidth(), shown.Height(lineSet_));
}

DrawOutcome WordblitLayout::Draw(SDL_Surface* dest, const ShownLines& shown,
                                 SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                                 SDL_Surface** created) const {
  FontIdentity now;
  if (!FontUnchanged(&now)) return DrawOutcome::kFailed;
  const DrawingMode mode = BoxDrawingMode(fg, bg, flags_);
  if (styled_) {
    const StyledGlyphs call(*styled_);
    if (!call.ok()) return DrawOutcome::kFailed;
    const StyledForCall styled(lineSet_, &call);
    return DrawOrCreate(dest, font_, lineSet_, shown, mode, location, created);
  }
  const CallGlyphSet call(font_, now);
  const GlyphsForCall glyphs(lineSet_, call.glyphs());
  return DrawOrCreate(dest, font_, lineSet_, shown, mode, location, created);
}
