// Wordblit against its floor (printer_floor.h) on the same texts, in create
// and blit mode, solid and blended; and Wordblit alone from 10 to 10,000
// lines with Google Benchmark's complexity fit.
//
// Names: BM_Wordblit/<mode>/<lines> and BM_PrinterFloor/<mode>/<lines> are
// compared pairwise; BM_WordblitLines/<mode>/<lines> gives the fit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "gfx/display.h"
#include "printer_floor.h"
#include "text/wordblit.h"

namespace {

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};

// SDL 1.2 surfaces stop short of 65536 rows, and 10,000 lines of 12-point
// type (line skip 14) would need 140,000: the fit draws 5-point type (line
// skip 6, 60,000 rows), where SDL_ttf's share is smallest and the printer's
// own per-line work shows most.
constexpr int kFitPoints = 5;

// Blit mode draws on the screen at (0, 0); create mode frees the block it
// gets back, as its caller would.
void DrawText(benchmark::State& state, TTF_Font* font, int flags) {
  const std::string text = SampleText(static_cast<int>(state.range(0)));
  SDL_Surface* dest =
      (flags & WB_CREATE_SURFACE) != 0 ? nullptr : BenchScreen();
  for (auto _ : state) {
    SDL_Rect location = MakeRect(0, 0, 0, 0);
    SDL_Surface* block = Wordblit(dest, font, text, &location, kFg, kBg, flags);
    if ((flags & WB_CREATE_SURFACE) != 0 && block == nullptr) {
      state.SkipWithError("Wordblit made no block");
      break;
    }
    SDL_FreeSurface(block);
  }
  state.SetComplexityN(state.range(0));
}

void BM_Wordblit(benchmark::State& state, int flags) {
  DrawText(state, BenchFont(), flags);
}

void BM_PrinterFloor(benchmark::State& state, int flags) {
  const std::vector<std::string> lines =
      SplitLines(SampleText(static_cast<int>(state.range(0))));
  SDL_Surface* dest =
      (flags & WB_CREATE_SURFACE) != 0 ? nullptr : BenchScreen();
  const bool blended = (flags & WB_BLENDED) != 0;
  for (auto _ : state) {
    SDL_Surface* block =
        PrinterFloor(dest, BenchFont(), lines, kFg, kBg, blended);
    if (dest == nullptr && block == nullptr) {
      state.SkipWithError("the floor made no block");
      break;
    }
    SDL_FreeSurface(block);
  }
}

void BM_WordblitLines(benchmark::State& state, int flags) {
  DrawText(state, BenchFont(kFitPoints), flags);
}

constexpr int kCreateSolid = WB_CREATE_SURFACE;
constexpr int kCreateBlended = WB_CREATE_SURFACE | WB_BLENDED;
constexpr int kBlitSolid = 0;
constexpr int kBlitBlended = WB_BLENDED;

// 1, 10 and 100 lines for the comparison with the floor.
void FewLines(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
}

// 10 to 10,000 lines, each ten times the last, for the complexity fit.
void ManyLines(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(10, 10000)->Complexity();
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Wordblit, create_solid, kCreateSolid)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_PrinterFloor, create_solid, kCreateSolid)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_Wordblit, create_blended, kCreateBlended)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_PrinterFloor, create_blended, kCreateBlended)
    ->Apply(FewLines);
BENCHMARK_CAPTURE(BM_Wordblit, blit_solid, kBlitSolid)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_PrinterFloor, blit_solid, kBlitSolid)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_Wordblit, blit_blended, kBlitBlended)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_PrinterFloor, blit_blended, kBlitBlended)->Apply(FewLines);

BENCHMARK_CAPTURE(BM_WordblitLines, create_solid, kCreateSolid)
    ->Apply(ManyLines);
BENCHMARK_CAPTURE(BM_WordblitLines, blit_solid, kBlitSolid)->Apply(ManyLines);

}  // namespace
