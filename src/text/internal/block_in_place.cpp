#include "text/internal/block_in_place.h"

#include <algorithm>
#include <cstddef>

#include "gfx/display.h"
#include "gfx/internal/surface_copy.h"
#include "text/internal/glyphs/glyph_runs.h"
#include "text/internal/glyphs/glyph_store.h"
#include "text/internal/glyphs/line_painter.h"
#include "text/internal/glyphs/palette_map.h"

namespace wordblit::detail {
namespace {

// The largest block SDL 1.2 makes is 16383 x 65535 pixels.
bool SdlWouldMake(const Layout& layout) {
  return layout.width < 16384 && layout.Height() < 65536;
}

// In the block, a colour-keyed shaded line's background covers whatever an
// earlier line drew under it, and is then left out of the blit, taking those
// glyph pixels with it: drawn in place, the earlier pixels would stay. A
// blended line is drawn as SDL blends it over the background alone (see
// PaletteKind), so that each pixel of it must lie on the background, and
// the destination must have no alpha channel (SDL's blending of one differs
// between the SDL 1.2 libraries). Those cases are drawn in place only when
// the lines lie apart.
bool Suitable(const SDL_Surface* dest, const Layout& layout, const Pen& pen) {
  if (layout.glyphs == nullptr || pen.perPixelAlpha ||
      !surface_copy::WholeBytes(dest->format) || !SdlWouldMake(layout)) {
    return false;
  }
  switch (pen.glyphs) {
    case Glyphs::kShaded: return !pen.transparent || LinesApart(layout, pen);
    case Glyphs::kBlended:
      return dest->format->Amask == 0 && LinesApart(layout, pen);
    case Glyphs::kSolid: break;
  }
  return true;
}

LineText TextOfLine(const Layout& layout, std::size_t i) {
  const Layout::Line& line = layout.lines[i];
  return {layout.LineText(i),
          layout.LineEnd(i),
          layout.utf8,
          {line.width, line.height, true}};
}

// True for a line whose rectangle reaches into the rows drawn.
bool Shows(const Layout& layout, std::size_t i, long long top,
           const surface_copy::Clipped& c) {
  const long long y = top + layout.LineY(i);
  return layout.lines[i].width > 0 && y < c.y + c.h &&
         y + layout.lines[i].height > c.y;
}

// Renders every glyph of the lines that show, before anything is drawn.
bool RenderGlyphsShown(const Layout& layout, GlyphKind kind, long long top,
                       const surface_copy::Clipped& c) {
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (!Shows(layout, i, top, c)) continue;
    if (!RenderGlyphsOf(*layout.glyphs, layout.LineText(i), layout.LineEnd(i),
                        layout.utf8, kind)) {
      return false;
    }
  }
  return true;
}

void DrawLines(SDL_Surface* dest, const Layout& layout, const Pen& pen,
               long long left, long long top, const surface_copy::Clipped& c,
               const PaletteMap& map, KeyRule rule) {
  const SDL_Rect area = MakeRect(c.x, c.y, c.w, c.h);
  std::vector<Uint8>& canvas = TheGlyphStore().Canvas();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (!Shows(layout, i, top, c)) continue;
    const LineText line = TextOfLine(layout, i);
    const LinePlaces places = PlacesOf(pen, layout.width, line.size.width);
    const long long y = top + layout.LineY(i);
    if (pen.glyphs != Glyphs::kSolid) {
      // Its glyphs are rendered already (RenderGlyphsShown): it cannot fail.
      ComposeLine(*layout.glyphs, line, canvas);
      for (int p = 0; p < places.count; ++p) {
        PutShadedLine(canvas, line, {dest, left + places.x[p], y, area}, map,
                      rule);
      }
    } else {
      for (int p = 0; p < places.count; ++p) {
        PaintSolidLine(*layout.glyphs, line,
                       {dest, left + places.x[p], y, area}, map.pixel[1], rule);
      }
    }
  }
}

bool HasUnusedBits(const PaletteMap& map, const SDL_PixelFormat* f) {
  const Uint32 used = f->Rmask | f->Gmask | f->Bmask | f->Amask;
  if (f->palette != nullptr || used == 0) return false;
  for (const Uint32 pixel : map.pixel) {
    if ((pixel & ~used) != 0) return true;
  }
  return false;
}

}  // namespace

InPlace DrawBlockInPlace(SDL_Surface* dest, const Layout& layout,
                         const Pen& pen, SDL_Rect* location) {
  if (!Suitable(dest, layout, pen)) return InPlace::kNotHere;
  const long long left = location != nullptr ? location->x : 0;
  const long long top = location != nullptr ? location->y : 0;
  const surface_copy::Clipped c =
      surface_copy::Clip(layout.width, static_cast<int>(layout.Height()), dest,
                         static_cast<int>(left), static_cast<int>(top));
  const GlyphKind kind =
      pen.glyphs == Glyphs::kSolid ? GlyphKind::kMono : GlyphKind::kGray;
  const bool shows = c.w > 0 && c.h > 0;
  if (shows && !RenderGlyphsShown(layout, kind, top, c)) {
    return InPlace::kNotHere;
  }
  const SDL_Color bg = Background(pen);
  const PaletteKind palette =
      pen.glyphs == Glyphs::kShaded    ? PaletteKind::kShaded
      : pen.glyphs == Glyphs::kBlended ? PaletteKind::kBlendedOverBackground
                                       : PaletteKind::kSolid;
  const PaletteMap* map = PaletteMapFor(dest->format, palette, pen.fg, bg);
  if (map == nullptr) return InPlace::kNotHere;
  // A colour-keyed blit need not copy the bits of a pixel that no channel
  // holds (the SDL-2-based SDL 1.2 clears them; SDL's blending may have set
  // them in the block): the block's pixels are copied as they are only when
  // they have none.
  if (pen.transparent && HasUnusedBits(*map, dest->format)) {
    return InPlace::kNotHere;
  }
  if (!surface_copy::BlitAllowed(dest, dest)) return InPlace::kRefused;
  surface_copy::ReportClipped(c, location);
  if (!shows) return InPlace::kDrawn;
  const bool lock = SDL_MUSTLOCK(dest);
  if (lock && SDL_LockSurface(dest) != 0) return InPlace::kRefused;
  const Uint32 background = MapColor(dest->format, bg);
  if (!pen.transparent) {
    surface_copy::FillRect(dest, c.x, c.y, c.w, c.h, background);
  }
  DrawLines(dest, layout, pen, left, top, c, *map,
            {pen.transparent, background});
  if (lock) SDL_UnlockSurface(dest);
  return InPlace::kDrawn;
}

}  // namespace wordblit::detail
