// What a styled layout knows of its text beyond the characters: the runs of
// colour and style, the fallback fonts, the outline, the shadow and the
// tabular digits. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_STYLED_STYLED_TEXT_H
#define WORDBLIT_TEXT_STYLED_STYLED_TEXT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "text/unicode/unicode.h"
#include "text/wordblit_style.h"

namespace wordblit::detail {

// From `start` (an offset in the text laid out) up to the next run's start:
// the spans' style bits (or-ed) and the colour (an index into the colours,
// or -1 for the colour a draw is given).
struct StyleRun {
  std::size_t start;
  int style;
  int colour;
};

// A span placed in the text laid out (see styled_text.cpp).
struct SpanRange;

class StyledText {
 public:
  // The style given, checked, with its spans (after `first`, the markup's
  // spans, when there are some) turned into runs over the text laid out
  // (`replaced`: the sanitiser's replacements, offsets in the caller's text
  // mapped through them). Null, with SDL's error set naming `caller`, when
  // the style is refused.
  // `text` is the text laid out (sanitised), `length` the caller's text's
  // length; `hides`: soft hyphens and zero-width spaces are hidden (see
  // LineCharacters).
  static std::unique_ptr<StyledText> Make(
      const char* caller, TTF_Font* font, const WordblitStyle& style,
      const std::vector<WordblitSpan>& first, const std::string& text,
      bool utf8, bool tabular, bool hides, std::size_t length,
      const std::vector<utf8::Replacement>& replaced);

  TTF_Font* Font(int index) const {
    return index == 0 ? font_ : fallbacks_[index - 1];
  }
  int FontCount() const { return 1 + static_cast<int>(fallbacks_.size()); }
  // True for the fonts that draw a character of the text.
  bool Used(int index) const { return used_[index]; }
  // The run at an offset of the text laid out, from `hint` on (the run
  // found last: a walk goes forwards).
  std::size_t RunAt(std::size_t offset, std::size_t hint) const {
    // Most characters lie in the run of the one before.
    if (hint < runs_.size() && runs_[hint].start <= offset &&
        (hint + 1 == runs_.size() || runs_[hint + 1].start > offset)) {
      return hint;
    }
    return RunFrom(offset, hint);
  }
  const StyleRun& Run(std::size_t i) const { return runs_[i]; }
  // True when every run has the same style (they differ in colour only).
  bool OneStyle() const { return oneStyle_; }
  std::size_t RunCount() const { return runs_.size(); }
  const std::vector<SDL_Color>& Colours() const { return colours_; }

  int outline() const { return outline_; }
  SDL_Color outlineColor() const { return outlineColor_; }
  int shadowX() const { return shadowX_; }
  int shadowY() const { return shadowY_; }
  SDL_Color shadowColor() const { return shadowColor_; }
  bool tabular() const { return tabular_; }
  bool hides() const { return hides_; }
  // Pixels between characters (see PenWalk's tracking).
  int letterSpacing() const { return letterSpacing_; }
  bool HasShadow() const { return shadowX_ != 0 || shadowY_ != 0; }

  // How far the layers reach past the text's own block on each side.
  int MarginLeft() const;
  int MarginTop() const;
  int MarginRight() const;
  int MarginBottom() const;

 private:
  std::size_t RunFrom(std::size_t offset, std::size_t hint) const;
  // The steps of Make: the runs of the spans (in the text laid out), and
  // the fonts the characters need.
  void MakeRuns(const std::vector<SpanRange>& ranges, std::size_t textSize);
  void FindFontsUsed(const std::string& text, bool utf8);
  // The index of a run colour, added on first use.
  int ColourIndexOf(SDL_Color c);

  TTF_Font* font_ = nullptr;
  std::vector<TTF_Font*> fallbacks_;
  std::vector<bool> used_;
  std::vector<StyleRun> runs_;
  std::vector<SDL_Color> colours_;
  int outline_ = 0;
  SDL_Color outlineColor_ = {0, 0, 0, 0};
  int shadowX_ = 0, shadowY_ = 0;
  SDL_Color shadowColor_ = {0, 0, 0, 0};
  bool tabular_ = false;
  bool hides_ = false;
  int letterSpacing_ = 0;
  bool oneStyle_ = true;
};

}  // namespace wordblit::detail

#endif
