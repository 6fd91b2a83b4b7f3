/*
 * Forwards the public calls to the single store behind TheGlyphStore, so they all act on the same
 * state.
 */
#include "text/wordblit_glyphs.h"

#include "text/internal/glyphs/glyph_store.h"
#include "text/internal/glyphs/palette_map.h"

using wordblit::detail::TheGlyphStore;

void WordblitForgetFont(TTF_Font* font) {
  if (font != nullptr) TheGlyphStore().Forget(font);
}

void WordblitForgetAllGlyphs(void) {
  TheGlyphStore().Clear();
  wordblit::detail::ForgetPaletteMaps();
}

void WordblitSetGlyphBudget(size_t bytes) { TheGlyphStore().SetBudget(bytes); }

WordblitGlyphStats WordblitGetGlyphStats(void) {
  const wordblit::detail::GlyphStoreFigures f = TheGlyphStore().Figures();
  // Filled by position: the order must follow the struct's fields, which are all size_t, so a swap
  // would still compile.
  return {f.fonts, f.glyphs, f.bytes, f.budget, f.renders, f.evictions};
}
