// Blended glyphs on a transparent background written straight into the
// destination: each pixel of the per-pixel-alpha block, fg at the glyphs'
// coverage, blended onto dest as SDL's blit of that block blends it.
#include "text/paint/blend_in_place.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "text/glyphs/glyphs.h"
#include "text/paint/block_surfaces.h"
#include "text/paint/in_place_steps.h"
#include "text/paint/line_painter.h"
#include "text/paint/sdl_blend.h"

namespace wordblit::detail {
namespace {

// A rectangle of coverage values, `pitch` a row, whose (0, 0) lands on
// dest's (x, y).
struct Coverage {
  const Uint8* values;
  std::size_t pitch;
  long long x, y;
  int w, h;
};

// Blends the coverage onto dest inside `area`, faded, each pixel by the
// blender (its depth `depth`); pixels of no coverage are left alone unless
// `everyPixel` (a palette, whose blend may change even them).
template <int depth, typename Blender>
void BlendCoverage(SDL_Surface* dest, const SDL_Rect& area, const Coverage& c,
                   const Blender& blender, const DrawingMode& mode,
                   bool everyPixel) {
  const long long left = std::max<long long>(c.x, area.x);
  const long long right = std::min<long long>(c.x + c.w, area.x + area.w);
  const long long top = std::max<long long>(c.y, area.y);
  const long long bottom = std::min<long long>(c.y + c.h, area.y + area.h);
  const SDL_Color fg = mode.fg;
  for (long long row = top; row < bottom; ++row) {
    const Uint8* values = c.values +
                          static_cast<std::size_t>(row - c.y) * c.pitch +
                          static_cast<std::size_t>(left - c.x);
    Uint8* p = RowOf(dest, row) + left * depth;
    for (long long col = left; col < right; ++col, p += depth) {
      Uint8 a = *values++;
      if (a == 0 && !everyPixel) continue;
      if (mode.fade != 0) a = FadedCoverage(a, mode.fade);
      const Uint32 d = pixel_access::Load<depth>(p);
      pixel_access::Store<depth>(p, blender.Blend(d, fg.r, fg.g, fg.b, a));
    }
  }
}

// Calls put(coverage) for each piece of each line that shows, at each of
// its places, its glyphs composed (or-ed) as SDL_ttf composes a line.
template <typename Put>
void ForEachComposedPiece(const BlockLines& lines, const DrawingMode& mode,
                          long long left, long long top, Put&& put) {
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  GlyphSet& set = *lines.lineSet.glyphs;
  lines.ForEach(mode, [&](std::size_t i, long long y,
                          const LinePlaces& places) {
    return lines.ForEachPiece(i, [&](const LinePiece& piece) {
      const LineText text{piece.begin, piece.end, lines.lineSet.utf8,
                          piece.size, lines.lineSet.tabular};
      ComposeLine(set, text, canvas);
      for (int p = 0; p < places.count; ++p) {
        put(Coverage{canvas.data(), static_cast<std::size_t>(piece.size.width),
                     left + places.x[p] + piece.x, top + lines.rows.top + y,
                     piece.size.width, piece.size.height});
      }
      return true;
    });
  });
}

// Where lines meet, the block holds the larger coverage: the pieces are
// gathered into one rectangle of the area first.
void GatherCoverage(const BlockLines& lines, const DrawingMode& mode,
                    long long left, long long top, const SDL_Rect& area,
                    std::vector<Uint8>& gathered) {
  gathered.assign(static_cast<std::size_t>(area.w) * area.h, 0);
  ForEachComposedPiece(lines, mode, left, top, [&](const Coverage& c) {
    const long long x0 = std::max<long long>(c.x, area.x);
    const long long x1 = std::min<long long>(c.x + c.w, area.x + area.w);
    const long long y0 = std::max<long long>(c.y, area.y);
    const long long y1 = std::min<long long>(c.y + c.h, area.y + area.h);
    for (long long row = y0; row < y1; ++row) {
      const Uint8* from = c.values + (row - c.y) * c.pitch + (x0 - c.x);
      Uint8* to = gathered.data() + (row - area.y) * area.w + (x0 - area.x);
      for (long long col = x0; col < x1; ++col, ++from, ++to) {
        *to = std::max(*to, *from);
      }
    }
  });
}

void BlendLines(SDL_Surface* dest, const BlockLines& lines,
                const DrawingMode& mode, long long left, long long top,
                const SDL_Rect& area, const PixelAlphaBlend& blend) {
  // An 8-bit palette's blend changes pixels of no coverage too: every pixel
  // of the block is blended, from one rectangle.
  const bool palette = dest->format->BytesPerPixel == 1;
  const bool apart = LinesApart(lines.lineSet, lines.shown, mode);
  blend.Visit([&](const auto& blender) {
    pixel_access::WithDepth(dest->format, [&](auto depth) {
      if (apart && !palette) {
        ForEachComposedPiece(lines, mode, left, top, [&](const Coverage& c) {
          BlendCoverage<depth>(dest, area, c, blender, mode, false);
        });
        return;
      }
      std::vector<Uint8>& gathered = TheGlyphStore().Scratch();
      GatherCoverage(lines, mode, left, top, area, gathered);
      BlendCoverage<depth>(dest, area,
                           {gathered.data(), static_cast<std::size_t>(area.w),
                            area.x, area.y, area.w, area.h},
                           blender, mode, palette);
    });
  });
}

// Blended glyphs over an opaque background: what the block holds is the
// background, each piece of each line then blended over it in turn as
// SDL's blit of SDL_ttf's blended piece blends it (pieces of no coverage
// blended too onto a palette); the block is then copied.
void BlendPiecesOver(SDL_Surface* dest, const BlockLines& lines,
                     const DrawingMode& mode, long long left, long long top,
                     const SDL_Rect& area, const PixelAlphaBlend& blend) {
  const bool palette = dest->format->BytesPerPixel == 1;
  blend.Visit([&](const auto& blender) {
    pixel_access::WithDepth(dest->format, [&](auto depth) {
      ForEachComposedPiece(lines, mode, left, top, [&](const Coverage& c) {
        BlendCoverage<depth>(dest, area, c, blender, mode, palette);
      });
    });
  });
}

}  // namespace

InPlace BlendOverBackgroundInPlace(SDL_Surface* dest, const BlockLines& lines,
                                   const DrawingMode& mode, long long left,
                                   long long top,
                                   const surface_copy::Clipped& c,
                                   SDL_Rect* location) {
  const PixelAlphaBlend blend(dest->format, RunningSdlLibrary());
  if (!blend.exact()) return InPlace::kNotHere;
  const bool shows = c.w > 0 && c.h > 0;
  if (shows && !RenderGlyphsShown(lines, mode)) return InPlace::kNotHere;
  const Uint32 background = MapRgb(dest->format, Background(mode));
  DestLock lock;
  const InPlace started = StartDrawing(dest, c, location, &lock, &background);
  if (started != InPlace::kDrawn || !shows || mode.fade == 255) return started;
  BlendPiecesOver(dest, lines, mode, left, top, RectAt(c.x, c.y, c.w, c.h),
                  blend);
  return InPlace::kDrawn;
}

InPlace BlendInPlace(SDL_Surface* dest, const BlockLines& lines,
                     const DrawingMode& mode, long long left, long long top,
                     const surface_copy::Clipped& c, SDL_Rect* location) {
  const PixelAlphaBlend blend(dest->format, RunningSdlLibrary());
  if (!blend.exact()) return InPlace::kNotHere;
  const bool shows = c.w > 0 && c.h > 0 && mode.fade != 255;
  if (shows && !RenderGlyphsShown(lines, mode)) return InPlace::kNotHere;
  DestLock lock;
  const InPlace started = StartDrawing(dest, c, location, &lock, nullptr);
  if (started != InPlace::kDrawn || !shows) return started;
  BlendLines(dest, lines, mode, left, top, RectAt(c.x, c.y, c.w, c.h), blend);
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
