/*
 * Turns a text box call's arguments into what layout and drawing work from: error messages for
 * refused calls, a Layout of lines and a Pen. LinesOfBox checks neither the font nor the step
 * itself, so BoxArgumentsValid has to pass first. A wrap width of 0 means lines end only at
 * newlines.
 */
#include "text/internal/box_request.h"

#include <utility>

#include "text/internal/line_breaker.h"
#include "text/internal/printer.h"
#include "text/internal/utf8.h"
#include "text/wordblit_box.h"
#include "util/internal/error.h"

namespace wordblit::detail {

// Widened before the addition, so a large lineSpacing cannot overflow int.
long long LineStep(TTF_Font* font, int lineSpacing) {
  return static_cast<long long>(TTF_FontLineSkip(font)) + lineSpacing;
}

bool BoxArgumentsValid(const char* caller, TTF_Font* font,
                       const std::string& text, int wrapWidth,
                       int lineSpacing) {
  // Comes before the LineStep test, which hands the font to SDL_ttf.
  if (font == nullptr) {
    SetError("%s: no font", caller);
    return false;
  }
  if (text.empty()) {
    SetError("%s: empty text", caller);
    return false;
  }
  if (wrapWidth < 0) {
    SetError("%s: wrap width %d is negative", caller, wrapWidth);
    return false;
  }
  // A negative spacing may tighten lines down to one row apart: with a skip of 20, -19 gives 1 and
  // passes, -20 gives 0 and is refused.
  if (LineStep(font, lineSpacing) < 1) {
    SetError("%s: line skip %d + line spacing %d is less than 1", caller,
             TTF_FontLineSkip(font), lineSpacing);
    return false;
  }
  return true;
}

Layout LinesOfBox(TTF_Font* font, GlyphSet* glyphs, std::string text, int flags,
                  int wrapWidth, long long step) {
  const Measurer measure{font, (flags & WB_UTF8) != 0, glyphs};
  // Has to precede measuring, as LineCharacters decodes sequences without checking them.
  if (measure.utf8) utf8::Sanitize(text);
  if (wrapWidth == 0) {
    // SDL_ttf itself stops at a NUL, which so ends what is drawn of a line.
    return SplitAtNewlines(std::move(text), measure, step);
  }
  return WrapParagraphs(std::move(text), measure, wrapWidth, step);
}

Pen BoxPen(SDL_Color fg, SDL_Color bg, int flags) {
  Pen pen;
  pen.fg = fg;
  pen.bg = bg;
  // Blended wins when both quality flags are set.
  pen.glyphs = (flags & WB_BLENDED) != 0  ? Glyphs::kBlended
               : (flags & WB_SHADED) != 0 ? Glyphs::kShaded
                                          : Glyphs::kSolid;
  pen.utf8 = (flags & WB_UTF8) != 0;
  // Alignments add up, so left with right draws each line twice; left is also the default when no
  // alignment is given.
  pen.left = (flags & WB_ALIGN_LEFT) != 0 ||
             (flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT)) == 0;
  pen.center = (flags & WB_ALIGN_CENTER) != 0;
  pen.right = (flags & WB_ALIGN_RIGHT) != 0;
  pen.transparent = (flags & WB_TRANSPARENT_BG) != 0;
  // Reads the two fields set above, so it has to follow them.
  pen.perPixelAlpha = pen.transparent && pen.glyphs == Glyphs::kBlended;
  return pen;
}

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
