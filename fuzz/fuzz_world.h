// What the printer fuzz targets share: SDL on the dummy video driver with a
// screen, the test font at a few sizes, and destinations, colours and font
// settings read from the input.
#ifndef WORDBLIT_FUZZ_FUZZ_WORLD_H
#define WORDBLIT_FUZZ_FUZZ_WORLD_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "fuzz_input.h"
#include "gfx/internal/surface_ptr.h"

using wordblit::detail::SurfacePtr;

struct FuzzWorld {
  SDL_Surface* screen = nullptr;
  std::vector<TTF_Font*> fonts;  // the test font at 6, 12 and 34 points
};

// Brings SDL, the screen and the fonts up once (aborting when it cannot),
// sends standard output (the printer's diagnostics) to /dev/null, and
// closes everything at exit. fuzz_world.cpp's LLVMFuzzerInitialize calls it
// for every target linked with it.
void StartFuzzWorld();
FuzzWorld& TheFuzzWorld();

// Traps: a broken contract is a finding.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

SDL_Color ReadColor(ByteReader& in);

// Sets the font's style, outline, hinting and kerning from two input bytes:
// the first holds the style in its low four bits (TTF_STYLE_BOLD, _ITALIC,
// _UNDERLINE, _STRIKETHROUGH), the outline (0-3) in the next two and the
// hinting (TTF_HINTING_NORMAL, _LIGHT, _MONO, _NONE) in the top two; the
// second's low bit turns kerning off. Two zero bytes give the font as
// TTF_OpenFont opened it. Nothing is restored after the call: the library
// meets each font as the inputs before left it. A null font only consumes
// the bytes.
void ReadFontSettings(ByteReader& in, TTF_Font* font);

// A destination surface of `bpp` bits and a small size, in SDL's default
// channel order or another one (with an alpha channel at 16 and 32 bits);
// an 8-bit one gets a few palette entries from the input.
SurfacePtr MakeDestination(ByteReader& in, int bpp);

// The destination a mode byte names: 0 none, 1 the screen, 2-5 a surface
// of 8 to 32 bits (owned by `owned`). Null for none, and when SDL cannot
// make the surface (`failed` is then true).
SDL_Surface* ReadDestination(ByteReader& in, int mode, SurfacePtr& owned,
                             bool* failed);

// Blocks above this many pixels are what the caller asked for, not a fault:
// they are left out so that a run stays fast and within libFuzzer's memory
// limit (SDL would make up to 16383 x 65535 pixels, 4 GB at 32 bits). The
// bound still lets through the texts SDL refuses (a line 16384 pixels wide,
// 65536 rows) and blocks taller than 32767 rows.
constexpr long kMaxBlockPixels = 1L << 20;

#endif
