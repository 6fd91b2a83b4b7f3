/*
 * Lays a box's text out as a LineSet, plain or styled. The two calls that return a set each build
 * a Measurer and go through LinesOf, which sanitises, breaks, limits and stretches in that order,
 * since each step reads what the one before left. A styled text then gets its underline heights
 * and margins on top. LinesOfBoxInto refills a set its caller keeps and skips most of those steps
 * for plain unwrapped text. The argument check belongs before the layout, because the line step is
 * a divisor there; the size check belongs after it.
 */
#include "text/lines/box_lines.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "text/glyphs/glyphs.h"
#include "text/lines/justify.h"
#include "text/lines/line_breaker.h"
#include "text/lines/line_limit.h"
#include "text/styled/styled.h"
#include "text/unicode/unicode.h"
#include "text/wordblit_box.h"
#include "util/internal/error.h"

namespace wordblit::detail {

// Widening before the addition keeps a huge spacing from overflowing int. The sum may be zero or
// negative: a skip of 20 with a spacing of -20 gives 0, which BoxArgumentsValid refuses, while -19
// gives 1 and passes.
long long LineStep(TTF_Font* font, int lineSpacing) {
  return static_cast<long long>(TTF_FontLineSkip(font)) + lineSpacing;
}

bool BoxArgumentsValid(const char* caller, TTF_Font* font, int wrapWidth,
                       int lineSpacing) {
  // The null check has to come first, since LineStep below asks the font for its skip.
  if (font == nullptr) {
    SetError("%s: no font", caller);
    return false;
  }
  if (wrapWidth < 0) {
    SetError("%s: wrap width %d is negative", caller, wrapWidth);
    return false;
  }
  if (LineStep(font, lineSpacing) < 1) {
    SetError("%s: line skip %d + line spacing %d is less than 1", caller,
             TTF_FontLineSkip(font), lineSpacing);
    return false;
  }
  return true;
}

// A space 5 pixels wide gives stops every 20 pixels. A space without a width, or one SDL_ttf
// cannot measure, gives 1, so the result is never zero.
int TabStopOf(TTF_Font* font, GlyphSet* glyphs) {
  int advance = 0;
  if (glyphs != nullptr) {
    advance = glyphs->Get(' ').advance;
  } else if (TTF_GlyphMetrics(font, ' ', nullptr, nullptr, nullptr, nullptr,
                              &advance) != 0) {
    advance = 0;
  }
  return advance > 0 ? 4 * advance : 1;
}

namespace {

// How many lines tell all that the rules' limits need: the most they let
// show; 0 without a limit.
std::size_t LinesEnoughFor(const LineRules& rules, long long step) {
  // LLONG_MAX stands for no limit until the end, where it turns into 0. With maxHeight 50 and a
  // step of 20, 1 + 50 / 20 gives 3 lines, their tops at 0, 20 and 40; a maxLines of 2 would lower
  // that to 2. The margins are not taken off here, so this is only an upper bound, and LimitLines
  // gets the exact limits later. The step must not be 0 when there is a height limit.
  long long most = LLONG_MAX;
  if (rules.maxLines > 0) most = rules.maxLines;
  // Each line after the first takes `step` rows more.
  if (rules.maxHeight > 0) most = std::min(most, 1 + rules.maxHeight / step);
  return most == LLONG_MAX ? 0 : static_cast<std::size_t>(most);
}

LineSet LinesOf(const Measurer& measure, std::string text, int flags,
                int wrapWidth, long long step,
                std::vector<utf8::Replacement>* replaced,
                const LineRules& rules, int margins) {
  // A line pitch replaces the step before anything uses it, so the line estimate and the lines
  // themselves agree on the distance.
  if (rules.linePitch > 0) step = rules.linePitch;
  // Empty text leaves before the limits and the fixed width are applied, so it stays 0 wide even
  // with WB_FIXED_WIDTH.
  if (text.empty()) {
    LineSet none = LineSet::MeasuredBy(measure, step);
    none.width = 0;
    return none;
  }
  // Replacing bytes can move the ones after them, so this has to happen before any line offset is
  // taken.
  if (measure.utf8) utf8::Sanitize(text, replaced);
  const WrapRules wrap{measure.hides, rules.language,
                       LinesEnoughFor(rules, step)};
  // Justified lines' words are measured as the lines are made of them.
  const bool justify = (flags & WB_ALIGN_JUSTIFY) != 0 && wrapWidth > 0;
  MeasuredWords words;
  // Without a wrap width, Unicode breaking still goes through WrapParagraphs, with INT_MAX as a
  // width lines are not expected to reach. Word measures are collected only when StretchLines will
  // use them.
  LineSet lineSet =
      wrapWidth == 0 && !wrap.unicode
          ? SplitAtNewlines(std::move(text), measure, step, true)
          : WrapParagraphs(std::move(text), measure,
                           wrapWidth == 0 ? INT_MAX : wrapWidth, step, true,
                           wrap, justify ? &words : nullptr);
  // Limiting comes before stretching, so that lines which are cut do not get stretched or widen
  // the block.
  LimitLines(lineSet, measure.font, wrapWidth,
             {rules.maxLines, rules.maxHeight, margins});
  if (justify) StretchLines(lineSet, measure.font, wrapWidth, &words);
  // Set last, because it overrides the width found from the lines, whether that was narrower or
  // wider.
  if ((flags & WB_FIXED_WIDTH) != 0 && wrapWidth > 0) lineSet.width = wrapWidth;
  return lineSet;
}

// One flag, WB_BREAK_UNICODE, sets `hides`, which LinesOf also reads to choose the breaking rule,
// so measuring and breaking follow the same setting.
Measurer BoxMeasurer(TTF_Font* font, GlyphSet* glyphs, int flags) {
  Measurer measure{font, (flags & WB_UTF8) != 0, glyphs,
                   TabStopOf(font, glyphs)};
  measure.tabular = (flags & WB_TABULAR_DIGITS) != 0;
  measure.hides = (flags & WB_BREAK_UNICODE) != 0;
  return measure;
}

}  // namespace

LineSet LinesOfBox(TTF_Font* font, GlyphSet* glyphs, std::string text,
                   int flags, int wrapWidth, long long step,
                   std::vector<utf8::Replacement>* replaced,
                   const LineRules& rules) {
  return LinesOf(BoxMeasurer(font, glyphs, flags), std::move(text), flags,
                 wrapWidth, step, replaced, rules, 0);
}

void LinesOfBoxInto(LineSet& lineSet, TTF_Font* font, GlyphSet* glyphs,
                    std::string_view text, int flags, int wrapWidth,
                    long long step) {
  const Measurer measure = BoxMeasurer(font, glyphs, flags);
  // These cases need the general path, which builds a new set and assigns it over the old one.
  // Neither path here applies line limits.
  if (text.empty() || wrapWidth != 0 || measure.hides) {
    lineSet = LinesOf(measure, std::string(text), flags, wrapWidth, step,
                      nullptr, LineRules(), 0);
    return;
  }
  // Unwrapped: split at its line ends, as LinesOf does (WB_FIXED_WIDTH
  // takes a wrap width).
  lineSet.Restart(measure, step);
  // Assigning into the set's own string reuses its capacity. The text must be in place and
  // sanitised before SplitOwnText, which works on it there.
  lineSet.text.assign(text.data(), text.size());
  if (measure.utf8) utf8::Sanitize(lineSet.text, nullptr);
  lineSet.SplitOwnText(measure, true);
}

namespace {

// SDL_ttf measures an underlined line at least as tall as the row below
// its underline: so is a styled line with an underlined run.
void MakeRoomForUnderlines(LineSet& lineSet, const StyledGlyphs& styled) {
  const StyledText& text = styled.styled();
  // Carried from line to line as a starting point for RunAt, so the search need not begin at the
  // first run each time.
  std::size_t run = 0;
  for (LineSet::Line& line : lineSet.lines) {
    const std::size_t end = line.source + line.length;
    run = text.RunAt(line.source, run);
    for (std::size_t r = run; r < text.RunCount(); ++r) {
      // The first run is looked at even when the line is empty. A line at 10 of length 0 also ends
      // at 10, so testing a run that starts at 10 against the end would skip it and lose its
      // underline's height.
      if (r > run && text.Run(r).start >= end) break;
      const int style = styled.StyleOfRun(r);
      if ((style & TTF_STYLE_UNDERLINE) != 0) {
        line.height = std::max(line.height, styled.UnderlineBottom(style));
      }
    }
    lineSet.tallest = std::max(lineSet.tallest, line.height);
  }
  // The last line may just have grown, so its height is copied again; back() needs at least one
  // line.
  if (!lineSet.lines.empty()) lineSet.lastHeight = lineSet.lines.back().height;
}

}  // namespace

// The measurer gets no plain glyph set: the styled glyphs take its place, and the tab stop comes
// from SetOf(0, 0). The vertical margins go to the limits as one sum, so a height limit can
// account for them, and are stored on the set only after the lines are made.
LineSet LinesOfStyledBox(TTF_Font* font, const StyledGlyphs& styled,
                         std::string text, int flags, int wrapWidth,
                         int lineSpacing, const LineRules& rules) {
  const long long step =
      static_cast<long long>(styled.lineSkip()) + lineSpacing;
  Measurer measure{font, (flags & WB_UTF8) != 0, nullptr,
                   TabStopOf(font, &styled.SetOf(0, 0))};
  measure.styled = &styled;
  measure.hides = (flags & WB_BREAK_UNICODE) != 0;
  const StyledText& s = styled.styled();
  LineSet lineSet = LinesOf(measure, std::move(text), flags, wrapWidth, step,
                            nullptr, rules, s.MarginTop() + s.MarginBottom());
  MakeRoomForUnderlines(lineSet, styled);
  lineSet.marginLeft = s.MarginLeft();
  lineSet.marginTop = s.MarginTop();
  lineSet.marginRight = s.MarginRight();
  lineSet.marginBottom = s.MarginBottom();
  return lineSet;
}

// Height and width are compared as 64-bit values, before a caller narrows them to int. The first
// one that does not fit sets the error.
bool BlockSizeFits(const char* caller, const LineSet& lineSet) {
  const long long height = lineSet.Height();
  if (height > INT_MAX || lineSet.lines.size() > INT_MAX) {
    SetError("%s: a block of %lld rows is too tall", caller, height);
    return false;
  }
  if (lineSet.BlockWidth() > INT_MAX) {
    SetError("%s: a block of %lld pixels is too wide", caller,
             lineSet.BlockWidth());
    return false;
  }
  return true;
}

}  // namespace wordblit::detail
