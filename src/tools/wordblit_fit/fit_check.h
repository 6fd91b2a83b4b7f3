// Laying the strings out with the library and telling whether they fit.
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_FIT_CHECK_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_FIT_CHECK_H

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "glyph_check.h"
#include "options.h"
#include "strings_file.h"

namespace wordblit_fit {

// A word the layout breaks between characters, it alone being wider than
// the box.
struct BrokenWord {
  std::string text;
  int width = 0;  // on a line of its own
};

// What one string's layout takes.
struct Fit {
  int lines = 0, pages = 0;
  int widest = 0, tallest = 0;      // its widest line's width, its tallest's
                                    // height
  bool wide = false, tall = false;  // a line wider or taller than the box
  bool manyLines = false;           // more lines than box.maxLines
  std::vector<BrokenWord> brokenWords;
  MissingGlyphs missing;  // looked up apart: no point size changes them
  bool fits = false;      // set by Judge
};

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// The font at `pointSize`, or null with the reason in *error.
FontPtr OpenFont(const std::string& path, int pointSize, std::string* error);

// Lays `text` out as WordblitBox would in the box (UTF-8, wrapped at its
// width, its line spacing, by Unicode's rule with box.breakUnicode) and
// stores what it takes, its broken words too, in *fit; false, with the
// library's reason in *error, when the library refuses the layout. Under
// Unicode's rule a word is broken where lines run on at a place the rule
// gives no break.
bool MeasureFit(TTF_Font* font, const std::string& text, const FitBox& box,
                Fit* fit, std::string* error);

// Drops from *fit the broken words and missing glyphs that `allow` lets a
// string have, and sets fit->fits: at most box.pages pages and
// box.maxLines lines, no line wider or taller than the box, and no broken
// word or missing glyph left.
void Judge(const FitBox& box, const Allowances& allow, Fit* fit);

// The largest point size from `from` down to 1 at which every string fits
// the box (a size whose layouts the library refuses does not fit), or 0
// when there is none; -1, with the reason in *error, when the font does
// not open at a size. Missing glyphs are not looked at: they are the same
// at every size.
int LargestFittingSize(const std::string& fontPath, int from,
                       const std::vector<FitString>& strings, const FitBox& box,
                       const Allowances& allow, std::string* error);

}  // namespace wordblit_fit

#endif
