// What a styled layout knows of its text beyond the characters: the runs of
// colour and style, the fallback fonts, the outline, the shadow and the
// tabular digits; and, for one call, the glyph sets that draw them.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_STYLED_STYLED_TEXT_H
#define WORDBLIT_TEXT_STYLED_STYLED_TEXT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "text/glyphs/glyph_store.h"
#include "text/unicode/utf8.h"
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

class StyledText {
 public:
  // The style given, checked, with its spans (after `first`, the markup's
  // spans, when there are some) turned into runs over the text laid out
  // (`replaced`: the sanitiser's replacements, offsets in the caller's text
  // mapped through them). Null, with SDL's error set naming `caller`, when
  // the style is refused.
  // `text` is the text laid out (sanitised), `length` the caller's text's
  // length.
  static std::unique_ptr<StyledText> Make(
      const char* caller, TTF_Font* font, const WordblitStyle& style,
      const std::vector<WordblitSpan>& first, const std::string& text,
      bool utf8, std::size_t length,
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
  bool HasShadow() const { return shadowX_ != 0 || shadowY_ != 0; }

  // How far the layers reach past the text's own block on each side.
  int MarginLeft() const;
  int MarginTop() const;
  int MarginRight() const;
  int MarginBottom() const;

 private:
  std::size_t RunFrom(std::size_t offset, std::size_t hint) const;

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
  bool oneStyle_ = true;
};

// What underline and strikethrough draw in a line of one font in one
// style: their top rows from the baseline (negative above it) and their
// thickness, as SDL_ttf draws them.
struct Decorations {
  int underlineTop = 0, strikeTop = 0, thickness = 0;
  bool known = false;
};

// The glyph sets of a styled text for one call: each font in each style
// the text asks for, found on first use, with the fonts put back as they
// were each time; and the line measures of the fonts the text uses.
class StyledGlyphs {
 public:
  // The sets the call is given stay until it ends; then the store is
  // brought within its budget.
  explicit StyledGlyphs(const StyledText& styled);
  StyledGlyphs(const StyledGlyphs&) = delete;
  StyledGlyphs& operator=(const StyledGlyphs&) = delete;

  const StyledText& styled() const { return styled_; }
  // False, with SDL's error set, when the glyph store gives no set (it is
  // switched off).
  bool ok() const { return ok_; }

  // The set of font `index` in the run's style (underline and
  // strikethrough left to Decorations), or with the outline layer's
  // outline.
  GlyphSet& SetOf(int index, int style) const;
  GlyphSet& OutlineSetOf(int index, int style) const;
  // Where the character `ch` of run `run` takes its glyph from: the font if
  // it provides it, else the first fallback that does, else the font (its
  // missing glyph); in the outline layer, with the layer's outline.
  GlyphSet& SetFor(std::size_t run, Uint16 ch, bool outlineLayer) const;
  // The font a set belongs to, and its index.
  int FontIndexOf(const GlyphSet& set) const;
  // The width of a digit's cell in the set: its widest digit's advance.
  int CellOf(GlyphSet& set) const;
  // The decorations of font `index` in a style, or with the outline
  // layer's outline (SDL_ttf draws an outlined line's decorations thicker).
  const Decorations& DecorationsOf(int index, int style,
                                   bool outlineLayer = false) const;
  // The style run `run` draws in: its spans' styles and, of the font's own
  // style, underline and strikethrough (drawn as decorations).
  int StyleOfRun(std::size_t run) const {
    return styled_.Run(run).style |
           (ownStyles_[0] & (TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH));
  }
  // The row below the underline of a line in `style`, from the line's top:
  // SDL_ttf measures an underlined line at least this tall.
  int UnderlineBottom(int style) const {
    const Decorations& d = DecorationsOf(0, style);
    return ascent_ + d.underlineTop + d.thickness;
  }

  int ascent() const { return ascent_; }
  int height() const { return height_; }
  int lineSkip() const { return lineSkip_; }
  int outline() const { return outline_; }

 private:
  struct Made {
    int index, style, outline;
    GlyphSet* set;
    int cell;
    Decorations decorations;
  };
  Made& Find(int index, int style, int outline) const;

  GlyphStoreHold scope_;
  const StyledText& styled_;

  std::vector<int> ownStyles_, ownOutlines_;
  bool ok_ = true;
  int ascent_ = 0, height_ = 0, lineSkip_ = 0, outline_ = 0;
  mutable std::vector<Made> made_;
};

// A source of glyphs (see PenWalk) for a piece of a styled text: `base`
// is where the text laid out from offset `baseOffset` lies in memory.
class StyledSource {
 public:
  StyledSource(const StyledGlyphs& call, const char* base,
               std::size_t baseOffset, bool outlineLayer = false)
      : call_(call),
        base_(base),
        baseOffset_(baseOffset),
        outlineLayer_(outlineLayer) {}

  GlyphSet& For(const char* at, Uint16 ch) {
    const StyledText& styled = call_.styled();
    // Without fallbacks the set follows from the run's style alone: runs
    // that differ only in colour share it, and a text in one style has one.
    if (styled.FontCount() == 1 && set_ != nullptr && styled.OneStyle()) {
      return *set_;
    }
    run_ = styled.RunAt(Offset(at), run_);
    if (styled.FontCount() > 1) return call_.SetFor(run_, ch, outlineLayer_);
    const int style = styled.Run(run_).style;
    if (set_ == nullptr || style != setStyle_) {
      set_ = &call_.SetFor(run_, ch, outlineLayer_);
      setStyle_ = style;
    }
    return *set_;
  }
  int Cell(GlyphSet& set, Uint16 ch) const {
    return call_.styled().tabular() && ch >= '0' && ch <= '9'
               ? call_.CellOf(set)
               : 0;
  }
  int Ascent() const { return call_.ascent(); }
  int Height() const { return call_.height(); }
  int Outline() const {
    return outlineLayer_ ? call_.styled().outline() : call_.outline();
  }

  // The run of the character at `at`.
  std::size_t RunOf(const char* at) {
    run_ = call_.styled().RunAt(Offset(at), run_);
    return run_;
  }

 private:
  std::size_t Offset(const char* at) const {
    return baseOffset_ + static_cast<std::size_t>(at - base_);
  }

  const StyledGlyphs& call_;
  const char* base_;
  std::size_t baseOffset_;
  bool outlineLayer_;
  std::size_t run_ = 0;
  GlyphSet* set_ = nullptr;  // of the last style asked for, without fallbacks
  int setStyle_ = 0;
};

}  // namespace wordblit::detail

#endif
