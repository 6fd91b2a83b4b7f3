/*
 * Takes a font's state as a comparable value, and changes a font's style and outline for the
 * length of a scope. Of fills an identity whose names still point into the font; one that is kept
 * needs OwnNames while the font is open, and copies of it then own their names too. Hash and
 * equality cover the same numbers, with the names left to equality.
 */
#include "text/glyphs/font_identity.h"

#include <cstdint>
#include <cstring>

namespace wordblit::detail {
namespace {

// The character whose metrics tell one size of a font from another.
constexpr Uint16 kProbe = 'M';

std::string_view NameOf(const char* name) {
  return name != nullptr ? name : "";
}

}  // namespace

FontIdentity FontIdentity::Of(TTF_Font* font) {
  FontIdentity id;
  id.style = TTF_GetFontStyle(font);
  id.outline = TTF_GetFontOutline(font);
  id.hinting = TTF_GetFontHinting(font);
  id.kerning = TTF_GetFontKerning(font);
  id.height = TTF_FontHeight(font);
  id.ascent = TTF_FontAscent(font);
  id.descent = TTF_FontDescent(font);
  id.lineSkip = TTF_FontLineSkip(font);
  id.faces = TTF_FontFaces(font);
  id.family = NameOf(TTF_FontFaceFamilyName(font));
  id.face = NameOf(TTF_FontFaceStyleName(font));
  id.probeIndex = TTF_GlyphIsProvided(font, kProbe);
  // The five results are the probe's minx, maxx, miny, maxy and advance, measured under the style
  // and outline read above.
  TTF_GlyphMetrics(font, kProbe, &id.probe[0], &id.probe[1], &id.probe[2],
                   &id.probe[3], &id.probe[4]);
  id.probeStyle = id.style;
  id.probeOutline = id.outline;
  return id;
}

// Written by hand because copying the views alone would leave them pointing into the other
// identity's strings. The copy constructor comes through here as well.
FontIdentity& FontIdentity::operator=(const FontIdentity& o) {
  // Without this, assigning an identity to itself would clear owned_ and then find nothing to own.
  if (this == &o) return *this;
  style = o.style;
  outline = o.outline;
  hinting = o.hinting;
  kerning = o.kerning;
  height = o.height;
  ascent = o.ascent;
  descent = o.descent;
  lineSkip = o.lineSkip;
  faces = o.faces;
  family = o.family;
  face = o.face;
  probeIndex = o.probeIndex;
  std::memcpy(probe, o.probe, sizeof probe);
  probeStyle = o.probeStyle;
  probeOutline = o.probeOutline;
  owned_ = false;
  // At this point the views still point at o's strings, and OwnNames copies from there. Where o
  // owns nothing, both go on viewing the same names.
  if (o.owned_) OwnNames();
  return *this;
}

// The strings are filled before the views are turned to them, since the views are the source of
// the copy.
void FontIdentity::OwnNames() {
  ownFamily_.assign(family.data(), family.size());
  ownFace_.assign(face.data(), face.size());
  family = ownFamily_;
  face = ownFace_;
  owned_ = true;
}

bool FontIdentity::operator==(const FontIdentity& o) const {
  return style == o.style && outline == o.outline && hinting == o.hinting &&
         kerning == o.kerning && height == o.height && ascent == o.ascent &&
         descent == o.descent && lineSkip == o.lineSkip && faces == o.faces &&
         probeIndex == o.probeIndex &&
         std::memcmp(probe, o.probe, sizeof probe) == 0 &&
         probeStyle == o.probeStyle && probeOutline == o.probeOutline &&
         family == o.family && face == o.face;
}

std::size_t FontIdentity::Hash() const {
  std::uint64_t h = static_cast<std::uint32_t>(style);
  for (const int v : {outline, hinting, kerning, height, ascent, descent,
                      lineSkip, static_cast<int>(faces), probeIndex, probe[0],
                      probe[1], probe[2], probe[3], probe[4]}) {
    // Numbers are mixed in a fixed order, so equal identities hash equally; a field added here
    // must also be compared in operator==.
    h = h * 0x100000001B3ull ^ static_cast<std::uint32_t>(v);
  }
  return static_cast<std::size_t>(h);
}

// The old settings are read before either is changed, and a flag records each change made, so the
// destructor leaves the rest alone.
FontSettingScope::FontSettingScope(TTF_Font* font, int style, int outline)
    : font_(font),
      style_(TTF_GetFontStyle(font)),
      outline_(TTF_GetFontOutline(font)) {
  if (style_ != style) {
    TTF_SetFontStyle(font_, style);
    styleChanged_ = true;
  }
  if (outline_ != outline) {
    TTF_SetFontOutline(font_, outline);
    outlineChanged_ = true;
  }
}

// Undoes the changes in reverse order. The font must still be open here, so a scope has to end
// before its font is closed.
FontSettingScope::~FontSettingScope() {
  if (outlineChanged_) TTF_SetFontOutline(font_, outline_);
  if (styleChanged_) TTF_SetFontStyle(font_, style_);
}

}  // namespace wordblit::detail
