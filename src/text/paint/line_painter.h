// Draws a line's glyphs straight into a surface, as blitting SDL_ttf's
// rendering of the line there would draw them. Internal to the library; not
// installed.
#ifndef WORDBLIT_TEXT_PAINT_LINE_PAINTER_H
#define WORDBLIT_TEXT_PAINT_LINE_PAINTER_H

#include <SDL.h>

#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/paint/keyed_fade.h"
#include "text/paint/palette_map.h"

namespace wordblit::detail {

// A line of text to draw: its characters and its size as SDL_ttf measures
// it, the size of the surface SDL_ttf would render it into.
struct LineText {
  const char* begin;
  const char* end;
  bool utf8;
  LineSize size;
  bool tabular = false;  // digits in cells (see OneSet)
  bool hides = false;    // soft hyphens hidden (see OneSet)
};

// Where a line goes: the surface (whose pixels the caller may write: a
// plain software surface, or one it holds the lock of), the line's top-left
// corner in it, and the part of the surface that may be written (inside the
// surface). Pixels are written in the surface's own depth.
struct LinePlace {
  SDL_Surface* surface;
  long long x, y;
  SDL_Rect area;
};

// With `keyed`, a pixel equal to `key` is not written: the target is the
// destination of a colour-keyed block, where such a pixel would not show.
// With `fade`, the others are put on the target as the faded block's blit
// puts them (see KeyedFade).
struct KeyRule {
  bool keyed = false;
  Uint32 key = 0;
  const KeyedFade* fade = nullptr;

  // Calls action(over) once, `over(d, pixel)` giving the pixel written in
  // place of `d` for the line's `pixel`.
  template <typename Action>
  decltype(auto) Visit(Action&& action) const {
    if (fade != nullptr) return fade->Visit(action);
    return action([](Uint32, Uint32 pixel) { return pixel; });
  }
};

// Solid glyphs: every pixel where a glyph has ink becomes `ink` (SDL_ttf's
// solid line is colour-keyed: nothing else of it is drawn).
bool PaintSolidLine(GlyphSet& set, const LineText& line, const LinePlace& place,
                    Uint32 ink, KeyRule rule);

// The line's anti-aliased glyphs composed as SDL_ttf composes its shaded
// and blended lines: into `canvas`, the line's width x height values, each
// the bitwise OR of the glyphs' values there (0 where there is none). The
// canvas may then be put at any number of places.
bool ComposeLine(GlyphSet& set, const LineText& line,
                 std::vector<Uint8>& canvas);

// Shaded glyphs: every pixel of the line's rectangle becomes map[v], v the
// canvas's value there.
void PutShadedLine(const std::vector<Uint8>& canvas, const LineText& line,
                   const LinePlace& place, const PaletteMap& map, KeyRule rule);

// Blended glyphs into a 32-bit block with per-pixel alpha: each pixel's
// alpha is raised to the canvas's value there, where that is larger.
void PutAlphaLine(const std::vector<Uint8>& canvas, const LineText& line,
                  const LinePlace& place);

// Blended glyphs as SDL_ttf's blended line surface holds them: into the
// top-left of `scratch` (32-bit with an 8-bit alpha channel, at least the
// line's size), every pixel `colour` with the canvas's value as its alpha.
void PutBlendedLine(const std::vector<Uint8>& canvas, const LineText& line,
                    SDL_Surface* scratch, Uint32 colour);

}  // namespace wordblit::detail

#endif
