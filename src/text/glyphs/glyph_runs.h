// The pixels of a line's glyphs, clipped to the line, as runs of 8-bit
// values. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_GLYPHS_GLYPH_RUNS_H
#define WORDBLIT_TEXT_GLYPHS_GLYPH_RUNS_H

#include <algorithm>
#include <cstddef>

#include "text/glyphs/glyph_store.h"
#include "text/glyphs/line_model.h"

namespace wordblit::detail {

// A glyph's pixels cut to its line: rows [top, bottom) and columns [left,
// right) of `pixels`, whose top-left pixel goes to the line's (x, y).
struct ClippedGlyph {
  const PlacedGlyph* placed;
  const GlyphPixels* pixels;
  int x, y;
  int left, right, top, bottom;
};

// Calls visit(clipped) with the part of a placed glyph's rendering of
// `kind` that shows in its line of lineWidth x lineHeight pixels, if any
// does, `ascent` the line's baseline (see ForEachClippedGlyph). False,
// with SDL's error set, when the glyph cannot be rendered. Inlined into
// every walk that clips (the styled painter clips in two): it runs once a
// glyph.
template <typename Visit>
[[gnu::always_inline]] inline bool ClipGlyph(const PlacedGlyph& placed,
                                             GlyphKind kind, int ascent,
                                             int lineWidth, int lineHeight,
                                             Visit&& visit) {
  GlyphSet& set = *placed.set;
  const Glyph& glyph = *placed.glyph;
  const GlyphPixels* pixels = set.Pixels(glyph, kind);
  if (pixels == nullptr) return false;
  int width = pixels->width;
  // SDL_ttf's glyph maxx less the overhang TTF_GlyphMetrics adds twice.
  const int metricWidth = glyph.maxx - set.overhang() - glyph.minx;
  if (set.outline() <= 0 && width > metricWidth) width = metricWidth;
  const int x = placed.x;
  const int left = std::max(0, -x);
  const int right = std::min(width, lineWidth - x);
  const int yoffset = ascent - glyph.maxy;
  const int top = std::max(0, -yoffset);
  const int bottom = std::min(pixels->rows, lineHeight - yoffset);
  if (left < right && top < bottom) {
    visit(ClippedGlyph{&placed, pixels, x, yoffset, left, right, top, bottom});
  }
  return true;
}

// Calls visit(clipped) for each glyph of the line (see PenWalk for the
// source) that shows in its lineWidth x lineHeight pixels, with the part
// of its rendering of `kind` that does. A glyph's pixels are placed as
// SDL_ttf's line renderers place them, `ascent - maxy` rows down, and only
// as wide as its metrics say where its font has no outline. SDL_ttf itself
// writes whatever falls outside the line into the memory around it (before
// the line's first row, past a row's end into the next one); here it is
// left out. False, with SDL's error set, when a glyph cannot be rendered.
template <typename Source, typename Visit>
bool ForEachClippedGlyph(Source&& source, const char* begin, const char* end,
                         bool utf8, GlyphKind kind, int lineWidth,
                         int lineHeight, Visit&& visit) {
  const int ascent = source.Ascent();
  return ForEachPlacedGlyph(
      source, begin, end, utf8, [&](const PlacedGlyph& placed) {
        return ClipGlyph(placed, kind, ascent, lineWidth, lineHeight, visit);
      });
}

// Calls run(values, count, x, y) for each row of a clipped glyph: the
// `count` values of its rendering that go to columns x .. x + count - 1 of
// row y of the line.
template <typename Run>
void ForEachRowOf(const ClippedGlyph& g, Run&& run) {
  const int pitch = g.pixels->width;
  for (int row = g.top; row < g.bottom; ++row) {
    run(g.pixels->values.data() + static_cast<std::size_t>(row) * pitch +
            g.left,
        g.right - g.left, g.x + g.left, row + g.y);
  }
}

// Calls run(placed, values, count, x, y) for each row of each glyph of the
// line that shows (see ForEachClippedGlyph): the `count` values of the
// glyph's rendering that go to columns x .. x + count - 1 of row y of the
// line.
template <typename Source, typename Run>
bool ForEachGlyphRun(Source&& source, const char* begin, const char* end,
                     bool utf8, GlyphKind kind, int lineWidth, int lineHeight,
                     Run&& run) {
  return ForEachClippedGlyph(
      source, begin, end, utf8, kind, lineWidth, lineHeight,
      [&](const ClippedGlyph& g) {
        ForEachRowOf(g, [&](const Uint8* values, int count, int x, int y) {
          run(*g.placed, values, count, x, y);
        });
      });
}

// Renders, ahead of drawing, every glyph of text[begin, end) in `kind`, so
// that a glyph SDL_ttf cannot render is found before anything is drawn.
template <typename Source>
bool RenderGlyphsOf(Source&& source, const char* begin, const char* end,
                    bool utf8, GlyphKind kind) {
  return ForEachPlacedGlyph(
      source, begin, end, utf8, [&](const PlacedGlyph& placed) {
        return placed.set->Pixels(*placed.glyph, kind) != nullptr;
      });
}

}  // namespace wordblit::detail

#endif
