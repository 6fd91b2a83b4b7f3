/*
 * Defines the shared display constants and the basic rectangle and colour helpers. The rules for
 * clamping-free rectangles, colour equality and pixel mapping live in wordblit::detail, and the
 * functions here forward to them. Both MakeColor overloads end in MakeColorRGBA, and both fills
 * end in FillSurfaceColor.
 */
#include "gfx/display.h"

#include "gfx/internal/display_values.h"

// A namespace-scope const is private to its source file in C++ unless declared extern first, so
// the header's declarations give these constants their external linkage.
const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;
const int SCREEN_BPP = wordblit::detail::kScreenBpp;

const SDL_Color COLOR_GRAY = {128, 128, 128, 0};
const SDL_Color COLOR_DARK_GRAY = {64, 64, 64, 0};
const SDL_Color COLOR_RED = {255, 0, 0, 0};
const SDL_Color COLOR_BLUE = {0, 0, 255, 0};
const SDL_Color COLOR_GREEN = {0, 128, 0, 0};
const SDL_Color COLOR_LIME = {0, 255, 0, 0};
const SDL_Color COLOR_YELLOW = {255, 255, 0, 0};
const SDL_Color COLOR_MAGENTA = {255, 0, 255, 0};
const SDL_Color COLOR_OLIVE = {128, 128, 0, 0};
const SDL_Color COLOR_WHITE = wordblit::detail::kWhite;
const SDL_Color COLOR_BLACK = wordblit::detail::kBlack;
const SDL_Color COLOR_TRANSPARENT = {164, 192, 234, 0};

SDL_Rect MakeRect(int x, int y, int w, int h) {
  // Out-of-range values wrap: x = 65535 is stored as -1, and w = -1 as 65535.
  return wordblit::detail::RectAt(x, y, w, h);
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
  return wordblit::detail::SameRgb(a, b);
}

bool ColorsDiffer(SDL_Color a, SDL_Color b) { return !ColorsEqual(a, b); }

Uint32 MapColor(const SDL_PixelFormat* format, SDL_Color color) {
  return wordblit::detail::MapRgb(format, color);
}

int FillSurfaceColor(SDL_Surface* surface, SDL_Rect* rect, SDL_Color color) {
  // Must come before the fill, since mapping the colour reads surface->format.
  if (surface == nullptr) return -1;
  return SDL_FillRect(surface, rect, MapColor(surface->format, color));
}

int FillSurface(SDL_Surface* surface, SDL_Rect* rect, const SDL_Color& color) {
  return FillSurfaceColor(surface, rect, color);
}
