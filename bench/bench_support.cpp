/*
 * Sets up SDL, the font and the screen once for a benchmark program, then hands out surfaces and
 * small helpers for checking what was drawn. StartSdl fills the screen pointer that BenchScreen
 * and DestFor return, so it has to run before them. Fonts are cached by point size, and new
 * surfaces go to the caller as owning pointers.
 */
#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "gfx/display.h"
#include "text/wordblit.h"

namespace {
std::map<int, TTF_Font*> fonts;
SDL_Surface* screen = nullptr;
}  // namespace

bool StartSdl() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return false;
  }
  // Exit handlers run in reverse order of registration, so TTF_Quit, registered later, runs before
  // SDL_Quit.
  std::atexit(SDL_Quit);
  screen =
      SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, SDL_SWSURFACE);
  if (screen == nullptr) {
    std::fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
    return false;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
    return false;
  }
  std::atexit(TTF_Quit);
  // Opening the default size here makes a missing font fail at startup, and later calls find it in
  // the cache.
  return BenchFont() != nullptr;
}

TTF_Font* BenchFont(int points) {
  // A reference to the map's slot, null when the size is new, so the assignment below fills the
  // cache. A failed open leaves it null, and the next call tries again.
  TTF_Font*& font = fonts[points];
  if (font == nullptr) {
    font = TTF_OpenFont(WORDBLIT_BENCH_FONT, points);
    if (font == nullptr) {
      std::fprintf(stderr, "TTF_OpenFont(%s, %d): %s\n", WORDBLIT_BENCH_FONT,
                   points, TTF_GetError());
    }
  }
  return font;
}

SDL_Surface* BenchScreen() { return screen; }

SDL_Surface* DestFor(int flags) {
  // DrawSide takes a null destination as create mode and then expects a block back.
  return (flags & WB_CREATE_SURFACE) != 0 ? nullptr : screen;
}

wordblit::detail::SurfacePtr NewWindow() {
  wordblit::detail::SurfacePtr window(SDL_CreateRGBSurface(
      SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0));
  if (!window)
    std::fprintf(stderr, "SDL_CreateRGBSurface: %s\n", SDL_GetError());
  return window;
}

wordblit::detail::SurfacePtr NewScene(int bits) {
  const bool r5g6b5 = bits == 16;
  wordblit::detail::SurfacePtr scene(SDL_CreateRGBSurface(
      SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, bits, r5g6b5 ? 0xF800 : 0,
      r5g6b5 ? 0x07E0 : 0, r5g6b5 ? 0x001F : 0, 0));
  if (!scene) {
    std::fprintf(stderr, "SDL_CreateRGBSurface: %s\n", SDL_GetError());
    return scene;
  }
  for (int y = 0; y < scene->h; y += 3) {
    for (int x = 0; x < scene->w; x += 5) {
      SDL_Rect band = {static_cast<Sint16>(x), static_cast<Sint16>(y), 5, 3};
      // The casts keep the low 8 bits: at x = 40, y = 3, r is 283 - 256 = 27, g is 15 and blue is
      // 27 ^ 15 = 20.
      const Uint8 r = static_cast<Uint8>(x * 7 + y),
                  g = static_cast<Uint8>(y * 5);
      SDL_FillRect(scene.get(), &band,
                   SDL_MapRGB(scene->format, r, g, static_cast<Uint8>(r ^ g)));
    }
  }
  return scene;
}

Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
  // A failed lock also gives 0, which a caller can't tell from a pixel of value 0.
  if (SDL_LockSurface(surface) != 0) return 0;
  const int bytes = surface->format->BytesPerPixel;
  const Uint8* at = static_cast<const Uint8*>(surface->pixels) +
                    y * surface->pitch + x * bytes;
  Uint32 value = 0;
  switch (bytes) {
    case 1: value = *at; break;
    case 2: value = *reinterpret_cast<const Uint16*>(at); break;
    case 3:
      // Three bytes have no integer type to read, so they are joined in the machine's byte order:
      // 11 22 33 in hex gives 0x332211 on little-endian.
      value = SDL_BYTEORDER == SDL_BIG_ENDIAN
                  ? static_cast<Uint32>(at[0] << 16 | at[1] << 8 | at[2])
                  : static_cast<Uint32>(at[0] | at[1] << 8 | at[2] << 16);
      break;
    default: value = *reinterpret_cast<const Uint32*>(at); break;
  }
  SDL_UnlockSurface(surface);
  return value;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h ||
      a->format->BytesPerPixel != b->format->BytesPerPixel) {
    return false;
  }
  if (SDL_LockSurface(a) != 0) return false;
  if (SDL_LockSurface(b) != 0) {
    SDL_UnlockSurface(a);
    return false;
  }
  bool same = true;
  const std::size_t rowBytes =
      static_cast<std::size_t>(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h && same; ++y) {
    // Each surface steps by its own pitch, since equal widths may still be padded differently.
    same = std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                       static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                       rowBytes) == 0;
  }
  SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
  return same;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type newline = text.find('\n', start);
    if (newline == std::string::npos) {
      // The rest after the last newline is always added, even when empty: "a\n" gives "a" and "",
      // and an empty text gives one empty line.
      lines.emplace_back(text, start);
      return lines;
    }
    lines.emplace_back(text, start, newline - start);
    start = newline + 1;
  }
}
