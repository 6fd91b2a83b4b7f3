// The rules behind the display helpers' values (MakeRect, ColorsEqual,
// MapColor, the colour constants and SCREEN_BPP), for the library's own
// code: the text printers use these, so that a program linking them never
// needs the helpers' unprefixed symbols, and may define names such as
// MakeRect or SCREEN_WIDTH of its own. Internal to the library; not
// installed.
#ifndef WORDBLIT_GFX_INTERNAL_DISPLAY_VALUES_H
#define WORDBLIT_GFX_INTERNAL_DISPLAY_VALUES_H

#include <SDL.h>

#include <cstdint>

namespace wordblit::detail {

// The depth of the surfaces the printers create on their own.
constexpr int kScreenBpp = 32;

constexpr SDL_Color kWhite = {255, 255, 255, 0};
constexpr SDL_Color kBlack = {0, 0, 0, 0};

// A rectangle whose fields keep the low 16 bits of each argument (x and y
// signed, w and h unsigned), nothing clipped or checked.
inline SDL_Rect RectAt(int x, int y, int w, int h) {
  SDL_Rect rect;
  rect.x = static_cast<Sint16>(static_cast<std::uint16_t>(x));
  rect.y = static_cast<Sint16>(static_cast<std::uint16_t>(y));
  rect.w = static_cast<Uint16>(w);
  rect.h = static_cast<Uint16>(h);
  return rect;
}

// True when r, g and b are pairwise equal; `unused` is not compared.
inline bool SameRgb(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The pixel SDL_MapRGB gives the colour's r, g and b in `format`.
inline Uint32 MapRgb(const SDL_PixelFormat* format, SDL_Color color) {
  return SDL_MapRGB(format, color.r, color.g, color.b);
}

}  // namespace wordblit::detail

#endif
