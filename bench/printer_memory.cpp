// What the printer holds in memory. Not a Google Benchmark program: run by
// scripts/bench, twice under valgrind's massif and once on its own.
//
//   printer_memory peak     A create-mode call with the 100-line text,
//                           blended (the mode that also composes each line's
//                           values in the store's canvas), made from
//                           PeakCall after a 6-line call with the same
//                           sentences has filled the glyph store with every
//                           glyph and kerning pair of the text and grown its
//                           canvas to the widest line: the heap peaks inside
//                           PeakCall, and what massif finds below it at the
//                           peak is what the call holds beyond the store.
//                           Prints the parts of the bound, in bytes: "block
//                           B" and "scratch S"; and "text T" (the text's
//                           length), "store G" (the store's own bytes, not
//                           part of the bound) and "grown D" (what the store
//                           grew by in the call: 0 when it was warm).
//   printer_memory peak-lines
//                           The same with the glyph store switched off, so
//                           that SDL_ttf's line renderers draw each line,
//                           after a 6-line call with the same glyphs has
//                           filled SDL_ttf's caches. Prints "block B",
//                           "line L" (the largest rendered line), "scratch
//                           S" and "text T".
//   printer_memory growth N N calls with the 100-line text, cycling through
//                           create and blit mode, solid and blended, opaque
//                           and transparent, left and centred; prints the
//                           bytes malloc has handed out and not had back
//                           after a warm-up ("before A") and after the N
//                           ("after B"). Run it with glibc's per-thread
//                           cache off (GLIBC_TUNABLES=
//                           glibc.malloc.tcache_count=0): mallinfo2 counts
//                           the chunks that cache keeps as in use.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "gfx/display.h"
#include "text/glyphs/glyph_store.h"
#include "text/wordblit.h"
#include "text/wordblit_glyphs.h"

namespace {

const SDL_Color kFg = {255, 255, 255, 0};
const SDL_Color kBg = {0, 0, 255, 0};
constexpr int kLines = 100;
constexpr int kPeakFlags = WB_CREATE_SURFACE | WB_BLENDED;

// Keeps the compiler from seeing through a pointer.
void Escape(void* p) { asm volatile("" : : "g"(p) : "memory"); }

std::size_t SurfaceBytes(const SDL_Surface* surface) {
  return surface == nullptr ? 0
                            : static_cast<std::size_t>(surface->pitch) *
                                  static_cast<std::size_t>(surface->h);
}

// The largest line SDL_ttf renders for the text, in bytes of pixels.
std::size_t LargestLineBytes(const std::string& text) {
  std::size_t largest = 0;
  for (const std::string& line : SplitLines(text)) {
    SDL_Surface* rendered =
        TTF_RenderText_Blended(BenchFont(), line.c_str(), kFg);
    largest = std::max(largest, SurfaceBytes(rendered));
    SDL_FreeSurface(rendered);
  }
  return largest;
}

// Kept out of line so that massif's stacks name it.
__attribute__((noinline)) SDL_Surface* PeakCall(const std::string& text) {
  SDL_Surface* block =
      Wordblit(nullptr, BenchFont(), text, nullptr, kFg, kBg, kPeakFlags);
  Escape(block);
  return block;
}

std::size_t ScratchBytes() {
  SDL_Surface* scratch = SDL_CreateRGBSurface(0, 1, 1, SCREEN_BPP, 0, 0, 0, 0);
  const std::size_t bytes = SurfaceBytes(scratch);
  SDL_FreeSurface(scratch);
  return bytes;
}

int Peak() {
  const std::string text = SampleText(kLines);
  SDL_FreeSurface(Wordblit(nullptr, BenchFont(), SampleText(6), nullptr, kFg,
                           kBg, kPeakFlags));
  const std::size_t store = GetWordblitGlyphStats().bytes;
  SDL_Surface* block = PeakCall(text);
  if (block == nullptr) {
    std::fputs("Wordblit made no block\n", stderr);
    return 1;
  }
  const std::size_t grown = GetWordblitGlyphStats().bytes - store;
  std::printf("block %zu\nscratch %zu\ntext %zu\nstore %zu\ngrown %zu\n",
              SurfaceBytes(block), ScratchBytes(), text.size(), store, grown);
  SDL_FreeSurface(block);
  return 0;
}

int PeakWithLines() {
  wordblit::detail::TheGlyphStore().SetEnabled(false);
  const std::string text = SampleText(kLines);
  SDL_FreeSurface(Wordblit(nullptr, BenchFont(), SampleText(6), nullptr, kFg,
                           kBg, kPeakFlags));
  // Measured before the call, so that rendering the lines again cannot make
  // the heap's peak fall outside it.
  const std::size_t line = LargestLineBytes(text);
  SDL_Surface* block = PeakCall(text);
  if (block == nullptr) {
    std::fputs("Wordblit made no block\n", stderr);
    return 1;
  }
  std::printf("block %zu\nline %zu\nscratch %zu\ntext %zu\n",
              SurfaceBytes(block), line, ScratchBytes(), text.size());
  SDL_FreeSurface(block);
  return 0;
}

std::size_t BytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void CallsCycling(const std::string& text, int calls) {
  static const int kFlags[] = {
      WB_CREATE_SURFACE,
      WB_CREATE_SURFACE | WB_BLENDED | WB_TRANSPARENT_BG,
      WB_CREATE_SURFACE | WB_ALIGN_CENTER,
      0,
      WB_BLENDED,
      WB_TRANSPARENT_BG | WB_ALIGN_LEFT | WB_ALIGN_CENTER,
  };
  constexpr int kCount = sizeof kFlags / sizeof kFlags[0];
  for (int i = 0; i < calls; ++i) {
    const int flags = kFlags[i % kCount];
    SDL_Surface* dest =
        (flags & WB_CREATE_SURFACE) != 0 ? nullptr : BenchScreen();
    SDL_Rect location = MakeRect(20, 40, 0, 0);
    SDL_FreeSurface(
        Wordblit(dest, BenchFont(), text, &location, kFg, kBg, flags));
  }
}

int Growth(int calls) {
  const std::string text = SampleText(kLines);
  CallsCycling(text, 60);
  const std::size_t before = BytesInUse();
  CallsCycling(text, calls);
  const std::size_t after = BytesInUse();
  std::printf("before %zu\nafter %zu\n", before, after);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!StartSdl()) return 1;
  if (argc == 2 && std::strcmp(argv[1], "peak") == 0) return Peak();
  if (argc == 2 && std::strcmp(argv[1], "peak-lines") == 0) {
    return PeakWithLines();
  }
  if (argc == 3 && std::strcmp(argv[1], "growth") == 0) {
    return Growth(std::atoi(argv[2]));
  }
  std::fputs("usage: printer_memory peak | peak-lines | growth CALLS\n",
             stderr);
  return 2;
}
