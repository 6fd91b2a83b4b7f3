// Wordblit against its floor (printer_floor.h) on the same texts, in create
// and blit mode, solid and blended; and Wordblit per line, a long text
// against one of 10 lines. Each pair runs by turns (by_turns.h); the counter
// ratio is each repetition's ratio of the two CPU times.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_WordblitVsFloor/<mode>/<lines>: SampleText's lines drawn by Wordblit,
//     by turns with the floor drawing the same lines;
//   BM_PerLine/<mode>/<lines>: one call with that many lines, by turns with
//     calls of 10 lines that draw as many lines in all, the ratio per line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "printer_floor.h"
#include "text/wordblit.h"

namespace {

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};

// SDL 1.2 surfaces stop short of 65536 rows, and 10,000 lines of 12-point
// type (line skip 14) would need 140,000: the per-line pairs draw 5-point
// type (line skip 6, 60,000 rows), where SDL_ttf's share is smallest and the
// printer's own per-line work shows most.
constexpr int kPerLinePoints = 5;

// The short text of the per-line pairs.
constexpr int kShortLines = 10;

int Lines(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

// Wordblit drawing `text` in `font` with `flags`.
auto Printer(TTF_Font* font, const std::string& text, int flags) {
  return [font, &text, flags](SDL_Surface* dest, SDL_Rect* location) {
    return Wordblit(dest, font, text, location, kFg, kBg, flags);
  };
}

void BM_WordblitVsFloor(benchmark::State& state, int flags) {
  const std::string text = SampleText(Lines(state));
  const std::vector<std::string> lines = SplitLines(text);
  const bool blended = (flags & WB_BLENDED) != 0;
  const auto floor = [&lines, blended](SDL_Surface* dest, SDL_Rect*) {
    return PrinterFloor(dest, BenchFont(), lines, kFg, kBg, blended, false);
  };
  SDL_Surface* dest = DestFor(flags);
  const int calls = CallsPerTurn(Lines(state));
  ByTurns(state, DrawSide(Printer(BenchFont(), text, flags), dest, calls),
          DrawSide(floor, dest, calls), "no block was made");
}

// A turn of the long text is one call; one of the short text is as many
// calls as make the same number of lines.
void BM_PerLine(benchmark::State& state, int flags) {
  TTF_Font* font = BenchFont(kPerLinePoints);
  if (font == nullptr) return state.SkipWithError("no font");
  const std::string longText = SampleText(Lines(state));
  const std::string shortText = SampleText(kShortLines);
  SDL_Surface* dest = DestFor(flags);
  const int shortCalls = Lines(state) / kShortLines;
  ByTurns(state,
          DrawSide(Printer(font, longText, flags), dest, 1, Lines(state)),
          DrawSide(Printer(font, shortText, flags), dest, shortCalls,
                   static_cast<double>(shortCalls) * kShortLines),
          "no block was made");
}

constexpr int kCreateSolid = WB_CREATE_SURFACE;
constexpr int kCreateBlended = WB_CREATE_SURFACE | WB_BLENDED;
constexpr int kBlitSolid = 0;
constexpr int kBlitBlended = WB_BLENDED;

// 1, 10 and 100 lines for the comparison with the floor.
void FewLines(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
}

// 100 and 1,000 lines.
void ManyLines(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
}

// 10,000 lines. A turn takes a tenth of a second or more: a repetition of a
// second holds several, each side going first as often as the other.
void MostLines(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->MinTime(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_WordblitVsFloor, create_solid, kCreateSolid)
    ->Apply(FewLines);
BENCHMARK_CAPTURE(BM_WordblitVsFloor, create_blended, kCreateBlended)
    ->Apply(FewLines);
BENCHMARK_CAPTURE(BM_WordblitVsFloor, blit_solid, kBlitSolid)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_WordblitVsFloor, blit_blended, kBlitBlended)
    ->Apply(FewLines);

BENCHMARK_CAPTURE(BM_PerLine, create_solid, kCreateSolid)->Apply(ManyLines);
BENCHMARK_CAPTURE(BM_PerLine, create_solid, kCreateSolid)->Apply(MostLines);
BENCHMARK_CAPTURE(BM_PerLine, blit_solid, kBlitSolid)->Apply(ManyLines);
BENCHMARK_CAPTURE(BM_PerLine, blit_solid, kBlitSolid)->Apply(MostLines);

}  // namespace
