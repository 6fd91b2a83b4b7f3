/*
 * Prepares a text box request: it checks the arguments and the destination, turns text into a
 * Layout and turns flags into a Pen. Plain and styled text share LinesOf, which sanitises before
 * it breaks lines; styled text then has its heights and margins adjusted. The checks report
 * through SDL's error and a false result, and the font check should pass before the line functions
 * run, since they read the font.
 */
#include "text/lines/box_request.h"

#include <algorithm>
#include <utility>

#include "text/glyphs/glyph_store.h"
#include "text/lines/line_breaker.h"
#include "text/paint/printer.h"
#include "text/styled/styled_text.h"
#include "text/unicode/utf8.h"
#include "text/wordblit_box.h"
#include "util/internal/error.h"

namespace wordblit::detail {

// The cast applies to the skip before the spacing is added, so the sum is made in 64 bits and
// INT_MAX as a spacing does not overflow.
long long LineStep(TTF_Font* font, int lineSpacing) {
  return static_cast<long long>(TTF_FontLineSkip(font)) + lineSpacing;
}

// Stops at the first refusal, so the error names one problem. The font is tested before the step,
// which cannot be found without it.
bool BoxArgumentsValid(const char* caller, TTF_Font* font, int wrapWidth,
                       int lineSpacing) {
  if (font == nullptr) {
    SetError("%s: no font", caller);
    return false;
  }
  if (wrapWidth < 0) {
    SetError("%s: wrap width %d is negative", caller, wrapWidth);
    return false;
  }
  // A step below 1 would put lines on top of each other or in reverse order: a skip of 12 with a
  // spacing of -12 is refused, with -11 it passes.
  if (LineStep(font, lineSpacing) < 1) {
    SetError("%s: line skip %d + line spacing %d is less than 1", caller,
             TTF_FontLineSkip(font), lineSpacing);
    return false;
  }
  return true;
}

// Uses the same source as the text, the glyph set when there is one and SDL_ttf otherwise. An
// advance of 6 gives 24; zero or a failed query gives 1, which keeps the stop usable as a divisor.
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

Layout LinesOf(const Measurer& measure, std::string text, int flags,
               int wrapWidth, long long step,
               std::vector<utf8::Replacement>* replaced) {
  // No lines are made for empty text, and the width is zeroed by hand; returning here also keeps
  // WB_FIXED_WIDTH from widening it.
  if (text.empty()) {
    Layout none = Layout::MeasuredBy(measure, step);
    none.width = 0;
    return none;
  }
  // Must precede the splitting, so that line offsets count bytes of the sanitised text.
  if (measure.utf8) utf8::Sanitize(text, replaced);
  // A wrap width of 0 means that only line ends in the text break it, not a box of no width.
  Layout layout =
      wrapWidth == 0
          ? SplitAtNewlines(std::move(text), measure, step, true)
          : WrapParagraphs(std::move(text), measure, wrapWidth, step, true);
  // Replaces the measured width, even when a line is wider than the wrap width.
  if ((flags & WB_FIXED_WIDTH) != 0 && wrapWidth > 0) layout.width = wrapWidth;
  return layout;
}

}  // namespace

Layout LinesOfBox(TTF_Font* font, GlyphSet* glyphs, std::string text, int flags,
                  int wrapWidth, long long step,
                  std::vector<utf8::Replacement>* replaced) {
  const Measurer measure{font, (flags & WB_UTF8) != 0, glyphs,
                         TabStopOf(font, glyphs)};
  return LinesOf(measure, std::move(text), flags, wrapWidth, step, replaced);
}

namespace {

// SDL_ttf measures an underlined line at least as tall as the row below
// its underline: so is a styled line with an underlined run.
void MakeRoomForUnderlines(Layout& layout, const StyledCall& styled) {
  const StyledText& text = styled.styled();
  // Kept across lines so that each RunAt call can start from the run the previous line began in.
  std::size_t run = 0;
  for (Layout::Line& line : layout.lines) {
    const std::size_t end = line.source + line.length;
    run = text.RunAt(line.source, run);
    for (std::size_t r = run; r < text.RunCount(); ++r) {
      // Runs past the line's end are left out, but the run at its start always counts: an empty
      // line at 8 ends at 8 too, and would otherwise ignore an underlined run starting there.
      if (r > run && text.Run(r).start >= end) break;
      const int style = styled.StyleOfRun(r);
      if ((style & TTF_STYLE_UNDERLINE) != 0) {
        line.height = std::max(line.height, styled.UnderlineBottom(style));
      }
    }
    layout.tallest = std::max(layout.tallest, line.height);
  }
  // Refreshed because the loop may have raised the last line's height after the layout recorded
  // it.
  if (!layout.lines.empty()) layout.lastHeight = layout.lines.back().height;
}

}  // namespace

// No replacements are reported here. Underlines are handled after LinesOf because their runs are
// matched against the finished lines' source ranges.
Layout LinesOfStyledBox(TTF_Font* font, const StyledCall& styled,
                        std::string text, int flags, int wrapWidth,
                        long long step) {
  Measurer measure{font, (flags & WB_UTF8) != 0, nullptr,
                   TabStopOf(font, &styled.SetOf(0, 0))};
  measure.styled = &styled;
  Layout layout =
      LinesOf(measure, std::move(text), flags, wrapWidth, step, nullptr);
  MakeRoomForUnderlines(layout, styled);
  const StyledText& s = styled.styled();
  layout.marginLeft = s.MarginLeft();
  layout.marginTop = s.MarginTop();
  layout.marginRight = s.MarginRight();
  layout.marginBottom = s.MarginBottom();
  return layout;
}

Pen BoxPen(SDL_Color fg, SDL_Color bg, int flags) {
  Pen pen;
  pen.fg = fg;
  pen.bg = bg;
  // Blended wins over shaded when both flags are given, and solid is what remains when neither is.
  pen.glyphs = (flags & WB_BLENDED) != 0  ? Glyphs::kBlended
               : (flags & WB_SHADED) != 0 ? Glyphs::kShaded
                                          : Glyphs::kSolid;
  pen.utf8 = (flags & WB_UTF8) != 0;
  // Left is also the default when neither centre nor right is asked for. The three are set
  // independently, so left and centre together make both true.
  pen.left = (flags & WB_ALIGN_LEFT) != 0 ||
             (flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT)) == 0;
  pen.center = (flags & WB_ALIGN_CENTER) != 0;
  pen.right = (flags & WB_ALIGN_RIGHT) != 0;
  pen.transparent = (flags & WB_TRANSPARENT_BG) != 0;
  // Reads the two fields set above, so it has to follow them. Shaded or solid glyphs on a
  // transparent background do not get per-pixel alpha.
  pen.perPixelAlpha = pen.transparent && pen.glyphs == Glyphs::kBlended;
  return pen;
}

// CheckDestination makes the decision; this turns its answer into an error naming the caller. A
// surface must come from exactly one side, either given or to be created.
bool BoxDestinationValid(const char* caller, const SDL_Surface* dest,
                         int flags) {
  switch (CheckDestination(dest, flags)) {
    case DestinationProblem::kDestWithCreate:
      SetError("%s: dest given with WB_CREATE_SURFACE", caller);
      return false;
    case DestinationProblem::kNoDestNoCreate:
      SetError("%s: no dest and no WB_CREATE_SURFACE", caller);
      return false;
    case DestinationProblem::kNone: break;
  }
  return true;
}

}  // namespace wordblit::detail
