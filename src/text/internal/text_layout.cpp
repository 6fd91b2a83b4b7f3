#include "text/internal/text_layout.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "gfx/display.h"
#include "text/internal/box_request.h"
#include "text/internal/glyphs/glyph_runs.h"
#include "text/internal/glyphs/line_glyphs.h"
#include "text/internal/printer.h"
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
  // Cut to [0, w) x [0, h); empty (all 0) when nothing is left.
  SDL_Rect Within(long long w, long long h) const {
    const long long left = std::max(0LL, x0), top = std::max(0LL, y0);
    const long long right = std::min(w, x1), bottom = std::min(h, y1);
    if (left >= right || top >= bottom) return {0, 0, 0, 0};
    return MakeRect(static_cast<int>(left), static_cast<int>(top),
                    static_cast<int>(right - left),
                    static_cast<int>(bottom - top));
  }
};

// Sets the layout's glyph set for one call, and takes it back after.
class GlyphsForCall {
 public:
  GlyphsForCall(Layout& layout, GlyphSet* glyphs) : layout_(layout) {
    layout_.glyphs = glyphs;
  }
  ~GlyphsForCall() { layout_.glyphs = nullptr; }
  GlyphsForCall(const GlyphsForCall&) = delete;
  GlyphsForCall& operator=(const GlyphsForCall&) = delete;

 private:
  Layout& layout_;
};

}  // namespace

std::unique_ptr<TextLayout> TextLayout::Make(const char* caller, TTF_Font* font,
                                             std::string text, int flags,
                                             int wrapWidth, int lineSpacing) {
  if (!BoxArgumentsValid(caller, font, wrapWidth, lineSpacing)) {
    return nullptr;
  }
  std::unique_ptr<TextLayout> made(new TextLayout(font, flags));
  made->length_ = text.size();
  const GlyphCall call(font);
  made->identity_ = FontIdentity::Of(font);
  made->identity_.OwnNames();
  made->layout_ =
      LinesOfBox(font, call.glyphs(), std::move(text), flags, wrapWidth,
                 LineStep(font, lineSpacing), &made->replaced_);
  made->layout_.glyphs = nullptr;
  made->boundaries_.resize(made->layout_.lines.size());
  return made;
}

std::size_t TextLayout::ToLaidOut(std::size_t offset) const {
  return utf8::SanitisedOffset(replaced_, std::min(offset, length_));
}

std::size_t TextLayout::ToCaller(std::size_t offset) const {
  return utf8::SourceOffset(replaced_, offset);
}

std::size_t TextLayout::LineFirst(std::size_t i) const {
  return ToCaller(layout_.lines[i].source);
}

std::size_t TextLayout::LineBytes(std::size_t i) const {
  const Layout::Line& line = layout_.lines[i];
  return ToCaller(line.source + line.length) - ToCaller(line.source);
}

int TextLayout::LineX(std::size_t i) const {
  const LinePlaces places =
      PlacesOf(BoxPen({}, {}, flags_), layout_.width, layout_.lines[i].width);
  return places.x[0];
}

SDL_Rect TextLayout::LineRect(std::size_t i) const {
  const Layout::Line& line = layout_.lines[i];
  return MakeRect(LineX(i), static_cast<int>(layout_.LineY(i)), line.width,
                  line.height);
}

std::size_t TextLayout::LineOfOffset(std::size_t offset) const {
  const auto after = std::upper_bound(
      layout_.lines.begin(), layout_.lines.end(), offset,
      [](std::size_t o, const Layout::Line& line) { return o < line.source; });
  return after == layout_.lines.begin()
             ? 0
             : static_cast<std::size_t>(after - layout_.lines.begin()) - 1;
}

const std::vector<TextLayout::Boundary>& TextLayout::BoundariesOf(
    std::size_t i) const {
  std::vector<Boundary>& found = boundaries_[i];
  if (!found.empty()) return found;
  const Layout::Line& line = layout_.lines[i];
  const char* text = layout_.LineText(i);
  const auto offsetOf = [&](const char* at) {
    return line.source + static_cast<std::size_t>(at - text);
  };
  found.push_back({line.source, 0});
  // The glyphs' metrics give SDL_ttf's width of every prefix; so does
  // SDL_ttf itself, one prefix at a time, when the store is off.
  GlyphSet* glyphs = TheGlyphStore().SetFor(font_);
  Measurer measure = layout_.MeasurerFor(font_);
  measure.glyphs = glyphs;
  measure.ForEachPiece(
      text, layout_.LineEnd(i), line.height, [&](const LinePiece& piece) {
        if (piece.begin != text)
          found.push_back({offsetOf(piece.begin), piece.x});
        const auto add = [&](const char* after, int width) {
          found.push_back({offsetOf(after), piece.x + width});
        };
        if (glyphs != nullptr) {
          ForEachPrefixWidth(OneSet{*glyphs}, piece.begin, piece.end,
                             layout_.utf8, add);
          return;
        }
        Measurer one = measure;
        one.tabStop = 0;
        for (const char* at = piece.begin; at < piece.end;) {
          at += layout_.utf8
                    ? utf8::SequenceLength(static_cast<unsigned char>(*at))
                    : 1;
          add(at, one.Size(piece.begin, at, line.height).width);
        }
      });
  TheGlyphStore().Trim();
  return found;
}

std::size_t TextLayout::OffsetAt(int x, int y) const {
  if (layout_.lines.empty()) return 0;
  const long long row = std::max(0, y);
  const std::size_t i = static_cast<std::size_t>(std::min<long long>(
      static_cast<long long>(layout_.lines.size()) - 1, row / layout_.step));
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

SDL_Rect TextLayout::Caret(std::size_t offset) const {
  if (layout_.lines.empty()) return MakeRect(0, 0, 1, TTF_FontHeight(font_));
  std::size_t at = ToLaidOut(offset);
  const std::size_t i = LineOfOffset(at);
  const Layout::Line& line = layout_.lines[i];
  at = std::clamp(at, line.source, line.source + line.length);
  if (layout_.utf8) {
    const char* text = layout_.LineText(i);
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
  return MakeRect(LineX(i) + x, static_cast<int>(layout_.LineY(i)), 1,
                  line.height);
}

std::vector<TextLayout::Page> TextLayout::Pages(int pageHeight) const {
  std::vector<Page> pages;
  const std::size_t lines = layout_.lines.size();
  for (std::size_t first = 0; first < lines;) {
    std::size_t count = 1;
    for (std::size_t n = 2; first + n <= lines; ++n) {
      const long long top = static_cast<long long>(n - 1) * layout_.step;
      if (top > pageHeight) break;
      if (top + layout_.lines[first + n - 1].height <= pageHeight) count = n;
    }
    pages.push_back({first, count});
    first += count;
  }
  return pages;
}

bool TextLayout::ExcerptOf(int firstLine, int lineCount, std::size_t reveal,
                           Excerpt* excerpt) const {
  const long long lines = static_cast<long long>(layout_.lines.size());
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
  excerpt->first = static_cast<std::size_t>(firstLine);
  excerpt->count =
      lineCount < 0 ? Excerpt::kAll : static_cast<std::size_t>(lineCount);
  excerpt->reveal = reveal == static_cast<std::size_t>(-1) ? Excerpt::kAll
                                                           : ToLaidOut(reveal);
  return true;
}

bool TextLayout::FontUnchanged() const {
  if (FontIdentity::Of(font_) == identity_) return true;
  SetError("the layout's font has changed since the layout was made");
  return false;
}

SDL_Rect TextLayout::RevealRect(const Excerpt& excerpt, std::size_t from,
                                std::size_t to) const {
  const std::size_t low = ToLaidOut(std::min(from, to));
  const std::size_t high = std::max(from, to) >= length_
                               ? Excerpt::kAll
                               : ToLaidOut(std::max(from, to));
  // Measured as the lines were: from glyphs only where they are drawn from
  // them (the underline style makes SDL_ttf's lines taller).
  GlyphSet* glyphs = TheGlyphStore().SetFor(font_);
  const bool drawable = glyphs != nullptr && glyphs->usable();
  Measurer measure = layout_.MeasurerFor(font_);
  measure.glyphs = drawable ? glyphs : nullptr;

  const Pen pen = BoxPen({}, {}, flags_);
  const GlyphKind kind =
      pen.glyphs == Glyphs::kSolid ? GlyphKind::kMono : GlyphKind::kGray;
  Bounds changed;
  const std::size_t end = excerpt.End(layout_);
  for (std::size_t i = excerpt.first; i < end; ++i) {
    const Layout::Line& line = layout_.lines[i];
    const std::size_t shownLow = layout_.RevealedLength(i, low);
    const std::size_t shownHigh = layout_.RevealedLength(i, high);
    if (shownLow == shownHigh || line.width == 0) continue;
    const char* text = layout_.LineText(i);
    const LineSize before =
        shownLow == 0 ? LineSize{0, 0, true}
                      : measure.Size(text, text + shownLow, line.height);
    const LineSize after = measure.Size(text, text + shownHigh, line.height);
    // The changed glyphs' pixels, as far as the longer prefix's surface
    // holds them; without glyphs to tell, the whole of it.
    Bounds ink;
    if (drawable) {
      measure.ForEachPiece(
          text, text + shownHigh, line.height, [&](const LinePiece& piece) {
            if (piece.end <= text + shownLow) return;
            ForEachPlacedGlyph(OneSet{*glyphs}, piece.begin, piece.end,
                               layout_.utf8, [&](const PlacedGlyph& placed) {
                                 if (placed.at < text + shownLow) return true;
                                 const GlyphPixels* pixels =
                                     placed.set->Pixels(*placed.glyph, kind);
                                 if (pixels == nullptr) return false;
                                 const int top =
                                     glyphs->ascent() - placed.glyph->maxy;
                                 ink.Add(piece.x + placed.x, top,
                                         piece.x + placed.x + pixels->width,
                                         top + pixels->rows);
                                 return true;
                               });
          });
    } else {
      ink.Add(0, 0, after.width, after.height);
    }
    // The background of a shaded line is as large as its text's surface,
    // which grows with it. What is drawn of a line lies inside the surface
    // of its longer text.
    long long left = std::min<long long>(ink.x0, before.width);
    if (pen.glyphs == Glyphs::kShaded && after.height != before.height) {
      left = 0;
    }
    left = std::max(0LL, left);
    const long long right = std::min<long long>(
        std::max<long long>(ink.x1, after.width), after.width);
    const long long rows = std::max(before.height, after.height);
    const long long y = excerpt.LineY(layout_, i);
    const LinePlaces places = PlacesOf(pen, layout_.width, line.width);
    for (int p = 0; p < places.count; ++p) {
      changed.Add(places.x[p] + left, y, places.x[p] + right, y + rows);
    }
  }
  TheGlyphStore().Trim();
  return changed.Within(layout_.width, excerpt.Height(layout_));
}

SDL_Surface* TextLayout::Draw(SDL_Surface* dest, const Excerpt& excerpt,
                              SDL_Rect* location, SDL_Color fg,
                              SDL_Color bg) const {
  if (!FontUnchanged()) return nullptr;
  const GlyphCall call(font_);
  const GlyphsForCall glyphs(layout_, call.glyphs());
  SDL_Surface* created = nullptr;
  Print(dest, font_, layout_, excerpt, BoxPen(fg, bg, flags_), location,
        &created);

  return created;
}

}  // namespace wordblit::detail
