// What tells one state of a font from another, for everything kept per
// font: glyph sets, layouts and cached blocks. Internal to the library; not
// installed.
#ifndef WORDBLIT_TEXT_GLYPHS_FONT_IDENTITY_H
#define WORDBLIT_TEXT_GLYPHS_FONT_IDENTITY_H

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace wordblit::detail {

// Everything SDL_ttf tells of a font that changes how it draws (its style
// and settings, its metrics, faces and face names) and the metrics of one
// glyph, which tell apart sizes the rest might not, with the style and
// outline they were read in. Read on every call: a font's settings may
// change between calls, and a closed font's address may come back for
// another font. The names view the font's own until OwnNames copies them.
struct FontIdentity {
  int style = 0, outline = 0, hinting = 0, kerning = 0;
  int height = 0, ascent = 0, descent = 0, lineSkip = 0;
  long faces = 0;
  std::string_view family, face;
  int probeIndex = 0;
  int probe[5] = {0, 0, 0, 0, 0};
  int probeStyle = 0, probeOutline = 0;

  FontIdentity() = default;
  // A copy of an identity that owns its names views its own copies.
  FontIdentity(const FontIdentity& o) { *this = o; }
  FontIdentity& operator=(const FontIdentity& o);

  // The font as it is now; the names still view the font's own.
  static FontIdentity Of(TTF_Font* font);
  // Takes copies of the names, for an identity that is kept.
  void OwnNames();
  bool operator==(const FontIdentity& o) const;
  bool operator!=(const FontIdentity& o) const { return !(*this == o); }
  // A hash of the numbers (the names are compared, not hashed).
  std::size_t Hash() const;

 private:
  std::string ownFamily_, ownFace_;
  bool owned_ = false;
};

// Puts a font in the style and outline given for as long as the scope
// lasts, and back as it was after (TTF_GetFontStyle includes the face's own
// style, which TTF_SetFontStyle adds anyway, so setting it back restores it
// exactly). Does nothing where the font is so already. Changing either
// empties SDL_ttf's own glyph cache, and nothing else.
class FontSettingScope {
 public:
  FontSettingScope(TTF_Font* font, int style, int outline);
  ~FontSettingScope();
  FontSettingScope(const FontSettingScope&) = delete;
  FontSettingScope& operator=(const FontSettingScope&) = delete;

 private:
  TTF_Font* font_;
  int style_, outline_;
  bool styleChanged_ = false, outlineChanged_ = false;
};

}  // namespace wordblit::detail

#endif
