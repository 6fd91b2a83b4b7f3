/*
 * Sets up one process-wide SDL and SDL_ttf state for the fuzz targets and turns input bytes into
 * surfaces, colours and font settings. libFuzzer calls the initializer once before the first
 * input; it fills a shared static with the screen and fonts and registers their teardown. The
 * readers then consume bytes in a fixed order, so the same bytes describe the same destination.
 */
#include "fuzz_world.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/display.h"

namespace {

const int kPointSizes[] = {6, 12, 34};

// Channel masks for a depth: SDL's defaults, or another channel order.
void MasksFor(int bpp, bool alternate, Uint32 masks[4]) {
  // Zero masks ask SDL for its defaults; 8 bits has no case below and keeps them even when
  // `alternate` is set.
  masks[0] = masks[1] = masks[2] = masks[3] = 0;
  if (!alternate) return;
  switch (bpp) {
    case 16:  // 4-4-4-4 with alpha instead of the default 5-6-5
      masks[0] = 0x0F00;
      masks[1] = 0x00F0;
      masks[2] = 0x000F;
      masks[3] = 0xF000;
      break;
    case 24:
      masks[0] = 0x0000FF;
      masks[1] = 0x00FF00;
      masks[2] = 0xFF0000;
      break;
    case 32:  // blue first, with an alpha channel
      masks[0] = 0x000000FF;
      masks[1] = 0x0000FF00;
      masks[2] = 0x00FF0000;
      masks[3] = 0xFF000000;
      break;
  }
}

// Closes the fonts and shuts the libraries down when the fuzzer exits.
void CloseWorld() {
  FuzzWorld& world = TheFuzzWorld();
  // Fonts must be closed while SDL_ttf is still up, hence before TTF_Quit.
  for (TTF_Font* font : world.fonts) TTF_CloseFont(font);
  world.fonts.clear();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace

FuzzWorld& TheFuzzWorld() {
  static FuzzWorld world;
  return world;
}

void StartFuzzWorld() {
  // Must precede SDL_Init, which reads it; the final 0 keeps a driver the environment already
  // names.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The printer's diagnostics go to standard output; libFuzzer reports on
  // standard error.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) std::abort();
  FuzzWorld& world = TheFuzzWorld();
  world.screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, 0);
  if (world.screen == nullptr) std::abort();
  for (int points : kPointSizes) {
    TTF_Font* font = TTF_OpenFont(WORDBLIT_FUZZ_FONT, points);
    if (font == nullptr) std::abort();
    world.fonts.push_back(font);
  }
  // Registered after the static world was constructed, so it runs before that world is destroyed.
  std::atexit(CloseWorld);
}

SDL_Color ReadColor(ByteReader& in) {
  // Separate declarators fix the read order, which function arguments would leave unspecified.
  const Uint8 r = in.Byte(), g = in.Byte(), b = in.Byte();
  return MakeColor(r, g, b, in.Byte());
}

void ReadFontSettings(ByteReader& in, TTF_Font* font) {
  const int look = in.Byte();
  const int more = in.Byte();
  if (font == nullptr) return;
  // For example, 0x51 gives bold, a 1-pixel outline and light hinting.
  TTF_SetFontStyle(font, look & 0x0F);
  TTF_SetFontOutline(font, (look >> 4) & 3);
  static const int kHinting[] = {TTF_HINTING_NORMAL, TTF_HINTING_LIGHT,
                                 TTF_HINTING_MONO, TTF_HINTING_NONE};
  TTF_SetFontHinting(font, kHinting[(look >> 6) & 3]);
  TTF_SetFontKerning(font, (more & 1) == 0 ? 1 : 0);
}

SurfacePtr MakeDestination(ByteReader& in, int bpp) {
  const int w = 1 + in.Byte() % 200;
  const int h = 1 + in.Byte() % 200;
  const bool alternate = (in.Byte() & 1) != 0;
  Uint32 m[4];
  MasksFor(bpp, alternate, m);
  SurfacePtr surface(
      SDL_CreateRGBSurface(0, w, h, bpp, m[0], m[1], m[2], m[3]));
  if (surface && bpp == 8) {
    SDL_Color colors[4];
    // Sixteen bytes fill the four colours, then one more picks the palette index where they start.
    for (SDL_Color& c : colors) c = ReadColor(in);
    SDL_SetColors(surface.get(), colors, in.Byte(), 4);
  }
  return surface;
}

SDL_Surface* ReadDestination(ByteReader& in, int mode, SurfacePtr& owned,
                             bool* failed) {
  *failed = false;
  if (mode % 6 == 0) return nullptr;
  if (mode % 6 == 1) return TheFuzzWorld().screen;
  // Mode 9 leaves 3, so 8 * (3 - 1) makes a 16-bit surface.
  owned = MakeDestination(in, 8 * (mode % 6 - 1));
  *failed = !owned;
  return owned.get();
}

// Every printer target starts its world the same way.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzWorld();
  return 0;
}
