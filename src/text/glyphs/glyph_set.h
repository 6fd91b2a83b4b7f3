// The glyphs of one font in one state, each rendered once through SDL_ttf
// and kept with its metrics, with the kerning pairs looked up. Internal to
// the library; not installed.
#ifndef WORDBLIT_TEXT_GLYPHS_GLYPH_SET_H
#define WORDBLIT_TEXT_GLYPHS_GLYPH_SET_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "text/glyphs/font_identity.h"

namespace wordblit::detail {

// One rendering of a glyph as SDL_ttf draws it alone: `rows` rows of
// `width` 8-bit values (0 or 1 for solid glyphs, 0 to 255 for anti-aliased
// ones), row after row.
struct GlyphPixels {
  int width = 0;
  int rows = 0;
  std::vector<Uint8> values;
};

// The two renderings the printers draw with.
enum class GlyphKind { kMono, kGray };

// A character of a font: its glyph index and metrics as TTF_GlyphMetrics
// and TTF_GlyphIsProvided give them, and its renderings, each made on first
// use.
struct Glyph {
  Uint16 ch = 0;
  int index = 0;       // 0: the font does not provide the character
  bool known = false;  // false: SDL_ttf could not load the glyph
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  GlyphPixels mono, gray;
  bool monoRendered = false, grayRendered = false;
  bool monoFailed = false, grayFailed = false;
};

// The glyphs of one font in one state.
class GlyphSet {
 public:
  GlyphSet(TTF_Font* font, FontIdentity identity);
  GlyphSet(const GlyphSet&) = delete;
  GlyphSet& operator=(const GlyphSet&) = delete;

  TTF_Font* font() const { return font_; }
  const FontIdentity& identity() const { return identity_; }
  // False when SDL_ttf's drawing of this font cannot be reproduced from its
  // glyphs (see GlyphStore::SetFor); the printers then use SDL_ttf's own
  // line renderers.
  bool usable() const { return usable_; }

  int ascent() const { return identity_.ascent; }
  int height() const { return identity_.height; }
  int outline() const { return identity_.outline; }
  bool kerning() const { return identity_.kerning != 0; }
  // The pixels SDL_ttf adds to every glyph's width and advance when it
  // emboldens (0 when it does not), which TTF_GlyphMetrics adds to maxx a
  // second time.
  int overhang() const { return overhang_; }
  // The advance of the widest digit 0-9: the cell each digit is centred in
  // when digits are tabular.
  int DigitCell();

  // The glyph of `ch`, with its metrics loaded (known is false when SDL_ttf
  // could not load them).
  const Glyph& Get(Uint16 ch) {
    const auto& page = pages_[ch >> 8];
    if (page) {
      Glyph* glyph = (*page)[ch & 0xFF];
      if (glyph != nullptr) return *glyph;
    }
    return Load(ch);
  }
  // The glyph of `ch` if it is loaded already, else null.
  const Glyph* Loaded(Uint16 ch) const {
    const auto& page = pages_[ch >> 8];
    return page ? (*page)[ch & 0xFF] : nullptr;
  }
  // The rendering of `kind` of the glyph, made on first use; null, with
  // SDL's error set, when SDL_ttf cannot render the glyph alone.
  const GlyphPixels* Pixels(const Glyph& glyph, GlyphKind kind);
  // TTF_GetFontKerningSize of two glyph indices, remembered.
  int Kerning(int previousIndex, int index) {
    if (kernCount_ > 0 && previousIndex > 0 && index > 0 &&
        previousIndex <= 0xFFFF && index <= 0xFFFF) {
      const std::uint32_t key = KernKey(previousIndex, index);
      const std::size_t mask = kernKeys_.size() - 1;
      for (std::size_t slot = KernSlot(key, mask); kernKeys_[slot] != 0;
           slot = (slot + 1) & mask) {
        if (kernKeys_[slot] == key) return kernValues_[slot];
      }
    }
    return LookUpKerning(previousIndex, index);
  }

  // A number no other set of the program has had: what is kept of lines
  // measured with this set names it, and a set made anew for the same font
  // is another.
  std::uint64_t serial() const { return serial_; }

  // The bytes this set counts against the store's budget.
  std::size_t bytes() const { return bytes_; }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  Glyph& Load(Uint16 ch);
  // Kerning for a pair not remembered yet (or not to be).
  int LookUpKerning(int previousIndex, int index);
  static std::uint32_t KernKey(int previousIndex, int index) {
    return static_cast<std::uint32_t>(previousIndex) << 16 |
           static_cast<std::uint32_t>(index);
  }
  // Where a pair's search begins in a table of mask + 1 slots. The
  // multiplication's high bits, folded down, depend on both indices (its
  // low bits would depend on the second index alone).
  static std::size_t KernSlot(std::uint32_t key, std::size_t mask) {
    std::uint32_t h = key * 2654435761u;
    h ^= h >> 15;
    return h & mask;
  }
  bool Render(Glyph& glyph, GlyphKind kind);
  int MeasureOverhang();

  TTF_Font* font_;
  FontIdentity identity_;
  std::uint64_t serial_;
  bool usable_ = true;
  int overhang_ = 0;
  int digitCell_ = -1;  // not known yet
  std::deque<Glyph> glyphs_;
  // Glyph of each character: 256 pages of 256, a page made on first use.
  std::array<std::unique_ptr<std::array<Glyph*, 256>>, 256> pages_;
  // Kerning pairs in an open-addressed table: key (previous << 16 | index),
  // 0 for a free slot (no pair of two provided glyphs has key 0).
  std::vector<std::uint32_t> kernKeys_;
  std::vector<int> kernValues_;
  std::size_t kernCount_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace wordblit::detail

#endif
