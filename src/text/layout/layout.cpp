// A layout made from its text, and drawn.
#include "text/layout/layout.h"

#include <utility>

#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// Sets the layout's glyph set for one call, and takes it back after.
class GlyphsForCall {
 public:
  // The layout outlives the glyph set it borrows here, so the pointer may stay in the LineSet only
  // while this object lives; the destructor clears it on every way out, an exception included.
  GlyphsForCall(LineSet& lineSet, GlyphSet* glyphs) : lineSet_(lineSet) {
    lineSet_.glyphs = glyphs;
  }
  ~GlyphsForCall() { lineSet_.glyphs = nullptr; }
  // A copy's destructor would clear the pointer while the first object's call was still drawing.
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

// True for a style that sets nothing the plain layout cannot draw: its
// layout is a plain one, drawn exactly as WordblitBox draws (with the
// style's limits, line pitch and language, which plain lines take).
bool SetsNothing(const WordblitStyle& style) {
  // Limits, line pitch and language are not tested, since they reach plain lines through
  // LineRules: a style with only maxLines 3 still counts as plain.
  return style.spanCount == 0 && style.fallbackCount == 0 &&
         style.outline == 0 && style.shadowX == 0 && style.shadowY == 0 &&
         style.letterSpacing == 0;
}

// The style's rules for the lines, checked: false, with SDL's error set,
// for a negative limit or pitch, or letter spacing out of range.
bool RulesOf(const char* caller, const WordblitStyle* style, LineRules* rules) {
  // Without a style, *rules keeps the defaults the caller gave it.
  if (style == nullptr) return true;
  const WordblitStyle& s = *style;
  // Zero passes for all three; a linePitch of 0 leaves the line skip and spacing in force.
  if (s.maxLines < 0 || s.maxHeight < 0 || s.linePitch < 0) {
    SetError(
        "%s: maxLines %d, maxHeight %d and linePitch %d must not be "
        "negative",
        caller, s.maxLines, s.maxHeight, s.linePitch);
    return false;
  }
  // Both ends of the range are allowed.
  if (s.letterSpacing < -WB_LETTER_SPACING_MAX ||
      s.letterSpacing > WB_LETTER_SPACING_MAX) {
    SetError("%s: a letter spacing of %d pixels is beyond %d", caller,
             s.letterSpacing, WB_LETTER_SPACING_MAX);
    return false;
  }
  *rules = {s.language, s.maxLines, s.maxHeight, s.linePitch};
  return true;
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
  // The style is checked before the box arguments, so when both are bad the error set is the
  // style's.
  LineRules rules;
  if (!RulesOf(caller, style, &rules)) return nullptr;
  // A line pitch stands in for the line skip and spacing.
  if (!BoxArgumentsValid(caller, font, wrapWidth,
                         rules.linePitch > 0 ? 0 : lineSpacing)) {
    return nullptr;
  }
  std::unique_ptr<WordblitLayout> made(new WordblitLayout(font, flags));
  // Taken before the text is moved away and sanitised, because callers' offsets count these bytes.
  // In UTF-8, "a", a stray 0xFF and "b" stay 3 bytes here, while the text laid out has 5, U+FFFD
  // taking three.
  made->length_ = text.size();
  made->text_ = text;
  made->identity_ = FontIdentity::Of(font);
  made->identity_.OwnNames();
  // The plain path leaves styled_ null, which is how Draw later tells the two kinds apart.
  if ((style == nullptr || SetsNothing(*style)) && markupSpans.empty()) {
    made->LayOutPlain(std::move(text), wrapWidth, lineSpacing, rules);
  } else if (!made->LayOutStyled(caller, std::move(text), wrapWidth,
                                 lineSpacing, style, markupSpans, rules)) {
    return nullptr;
  }
  if (!BlockSizeFits(caller, made->lineSet_)) return nullptr;
  // The glyph sets used for measuring belonged to locals of LayOutPlain or LayOutStyled, which are
  // gone by now. Draw sets the pointer it needs again for each call.
  made->lineSet_.glyphs = nullptr;
  made->lineSet_.styled = nullptr;
  // One empty entry per line: BoundariesOf indexes this without a check and takes an empty entry
  // as not found yet.
  made->boundaries_.resize(made->lineSet_.lines.size());
  made->revealSteps_.resize(made->lineSet_.lines.size());
  return made;
}

void WordblitLayout::LayOutPlain(std::string text, int wrapWidth,
                                 int lineSpacing, const LineRules& rules) {
  const CallGlyphSet call(font_);
  lineSet_ =
      LinesOfBox(font_, call.glyphs(), std::move(text), flags_, wrapWidth,
                 LineStep(font_, lineSpacing), &replaced_, rules);
}

bool WordblitLayout::LayOutStyled(const char* caller, std::string text,
                                  int wrapWidth, int lineSpacing,
                                  const WordblitStyle* style,
                                  const std::vector<WordblitSpan>& markupSpans,
                                  const LineRules& rules) {
  const bool utf8 = (flags_ & WB_UTF8) != 0;
  // Must come before StyledText::Make, which is given both the sanitised text and the list of
  // replacements.
  if (utf8) utf8::Sanitize(text, &replaced_);
  // Markup spans can come without a style; an all-zero one then stands in.
  const WordblitStyle none = {};
  styled_ = StyledText::Make(
      caller, font_, style != nullptr ? *style : none, markupSpans, text, utf8,
      (flags_ & WB_TABULAR_DIGITS) != 0, (flags_ & WB_BREAK_UNICODE) != 0,
      length_, replaced_);
  if (!styled_) return false;
  // Entry k holds the identity of font k + 1, a shift FontUnchanged relies on: with three fonts,
  // entries 0 and 1 are for fonts 1 and 2. Font 0 has no entry.
  for (int k = 1; k < styled_->FontCount(); ++k) {
    fallbackIdentities_.push_back(FontIdentity::Of(styled_->Font(k)));
    fallbackIdentities_.back().OwnNames();
  }
  const StyledGlyphs call(*styled_);
  if (!call.ok()) return false;
  lineSet_ = LinesOfStyledBox(font_, call, std::move(text), flags_, wrapWidth,
                              lineSpacing, rules);
  return true;
}

bool WordblitLayout::FontUnchanged() const {
  FontIdentity now;
  return FontUnchanged(&now);
}

// *now is filled in even when the answer is false.
bool WordblitLayout::FontUnchanged(FontIdentity* now) const {
  *now = FontIdentity::Of(font_);
  bool same = *now == identity_;
  // Stops at the first difference; a plain layout has no entries, so only font_ is compared.
  for (std::size_t k = 0; same && k < fallbackIdentities_.size(); ++k) {
    same = FontIdentity::Of(styled_->Font(static_cast<int>(k) + 1)) ==
           fallbackIdentities_[k];
  }
  if (same) return true;
  SetError("the layout's font has changed since the layout was made");
  return false;
}

// Though const, this writes to the mutable lineSet_ while it runs, so two threads must not draw
// one layout at once.
DrawOutcome WordblitLayout::Draw(SDL_Surface* dest, const ShownLines& shown,
                                 Uint8 fade, SDL_Rect* location, SDL_Color fg,
                                 SDL_Color bg, SDL_Surface** created) const {
  FontIdentity now;
  // The lines were placed with the font's earlier measurements, so a changed font is refused
  // before anything is drawn.
  if (!FontUnchanged(&now)) return DrawOutcome::kFailed;
  DrawingMode mode = BoxDrawingMode(fg, bg, flags_);
  mode.fade = fade;
  if (styled_) {
    const StyledGlyphs call(*styled_);
    if (!call.ok()) return DrawOutcome::kFailed;
    // Declared after `call`, so it is destroyed first and the pointer is cleared before the glyph
    // sets go. The plain path below keeps the same order.
    const StyledForCall styled(lineSet_, &call);
    return DrawOrCreate(dest, font_, lineSet_, shown, mode, location, created);
  }
  const CallGlyphSet call(font_, now);
  const GlyphsForCall glyphs(lineSet_, call.glyphs());
  return DrawOrCreate(dest, font_, lineSet_, shown, mode, location, created);
}
