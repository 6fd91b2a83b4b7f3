// Feeds Wordblit whatever the input bytes say: the text (any bytes, newlines
// and NULs included), the flags, both colours, the font size and its style,
// outline, hinting and kerning (left set for the inputs after), the mode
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
#include "fuzz_world.h"
#include "gfx/display.h"
#include "text/wordblit.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzWorld& world = TheFuzzWorld();
  ByteReader in(data, size);
  const int flags = in.Byte();
  const int mode = in.Byte();
  const SDL_Color fg = ReadColor(in);
  const SDL_Color bg = ReadColor(in);
  const int fontChoice = in.Byte();
  TTF_Font* font = (fontChoice & 0x80) != 0
                       ? nullptr
                       : world.fonts[fontChoice % world.fonts.size()];
  ReadFontSettings(in, font);
  const bool noLocation = (in.Byte() & 1) != 0;
  SDL_Rect location = MakeRect(in.Int16(), in.Int16(), in.Int16(), in.Int16());

  SurfacePtr owned;
  bool failed = false;
  SDL_Surface* dest = ReadDestination(in, mode, owned, &failed);
  if (failed) return 0;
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
