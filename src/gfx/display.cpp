/*
 * Builds rectangles and colours, compares colours and fills surfaces, around a shared screen size
 * and palette. A fill maps its colour through the target surface's own pixel format just before
 * drawing, so callers pass plain RGB. The fourth colour byte is stored but plays no part in
 * comparing or mapping.
 */
#include "gfx/display.h"

#include <cstdint>

const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;
const int SCREEN_BPP = 32;

const SDL_Color COLOR_GRAY = {128, 128, 128, 0};
const SDL_Color COLOR_DARK_GRAY = {64, 64, 64, 0};
const SDL_Color COLOR_RED = {255, 0, 0, 0};
const SDL_Color COLOR_BLUE = {0, 0, 255, 0};
const SDL_Color COLOR_GREEN = {0, 128, 0, 0};
const SDL_Color COLOR_LIME = {0, 255, 0, 0};
const SDL_Color COLOR_YELLOW = {255, 255, 0, 0};
const SDL_Color COLOR_MAGENTA = {255, 0, 255, 0};
const SDL_Color COLOR_OLIVE = {128, 128, 0, 0};
const SDL_Color COLOR_WHITE = {255, 255, 255, 0};
const SDL_Color COLOR_BLACK = {0, 0, 0, 0};
// PixelCollision counts pixels of this mapped colour as empty. In a 5-6-5 format red 165 maps like
// 164 (both shift down to 20), so near matches can count too.
const SDL_Color COLOR_TRANSPARENT = {164, 192, 234, 0};

SDL_Rect MakeRect(int x, int y, int w, int h) {
  SDL_Rect rect;
  // Keeps the low 16 bits, read as signed: 40000 becomes -25536.
  rect.x = static_cast<Sint16>(static_cast<std::uint16_t>(x));
  rect.y = static_cast<Sint16>(static_cast<std::uint16_t>(y));
  // Sizes are unsigned, so -1 becomes 65535.
  rect.w = static_cast<Uint16>(w);
  rect.h = static_cast<Uint16>(h);
  return rect;
}

SDL_Color MakeColorRGB(Uint8 r, Uint8 g, Uint8 b) {
  return MakeColorRGBA(r, g, b, 0);
}

SDL_Color MakeColorRGBA(Uint8 r, Uint8 g, Uint8 b, Uint8 unused) {
  SDL_Color color;
  color.r = r;
  color.g = g;
  color.b = b;
  color.unused = unused;
  return color;
}

SDL_Color MakeColor(Uint8 r, Uint8 g, Uint8 b) { return MakeColorRGB(r, g, b); }

SDL_Color MakeColor(Uint8 r, Uint8 g, Uint8 b, Uint8 unused) {
  return MakeColorRGBA(r, g, b, unused);
}

bool ColorsEqual(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool ColorsDiffer(SDL_Color a, SDL_Color b) { return !ColorsEqual(a, b); }

Uint32 MapColor(const SDL_PixelFormat* format, SDL_Color color) {
  return SDL_MapRGB(format, color.r, color.g, color.b);
}

int FillSurfaceColor(SDL_Surface* surface, SDL_Rect* rect, SDL_Color color) {
  // Must come first, since the mapping below reads surface->format.
  if (surface == nullptr) return -1;
  return SDL_FillRect(surface, rect, MapColor(surface->format, color));
}

int FillSurface(SDL_Surface* surface, SDL_Rect* rect, const SDL_Color& color) {
  return FillSurfaceColor(surface, rect, color);
}
