/*
 * Answers where the lines, characters and carets of a laid-out text lie, splits it into pages,
 * finds the pixels a change of revealed length touches, and draws excerpts. Make builds the lines
 * once and records the fonts' identities, which are compared again before drawing. Callers count
 * offsets in the bytes they passed in, while the lines count bytes after sanitising, so offsets
 * are mapped on the way in and back on the way out. Glyph sets are borrowed for one call at a
 * time. Boundaries and reveal steps are cached per line on first use, so even const queries write
 * to the object.
 */
#include "text/internal/text_layout.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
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
  // Starts inside out, so the first box added sets all four edges, and bounds that never got a box
  // come out of Within as empty.
  long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
  void Add(long long ax, long long ay, long long bx, long long by) {
    // A box without area must not count: its position alone would stretch the union over pixels
    // that hold nothing.
    if (ax >= bx || ay >= by) return;
    x0 = std::min(x0, ax);
    y0 = std::min(y0, ay);
    x1 = std::max(x1, bx);
    y1 = std::max(y1, by);
  }
  // Cut to [0, w) x [0, h); empty (all 0) when nothing is left.
  SDL_Rect Within(long long w, long long h) const {
    // For example, (-3, 2) to (12, 9) cut to a 10 x 8 block gives left 0, top 2, right 10, bottom
    // 8, so x 0, y 2, w 10, h 6.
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
  // The set is borrowed, not owned. Declare this after the object that owns the set, so that it is
  // destroyed first and the layout never points at a set that is gone.
  GlyphsForCall(Layout& layout, GlyphSet* glyphs) : layout_(layout) {
    layout_.glyphs = glyphs;
  }
  ~GlyphsForCall() { layout_.glyphs = nullptr; }
  // A copy's destructor would clear the pointer while the first object's call still draws with it.
  GlyphsForCall(const GlyphsForCall&) = delete;
  GlyphsForCall& operator=(const GlyphsForCall&) = delete;

 private:
  Layout& layout_;
};

// Likewise a styled text's glyph sets.
class StyledForCall {
 public:
  StyledForCall(Layout& layout, const StyledCall* styled) : layout_(layout) {
    layout_.styled = styled;
  }
  ~StyledForCall() { layout_.styled = nullptr; }
  StyledForCall(const StyledForCall&) = delete;
  StyledForCall& operator=(const StyledForCall&) = delete;

 private:
  Layout& layout_;
};

// True for a style that sets nothing: its layout is a plain one, drawn
// exactly as WordblitBox draws.
bool SetsNothing(const WordblitStyle& style) {
  // One nonzero field is enough to make the text a styled one, for example a shadow offset of (0,
  // 2).
  return style.spanCount == 0 && style.fallbackCount == 0 &&
         style.outline == 0 && style.shadowX == 0 && style.shadowY == 0 &&
         style.options == 0;
}

}  // namespace

std::unique_ptr<TextLayout> TextLayout::Make(const char* caller, TTF_Font* font,
                                             std::string text, int flags,
                                             int wrapWidth, int lineSpacing) {
  // A null style and no markup spans lead the other overload into its plain branch.
  return Make(caller, font, std::move(text), flags, wrapWidth, lineSpacing,
              nullptr, {});
}

// Gives null when the arguments are refused, when the styled text cannot be made or when its glyph
// sets are not ok. Lines, replacements and font identities are fixed here; later calls only fill
// caches and lend glyph sets.
std::unique_ptr<TextLayout> TextLayout::Make(
    const char* caller, TTF_Font* font, std::string text, int flags,
    int wrapWidth, int lineSpacing, const WordblitStyle* style,
    const std::vector<WordblitSpan>& markupSpans) {
  if (!BoxArgumentsValid(caller, font, wrapWidth, lineSpacing)) {
    return nullptr;
  }
  std::unique_ptr<TextLayout> made(new TextLayout(font, flags));
  // Taken before any sanitising, so length_ and text_ are in the caller's bytes. ToLaidOut and
  // RevealRect compare caller offsets with this length.
  made->length_ = text.size();
  made->text_ = text;
  made->identity_ = FontIdentity::Of(font);
  made->identity_.OwnNames();
  if ((style == nullptr || SetsNothing(*style)) && markupSpans.empty()) {
    const GlyphCall call(font);
    made->layout_ =
        LinesOfBox(font, call.glyphs(), std::move(text), flags, wrapWidth,
                   LineStep(font, lineSpacing), &made->replaced_);
  } else {
    const bool utf8 = (flags & WB_UTF8) != 0;
    // Must come before StyledText::Make, which gets the sanitised text together with the
    // replacements and the caller's length. The text is moved away only after that, into the
    // lines.
    if (utf8) utf8::Sanitize(text, &made->replaced_);
    // Stands in for the style when the caller gave markup spans but no style.
    const WordblitStyle none = {nullptr, 0, nullptr,      0, 0, {0, 0, 0, 0},
                                0,       0, {0, 0, 0, 0}, 0};
    made->styled_ = StyledText::Make(
        caller, font, style != nullptr ? *style : none, markupSpans, text, utf8,
        made->length_, made->replaced_);
    if (!made->styled_) return nullptr;
    // Starts at 1 because identity_ already covers the main font. Entry k - 1 holds font k, so
    // three fonts give entries 0 and 1; FontUnchanged reads them back with the same shift.
    for (int k = 1; k < made->styled_->FontCount(); ++k) {
      made->fallbackIdentities_.push_back(
          FontIdentity::Of(made->styled_->Font(k)));
      made->fallbackIdentities_.back().OwnNames();
    }
    const StyledCall call(*made->styled_);
    if (!call.ok()) return nullptr;
    made->layout_ = LinesOfStyledBox(font, call, std::move(text), flags,
                                     wrapWidth, call.lineSkip() + lineSpacing);
  }
  // The objects that owned the glyph sets ended with the branches above, so the layout must not
  // keep pointers to them. Draw lends it new ones for the length of a call.
  made->layout_.glyphs = nullptr;
  made->layout_.styled = nullptr;
  // One empty slot per line, to be filled on demand. The caches are indexed by line number without
  // a check, so their sizes must stay equal to the number of lines.
  made->boundaries_.resize(made->layout_.lines.size());
  made->revealSteps_.resize(made->layout_.lines.size());
  return made;
}

// An offset past the end counts as the end of the text.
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
  // Both ends are mapped separately because a replacement inside the line can make its length
  // differ from the caller's.
  return ToCaller(line.source + line.length) - ToCaller(line.source);
}

int TextLayout::LineX(std::size_t i) const {
  // Flags asking for several alignments draw the line at several places. Only the first counts
  // here, so LineRect, OffsetAt and Caret all follow that copy.
  const LinePlaces places =
      PlacesOf(BoxPen({}, {}, flags_), layout_.width, layout_.lines[i].width);
  return places.x[0] + layout_.marginLeft;
}

int TextLayout::LineTop(std::size_t i) const {
  return static_cast<int>(layout_.LineY(i)) + layout_.marginTop;
}

SDL_Rect TextLayout::LineRect(std::size_t i) const {
  const Layout::Line& line = layout_.lines[i];
  return MakeRect(LineX(i), LineTop(i), line.width, line.height);
}

TextLayout::Tools TextLayout::ToolsForCall() const {
  // Fills one of the two members: a styled text's sets, or the plain font's set, which may be
  // null; callers then measure through SDL_ttf.
  Tools tools;
  if (styled_) {
    tools.styled = std::make_unique<StyledCall>(*styled_);
  } else {
    tools.glyphs = TheGlyphStore().SetFor(font_);
  }
  return tools;
}

Measurer TextLayout::MeasurerOfLine(const Tools& tools, std::size_t i) const {
  // Between draws the layout's own glyph pointers are null, so this call's sets are put in. The
  // result points into tools, which must outlive it.
  Measurer measure = layout_.MeasurerOfLine(font_, i);
  measure.glyphs = tools.glyphs;
  measure.styled = tools.styled.get();
  return measure;
}

std::size_t TextLayout::LineOfOffset(std::size_t offset) const {
  const auto after = std::upper_bound(
      layout_.lines.begin(), layout_.lines.end(), offset,
      [](std::size_t o, const Layout::Line& line) { return o < line.source; });
  return after == layout_.lines.begin()
             ? 0
             : static_cast<std::size_t>(after - layout_.lines.begin()) - 1;
}

// Lists the offset and x of each character edge in line i, from left to right. OffsetAt searches
// the list by x and Caret by offset, so entries must be added in text order.
const std::vector<TextLayout::Boundary>& TextLayout::BoundariesOf(
    std::size_t i) const {
  std::vector<Boundary>& found = boundaries_[i];
  if (!found.empty()) return found;
  const Layout::Line& line = layout_.lines[i];
  const char* text = layout_.LineText(i);
  const auto offsetOf = [&](const char* at) {
    return line.source + static_cast<std::size_t>(at - text);
  };
  // Added even for an empty line. This keeps the list from ever being empty once computed, which
  // marks the slot as filled and lets callers use back() freely.
  found.push_back({line.source, 0});
  // The glyphs' metrics give SDL_ttf's width of every prefix; so does
  // SDL_ttf itself, one prefix at a time, when the store is off.
  const Tools tools = ToolsForCall();
  GlyphSet* glyphs = tools.glyphs;
  const Measurer measure = MeasurerOfLine(tools, i);
  measure.ForEachPiece(
      text, layout_.LineEnd(i), line.height, [&](const LinePiece& piece) {
        // A piece after a tab begins away from the end of the one before, so its start needs its
        // own boundary; the first piece's start was added above.
        if (piece.begin != text)
          found.push_back({offsetOf(piece.begin), piece.x});
        const auto add = [&](const char* after, int width) {
          found.push_back({offsetOf(after), piece.x + width});
        };
        if (tools.styled) {
          ForEachPrefixWidth(StyledSource(*tools.styled, text, line.source),
                             piece.begin, piece.end, layout_.utf8, add);
          return;
        }
        if (glyphs != nullptr) {
          ForEachPrefixWidth(OneSet{*glyphs}, piece.begin, piece.end,
                             layout_.utf8, add);
          return;
        }

        // The piece has already been cut out at its tabs, so its prefixes are measured as one run.
        Measurer one = measure;
        one.tabStop = 0;
        for (const char* at = piece.begin; at < piece.end;) {
          // Moves by whole characters, since a prefix ending inside a UTF-8 sequence is not valid
          // text to measure. Each prefix is measured from the piece's start, so the work grows
          // with the square of its length, but is done once per line.
          at += layout_.utf8
                    ? utf8::SequenceLength(static_cast<unsigned char>(*at))
                    : 1;
          add(at, one.Size(piece.begin, at, line.height).width);
        }
      });
  TheGlyphStore().Trim();
  return found;
}

// Gives the character edge nearest to the point, as a caller offset. Points above or below the
// text go to the first or last line, points left or right of a line to its start or end.
std::size_t TextLayout::OffsetAt(int x, int y) const {
  if (layout_.lines.empty()) return 0;
  const long long row = std::max(0, y - layout_.marginTop);

  const std::size_t i = static_cast<std::size_t>(std::min<long long>(
      static_cast<long long>(layout_.lines.size()) - 1, row / layout_.step));
  const std::vector<Boundary>& bounds = BoundariesOf(i);
  const long long along = static_cast<long long>(x) - LineX(i);
  // With edges at 0, 8 and 20, along 13 is 5 from 8 and 7 from 20, so 8 is taken; 14 is a tie and
  // also takes 8.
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
  // An offset on bytes dropped at a line break lies past this line's end, so the caret goes to the
  // end of the line.
  at = std::clamp(at, line.source, line.source + line.length);
  if (layout_.utf8) {
    const char* text = layout_.LineText(i);
    // UTF-8 continuation bytes have the form 10xxxxxx. An offset inside a character moves back to
    // its first byte: on the A9 of C3 A9 it steps back to C3.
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
  return MakeRect(LineX(i) + x, LineTop(i), 1, line.height);
}

// Fills pages greedily with consecutive lines. A page takes at least one line, even one taller
// than pageHeight, so the loop always moves on.
std::vector<TextLayout::Page> TextLayout::Pages(int pageHeight) const {
  std::vector<Page> pages;
  const std::size_t lines = layout_.lines.size();
  // A page's block holds the outline and shadow too.
  const long long margins = layout_.marginTop + layout_.marginBottom;
  for (std::size_t first = 0; first < lines;) {
    std::size_t count = 1;
    // A line that does not fit does not end the search, because a shorter one after it may. With
    // step 10, page height 40, no margins and heights 10, 35, 10, two lines need 45 but three need
    // 30, so count becomes 3. Once a line's top is below the page, no later line can fit.
    for (std::size_t n = 2; first + n <= lines; ++n) {
      const long long top = static_cast<long long>(n - 1) * layout_.step;
      if (top > pageHeight) break;
      if (top + layout_.lines[first + n - 1].height + margins <= pageHeight) {
        count = n;
      }
    }

    pages.push_back({first, count});
    first += count;
  }
  return pages;
}

// Checks both line arguments before writing to *excerpt, so a refused view leaves it untouched and
// SDL's error set.
bool TextLayout::ExcerptOf(int firstLine, int lineCount, std::size_t reveal,
                           Excerpt* excerpt) const {
  const long long lines = static_cast<long long>(layout_.lines.size());
  if (firstLine < 0 || (lines > 0 ? firstLine >= lines : firstLine > 0)) {
    SetError("the view's first line %d is outside the layout's %lld lines",
             firstLine, lines);
    return false;
  }
  // -1 means all lines from the first, and 0 is a valid count. The sum is made in 64 bits so that
  // two large ints cannot overflow.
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
  // The largest size_t means everything. It is tested before ToLaidOut, which would cut it down to
  // the text's length.
  excerpt->reveal = reveal == static_cast<std::size_t>(-1) ? Excerpt::kAll
                                                           : ToLaidOut(reveal);
  return true;
}

bool TextLayout::FontUnchanged() const {
  FontIdentity now;
  return FontUnchanged(&now);
}

// Leaves the main font's current identity in *now whatever the result, so that Draw can hand it on
// without working it out twice.
bool TextLayout::FontUnchanged(FontIdentity* now) const {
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

// Gives, for each character of line i, the size of the prefix ending with it and the box of its
// glyph. Null means the line cannot be described this way, and RevealRect then measures the two
// prefixes itself.
const std::vector<TextLayout::RevealStep>* TextLayout::RevealStepsOf(
    std::size_t i, const std::function<const Tools&()>& tools) const {
  RevealSteps& steps = revealSteps_[i];
  if (steps.known) return steps.cacheable ? &steps.steps : nullptr;
  // Set before the work, so that a line that fails is not tried again on later calls.
  steps.known = true;
  const char* text = layout_.LineText(i);
  const std::size_t length = layout_.lines[i].length;
  // Lines of one piece only: a tab's pieces are measured as lines of their
  // own.
  if (layout_.tabStop > 0 && std::memchr(text, '\t', length) != nullptr) {
    return nullptr;
  }
  const Tools& t = tools();
  if (t.glyphs == nullptr && t.styled == nullptr) return nullptr;
  const GlyphKind kind = BoxPen({}, {}, flags_).glyphs == Glyphs::kSolid
                             ? GlyphKind::kMono
                             : GlyphKind::kGray;
  // Runs two passes: the first adds a step per character in text order, the second puts each
  // glyph's box into its step. False from either makes the whole line uncacheable.
  const auto walk = [&](auto&& source) {
    const bool measured = ForEachPrefixSize(
        source, text, text + length, layout_.utf8,
        [&](const char* after, const LineSize& size) {
          // The box starts empty, so a character that draws no glyph adds nothing to the ink in
          // RevealRect.
          steps.steps.push_back(
              {static_cast<std::size_t>(after - text), size, 0, 0, 0, 0, 0});
        });
    if (!measured) return false;
    const int ascent = source.Ascent();
    return ForEachPlacedGlyph(
        source, text, text + length, layout_.utf8,
        [&](const PlacedGlyph& placed) {
          const GlyphPixels* pixels = placed.set->Pixels(*placed.glyph, kind);
          if (pixels == nullptr) return false;
          // The step of the character the glyph draws: the first that
          // ends after where it begins.
          const std::size_t at = static_cast<std::size_t>(placed.at - text);
          // With steps ending at 1, 3 and 4, a glyph that begins at byte 1 belongs to the step
          // ending at 3, the character in bytes 1 and 2.
          const auto step = std::upper_bound(
              steps.steps.begin(), steps.steps.end(), at,
              [](std::size_t o, const RevealStep& r) { return o < r.end; });
          if (step == steps.steps.end()) return true;
          // maxy counts upwards from the baseline, rows count down from the line's top: ascent 12
          // and maxy 9 put the glyph's top at row 3.
          const int top = ascent - placed.glyph->maxy;
          step->x0 = placed.x;
          step->x1 = placed.x + pixels->width;
          step->y0 = top;
          step->y1 = top + pixels->rows;
          return true;
        });
  };
  // The outline layer's prefixes, character for character those of the
  // text.
  const auto outlineHeights = [&] {
    std::size_t k = 0;
    bool matched = true;
    const bool measured = ForEachPrefixSize(
        StyledSource(*t.styled, text, layout_.lines[i].source, true), text,
        text + length, layout_.utf8,
        [&](const char* after, const LineSize& size) {
          matched =
              k < steps.steps.size() &&
              steps.steps[k].end == static_cast<std::size_t>(after - text);
          if (matched) steps.steps[k++].outlineHeight = size.height;
          return matched;
        });
    // Both layers must give the same character ends and equally many of them; otherwise a height
    // could land on the wrong step.
    return measured && matched && k == steps.steps.size();
  };

  // The walk must come first, because outlineHeights writes into the steps it made. Without an
  // outline the second pass is not needed.
  steps.cacheable =
      t.styled ? walk(StyledSource(*t.styled, text, layout_.lines[i].source)) &&
                     (t.styled->styled().outline() <= 0 || outlineHeights())
               : walk(OneSet{*t.glyphs});

  // A walk that stopped midway leaves steps behind, and they must not be kept.
  if (!steps.cacheable) steps.steps.clear();
  return steps.cacheable ? &steps.steps : nullptr;
}

// Gives the part of the excerpt's block that can change when the revealed length goes from one
// offset to the other, in either order; all zeros when nothing changes. It may cover more than the
// changed pixels.
SDL_Rect TextLayout::RevealRect(const Excerpt& excerpt, std::size_t from,
                                std::size_t to) const {
  const std::size_t low = ToLaidOut(std::min(from, to));
  const std::size_t high = std::max(from, to) >= length_
                               ? Excerpt::kAll
                               : ToLaidOut(std::max(from, to));
  // Measured as the lines were: from glyphs only where they are drawn from
  // them (the underline style makes SDL_ttf's lines taller). The glyph
  // sets are found only when a line is measured here for the first time.
  Tools tools;
  bool found = false;
  const std::function<const Tools&()> toolsNow = [&]() -> const Tools& {
    if (!found) {
      tools = ToolsForCall();
      if (tools.glyphs != nullptr && !tools.glyphs->usable())
        tools.glyphs = nullptr;
      found = true;
    }
    return tools;
  };
  const Pen pen = BoxPen({}, {}, flags_);
  const GlyphKind kind =
      pen.glyphs == Glyphs::kSolid ? GlyphKind::kMono : GlyphKind::kGray;
  // The layers of a styled text reach past its glyphs by the outline, and
  // further by the shadow.
  const int outline = styled_ ? styled_->outline() : 0;
  const int shadowX = styled_ ? styled_->shadowX() : 0;
  const int shadowY = styled_ ? styled_->shadowY() : 0;
  Bounds changed;
  const std::size_t end = excerpt.End(layout_);
  for (std::size_t i = excerpt.first; i < end; ++i) {
    const Layout::Line& line = layout_.lines[i];
    const std::size_t shownLow = layout_.RevealedLength(i, low);
    const std::size_t shownHigh = layout_.RevealedLength(i, high);
    // Lines wholly before or after the change show the same prefix at both lengths, and need no
    // redrawing.
    if (shownLow == shownHigh || line.width == 0) continue;
    const char* text = layout_.LineText(i);
    LineSize before{0, 0, true}, after;
    int outlineBefore = 0, outlineAfter = 0;
    // The changed glyphs' pixels, as far as the longer prefix's surface
    // holds them; without glyphs to tell, the whole of it.
    Bounds ink;
    if (const std::vector<RevealStep>* steps = RevealStepsOf(i, toolsNow)) {
      // Each prefix ends at a character's end, which has its step.
      const auto stepEnding = [&](std::size_t at) {
        return std::lower_bound(
            steps->begin(), steps->end(), at,
            [](const RevealStep& r, std::size_t o) { return r.end < o; });
      };
      // No step ends at 0, so with nothing shown before, the walk starts at the first step itself.
      const auto first = shownLow == 0 ? steps->begin() : stepEnding(shownLow);
      const auto last = stepEnding(shownHigh);
      if (shownLow > 0 && first != steps->end()) {
        before = first->prefix;
        outlineBefore = first->outlineHeight;
      }
      if (last != steps->end()) {
        after = last->prefix;
        outlineAfter = last->outlineHeight;
      }
      // The step that ends at shownLow is already visible and is skipped. With steps ending at 1,
      // 2, 3 and 4, going from 1 to 3 adds the boxes of the second and third.
      for (auto s = shownLow == 0 ? first : first + 1;
           s <= last && s != steps->end(); ++s) {
        ink.Add(s->x0, s->y0, s->x1, s->y1);
      }
    } else {
      const Tools& t = toolsNow();
      const bool drawable = t.glyphs != nullptr || t.styled != nullptr;
      const Measurer measure = MeasurerOfLine(t, i);
      before = shownLow == 0 ? LineSize{0, 0, true}
                             : measure.Size(text, text + shownLow, line.height);
      after = measure.Size(text, text + shownHigh, line.height);
      // The outline layer's pieces, each as tall as its outlined glyphs.
      const auto outlineHeight = [&](std::size_t shown) {
        int tallest = 0;
        if (t.styled == nullptr || outline <= 0 || shown == 0) return tallest;
        measure.ForEachPiece(
            text, text + shown, line.height, [&](const LinePiece& piece) {
              const LineSize size = MeasureLine(
                  StyledSource(*t.styled, text, line.source, true), piece.begin,
                  piece.end, layout_.utf8, piece.size.height);
              tallest = std::max(tallest, size.height);
            });
        return tallest;
      };
      outlineBefore = outlineHeight(shownLow);
      outlineAfter = outlineHeight(shownHigh);
      const auto addInk = [&](auto&& source, const LinePiece& piece) {
        const int ascent = source.Ascent();
        ForEachPlacedGlyph(source, piece.begin, piece.end, layout_.utf8,
                           [&](const PlacedGlyph& placed) {
                             // Glyphs that begin in the part already shown are passed over; true
                             // keeps the walk going.
                             if (placed.at < text + shownLow) return true;
                             const GlyphPixels* pixels =
                                 placed.set->Pixels(*placed.glyph, kind);
                             if (pixels == nullptr) return false;
                             const int top = ascent - placed.glyph->maxy;
                             // Glyph positions count from their piece, so the piece's own x is
                             // added. Cached steps need no such shift, as their lines have a
                             // single piece.
                             ink.Add(piece.x + placed.x, top,
                                     piece.x + placed.x + pixels->width,
                                     top + pixels->rows);
                             return true;
                           });
      };
      if (drawable) {
        measure.ForEachPiece(
            text, text + shownHigh, line.height, [&](const LinePiece& piece) {
              if (piece.end <= text + shownLow) return;
              if (t.styled) {
                addInk(StyledSource(*t.styled, text, line.source), piece);
              } else {
                addInk(OneSet{*t.glyphs}, piece);
              }
            });
      } else {
        ink.Add(0, 0, after.width, after.height);
      }
    }
    // What is drawn of a line lies inside the surface of its longer text
    // (underline and strikethrough of a styled text too). A surface that
    // grows taller shows more rows of the glyphs already drawn (and, when
    // shaded, more background) along its whole width; so does an outline
    // layer that grows taller while the text's line does not.
    long long left = std::min<long long>(ink.x0, before.width);
    if (after.height != before.height || outlineAfter != outlineBefore) {
      left = 0;
    }
    left = std::max(0LL, left);
    const long long right = std::min<long long>(
        std::max<long long>(ink.x1, after.width), after.width);
    // A styled line's underline may reach below its glyphs' measure, to
    // the bottom of the line.
    const long long rows =
        std::max({before.height, after.height, styled_ ? line.height : 0,
                  outlineBefore - 2 * outline, outlineAfter - 2 * outline});

    const long long y = excerpt.LineY(layout_, i) + layout_.marginTop;
    const LinePlaces places = PlacesOf(pen, layout_.width, line.width);
    // Each alignment draws its own copy of the line, so every copy's box goes into the union.
    for (int p = 0; p < places.count; ++p) {
      const long long x = places.x[p] + layout_.marginLeft;
      // A shadow widens the box only on the side it falls: shadowX 3 moves the right edge by 3,
      // shadowX -3 the left one.
      changed.Add(x + left - outline + std::min(0, shadowX),
                  y - outline + std::min(0, shadowY),
                  x + right + outline + std::max(0, shadowX),
                  y + rows + outline + std::max(0, shadowY));
    }
  }
  // The sets are let go before the store is trimmed, so that this call no longer holds them. If
  // nothing was looked up there is nothing to trim.
  if (found) {
    tools = Tools();
    TheGlyphStore().Trim();
  }
  return changed.Within(layout_.BlockWidth(), excerpt.Height(layout_));
}

// Gives back whatever surface Print stored in created, or null when it stored none. Null also
// comes back, with nothing drawn, when the font has changed or the styled glyph sets are not ok.
SDL_Surface* TextLayout::Draw(SDL_Surface* dest, const Excerpt& excerpt,
                              SDL_Rect* location, SDL_Color fg,
                              SDL_Color bg) const {
  FontIdentity now;
  if (!FontUnchanged(&now)) return nullptr;
  SDL_Surface* created = nullptr;
  if (styled_) {
    const StyledCall call(*styled_);
    if (!call.ok()) return nullptr;
    // Declared after call, so that the layout's pointer is cleared before the sets it points to
    // are released.
    const StyledForCall styled(layout_, &call);
    Print(dest, font_, layout_, excerpt, BoxPen(fg, bg, flags_), location,
          &created);
    return created;
  }
  const GlyphCall call(font_, now);
  const GlyphsForCall glyphs(layout_, call.glyphs());
  Print(dest, font_, layout_, excerpt, BoxPen(fg, bg, flags_), location,
        &created);
  return created;
}

}  // namespace wordblit::detail
