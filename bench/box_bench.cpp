// WordblitBox against Wordblit: unwrapped, where both draw the same lines; a
// wrapped paragraph against the same lines pre-broken by a plain breaker
// (greedy_wrap.h) and drawn by Wordblit; a wrapped paragraph of 1,000 lines
// against one of 10, per line; and the per-pixel alpha block that
// bench/box_peer.cpp sets SDL2_ttf's wrapped rendering against.
//
// The pairs run by turns (by_turns.h); the counter ratio is each
// repetition's ratio of the two CPU times.
//
// Names (counters beside ratio):
//   BM_SameLines/<mode>/<lines>: SampleText's lines, WordblitBox with wrap
//     width 0 by turns with Wordblit;
//   BM_Wrapped/<mode>/<lines>: SampleParagraph's words for that many lines
//     (ParagraphWords) wrapped at kWrapWidth by WordblitBox, by turns with
//     the same lines joined with "\n" and drawn by Wordblit; lines, w and h
//     are MeasureWordblitBox's count and size;
//   BM_WrappedPerLine/<mode>: WordblitBox on the paragraph of 1,000 lines by
//     turns with the one of 10, the ratio per line; long and short are their
//     counts of lines;
//   BM_BoxAlpha/<lines>: the paragraph as a per-pixel alpha block, UTF-8,
//     wrapped, alone (its peer is another program); lines, w, h, and inked,
//     how far its glyphs reach (ink.h).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"
#include "greedy_wrap.h"
#include "ink.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"

using wordblit::detail::SurfacePtr;

namespace {

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};

// The wrap width of every wrapped text, at the test font's 12 points.
constexpr int kWrapWidth = 200;

int Lines(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

std::string Paragraph(int lines) {
  return SampleParagraph(ParagraphWords(lines));
}

// Puts the count and size MeasureWordblitBox gives into the counters; the
// count, or -1 after an error when it refuses the text.
int CountLines(benchmark::State& state, const std::string& text, int flags) {
  int w = 0, h = 0;
  const int lines =
      MeasureWordblitBox(BenchFont(), text, flags, kWrapWidth, 0, &w, &h);
  if (lines < 0) {
    state.SkipWithError("MeasureWordblitBox refused the text");
    return -1;
  }
  state.counters["lines"] = lines;
  state.counters["w"] = w;
  state.counters["h"] = h;
  return lines;
}

// WordblitBox wrapping `paragraph` at kWrapWidth with `flags`.
auto WrappedBox(const std::string& paragraph, int flags) {
  return [&paragraph, flags](SDL_Surface* dest, SDL_Rect* location) {
    return WordblitBox(dest, BenchFont(), paragraph, location, kFg, kBg, flags,
                       kWrapWidth, 0);
  };
}

// Wordblit drawing `text` with `flags`.
auto Printer(const std::string& text, int flags) {
  return [&text, flags](SDL_Surface* dest, SDL_Rect* location) {
    return Wordblit(dest, BenchFont(), text, location, kFg, kBg, flags);
  };
}

void BM_SameLines(benchmark::State& state, int flags) {
  const std::string text = SampleText(Lines(state));
  const int calls = CallsPerTurn(Lines(state));
  const auto box = [&text, flags](SDL_Surface* dest, SDL_Rect* location) {
    return WordblitBox(dest, BenchFont(), text, location, kFg, kBg, flags, 0,
                       0);
  };
  SDL_Surface* dest = DestFor(flags);
  ByTurns(state, DrawSide(box, dest, calls),
          DrawSide(Printer(text, flags), dest, calls), "no block was made");
}

// The paragraph broken by GreedyWrap, joined with "\n", for Wordblit. Before
// timing, it checks that WordblitBox breaks at the same places: the same
// number of lines and block size from MeasureWordblitBox, and, drawn in
// create mode, the very same pixels.
void BM_Wrapped(benchmark::State& state, int flags) {
  const std::string paragraph = Paragraph(Lines(state));
  const std::vector<std::string> lines =
      GreedyWrap(BenchFont(), paragraph, kWrapWidth);
  if (lines.empty()) return state.SkipWithError("GreedyWrap cut a word");
  std::string text;
  for (const std::string& line : lines) {
    text += (text.empty() ? "" : "\n") + line;
  }
  const int boxLines = CountLines(state, paragraph, flags);
  int w = 0, h = 0;
  MeasureWordblitBox(BenchFont(), text, flags, 0, 0, &w, &h);
  if (boxLines != static_cast<int>(lines.size()) || w != state.counters["w"] ||
      h != state.counters["h"]) {
    return state.SkipWithError("GreedyWrap and WordblitBox break apart");
  }
  const int create = flags | WB_CREATE_SURFACE;
  const SurfacePtr wrapped(WrappedBox(paragraph, create)(nullptr, nullptr));
  const SurfacePtr joined(Printer(text, create)(nullptr, nullptr));
  if (!wrapped || !joined || !SamePixels(wrapped.get(), joined.get())) {
    return state.SkipWithError("the pre-broken block differs");
  }
  const int calls = CallsPerTurn(Lines(state));
  SDL_Surface* dest = DestFor(flags);
  ByTurns(state, DrawSide(WrappedBox(paragraph, flags), dest, calls),
          DrawSide(Printer(text, flags), dest, calls), "no block was made");
}

// 1,000 lines in one call against 100 calls of 10 lines: each turn draws
// about 1,000 lines (14,000 rows at 12 points, within SDL 1.2's 65535).
void BM_WrappedPerLine(benchmark::State& state, int flags) {
  const std::string longText = Paragraph(1000);
  const std::string shortText = Paragraph(10);
  const int longLines = MeasureWordblitBox(BenchFont(), longText, flags,
                                           kWrapWidth, 0, nullptr, nullptr);
  const int shortLines = MeasureWordblitBox(BenchFont(), shortText, flags,
                                            kWrapWidth, 0, nullptr, nullptr);
  if (longLines <= 0 || shortLines <= 0) {
    return state.SkipWithError("MeasureWordblitBox refused the text");
  }
  state.counters["long"] = longLines;
  state.counters["short"] = shortLines;
  const int shortCalls = 100;
  SDL_Surface* dest = DestFor(flags);
  ByTurns(state, DrawSide(WrappedBox(longText, flags), dest, 1, longLines),
          DrawSide(WrappedBox(shortText, flags), dest, shortCalls,
                   static_cast<double>(shortCalls) * shortLines),
          "no block was made");
}

// A 32-bit block with per-pixel alpha, as TTF_RenderUTF8_Blended_Wrapped
// makes.
constexpr int kAlphaFlags =
    WB_CREATE_SURFACE | WB_TRANSPARENT_BG | WB_BLENDED | WB_UTF8;

void BM_BoxAlpha(benchmark::State& state) {
  const std::string text = Paragraph(Lines(state));
  if (CountLines(state, text, kAlphaFlags) < 0) return;
  const auto draw = WrappedBox(text, kAlphaFlags);
  const SurfacePtr block(draw(nullptr, nullptr));
  if (!block) return state.SkipWithError("no block was made");
  state.counters["inked"] =
      InkedWidth(block->pixels, block->w, block->h, block->pitch);
  for (auto _ : state) {
    SDL_Surface* made = draw(nullptr, nullptr);
    if (made == nullptr) {
      state.SkipWithError("no block was made");
      break;
    }
    SDL_FreeSurface(made);
  }
}

constexpr int kCreateSolid = WB_CREATE_SURFACE;
constexpr int kCreateTransparentSolid = WB_CREATE_SURFACE | WB_TRANSPARENT_BG;
constexpr int kCreateBlended = WB_CREATE_SURFACE | WB_BLENDED;
constexpr int kBlitSolid = 0;
constexpr int kBlitTransparentSolid = WB_TRANSPARENT_BG;
constexpr int kBlitBlended = WB_BLENDED;

void FewLines(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
}
void Paragraphs(benchmark::internal::Benchmark* b) {
  b->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_SameLines, create_opaque_solid, kCreateSolid)
    ->Apply(FewLines);
BENCHMARK_CAPTURE(BM_SameLines, create_transparent_solid,
                  kCreateTransparentSolid)
    ->Apply(FewLines);
BENCHMARK_CAPTURE(BM_SameLines, create_opaque_blended, kCreateBlended)
    ->Apply(FewLines);
BENCHMARK_CAPTURE(BM_SameLines, blit_opaque_solid, kBlitSolid)->Apply(FewLines);
BENCHMARK_CAPTURE(BM_SameLines, blit_transparent_solid, kBlitTransparentSolid)
    ->Apply(FewLines);
BENCHMARK_CAPTURE(BM_SameLines, blit_opaque_blended, kBlitBlended)
    ->Apply(FewLines);

BENCHMARK_CAPTURE(BM_Wrapped, create_solid, kCreateSolid)->Apply(Paragraphs);
BENCHMARK_CAPTURE(BM_Wrapped, create_blended, kCreateBlended)
    ->Apply(Paragraphs);
BENCHMARK_CAPTURE(BM_Wrapped, blit_solid, kBlitSolid)->Apply(Paragraphs);
BENCHMARK_CAPTURE(BM_Wrapped, blit_blended, kBlitBlended)->Apply(Paragraphs);

BENCHMARK_CAPTURE(BM_WrappedPerLine, create_solid, kCreateSolid)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WrappedPerLine, blit_solid, kBlitSolid)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BoxAlpha)->Apply(FewLines);

}  // namespace
