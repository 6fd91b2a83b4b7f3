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

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

#include "text/glyphs/font_identity.h"
#include "text/glyphs/glyph_set.h"

namespace wordblit::detail {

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

  // Scratch memory for drawing, reused between calls: a line's glyphs
  // composed, and what is gathered from several lines.
  std::vector<Uint8>& Canvas() { return canvas_; }
  std::vector<Uint8>& Scratch() { return scratch_; }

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
  std::vector<Uint8> scratch_;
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
