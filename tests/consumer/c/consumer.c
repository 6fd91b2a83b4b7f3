/* A C99 program outside the library's tree that uses the installed library
 * as C programs do, through the one umbrella header: a wrapped,
 * right-aligned text box measured first and then drawn, a cache hit, a
 * pixel collision, and the string helpers' C forms. Building it shows that
 * the headers are C, and that the C++ library links from C with what the
 * CMake package or pkg-config brings.
 *
 *   wordblit_c_consumer FONT
 *
 * Exits 0 when every result is as expected, 1 otherwise (with the reason on
 * standard error). Run it on SDL's dummy video driver. */
#include <stdio.h>
#include <string.h>
#include <wordblit/wordblit.h>

static int Fail(const char* why) {
  fprintf(stderr, "c consumer: %s (SDL: %s)\n", why, SDL_GetError());
  return 1;
}

/* Ink in the three leftmost columns of a block. */
static int LeftInk(SDL_Surface* block) {
  const Uint32 bg = MapColor(block->format, COLOR_BLUE);
  int x, y, ink = 0;
  for (y = 0; y < block->h; ++y) {
    for (x = 0; x < 3; ++x) ink += GetPixel(block, x, y) != bg;
  }
  return ink;
}

/* A paragraph wrapped at 80 pixels, measured, then drawn left-aligned and
 * right-aligned: the measure is each block's size, and right alignment
 * leaves the shorter lines' left ends empty. */
static int CheckBox(TTF_Font* font) {
  static const char text[] = "A wrapped, right-aligned box\0from C";
  const size_t length = sizeof text - 1; /* the NUL and what follows too */
  int w = 0, h = 0, lines, ink[2], i;
  lines =
      MeasureWordblitBoxN(font, text, length, WB_ALIGN_RIGHT, 80, 2, &w, &h);
  if (lines < 2 || w > 80) return Fail("the box did not wrap at 80 pixels");
  for (i = 0; i < 2; ++i) {
    const int align = i == 0 ? WB_ALIGN_LEFT : WB_ALIGN_RIGHT;
    SDL_Surface* block =
        WordblitBoxN(NULL, font, text, length, NULL, COLOR_WHITE, COLOR_BLUE,
                     WB_CREATE_SURFACE | align, 80, 2);
    if (block == NULL) return Fail("WordblitBoxN made no block");
    if (block->w != w || block->h != h) {
      SDL_FreeSurface(block);
      return Fail("the block is not the size measured");
    }
    ink[i] = LeftInk(block);
    SDL_FreeSurface(block);
  }
  if (ink[1] >= ink[0]) return Fail("the lines are not right-aligned");
  printf("c consumer: box of %d lines, %dx%d, ok\n", lines, w, h);
  return 0;
}

/* The same call three times, each onto a surface of its own: seen once,
 * kept on its second sighting, then a hit, all drawing the same pixels. */
static int CheckCache(TTF_Font* font) {
  static const char text[] = "Score: 100";
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  SDL_Surface* dest[3];
  WordblitCacheStats stats;
  int same = 1, drawn = 1, i, y;
  for (i = 0; i < 3; ++i) {
    dest[i] = SDL_CreateRGBSurface(0, 120, 30, 16, 0, 0, 0, 0);
  }
  if (cache == NULL || dest[0] == NULL || dest[1] == NULL || dest[2] == NULL) {
    return Fail("no cache or surfaces");
  }
  for (i = 0; i < 3; ++i) {
    drawn &=
        WordblitCachedN(cache, dest[i], font, text, strlen(text), NULL,
                        COLOR_YELLOW, COLOR_BLACK, WB_TRANSPARENT_BG, 0, 0);
  }
  if (!drawn) return Fail("WordblitCachedN refused");
  stats = GetWordblitCacheStats(cache);
  for (i = 1; i < 3; ++i) {
    for (y = 0; y < dest[0]->h; ++y) {
      same &= memcmp((Uint8*)dest[0]->pixels + y * dest[0]->pitch,
                     (Uint8*)dest[i]->pixels + y * dest[i]->pitch,
                     (size_t)dest[0]->w * 2) == 0;
    }
  }
  for (i = 0; i < 3; ++i) SDL_FreeSurface(dest[i]);
  ForgetWordblitCacheFont(cache, font);
  FreeWordblitCache(cache);
  if (stats.misses != 2 || stats.notKept != 1 || stats.hits != 1 ||
      stats.blocks != 1) {
    return Fail("the third call was not a hit");
  }
  if (!same) return Fail("the hit drew other pixels than the misses");
  printf("c consumer: cache hit, ok\n");
  return 0;
}

/* Two solid sprites overlapping at one corner collide; moved apart, not. */
static int CheckCollision(void) {
  SDL_Surface* a = SDL_CreateRGBSurface(0, 10, 10, 32, 0, 0, 0, 0);
  SDL_Surface* b = SDL_CreateRGBSurface(0, 10, 10, 32, 0, 0, 0, 0);
  SDL_Rect ra = MakeRect(0, 0, 10, 10), rb = MakeRect(9, 9, 10, 10);
  SDL_Rect apart = MakeRect(11, 0, 10, 10);
  bool hit, miss;
  FillSurfaceColor(a, NULL, COLOR_RED);
  FillSurfaceColor(b, NULL, MakeColorRGB(0, 200, 0));
  hit = PixelCollision(NULL, &ra, a, &rb, b);
  miss = PixelCollision(NULL, &ra, a, &apart, b);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  if (!hit || miss) return Fail("PixelCollision");
  printf("c consumer: collision, ok\n");
  return 0;
}

static int CheckStrings(void) {
  char buffer[12];
  if (IntToStringBuffer(-2147483647 - 1, buffer, sizeof buffer) != 11 ||
      strcmp(buffer, "-2147483648") != 0) {
    return Fail("IntToStringBuffer");
  }
  if (IntToStringBuffer(123456, buffer, 6) != -1 || buffer[0] != '\0') {
    return Fail("IntToStringBuffer wrote past a small buffer");
  }
  if (!EqualNoCaseText("Hello", "hELLO") || EqualNoCaseText("[", "{")) {
    return Fail("EqualNoCaseText");
  }
  if (LogBase(2.0, 8.0) < 2.999 || LogBase(2.0, 8.0) > 3.001) {
    return Fail("LogBase");
  }
  printf("c consumer: strings, ok\n");
  return 0;
}

int main(int argc, char** argv) {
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
  font = TTF_OpenFont(argv[1], 12);
  status = font == NULL ? Fail("cannot open the font")
                        : CheckBox(font) || CheckCache(font) ||
                              CheckCollision() || CheckStrings();
  if (font != NULL) TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return status;
}
