// Blended glyphs written straight into the destination, each pixel blended
// as SDL's blit of the block that holds it would blend it.
#include "text/paint/blend_in_place.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "text/glyphs/glyphs.h"
#include "text/paint/blend_row.h"
#include "text/paint/block_surfaces.h"
#include "text/paint/glyph_record.h"
#include "text/paint/in_place_steps.h"
#include "text/paint/line_painter.h"
#include "text/paint/sdl_blend.h"

namespace wordblit::detail {
namespace {

// A rectangle of coverage values, `pitch` a row, whose (0, 0) lands on
// dest's (x, y), drawn only inside `area`.
struct Coverage {
  const Uint8* values;
  std::size_t pitch;
  long long x, y;
  int w, h;
};

// Blends the coverage onto dest inside `area` in fg, faded, each pixel by
// the blender (pixels of depth `depth`); pixels of no coverage are left
// alone unless `everyPixel` (a palette, whose blend may change even them).
// Where four pixels are blended at once, those of a group with no
// coverage are read with it, never written.
template <int depth, typename Blender>
void BlendCoverage(SDL_Surface* dest, const SDL_Rect& area, const Coverage& c,
                   const Blender& blender, SDL_Color fg, const Fader& fader,
                   bool everyPixel) {
  const long long left = std::max<long long>(c.x, area.x);
  const long long right = std::min<long long>(c.x + c.w, area.x + area.w);
  const long long top = std::max<long long>(c.y, area.y);
  const long long bottom = std::min<long long>(c.y + c.h, area.y + area.h);
  for (long long row = top; row < bottom; ++row) {
    const Uint8* values = c.values +
                          static_cast<std::size_t>(row - c.y) * c.pitch +
                          static_cast<std::size_t>(left - c.x);
    BlendRow<depth>(
        RowOf(dest, row) + left * depth, values, static_cast<int>(right - left),
        static_cast<int>(dest->w - left), blender, fg, fader, everyPixel);
  }
}

// Glyphs [first, end) of a piece or-ed into the canvas, as SDL_ttf or-s a
// line's glyphs: the rectangle they cover, or, with `line`, the piece's
// whole line.
Coverage Compose(const GlyphRecord& record, const PiecePut& piece,
                 std::size_t first, std::size_t end, bool line,
                 std::vector<Uint8>& canvas) {
  int x0 = 0, x1 = piece.text.size.width, y0 = 0, y1 = piece.text.size.height;
  if (!line) {
    x0 = y0 = INT_MAX;
    x1 = y1 = INT_MIN;
    for (std::size_t k = first; k < end; ++k) {
      const GlyphPut& g = record.glyphs[k];
      x0 = std::min(x0, static_cast<int>(g.x) + g.left);
      x1 = std::max(x1, static_cast<int>(g.x) + g.right);
      y0 = std::min(y0, static_cast<int>(g.y) + g.top);
      y1 = std::max(y1, static_cast<int>(g.y) + g.bottom);
    }
  }
  const int w = x1 - x0;
  canvas.assign(static_cast<std::size_t>(w) * (y1 - y0), 0);
  for (std::size_t k = first; k < end; ++k) {
    const GlyphPut& g = record.glyphs[k];
    for (int row = g.top; row < g.bottom; ++row) {
      const Uint8* from = g.values + static_cast<std::size_t>(row) * g.pitch;
      Uint8* to = canvas.data() + static_cast<std::size_t>(g.y + row - y0) * w +
                  (g.x - x0);
      for (int col = g.left; col < g.right; ++col) to[col] |= from[col];
    }
  }
  return {
      canvas.data(), static_cast<std::size_t>(w), piece.x + x0, piece.y + y0, w,
      y1 - y0};
}

// One glyph's own rectangle of coverage.
Coverage CoverageOf(const GlyphPut& g, const PiecePut& piece) {
  return {g.values + static_cast<std::size_t>(g.top) * g.pitch + g.left,
          static_cast<std::size_t>(g.pitch),
          piece.x + g.x + g.left,
          piece.y + g.y + g.top,
          g.right - g.left,
          g.bottom - g.top};
}

// Calls put(coverage) for each rectangle of coverage a piece is drawn in:
// each glyph on its own, and each run of glyphs whose rectangles meet
// composed into one; with `line`, the piece's whole line in one.
template <typename Put>
void ForEachCoverage(const GlyphRecord& record, const PiecePut& piece,
                     bool line, Put&& put) {
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  if (line) {
    put(Compose(record, piece, piece.first, piece.end, true, canvas));
    return;
  }
  for (std::size_t k = piece.first; k < piece.end;) {
    // The glyphs from k whose rectangles meet those before them.
    std::size_t end = k + 1;
    long long reached = record.glyphs[k].x + record.glyphs[k].right;
    while (end < piece.end &&
           record.glyphs[end].x + record.glyphs[end].left < reached) {
      reached =
          std::max(reached, record.glyphs[end].x + record.glyphs[end].right);
      ++end;
    }
    put(end - k > 1 ? Compose(record, piece, k, end, false, canvas)
                    : CoverageOf(record.glyphs[k], piece));
    k = end;
  }
}

// Where lines meet, the block holds the larger coverage: the pieces are
// gathered into one rectangle of the area first.
void GatherCoverage(const GlyphRecord& record, const SDL_Rect& area,
                    std::vector<Uint8>& gathered) {
  gathered.assign(static_cast<std::size_t>(area.w) * area.h, 0);
  for (const PiecePut& piece : record.pieces) {
    ForEachCoverage(record, piece, false, [&](const Coverage& c) {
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
}

// The transparent background's block blended onto dest.
template <int depth, typename Blender>
void BlendTransparent(SDL_Surface* dest, const GlyphRecord& record,
                      const DrawingMode& mode, bool apart, const SDL_Rect& area,
                      const Blender& blender) {
  const Fader fader(mode.fade);
  // An 8-bit palette's blend changes pixels of no coverage too: every pixel
  // of the block is blended, from one rectangle.
  const bool palette = depth == 1;
  if (apart && !palette) {
    for (const PiecePut& piece : record.pieces) {
      ForEachCoverage(record, piece, false, [&](const Coverage& c) {
        BlendCoverage<depth>(dest, area, c, blender, mode.fg, fader, false);
      });
    }
    return;
  }
  std::vector<Uint8>& gathered = TheGlyphStore().Scratch();
  GatherCoverage(record, area, gathered);
  BlendCoverage<depth>(dest, area,
                       {gathered.data(), static_cast<std::size_t>(area.w),
                        area.x, area.y, area.w, area.h},
                       blender, mode.fg, fader, palette);
}

// The opaque background's block: each piece blended over it in turn, every
// pixel of the piece's line onto a palette (SDL blends SDL_ttf's whole
// blended line surface).
template <int depth, typename Blender>
void BlendOverBackground(SDL_Surface* dest, const GlyphRecord& record,
                         const DrawingMode& mode, const SDL_Rect& area,
                         const Blender& blender) {
  const Fader fader(mode.fade);
  const bool palette = depth == 1;
  for (const PiecePut& piece : record.pieces) {
    ForEachCoverage(record, piece, palette, [&](const Coverage& c) {
      BlendCoverage<depth>(dest, area, c, blender, mode.fg, fader, palette);
    });
  }
}

// Records the glyphs and, once SDL would allow the block's blit, starts
// drawing (filling `background` when given); kDrawn with `*draw` false when
// nothing is to be written.
InPlace Start(SDL_Surface* dest, const BlockLines& lines,
              const DrawingMode& mode, long long left, long long top,
              const surface_copy::Clipped& c, SDL_Rect* location,
              DestLock* lock, const Uint32* background, bool* draw) {
  const bool shows = c.w > 0 && c.h > 0;
  if (shows && !RecordGlyphs(lines, mode, GlyphKind::kGray, left, top,
                             &TheGlyphRecord())) {
    return InPlace::kNotHere;
  }
  const InPlace started = StartDrawing(dest, c, location, lock, background);
  // Faded out, blended glyphs leave the block as it is, but onto a palette,
  // where SDL's blend of even no coverage changes pixels.
  *draw = started == InPlace::kDrawn && shows &&
          (mode.fade != 255 || dest->format->BytesPerPixel == 1);
  return started;
}

}  // namespace

InPlace BlendOverBackgroundInPlace(SDL_Surface* dest, const BlockLines& lines,
                                   const DrawingMode& mode, long long left,
                                   long long top,
                                   const surface_copy::Clipped& c,
                                   SDL_Rect* location) {
  const PixelAlphaBlend blend(dest->format, RunningSdlLibrary());
  if (!blend.exact()) return InPlace::kNotHere;
  const Uint32 background = MapRgb(dest->format, Background(mode));
  DestLock lock;
  bool draw = false;
  const InPlace started = Start(dest, lines, mode, left, top, c, location,
                                &lock, &background, &draw);
  if (!draw) return started;
  const SDL_Rect area = RectAt(c.x, c.y, c.w, c.h);
  blend.VisitAtDepth(dest->format, [&](const auto& blender, auto depth) {
    BlendOverBackground<depth>(dest, TheGlyphRecord(), mode, area, blender);
  });
  return InPlace::kDrawn;
}

InPlace BlendInPlace(SDL_Surface* dest, const BlockLines& lines,
                     const DrawingMode& mode, long long left, long long top,
                     const surface_copy::Clipped& c, SDL_Rect* location) {
  const PixelAlphaBlend blend(dest->format, RunningSdlLibrary());
  if (!blend.exact()) return InPlace::kNotHere;
  DestLock lock;
  bool draw = false;
  const InPlace started =
      Start(dest, lines, mode, left, top, c, location, &lock, nullptr, &draw);
  if (!draw) return started;
  const SDL_Rect area = RectAt(c.x, c.y, c.w, c.h);
  const bool apart = LinesApart(lines.lineSet, lines.shown, lines.rows, mode);
  blend.VisitAtDepth(dest->format, [&](const auto& blender, auto depth) {
    BlendTransparent<depth>(dest, TheGlyphRecord(), mode, apart, area, blender);
  });
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
