/*
 * Takes a snapshot of a font's settings, metrics and names, and compares or hashes it. Of reads
 * the font afresh; Hash narrows a lookup, and equality settles it, since fonts differing only in
 * name hash alike.
 */
#include "text/glyphs/font_description.h"

#include <cstdint>

namespace wordblit::detail {

FontDescription FontDescription::Of(TTF_Font* font) {
  // Either name may be null, which a string_view cannot be built from, so null becomes an empty
  // name.
  const char* family = TTF_FontFaceFamilyName(font);
  const char* face = TTF_FontFaceStyleName(font);
  return {TTF_GetFontStyle(font),     TTF_GetFontOutline(font),
          TTF_GetFontHinting(font),   TTF_GetFontKerning(font),
          TTF_FontHeight(font),       TTF_FontAscent(font),
          TTF_FontDescent(font),      TTF_FontLineSkip(font),
          TTF_FontFaces(font),        family != nullptr ? family : "",
          face != nullptr ? face : ""};
}

bool FontDescription::operator==(const FontDescription& o) const {
  return style == o.style && outline == o.outline && hinting == o.hinting &&
         kerning == o.kerning && height == o.height && ascent == o.ascent &&
         descent == o.descent && lineSkip == o.lineSkip && faces == o.faces &&
         family == o.family && face == o.face;
}

std::size_t FontDescription::Hash() const {
  std::uint64_t h = static_cast<std::uint32_t>(style);
  for (const int v : {outline, hinting, kerning, height, ascent, descent,
                      lineSkip, static_cast<int>(faces)}) {
    // Multiplying before each xor makes the order count, so swapped height and ascent normally
    // hash differently. The unsigned cast keeps a negative descent from filling the upper 32 bits.
    h = h * 0x100000001B3ull ^ static_cast<std::uint32_t>(v);
  }
  return static_cast<std::size_t>(h);
}

}  // namespace wordblit::detail
