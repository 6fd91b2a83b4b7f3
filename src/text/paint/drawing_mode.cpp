#include "text/paint/drawing_mode.h"

#include "gfx/internal/display_values.h"
#include "text/wordblit_box.h"

namespace wordblit::detail {

SDL_Color Background(const DrawingMode& mode) {
  if (mode.transparent && SameRgb(mode.fg, mode.bg)) {
    return SameRgb(mode.fg, kBlack) ? kWhite : kBlack;
  }
  return mode.bg;
}

LinePlaces PlacesOf(const DrawingMode& mode, int blockWidth, int lineWidth) {
  LinePlaces places;
  if (mode.left) places.x[places.count++] = 0;
  if (mode.center) places.x[places.count++] = blockWidth / 2 - lineWidth / 2;
  if (mode.right) places.x[places.count++] = blockWidth - lineWidth;
  return places;
}

DrawingMode BoxDrawingMode(SDL_Color fg, SDL_Color bg, int flags) {
  DrawingMode mode;
  mode.fg = fg;
  mode.bg = bg;
  mode.glyphs = (flags & WB_BLENDED) != 0  ? Glyphs::kBlended
                : (flags & WB_SHADED) != 0 ? Glyphs::kShaded
                                           : Glyphs::kSolid;
  mode.utf8 = (flags & WB_UTF8) != 0;
  mode.left = (flags & WB_ALIGN_LEFT) != 0 ||
              (flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT)) == 0;
  mode.center = (flags & WB_ALIGN_CENTER) != 0;
  mode.right = (flags & WB_ALIGN_RIGHT) != 0;
  mode.transparent = (flags & WB_TRANSPARENT_BG) != 0;
  mode.perPixelAlpha = mode.transparent && mode.glyphs == Glyphs::kBlended;
  return mode;
}

}  // namespace wordblit::detail
