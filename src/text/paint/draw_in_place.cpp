/*
 * Draws a layout's lines directly into the destination, or declines so that the caller can make a
 * block instead. DrawInPlace finds the rows that land, asks Suitable, and hands styled,
 * per-pixel-alpha and opaque blended text to routines of their own. It draws the remaining modes
 * itself: whatever can fail is prepared first, then dest is locked and filled, and DrawLines
 * paints last. Composed lines pass through a canvas that belongs to the shared glyph store.
 */
#include "text/paint/draw_in_place.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "gfx/internal/display_values.h"
#include "text/glyphs/glyphs.h"
#include "text/paint/blend_in_place.h"
#include "text/paint/block_lines.h"
#include "text/paint/block_painters.h"
#include "text/paint/in_place_steps.h"
#include "text/paint/line_painter.h"
#include "text/paint/palette_map.h"
#include "text/paint/styled_paint.h"

namespace wordblit::detail {
namespace {

// Judges by the pixel format, layout and mode alone; DrawInPlace may still decline later, when
// glyphs, colours or a fade cannot be had.
bool Suitable(const SDL_Surface* dest, const LineSet& lineSet,
              const ShownLines& shown, Rows rows, const DrawingMode& mode) {
  if (!surface_copy::WholeBytes(dest->format)) return false;
  // A styled text is composed in place in every mode (DrawStyledInPlace).
  if (lineSet.styled != nullptr) return true;
  if (lineSet.glyphs == nullptr) return false;
  // Must come before the switch: such a mode is also transparent, and would otherwise be held to
  // the colour-key conditions.
  if (mode.perPixelAlpha) return true;
  switch (mode.glyphs) {
    case Glyphs::kShaded:
      return !mode.transparent || LinesApart(lineSet, shown, rows, mode);
    case Glyphs::kBlended:
      // Over a colour key (Wordblit's), only where each pixel is blended over
      // the background alone.
      return !mode.transparent || (dest->format->Amask == 0 &&
                                   LinesApart(lineSet, shown, rows, mode));
    case Glyphs::kSolid: break;
  }
  return true;
}

// For blended glyphs DrawInPlace gets here only with a colour key, as the other blended modes have
// returned by then.
PaletteKind PaletteOf(const DrawingMode& mode) {
  switch (mode.glyphs) {
    case Glyphs::kShaded: return PaletteKind::kShaded;
    case Glyphs::kBlended: return PaletteKind::kBlendedOverBackground;
    case Glyphs::kSolid: break;
  }
  return PaletteKind::kSolid;
}

// Draws the lines that show; their glyphs are rendered already, so that
// nothing can fail.
void DrawLines(SDL_Surface* dest, const BlockLines& lines,
               const DrawingMode& mode, long long left, long long top,
               const SDL_Rect& area, const PaletteMap& map, KeyRule rule) {
  // Each ComposeLine reuses this canvas, so a piece has to be put in all its places before the
  // next one is composed.
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  GlyphSet& set = *lines.lineSet.glyphs;
  lines.ForEach(
      mode, [&](std::size_t i, long long y, const LinePlaces& places) {
        return lines.ForEachPiece(i, [&](const LinePiece& piece) {
          const LineText text{piece.begin,           piece.end,
                              lines.lineSet.utf8,    piece.size,
                              lines.lineSet.tabular, lines.lineSet.hides};
          if (mode.glyphs != Glyphs::kSolid) ComposeLine(set, text, canvas);
          for (int p = 0; p < places.count; ++p) {
            // ForEach gives y relative to the first landing row, so rows.top is added back before
            // top. With top = -20 and rows.top = 20, a line at block row 30 has y = 10 and is
            // drawn at dest row 10.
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
  // When nothing lands the rows are empty, yet the call goes on, so that location and a refusal
  // come out as for a blit.
  const bool shows = c.w > 0 && c.h > 0;
  // The rows of the block that land in dest.
  const Rows rows{shows ? c.fromY : 0, shows ? c.h : 0};
  if (!Suitable(dest, lineSet, shown, rows, mode)) return InPlace::kNotHere;
  const BlockLines lines{font, lineSet, shown, rows};
  if (lineSet.styled != nullptr) {
    return DrawStyledInPlace(dest, lines, mode, left, top, c, location);
  }
  if (mode.perPixelAlpha) {
    return BlendInPlace(dest, lines, mode, left, top, c, location);
  }
  if (mode.glyphs == Glyphs::kBlended && !mode.transparent) {
    return BlendOverBackgroundInPlace(dest, lines, mode, left, top, c,
                                      location);
  }
  // Rendering comes before the lock and the fill, so a glyph that fails leaves dest untouched and
  // the block can still be made.
  if (shows && !RenderGlyphsShown(lines, mode)) return InPlace::kNotHere;
  const SDL_Color bg = Background(mode);
  const PaletteMap* map =
      PaletteMapFor(dest->format, PaletteOf(mode), mode.fg, bg);
  if (map == nullptr) return InPlace::kNotHere;
  if (mode.transparent && HasUnusedBits(map->pixel, dest->format)) {
    return InPlace::kNotHere;
  }
  // Serves as the fill on an opaque background and as the key on a transparent one.
  const Uint32 background = MapRgb(dest->format, bg);
  // A colour-keyed block that fades: its pixels blended as its faded blit
  // blends them.
  std::optional<KeyedFade> fade;
  // Only a colour key needs a blend rule here; on an opaque background, solid and shaded glyphs
  // fade through their colour (see FadedMode).
  if (mode.transparent && mode.fade != 0) {
    fade = KeyedFade::For(dest->format, background, mode.fade);
    if (!fade) return InPlace::kNotHere;
  }
  DestLock lock;
  const InPlace started = StartDrawing(
      dest, c, location, &lock, mode.transparent ? nullptr : &background);
  if (started != InPlace::kDrawn || !shows) return started;
  const SDL_Rect area = RectAt(c.x, c.y, c.w, c.h);
  // The rule points into the local optional, which lives until the painting is done.
  DrawLines(dest, lines, mode, left, top, area, *map,
            {mode.transparent, background, fade ? &*fade : nullptr});
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
