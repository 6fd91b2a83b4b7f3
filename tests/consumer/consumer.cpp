// A program outside the library's tree that uses the installed library the
// way its users do, through the one umbrella header. It renders a two-line
// text into a created block and checks the block, touching the helpers from
// each of the library's parts on the way, so that building it shows that
// the headers, the library and SDL and SDL_ttf are all found and linked.
//
//   wordblit_consumer FONT
//
// Exits 0 when the block is as expected, 1 otherwise (with the reason on
// standard error). Run it on SDL's dummy video driver.
#include <wordblit/wordblit.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct FontClose {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontClose>;

int Fail(const std::string& why) {
  std::fprintf(stderr, "consumer: %s\n", why.c_str());
  return 1;
}

// Counts the pixels of `block` that differ from `bg`, locking as needed.
int CountNonBackground(SDL_Surface* block, Uint32 bg) {
  if (SDL_MUSTLOCK(block)) SDL_LockSurface(block);
  int count = 0;
  for (int y = 0; y < block->h; ++y) {
    for (int x = 0; x < block->w; ++x) {
      if (GetPixel(block, x, y) != bg) ++count;
    }
  }
  if (SDL_MUSTLOCK(block)) SDL_UnlockSurface(block);
  return count;
}

// Checks the block of "Installed\nok": two lines, so taller than one line
// skip; the second line is the narrower one, so the bottom-right pixel is
// background; and some glyph pixels were drawn.
int CheckBlock(SDL_Surface* block, TTF_Font* font) {
  const std::string size = IntToString(block->w) + "x" + IntToString(block->h);
  if (block->w <= 0 || block->h <= TTF_FontLineSkip(font)) {
    return Fail("block is " + size + ", too small for two lines");
  }
  const SDL_Rect blockRect = MakeRect(0, 0, block->w, block->h);
  const SDL_Rect screenRect = MakeRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!RectInsideRect(&blockRect, &screenRect)) {
    return Fail("block " + size + " is larger than the screen");
  }

  const Uint32 bg = MapColor(block->format, COLOR_BLUE);
  if (SDL_MUSTLOCK(block)) SDL_LockSurface(block);
  const Uint32 corner = GetPixel(block, block->w - 1, block->h - 1);
  if (SDL_MUSTLOCK(block)) SDL_UnlockSurface(block);
  if (corner != bg) return Fail("bottom-right pixel is not the background");
  if (CountNonBackground(block, bg) == 0) return Fail("no glyph was drawn");

  // Blue is not COLOR_TRANSPARENT, so the block collides with itself.
  if (!PixelCollision(nullptr, &blockRect, block, &blockRect, block)) {
    return Fail("the block does not collide with itself");
  }
  std::printf("consumer: block %s, ok\n", size.c_str());
  return 0;
}

int Run(const char* fontPath) {
  const FontPtr font(TTF_OpenFont(fontPath, 12));
  if (!font) return Fail(std::string("cannot open font: ") + TTF_GetError());
  const SurfacePtr block(Wordblit(nullptr, font.get(), "Installed\nok", nullptr,
                                  COLOR_WHITE, COLOR_BLUE, WB_CREATE_SURFACE));
  if (!block) return Fail("Wordblit returned no block");
  return CheckBlock(block.get(), font.get());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FONT\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) == -1) {
    return Fail(std::string("SDL_Init: ") + SDL_GetError());
  }
  if (TTF_Init() == -1) {
    SDL_Quit();
    return Fail(std::string("TTF_Init: ") + TTF_GetError());
  }
  const int status = Run(argv[1]);
  TTF_Quit();
  SDL_Quit();
  return status;
}
