/* A C99 game that has helpers of its own under the names the library's
 * helpers use (SDL's documented getpixel as GetPixel, a MakeRect, a
 * COLOR_RED, SCREEN_WIDTH as a macro, ...) and uses the library's text API
 * alone, through <wordblit/text.h>. Building it shows that the header
 * declares none of those names; linking it, that the text code pulls in
 * none of the helpers' objects, which define them too.
 *
 *   wordblit_c_text_consumer FONT
 *
 * Exits 0 when every result is as expected, 1 otherwise (with the reason on
 * standard error). Run it on SDL's dummy video driver. */
#define SCREEN_WIDTH 320
#define SCREEN_BPP 16

#include <stdio.h>
#include <string.h>
#include <wordblit/text.h>

/* The game's own helpers, with the same names as the library's. */
const int SCREEN_HEIGHT = 240;
const SDL_Color COLOR_RED = {255, 0, 0, 0};
const SDL_Color COLOR_BLACK = {0, 0, 0, 0};

SDL_Rect MakeRect(Sint16 x, Sint16 y, Uint16 w, Uint16 h) {
  SDL_Rect r;
  r.x = x;
  r.y = y;
  r.w = w;
  r.h = h;
  return r;
}

/* SDL's documented getpixel, as many games name it. */
Uint32 GetPixel(SDL_Surface* surface, int x, int y) {
  const int bpp = surface->format->BytesPerPixel;
  const Uint8* p = (const Uint8*)surface->pixels + y * surface->pitch + x * bpp;
  Uint16 u16;
  Uint32 u32;
  switch (bpp) {
    case 1: return *p;
    case 2: memcpy(&u16, p, sizeof u16); return u16;
    case 3:
      return SDL_BYTEORDER == SDL_BIG_ENDIAN
                 ? (Uint32)p[0] << 16 | (Uint32)p[1] << 8 | p[2]
                 : p[0] | (Uint32)p[1] << 8 | (Uint32)p[2] << 16;
    case 4: memcpy(&u32, p, sizeof u32); return u32;
    default: return 0;
  }
}

Uint32 MapColor(SDL_Surface* surface, SDL_Color c) {
  return SDL_MapRGB(surface->format, c.r, c.g, c.b);
}

int CopySurface(SDL_Surface* from, SDL_Surface* to) {
  return SDL_BlitSurface(from, NULL, to, NULL);
}

const char* IntToString(int n) {
  static char buffer[16];
  sprintf(buffer, "%d", n);
  return buffer;
}

static int Fail(const char* why) {
  fprintf(stderr, "c text consumer: %s (SDL: %s)\n", why, SDL_GetError());
  return 1;
}

/* Pixels of `surface` that are `pixel`, locking as SDL asks. */
static int CountPixels(SDL_Surface* surface, Uint32 pixel) {
  int x, y, count = 0;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (y = 0; y < surface->h; ++y) {
    for (x = 0; x < surface->w; ++x) count += GetPixel(surface, x, y) == pixel;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return count;
}

/* A score drawn on the game's screen by the cache, three times: seen once,
 * kept on its second sighting, then a hit. Solid glyphs are drawn in fg
 * exactly, so the screen shows red. */
static int CheckCache(TTF_Font* font, SDL_Surface* screen) {
  const char* text = IntToString(12345);
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  SDL_Rect at = MakeRect(8, 8, 0, 0);
  WordblitCacheStats stats;
  int i;
  if (cache == NULL) return Fail("no cache");
  for (i = 0; i < 3; ++i) {
    at = MakeRect(8, 8, 0, 0);
    if (!WordblitCachedN(cache, screen, font, text, strlen(text), &at,
                         COLOR_RED, COLOR_BLACK, WB_TRANSPARENT_BG, 0, 0)) {
      FreeWordblitCache(cache);
      return Fail("WordblitCachedN refused");
    }
  }
  stats = GetWordblitCacheStats(cache);
  ForgetWordblitCacheFont(cache, font);
  FreeWordblitCache(cache);
  if (stats.misses != 2 || stats.notKept != 1 || stats.hits != 1 ||
      stats.blocks != 1) {
    return Fail("the third call was not a hit");
  }
  if (at.w <= 0 || CountPixels(screen, MapColor(screen, COLOR_RED)) == 0) {
    return Fail("no red pixel on the screen");
  }
  printf("c text consumer: cache, ok\n");
  return 0;
}

/* A wrapped, blended box: created as measured, and a layout of the same
 * text has as many lines. */
static int CheckBox(TTF_Font* font, SDL_Surface* screen) {
  static const char text[] = "A game with helpers of its own";
  const int flags = WB_UTF8 | WB_BLENDED | WB_ALIGN_CENTER;
  int w = 0, h = 0, lines, laid;
  SDL_Surface* block;
  WordblitLayout* layout;
  lines = MeasureWordblitBoxN(font, text, strlen(text), flags, 100, 0, &w, &h);
  if (lines < 2) return Fail("the box did not wrap at 100 pixels");
  block = WordblitBoxN(NULL, font, text, strlen(text), NULL, COLOR_RED,
                       COLOR_BLACK, flags | WB_CREATE_SURFACE, 100, 0);
  if (block == NULL) return Fail("WordblitBoxN made no block");
  if (block->w != w || block->h != h) {
    SDL_FreeSurface(block);
    return Fail("the block is not the size measured");
  }
  CopySurface(block, screen);
  SDL_FreeSurface(block);
  layout = CreateWordblitLayoutN(font, text, strlen(text), flags, 100, 0);
  laid = GetWordblitLayoutSize(layout, NULL, NULL);
  FreeWordblitLayout(layout);
  if (laid != lines) return Fail("the layout has other lines");
  printf("c text consumer: box of %d lines, %dx%d, ok\n", lines, w, h);
  return 0;
}

int main(int argc, char** argv) {
  SDL_Surface* screen;
  TTF_Font* font;
  int status;
  if (argc != 2) {
    fprintf(stderr, "usage: %s FONT\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) == -1) return Fail("SDL_Init");
  if (TTF_Init() == -1) {
    SDL_Quit();
    return Fail("TTF_Init");
  }
  screen = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT,
                                SCREEN_BPP, 0, 0, 0, 0);
  font = TTF_OpenFont(argv[1], 12);
  status = screen == NULL ? Fail("no screen")
           : font == NULL ? Fail("cannot open the font")
                          : CheckCache(font, screen) || CheckBox(font, screen);
  if (font != NULL) TTF_CloseFont(font);
  SDL_FreeSurface(screen);
  ForgetAllWordblitGlyphs();
  TTF_Quit();
  SDL_Quit();
  return status;
}
