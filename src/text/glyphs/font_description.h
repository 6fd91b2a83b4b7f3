// What SDL_ttf tells of a font that changes how it draws. Internal to the
// library; not installed.
#ifndef WORDBLIT_TEXT_GLYPHS_FONT_DESCRIPTION_H
#define WORDBLIT_TEXT_GLYPHS_FONT_DESCRIPTION_H

#include <SDL_ttf.h>

#include <cstddef>
#include <string_view>

namespace wordblit::detail {

// Read on every call: a font's style and settings may change between calls,
// and a closed font's address may come back for another font. The names are
// viewed where the font keeps them, or where the holder of a copy keeps
// theirs.
struct FontDescription {
  int style, outline, hinting, kerning;
  int height, ascent, descent, lineSkip;
  long faces;
  std::string_view family, face;

  static FontDescription Of(TTF_Font* font);
  bool operator==(const FontDescription& o) const;
  bool operator!=(const FontDescription& o) const { return !(*this == o); }
  // A hash of the numbers (the names are compared, not hashed).
  std::size_t Hash() const;
};

}  // namespace wordblit::detail

#endif
