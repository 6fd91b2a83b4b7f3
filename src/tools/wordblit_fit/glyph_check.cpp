/*
 * Sorts a string's undrawable characters into two lists, each character once. The 16-bit limit is
 * tested before the font is asked, because the cast to Uint16 would turn U+1F600 into U+F600 and
 * look up the wrong glyph.
 */
#include "glyph_check.h"

#include <algorithm>

#include "charset.h"

namespace wordblit_fit {

namespace {

bool EndsParagraph(char32_t c) { return c == '\n' || c == '\r'; }

// Whether the library draws no glyph for `c`.
bool IsNoGlyph(char32_t c) {
  return EndsParagraph(c) || c == '\t' || c == 0xFEFF;
}

void AddOnce(char32_t c, std::vector<char32_t>* characters) {
  if (std::find(characters->begin(), characters->end(), c) == characters->end())
    characters->push_back(c);
}

}  // namespace

MissingGlyphs FindMissingGlyphs(TTF_Font* font, const std::string& text) {
  MissingGlyphs missing;
  const std::u32string characters = CodePoints(text);
  for (size_t i = 0; i < characters.size(); ++i) {
    const char32_t c = characters[i];
    if (c == 0) {
      // Stops on the last hidden character, so the loop still meets the line end: of a, NUL, b,
      // line feed, d, only a and d are looked up.
      while (i + 1 < characters.size() && !EndsParagraph(characters[i + 1]))
        ++i;
    } else if (IsNoGlyph(c)) {
      continue;
    } else if (c > 0xFFFF || c == 0xFFFE) {
      AddOnce(c, &missing.beyondSdlTtf);
    } else if (TTF_GlyphIsProvided(font, static_cast<Uint16>(c)) == 0) {
      AddOnce(c, &missing.notInFont);
    }
  }
  return missing;
}

}  // namespace wordblit_fit
