/*
 * Turns a text box's flags into a DrawingMode and derives from a mode its fill colour, line places
 * and faded colours. No state is kept between calls. FadedMode mixes with Background's result
 * rather than the raw bg, so glyphs fade into the colour the block is really filled with.
 */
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
  // Each half is rounded down by itself: a line of 51 in a block of 100 starts at 50 - 25 = 25,
  // not at 49 / 2 = 24.
  if (mode.center) places.x[places.count++] = blockWidth / 2 - lineWidth / 2;
  if (mode.right) places.x[places.count++] = blockWidth - lineWidth;
  return places;
}

DrawingMode BoxDrawingMode(SDL_Color fg, SDL_Color bg, int flags) {
  DrawingMode mode;
  mode.fg = fg;
  mode.bg = bg;
  // Blended wins when both glyph flags are set.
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

void FadeCoverage(Uint8* values, std::size_t count, Uint8 fade) {
  if (fade == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = FadedCoverage(values[i], fade);
  }
}

SDL_Color FadedColour(SDL_Color c, SDL_Color bg, Uint8 fade) {
  // Adding 127 rounds to the nearest: 200 faded towards 0 by 51 gives (40800 + 127) / 255 = 160.
  const auto mix = [fade](int from, int to) {
    return static_cast<Uint8>((from * (255 - fade) + to * fade + 127) / 255);
  };
  return {mix(c.r, bg.r), mix(c.g, bg.g), mix(c.b, bg.b), 0};
}

DrawingMode FadedMode(const DrawingMode& mode) {
  DrawingMode faded = mode;
  if (mode.fade != 0 && !mode.transparent && mode.glyphs != Glyphs::kBlended) {
    faded.fg = FadedColour(mode.fg, Background(mode), mode.fade);
  }
  return faded;
}

}  // namespace wordblit::detail
