// The glyphs the library has drawn, kept per font and per font setting that
// changes them, each rendered once through SDL_ttf and kept with its
// metrics, with the kerning pairs looked up. Internal to the library; not
// installed.
//
// One store serves the whole program (SDL 1.2 is single-threaded, and so is
// the store). It keeps at most its budget of bytes between calls: when a
// call ends, the glyph sets used least recently go first, the one it used
// last. During a call the set it uses may grow past the budget by the
// glyphs that call draws.
#ifndef WORDBLIT_TEXT_GLYPHS_GLYPH_STORE_H
#define WORDBLIT_TEXT_GLYPHS_GLYPH_STORE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "text/glyphs/font_description.h"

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

// What tells one state of a font from another: its description (see
// FontDescription, with the names owned here) and the metrics of one
// glyph, which tell apart sizes that the description alone might not, with
// the style and outline they were read in (a set in another setting than
// the font's reads them in the font's own).
struct FontIdentity {
  FontDescription description;  // its names view the font's, or the
                                // strings below once owned
  std::string family, face;
  bool owned = false;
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

  int ascent() const { return identity_.description.ascent; }
  int height() const { return identity_.description.height; }
  int outline() const { return identity_.description.outline; }
  bool kerning() const { return identity_.description.kerning != 0; }
  // The pixels SDL_ttf adds to every glyph's width and advance when it
  // emboldens (0 when it does not), which TTF_GlyphMetrics adds to maxx a
  // second time.
  int overhang() const { return overhang_; }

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
  bool usable_ = true;
  int overhang_ = 0;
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

// A style and outline a glyph set is asked for, other than the font's own.
// The style includes the face's own style, as TTF_GetFontStyle gives it.
struct FontSetting {
  int style;
  int outline;
};

// What the store holds and has done, for GetWordblitGlyphStats.

struct GlyphStoreFigures {
  std::size_t fonts, glyphs, bytes, budget, renders, evictions;
};

class GlyphStore {
 public:
  // The glyph set for the font as it is now, made on first use, after the
  // store has been brought within its budget. The set may not be usable
  // (see GlyphSet::usable): a font whose underline or strikethrough style
  // is on, or a font that is not scalable, is drawn by SDL_ttf's own line
  // renderers, as is every font while the store is switched off.
  GlyphSet* SetFor(TTF_Font* font);
  // The same, for a font whose identity the caller has just read
  // (FontIdentity::Of, names still viewing the font's).
  GlyphSet* SetFor(TTF_Font* font, FontIdentity identity);
  // The set for the font put in `setting` (see FontSettingScope), found
  // without changing the font's setting. The set puts the font so itself
  // whenever it asks SDL_ttf for a glyph, and back as it was after.
  GlyphSet* SetFor(TTF_Font* font, FontSetting setting);

  // Switched off, the store gives no usable set: the printers draw as
  // SDL_ttf's line renderers do (for comparisons of the two).
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  void Forget(TTF_Font* font);
  void Clear();
  // Drops the sets used least recently until the store is within budget.
  // While a call is drawing (see GlyphStoreHold), the sets it has been
  // given stay, however much they hold: it may still use their glyphs.
  void Trim();
  // A call's extent: from the outermost Begin to its End, every set given
  // out stays; the End brings the store within its budget.
  void BeginCall() { ++callDepth_; }
  void EndCall() {
    if (--callDepth_ == 0) Trim();
  }
  void SetBudget(std::size_t bytes);
  GlyphStoreFigures Figures() const;
  // Counts a glyph rendered through SDL_ttf.
  void CountRender() { ++renders_; }

  // Scratch memory for drawing, reused between calls.
  std::vector<Uint8>& Canvas() { return canvas_; }

 private:
  // Drops the sets used least recently, leaving those given out to the
  // call that is drawing, until the store is within budget.
  void KeepWithinBudget();
  bool Held(const GlyphSet* set) const;
  std::size_t Bytes() const;

  std::list<std::unique_ptr<GlyphSet>> sets_;  // most recently used first
  std::vector<const GlyphSet*> held_;          // given out since the call began
  int callDepth_ = 0;
  std::size_t budget_ = std::size_t{2} << 20;
  std::size_t renders_ = 0;
  std::size_t evictions_ = 0;
  bool enabled_ = true;
  std::vector<Uint8> canvas_;
};

// The program's one store.
GlyphStore& TheGlyphStore();

// A call's hold on the store: the glyph sets it is given stay while it
// lasts (calls nest; the outermost one's end trims the store).
class GlyphStoreHold {
 public:
  GlyphStoreHold() { TheGlyphStore().BeginCall(); }
  ~GlyphStoreHold() { TheGlyphStore().EndCall(); }
  GlyphStoreHold(const GlyphStoreHold&) = delete;
  GlyphStoreHold& operator=(const GlyphStoreHold&) = delete;
};

// The glyph set a printer call draws `font` with, for the length of the
// call (null when SDL_ttf's line renderers must draw it; see
// GlyphStore::SetFor). When the call ends, the store is brought within its
// budget.
class CallGlyphSet {
 public:
  explicit CallGlyphSet(TTF_Font* font)
      : CallGlyphSet(TheGlyphStore().SetFor(font)) {}
  // With the font's identity just read.
  CallGlyphSet(TTF_Font* font, const FontIdentity& identity)
      : CallGlyphSet(TheGlyphStore().SetFor(font, identity)) {}
  CallGlyphSet(const CallGlyphSet&) = delete;
  CallGlyphSet& operator=(const CallGlyphSet&) = delete;
  GlyphSet* glyphs() const { return set_; }

 private:
  explicit CallGlyphSet(GlyphSet* set)
      : set_(set != nullptr && set->usable() ? set : nullptr) {}
  GlyphStoreHold scope_;
  GlyphSet* set_;
};

}  // namespace wordblit::detail

#endif
