// The glyph sets that draw a styled text in one call: each font in each
// style the text asks for, and the line measures of the fonts it uses.
// Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_STYLED_STYLED_GLYPHS_H
#define WORDBLIT_TEXT_STYLED_STYLED_GLYPHS_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/styled/styled_text.h"

namespace wordblit::detail {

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

}  // namespace wordblit::detail

#endif
