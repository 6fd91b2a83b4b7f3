// The pixels of a line's glyphs, clipped to the line, as runs of 8-bit
// values. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_GLYPHS_GLYPH_RUNS_H
#define WORDBLIT_TEXT_INTERNAL_GLYPHS_GLYPH_RUNS_H

#include <algorithm>

#include "text/internal/glyphs/glyph_store.h"
#include "text/internal/glyphs/line_glyphs.h"

namespace wordblit::detail {

// Calls run(values, count, x, y) for each row of each glyph of the line,
// cut to the line's lineWidth x lineHeight pixels: the `count` values of
// the glyph's rendering of `kind` that go to columns x .. x + count - 1 of
// row y of the line. A glyph is placed as SDL_ttf's line renderers place it
// (see ForEachPlacedGlyph), its pixels `ascent - maxy` rows down, and only
// as wide as its metrics say where the font has no outline. SDL_ttf itself
// writes whatever falls outside the line into the memory around it (before
// the line's first row, past a row's end into the next one); here it is
// left out. False, with SDL's error set, when a glyph cannot be rendered.
template <typename Run>
bool ForEachGlyphRun(GlyphSet& set, const char* begin, const char* end,
                     bool utf8, GlyphKind kind, int lineWidth, int lineHeight,
                     Run&& run) {
  const int outline = set.outline();
  const int overhang = set.overhang();
  const int ascent = set.ascent();
  return ForEachPlacedGlyph(
      set, begin, end, utf8, [&](const Glyph& glyph, int x, const char*) {
        const GlyphPixels* pixels = set.Pixels(glyph, kind);
        if (pixels == nullptr) return false;
        int width = pixels->width;
        // SDL_ttf's glyph maxx less the overhang TTF_GlyphMetrics adds twice.
        const int metricWidth = glyph.maxx - overhang - glyph.minx;
        if (outline <= 0 && width > metricWidth) width = metricWidth;
        const int left = std::max(0, -x);
        const int right = std::min(width, lineWidth - x);
        if (left >= right) return true;
        const int yoffset = ascent - glyph.maxy;
        const int top = std::max(0, -yoffset);
        const int bottom = std::min(pixels->rows, lineHeight - yoffset);
        for (int row = top; row < bottom; ++row) {
          run(pixels->values.data() +
                  static_cast<std::size_t>(row) * pixels->width + left,
              right - left, x + left, row + yoffset);
        }
        return true;
      });
}

// Renders, ahead of drawing, every glyph of text[begin, end) in `kind`, so
// that a glyph SDL_ttf cannot render is found before anything is drawn.
inline bool RenderGlyphsOf(GlyphSet& set, const char* begin, const char* end,
                           bool utf8, GlyphKind kind) {
  return ForEachPlacedGlyph(set, begin, end, utf8,
                            [&](const Glyph& glyph, int, const char*) {
                              return set.Pixels(glyph, kind) != nullptr;
                            });
}

}  // namespace wordblit::detail

#endif
