// Which characters of a string would not be drawn as themselves: those the
// font has no glyph for, and those SDL_ttf 2.0 cannot draw at all.
#ifndef WORDBLIT_TOOLS_WORDBLIT_FIT_GLYPH_CHECK_H
#define WORDBLIT_TOOLS_WORDBLIT_FIT_GLYPH_CHECK_H

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace wordblit_fit {

struct MissingGlyphs {
  // Each once, in the order they first come: characters the font does not
  // provide (TTF_GlyphIsProvided gives 0), drawn as its missing-glyph box.
  std::vector<char32_t> notInFont;
  // Characters above U+FFFF, and U+FFFE: SDL_ttf 2.0 takes 16-bit
  // characters only (and U+FFFE for a byte-order mark), so the library
  // draws U+FFFD in their place.
  std::vector<char32_t> beyondSdlTtf;

  bool empty() const { return notInFont.empty() && beyondSdlTtf.empty(); }
};

// The characters of `text` (valid UTF-8) that are drawn, as the library
// draws them, and are missing. Line ends and tabs are no glyphs, nor is
// U+FEFF (which SDL_ttf skips), nor what a NUL hides (the rest of its
// paragraph).
MissingGlyphs FindMissingGlyphs(TTF_Font* font, const std::string& text);

}  // namespace wordblit_fit

#endif
