/*
 * Forwards the public glyph calls to the one store that TheGlyphStore() returns; forgetting
 * everything also empties the palette maps and kept lines, which live outside that store.
 */
#include "text/wordblit_glyphs.h"

#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"

using wordblit::detail::TheGlyphStore;

void ForgetWordblitFont(TTF_Font* font) {
  if (font != nullptr) TheGlyphStore().Forget(font);
}

void ForgetAllWordblitGlyphs(void) {
  TheGlyphStore().Clear();
  wordblit::detail::ForgetPaletteMaps();
  wordblit::detail::ForgetKeptLines();
}

void SetWordblitGlyphBudget(size_t bytes) { TheGlyphStore().SetBudget(bytes); }

WordblitGlyphStats GetWordblitGlyphStats(void) {
  const wordblit::detail::GlyphStoreFigures f = TheGlyphStore().Figures();
  // Filled by position: keep WordblitGlyphStats' field order.
  return {f.fonts, f.glyphs, f.bytes, f.budget, f.renders, f.evictions};
}
