// Feeds Wordblit whatever the input bytes say: the text (any bytes, newlines
// and NULs included), the flags, both colours, the font size, the mode
// (create, blit onto the screen, blit onto a surface of 8, 16, 24 or 32
// bits) and the location. Beyond the sanitizers' own checks it traps when a
// call breaks the printer's contract: a result in blit mode or on a refusal,
// or a created block of the wrong size or depth.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "gfx/display.h"
#include "text/wordblit.h"

namespace {

const int kPointSizes[] = {6, 12, 34};

struct World {
  SDL_Surface* screen = nullptr;
  std::vector<TTF_Font*> fonts;
};

World& TheWorld() {
  static World world;
  return world;
}

SDL_Color ReadColor(ByteReader& in) {
  const Uint8 r = in.Byte(), g = in.Byte(), b = in.Byte();
  return MakeColor(r, g, b, in.Byte());
}

// Channel masks for a depth: SDL's defaults, or another channel order.
void MasksFor(int bpp, bool alternate, Uint32 masks[4]) {
  masks[0] = masks[1] = masks[2] = masks[3] = 0;
  if (!alternate) return;
  switch (bpp) {
    case 16:  // 5-5-5 instead of the default 5-6-5
      masks[0] = 0x7C00;
      masks[1] = 0x03E0;
      masks[2] = 0x001F;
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

// A destination surface of the chosen depth and a small size; an 8-bit one
// gets a few palette entries from the input.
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
    for (SDL_Color& c : colors) c = ReadColor(in);
    SDL_SetColors(surface.get(), colors, in.Byte(), 4);
  }
  return surface;
}

// The size of the block the printer must make for `text`, from the font's
// own measurements of each line.
struct BlockSize {
  long width = 10;
  long height = 0;
};

BlockSize ExpectedSize(TTF_Font* font, const std::string& text) {
  BlockSize size;
  int lines = 0, w = 0, h = 10;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type nl = text.find('\n', start);
    const std::string line = text.substr(
        start, nl == std::string::npos ? std::string::npos : nl - start);
    ++lines;
    w = 0;
    TTF_SizeText(font, line.c_str(), &w, &h);
    size.width = std::max<long>(size.width, w);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  size.height = static_cast<long>(lines - 1) * TTF_FontLineSkip(font) + h;
  return size;
}

// Blocks above this many pixels are what the caller asked for, not a fault:
// they are left out so that a run stays fast and within libFuzzer's memory
// limit (SDL would make up to 16383 x 65535 pixels, 4 GB at 32 bits). The
// bound still lets through the texts SDL refuses (a line 16384 pixels wide,
// 65536 rows) and blocks taller than 32767 rows.
const long kMaxBlockPixels = 1L << 20;

// Closes the fonts and shuts the libraries down when the fuzzer exits.
void CloseWorld() {
  World& world = TheWorld();
  for (TTF_Font* font : world.fonts) TTF_CloseFont(font);
  world.fonts.clear();
  TTF_Quit();
  SDL_Quit();
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The printer's diagnostics go to standard output; libFuzzer reports on
  // standard error.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) std::abort();
  World& world = TheWorld();
  world.screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, 0);
  if (world.screen == nullptr) std::abort();
  for (int points : kPointSizes) {
    TTF_Font* font = TTF_OpenFont(WORDBLIT_FUZZ_FONT, points);
    if (font == nullptr) std::abort();
    world.fonts.push_back(font);
  }
  std::atexit(CloseWorld);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  World& world = TheWorld();
  ByteReader in(data, size);
  const int flags = in.Byte();
  const int mode = in.Byte();
  const SDL_Color fg = ReadColor(in);
  const SDL_Color bg = ReadColor(in);
  const int fontChoice = in.Byte();
  const bool noLocation = (in.Byte() & 1) != 0;
  SDL_Rect location = MakeRect(in.Int16(), in.Int16(), in.Int16(), in.Int16());

  // Mode: 0 no destination, 1 the screen, 2-5 a surface of 8 to 32 bits.
  SurfacePtr owned;
  SDL_Surface* dest = nullptr;
  if (mode % 6 == 1) {
    dest = world.screen;
  } else if (mode % 6 >= 2) {
    owned = MakeDestination(in, 8 * (mode % 6 - 1));
    if (!owned) return 0;
    dest = owned.get();
  }
  TTF_Font* font = (fontChoice & 0x80) != 0
                       ? nullptr
                       : world.fonts[fontChoice % world.fonts.size()];
  const std::string text = in.Rest();

  BlockSize expected;
  if (font != nullptr && !text.empty()) {
    expected = ExpectedSize(font, text);
    if (expected.width * expected.height > kMaxBlockPixels) return 0;
  }
  SDL_Surface* result = Wordblit(
      dest, font, text, noLocation ? nullptr : &location, fg, bg, flags);
  const bool create = (flags & WB_CREATE_SURFACE) != 0;
  const bool valid =
      create && dest == nullptr && font != nullptr && !text.empty();
  if (result == nullptr) {
    // A valid create-mode call is refused only for a block SDL cannot make.
    if (valid) Check(expected.width >= 16384 || expected.height >= 65536);
    return 0;
  }
  SurfacePtr block(result);
  // Only create mode with valid arguments hands back a surface.
  Check(valid);
  Check(block->w == expected.width && block->w < 16384);
  Check(block->h == expected.height);
  Check(block->format->BitsPerPixel == SCREEN_BPP);
  return 0;
}
