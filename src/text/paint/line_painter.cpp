/*
 * Turns a line's glyph values into pixels, clipped to the area its place allows. Solid glyphs go
 * run by run from the glyph set to the surface. Anti-aliased ones take two steps: ComposeLine
 * merges them into a canvas of one byte a pixel, and one of the Put functions then converts that
 * canvas to palette pixels, raised alphas or a blended line surface. The canvas must come from the
 * same LineText that is passed to the Put function, since its width is used as the row length.
 */
#include "text/paint/line_painter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gfx/internal/pixel_access.h"
#include "text/glyphs/glyphs.h"

namespace wordblit::detail {
namespace {

Uint8* PixelAt(SDL_Surface* surface, long long x, long long y, int bytes) {
  return static_cast<Uint8*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch +
         static_cast<std::ptrdiff_t>(x) * bytes;
}

// The columns [from, to) of the line's row that fall in the place's area,
// in the surface's coordinates; to <= from when none does.
struct Columns {
  long long from, to;
};
// For a run of 5 values at x = 1 of a line placed at -3, the run covers columns -2 to 2; with an
// area of columns 0 to 9 the result is [0, 3). The sums are made in long long, so a line placed
// far outside the surface does not overflow an int.
Columns ColumnsIn(const LinePlace& place, int x, int count) {
  const long long left = std::max<long long>(place.x + x, place.area.x);
  const long long right =
      std::min<long long>(place.x + x + count, place.area.x + place.area.w);
  return {left, right};
}
bool RowIn(const LinePlace& place, int y) {
  const long long row = place.y + y;
  return row >= place.area.y && row < place.area.y + place.area.h;
}

}  // namespace

bool PaintSolidLine(GlyphSet& set, const LineText& line, const LinePlace& place,
                    Uint32 ink, KeyRule rule) {
  if (rule.keyed && ink == rule.key) {
    // Nothing of it would show; the glyphs are still rendered, so that a
    // glyph SDL_ttf cannot render fails the call as it otherwise would.
    return RenderGlyphsOf(OneSet{set, line.tabular, line.hides}, line.begin,
                          line.end, line.utf8, GlyphKind::kMono);
  }
  SDL_Surface* surface = place.surface;
  return rule.Visit([&](const auto& over) {
    return pixel_access::WithDepth(surface->format, [&](auto depth) {
      return ForEachGlyphRun(
          OneSet{set, line.tabular, line.hides}, line.begin, line.end,
          line.utf8, GlyphKind::kMono, line.size.width, line.size.height,
          [&](const PlacedGlyph&, const Uint8* values, int count, int x,
              int y) {
            if (!RowIn(place, y)) return;
            const Columns c = ColumnsIn(place, x, count);
            // The surface column of values[0], which may lie left of the area: with first = -2 and
            // c.from = 0, reading starts at values[2].
            const long long first = place.x + x;
            Uint8* p = PixelAt(surface, c.from, place.y + y, depth);
            for (long long col = c.from; col < c.to; ++col, p += depth) {
              if (values[col - first] == 0) continue;
              pixel_access::Store<depth>(
                  p, over(pixel_access::Load<depth>(p), ink));
            }
          });
    });
  });
}

bool ComposeLine(GlyphSet& set, const LineText& line,
                 std::vector<Uint8>& canvas) {
  const int w = line.size.width, h = line.size.height;
  // Clears what the last line left, since the glyphs are or-ed in below and stale values would
  // show through; the buffer's capacity is reused.
  canvas.assign(static_cast<std::size_t>(w) * h, 0);
  return ForEachGlyphRun(
      OneSet{set, line.tabular, line.hides}, line.begin, line.end, line.utf8,
      GlyphKind::kGray, w, h,
      [&](const PlacedGlyph&, const Uint8* values, int count, int x, int y) {
        Uint8* to = canvas.data() + static_cast<std::size_t>(y) * w + x;
        // Where glyphs overlap their bits are merged, not added, so the order of glyphs does not
        // matter and no value passes 255: 96 and 160 give 224. The write is unchecked and relies
        // on runs that lie within w x h.
        for (int i = 0; i < count; ++i) to[i] |= values[i];
      });
}

void PutShadedLine(const std::vector<Uint8>& canvas, const LineText& line,
                   const LinePlace& place, const PaletteMap& map,
                   KeyRule rule) {
  SDL_Surface* surface = place.surface;
  const int w = line.size.width;
  pixel_access::WithDepth(surface->format, [&](auto depth) {
    for (int y = 0; y < line.size.height; ++y) {
      if (!RowIn(place, y)) continue;
      const Columns c = ColumnsIn(place, 0, w);
      const Uint8* values = canvas.data() + static_cast<std::size_t>(y) * w;
      Uint8* p = PixelAt(surface, c.from, place.y + y, depth);
      // Without a key the whole rectangle is stored, the pixels for value 0 included, so it
      // replaces what was there; the target is not read and rule.fade is not consulted.
      if (!rule.keyed) {
        for (long long col = c.from; col < c.to; ++col, p += depth) {
          pixel_access::Store<depth>(p, map.pixel[values[col - place.x]]);
        }
        continue;
      }
      rule.Visit([&](const auto& over) {
        for (long long col = c.from; col < c.to; ++col, p += depth) {
          const Uint32 pixel = map.pixel[values[col - place.x]];
          // The key is compared after mapping, so it must be a pixel in the surface's own format,
          // and any value that maps to it is left out, not just 0.
          if (pixel == rule.key) continue;
          pixel_access::Store<depth>(p,
                                     over(pixel_access::Load<depth>(p), pixel));
        }
      });
    }
  });
}

void PutAlphaLine(const std::vector<Uint8>& canvas, const LineText& line,
                  const LinePlace& place) {
  SDL_Surface* block = place.surface;
  const int w = line.size.width;
  const int shift = block->format->Ashift;
  const Uint32 amask = block->format->Amask;
  for (int y = 0; y < line.size.height; ++y) {
    if (!RowIn(place, y)) continue;
    const Columns c = ColumnsIn(place, 0, w);
    const Uint8* values = canvas.data() + static_cast<std::size_t>(y) * w;
    Uint8* p = PixelAt(block, c.from, place.y + y, 4);
    for (long long col = c.from; col < c.to; ++col, p += 4) {
      const Uint32 alpha = static_cast<Uint32>(values[col - place.x]) << shift;
      Uint32 pixel;
      std::memcpy(&pixel, p, sizeof pixel);
      // Both sides are alphas still in their place in the pixel, so they compare directly: over an
      // alpha of 200, a value of 120 changes nothing and 230 raises it to 230. Keeping the larger
      // makes the result independent of the order in which overlapping pieces are put. The colour
      // bits stay as the block already has them.
      if (alpha > (pixel & amask)) {
        pixel = (pixel & ~amask) | alpha;
        std::memcpy(p, &pixel, sizeof pixel);
      }
    }
  }
}

void PutBlendedLine(const std::vector<Uint8>& canvas, const LineText& line,
                    SDL_Surface* scratch, Uint32 colour) {
  const int w = line.size.width;
  const int shift = scratch->format->Ashift;
  for (int y = 0; y < line.size.height; ++y) {
    const Uint8* values = canvas.data() + static_cast<std::size_t>(y) * w;
    Uint8* p = PixelAt(scratch, 0, y, 4);
    for (int x = 0; x < w; ++x, p += 4) {
      // The value is or-ed in, so colour must have its alpha bits clear: 0x00102030 with value
      // 0x80 and a shift of 24 gives 0x80102030. Values of 0 are written too, which leaves nothing
      // older in the line's rectangle.
      const Uint32 pixel = colour | static_cast<Uint32>(values[x]) << shift;
      std::memcpy(p, &pixel, sizeof pixel);
    }
  }
}

}  // namespace wordblit::detail
