#include "text/paint/draw_in_place.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gfx/internal/display_values.h"
#include "text/glyphs/glyphs.h"
#include "text/paint/block_lines.h"
#include "text/paint/block_painters.h"
#include "text/paint/line_painter.h"
#include "text/paint/palette_map.h"

namespace wordblit::detail {
namespace {

bool Suitable(const SDL_Surface* dest, const LineSet& lineSet,
              const ShownLines& shown, Rows rows, const DrawingMode& mode) {
  if (mode.perPixelAlpha || !surface_copy::WholeBytes(dest->format)) {
    return false;
  }
  // A styled text's shaded and blended layers are composed in a block.
  if (lineSet.styled != nullptr) return mode.glyphs == Glyphs::kSolid;
  if (lineSet.glyphs == nullptr) return false;
  switch (mode.glyphs) {
    case Glyphs::kShaded:
      return !mode.transparent || LinesApart(lineSet, shown, rows, mode);
    case Glyphs::kBlended:
      return dest->format->Amask == 0 && LinesApart(lineSet, shown, rows, mode);
    case Glyphs::kSolid: break;
  }
  return true;
}

PaletteKind PaletteOf(const DrawingMode& mode) {
  switch (mode.glyphs) {
    case Glyphs::kShaded: return PaletteKind::kShaded;
    case Glyphs::kBlended: return PaletteKind::kBlendedOverBackground;
    case Glyphs::kSolid: break;
  }
  return PaletteKind::kSolid;
}

template <typename Pixels>
bool HasUnusedBits(const Pixels& pixels, const SDL_PixelFormat* f) {
  const Uint32 used = f->Rmask | f->Gmask | f->Bmask | f->Amask;
  if (f->palette != nullptr || used == 0) return false;
  for (const Uint32 pixel : pixels) {
    if ((pixel & ~used) != 0) return true;
  }
  return false;
}

// Clears what the block's background covers (unless it is keyed out) and
// locks dest for the glyphs, once SDL would allow the blit; reports the
// rectangle drawn.
InPlace StartDrawing(SDL_Surface* dest, const DrawingMode& mode,
                     Uint32 background, const surface_copy::Clipped& c,
                     SDL_Rect* location, bool* locked) {
  *locked = false;
  if (!surface_copy::BlitAllowed(dest, dest)) return InPlace::kRefused;
  surface_copy::ReportClipped(c, location);
  if (c.w <= 0 || c.h <= 0) return InPlace::kDrawn;
  if (SDL_MUSTLOCK(dest)) {
    if (SDL_LockSurface(dest) != 0) return InPlace::kRefused;
    *locked = true;
  }
  if (!mode.transparent) {
    surface_copy::FillRect(dest, c.x, c.y, c.w, c.h, background);
  }
  return InPlace::kDrawn;
}

// A styled text in solid glyphs: its layers recorded, then written in
// place. A keyed-out colour of the text would show what lies below in
// the block's blit, which writing in place cannot: such a text is made as
// a block.
InPlace DrawStyledInPlace(SDL_Surface* dest, const BlockLines& lines,
                          const DrawingMode& mode, long long left,
                          long long top, const surface_copy::Clipped& c,
                          SDL_Rect* location) {
  const bool shows = c.w > 0 && c.h > 0;
  SolidStyledPaint paint(lines, mode, dest->format);
  if (shows && !paint.Record()) return InPlace::kNotHere;
  const Uint32 background = MapRgb(dest->format, Background(mode));
  if (mode.transparent) {
    const std::vector<Uint32>& pixels = paint.Pixels();
    if (std::find(pixels.begin(), pixels.end(), background) != pixels.end() ||
        HasUnusedBits(pixels, dest->format)) {
      return InPlace::kNotHere;
    }
  }
  bool locked = false;
  const InPlace started =
      StartDrawing(dest, mode, background, c, location, &locked);
  if (started != InPlace::kDrawn || !shows) return started;
  paint.WriteOnto({dest, left, top + lines.rows.top, RectAt(c.x, c.y, c.w, c.h),
                   lines.rows.count});
  if (locked) SDL_UnlockSurface(dest);
  return InPlace::kDrawn;
}

// Renders every glyph of the lines that show, before anything is drawn.
bool RenderGlyphsShown(const BlockLines& lines, const DrawingMode& mode) {
  const GlyphKind kind =
      mode.glyphs == Glyphs::kSolid ? GlyphKind::kMono : GlyphKind::kGray;
  GlyphSet& set = *lines.lineSet.glyphs;
  return lines.ForEach(mode, [&](std::size_t i, long long, const LinePlaces&) {
    return lines.ForEachPiece(i, [&](const LinePiece& piece) {
      return RenderGlyphsOf(OneSet{set}, piece.begin, piece.end,
                            lines.lineSet.utf8, kind);
    });
  });
}

// Draws the lines that show; their glyphs are rendered already, so that
// nothing can fail.
void DrawLines(SDL_Surface* dest, const BlockLines& lines,
               const DrawingMode& mode, long long left, long long top,
               const SDL_Rect& area, const PaletteMap& map, KeyRule rule) {
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  GlyphSet& set = *lines.lineSet.glyphs;
  lines.ForEach(mode,
                [&](std::size_t i, long long y, const LinePlaces& places) {
                  return lines.ForEachPiece(i, [&](const LinePiece& piece) {
                    const LineText text{piece.begin, piece.end,
                                        lines.lineSet.utf8, piece.size};
                    if (mode.glyphs != Glyphs::kSolid)
                      ComposeLine(set, text, canvas);
                    for (int p = 0; p < places.count; ++p) {
                      const LinePlace place{dest, left + places.x[p] + piece.x,
                                            top + lines.rows.top + y, area};
                      if (mode.glyphs == Glyphs::kSolid) {
                        PaintSolidLine(set, text, place, map.pixel[1], rule);
                      } else {
                        PutShadedLine(canvas, text, place, map, rule);
                      }
                    }
                    return true;
                  });
                });
}

}  // namespace

InPlace DrawInPlace(SDL_Surface* dest, TTF_Font* font, const LineSet& lineSet,
                    const ShownLines& shown, const DrawingMode& mode,
                    long long left, long long top,
                    const surface_copy::Clipped& c, SDL_Rect* location) {
  const bool shows = c.w > 0 && c.h > 0;
  // The rows of the block that land in dest.
  const Rows rows{shows ? c.fromY : 0, shows ? c.h : 0};
  if (!Suitable(dest, lineSet, shown, rows, mode)) return InPlace::kNotHere;
  const BlockLines lines{font, lineSet, shown, rows};
  if (lineSet.styled != nullptr) {
    return DrawStyledInPlace(dest, lines, mode, left, top, c, location);
  }
  if (shows && !RenderGlyphsShown(lines, mode)) return InPlace::kNotHere;
  const SDL_Color bg = Background(mode);
  const PaletteMap* map =
      PaletteMapFor(dest->format, PaletteOf(mode), mode.fg, bg);
  if (map == nullptr) return InPlace::kNotHere;
  if (mode.transparent && HasUnusedBits(map->pixel, dest->format)) {
    return InPlace::kNotHere;
  }
  const Uint32 background = MapRgb(dest->format, bg);
  bool locked = false;
  const InPlace started =
      StartDrawing(dest, mode, background, c, location, &locked);
  if (started != InPlace::kDrawn || !shows) return started;
  const SDL_Rect area = RectAt(c.x, c.y, c.w, c.h);
  DrawLines(dest, lines, mode, left, top, area, *map,
            {mode.transparent, background});
  if (locked) SDL_UnlockSurface(dest);
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
