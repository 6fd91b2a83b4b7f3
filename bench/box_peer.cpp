// What a program on SDL2 would call instead of WordblitBox for a wrapped
// paragraph with anti-aliased glyphs on a clear background:
// TTF_RenderUTF8_Blended_Wrapped, which also makes a 32-bit block with
// per-pixel alpha. The same paragraphs, font, size and wrap width as
// BM_BoxAlpha in box_bench.cpp, which scripts/bench runs by turns with this
// program. Linked with SDL2 and SDL2_ttf only, never with the library.
//
// Names: BM_PeerWrapped/<lines>, with the block it makes in the counters w
// and h, how far its glyphs reach in inked (ink.h), and its number of lines
// in lines. SDL2_ttf makes a block of
// max(text height, line skip) + (lines - 1) * line skip rows, the first term
// under two line skips, so the lines are h / line skip.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ink.h"
#include "sample_text.h"

namespace {

const SDL_Color kFg = {255, 255, 255, 0};
constexpr int kPoints = 12;
constexpr int kWrapWidth = 200;

TTF_Font* font = nullptr;

void BM_PeerWrapped(benchmark::State& state) {
  const std::string text =
      SampleParagraph(ParagraphWords(static_cast<int>(state.range(0))));
  SDL_Surface* first =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kFg, kWrapWidth);
  if (first == nullptr) return state.SkipWithError(TTF_GetError());
  state.counters["lines"] = first->h / TTF_FontLineSkip(font);
  state.counters["w"] = first->w;
  state.counters["h"] = first->h;
  if (SDL_MUSTLOCK(first) && SDL_LockSurface(first) != 0) {
    SDL_FreeSurface(first);
    return state.SkipWithError(SDL_GetError());
  }
  state.counters["inked"] =
      InkedWidth(first->pixels, first->w, first->h, first->pitch);
  if (SDL_MUSTLOCK(first)) SDL_UnlockSurface(first);
  SDL_FreeSurface(first);
  for (auto _ : state) {
    SDL_Surface* block =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kFg, kWrapWidth);
    if (block == nullptr) {
      state.SkipWithError(TTF_GetError());
      break;
    }
    SDL_FreeSurface(block);
  }
}

BENCHMARK(BM_PeerWrapped)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// SDL2 on the dummy video driver (unless the environment names another) and
// SDL2_ttf with the test font, then what the command line selects.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "SDL2: %s\n", SDL_GetError());
    return 1;
  }
  font = TTF_OpenFont(WORDBLIT_BENCH_FONT, kPoints);
  if (font == nullptr) {
    std::fprintf(stderr, "TTF_OpenFont(%s): %s\n", WORDBLIT_BENCH_FONT,
                 TTF_GetError());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
