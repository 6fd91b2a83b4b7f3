// A C++20 game that has helpers of its own under the names the library's
// helpers use (SCREEN_WIDTH as a macro, SDL's documented getpixel as
// GetPixel, a MakeRect, a COLOR_RED, an IntToString, ...) and uses the
// library's text API alone, through <wordblit/text.h>. Building it with
// -Werror shows that the header declares none of those names and that its
// flags combine as ints under C++20; linking it, that the text code pulls
// in none of the helpers' objects, which define the same symbols (some of
// the game's helpers are C functions, shared with its C code).
//
//   wordblit_text_consumer FONT
//
// Exits 0 when every result is as expected, 1 otherwise (with the reason on
// standard error). Run it on SDL's dummy video driver.
#define SCREEN_WIDTH 320
#define SCREEN_HEIGHT 240

#include <wordblit/text.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// The game's helpers written in C, or shared with its C code.
extern "C" {
extern const int SCREEN_BPP;
const int SCREEN_BPP = 16;
extern const SDL_Color COLOR_RED;
const SDL_Color COLOR_RED = {255, 0, 0, 0};

SDL_Rect MakeRect(Sint16 x, Sint16 y, Uint16 w, Uint16 h) {
  SDL_Rect r;
  r.x = x;
  r.y = y;
  r.w = w;
  r.h = h;
  return r;
}

// SDL's documented getpixel, as many games name it.
Uint32 GetPixel(SDL_Surface* surface, int x, int y) {
  const int bpp = surface->format->BytesPerPixel;
  const Uint8* p =
      static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
  Uint32 value = 0;
  switch (bpp) {
    case 1: return *p;
    case 2: {
      Uint16 unit;
      std::memcpy(&unit, p, sizeof unit);
      return unit;
    }
    case 3:
      return SDL_BYTEORDER == SDL_BIG_ENDIAN
                 ? Uint32{p[0]} << 16 | Uint32{p[1]} << 8 | p[2]
                 : p[0] | Uint32{p[1]} << 8 | Uint32{p[2]} << 16;
    case 4: std::memcpy(&value, p, sizeof value); return value;
    default: return 0;
  }
}
}

// The game's C++ helpers.
const SDL_Color COLOR_BLACK = {0, 0, 0, 0};

Uint32 MapColor(SDL_Surface* surface, SDL_Color c) {
  return SDL_MapRGB(surface->format, c.r, c.g, c.b);
}

int CopySurface(SDL_Surface* from, SDL_Surface* to) {
  return SDL_BlitSurface(from, nullptr, to, nullptr);
}

// The library's helper of the same signature is a C++ function too.
std::string IntToString(int n) { return std::to_string(n); }

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "text consumer: %s (SDL: %s)\n", why.c_str(),
               SDL_GetError());
  return 1;
}

// Pixels of `surface` that are `pixel`, locking as SDL asks.
int CountPixels(SDL_Surface* surface, Uint32 pixel) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  int count = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      count += GetPixel(surface, x, y) == pixel;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return count;
}

// The score drawn by the cache three times onto the game's screen: seen
// once, kept on its second sighting, then a hit. Solid glyphs are drawn in
// fg exactly, so it shows red.
int CheckCache(TTF_Font* font, SDL_Surface* screen) {
  const std::string text = "Score: " + IntToString(12345);
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  if (cache == nullptr) return Fail("no cache");
  SDL_Rect at = MakeRect(8, 8, 0, 0);
  for (int i = 0; i < 3; ++i) {
    at = MakeRect(8, 8, 0, 0);
    if (!WordblitCached(cache, screen, font, text, &at, COLOR_RED, COLOR_BLACK,
                        WB_TRANSPARENT_BG, 0, 0)) {
      FreeWordblitCache(cache);
      return Fail("WordblitCached refused");
    }
  }
  const WordblitCacheStats stats = GetWordblitCacheStats(cache);
  ForgetWordblitCacheFont(cache, font);
  FreeWordblitCache(cache);
  if (stats.misses != 2 || stats.notKept != 1 || stats.hits != 1 ||
      stats.blocks != 1) {
    return Fail("the third call was not a hit");
  }
  if (at.w <= 0 || CountPixels(screen, MapColor(screen, COLOR_RED)) == 0) {
    return Fail("no red pixel on the screen");
  }
  std::printf("text consumer: cache, ok\n");
  return 0;
}

// A wrapped, blended UTF-8 box, created as measured; a styled layout of the
// same text has as many lines, and its outline never exceeds the bound.
int CheckBox(TTF_Font* font, SDL_Surface* screen) {
  const std::string text = "A game with helpers of its own";
  const int flags = WB_UTF8 | WB_BLENDED | WB_ALIGN_CENTER;
  int w = 0, h = 0;
  const int lines = MeasureWordblitBox(font, text, flags, 100, 0, &w, &h);
  if (lines < 2) return Fail("the box did not wrap at 100 pixels");
  SDL_Surface* block =
      WordblitBox(nullptr, font, text, nullptr, COLOR_RED, COLOR_BLACK,
                  flags | WB_CREATE_SURFACE, 100, 0);
  if (block == nullptr) return Fail("WordblitBox made no block");
  const bool measured = block->w == w && block->h == h;
  CopySurface(block, screen);
  SDL_FreeSurface(block);
  if (!measured) return Fail("the block is not the size measured");
  WordblitStyle style = {};
  style.outline = std::min(1, WB_OUTLINE_MAX);
  style.outlineColor = COLOR_BLACK;
  WordblitLayout* layout =
      CreateWordblitLayoutStyled(font, text, flags, 100, 0, &style);
  const int laid = GetWordblitLayoutSize(layout, nullptr, nullptr);
  FreeWordblitLayout(layout);
  if (laid != lines) return Fail("the styled layout has other lines");
  std::printf("text consumer: box of %d lines, %dx%d, ok\n", lines, w, h);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FONT\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) == -1) return Fail("SDL_Init");
  if (TTF_Init() == -1) {
    SDL_Quit();
    return Fail("TTF_Init");
  }
  SDL_Surface* screen = SDL_CreateRGBSurface(
      SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, 0, 0, 0, 0);
  TTF_Font* font = TTF_OpenFont(argv[1], 12);
  const int status = screen == nullptr ? Fail("no screen")
                     : font == nullptr
                         ? Fail("cannot open the font")
                         : CheckCache(font, screen) || CheckBox(font, screen);
  if (font != nullptr) TTF_CloseFont(font);
  SDL_FreeSurface(screen);
  ForgetAllWordblitGlyphs();
  TTF_Quit();
  SDL_Quit();
  return status;
}
