// WordblitBox against Wordblit: unwrapped, where both draw the same lines; a
// wrapped paragraph against the same lines pre-broken by a plain breaker
// (greedy_wrap.h) and drawn by Wordblit; a wrapped paragraph of 1,000 lines
// against one of 10, per line; and the per-pixel alpha block that
// bench/box_peer.cpp sets SDL2_ttf's wrapped rendering against.
//
// The pairs run by turns (ByTurns): a shared machine's vCPUs change speed
// from one second to the next, by half at times, and two benchmarks run
// apart, however interleaved, each catch a different share of the slow
// spells, while two calls that take turns catch the same. The counter ratio
// is each repetition's ratio of the two CPU times; scripts/bench takes its
// median over the repetitions.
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
#include <time.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"
#include "greedy_wrap.h"
#include "ink.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"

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

// Where a call draws: the screen in blit mode, nothing in create mode.
SDL_Surface* DestFor(int flags) {
  return (flags & WB_CREATE_SURFACE) != 0 ? nullptr : BenchScreen();
}

// This thread's CPU time in microseconds.
double CpuMicros() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// One side of a pair: `calls` calls of draw(dest, &location) a turn, each
// block freed as its caller would, standing for `units` (a turn's lines, or
// 1) when the two sides are compared.
template <typename Draw>
struct Side {
  Draw draw;
  int calls;
  double units;
};

// Many calls make one turn of a short text, so that a turn lasts about as
// long as one of 100 lines and the clock's own cost stays out of sight.
int CallsPerTurn(int lines) { return std::max(1, 100 / lines); }

// Runs one turn of `side` in blit mode or create mode (dest null) and
// returns its CPU time; a negative time when create mode got no block.
template <typename Draw>
double Turn(const Side<Draw>& side, SDL_Surface* dest) {
  const double start = CpuMicros();
  for (int i = 0; i < side.calls; ++i) {
    SDL_Rect location = MakeRect(0, 0, 0, 0);
    SDL_Surface* block = side.draw(dest, &location);
    if (dest == nullptr && block == nullptr) return -1;
    SDL_FreeSurface(block);
  }
  return CpuMicros() - start;
}

// Runs a turn of `ours` and a turn of `theirs` in each iteration, which of
// them first changing every iteration, and reports ratio, ours' CPU time per
// unit over theirs', and each one's microseconds per call, ours_us and
// theirs_us.
template <typename Ours, typename Theirs>
void ByTurns(benchmark::State& state, int flags, const Side<Ours>& ours,
             const Side<Theirs>& theirs) {
  SDL_Surface* dest = DestFor(flags);
  double oursTime = 0, theirsTime = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    const double first = oursFirst ? Turn(ours, dest) : Turn(theirs, dest);
    const double second = oursFirst ? Turn(theirs, dest) : Turn(ours, dest);
    if (first < 0 || second < 0) {
      state.SkipWithError("no block was made");
      return;
    }
    oursTime += oursFirst ? first : second;
    theirsTime += oursFirst ? second : first;
    oursFirst = !oursFirst;
  }
  const double turns = static_cast<double>(state.iterations());
  state.counters["ratio"] =
      (oursTime / ours.units) / (theirsTime / theirs.units);
  state.counters["ours_us"] = oursTime / (turns * ours.calls);
  state.counters["theirs_us"] = theirsTime / (turns * theirs.calls);
}

template <typename Draw>
Side<Draw> MakeSide(Draw draw, int calls, double units = 1) {
  return Side<Draw>{draw, calls, units};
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

// True when both blocks have the same size, depth and pixels.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h ||
      a->format->BytesPerPixel != b->format->BytesPerPixel) {
    return false;
  }
  if (SDL_LockSurface(a) != 0) return false;
  if (SDL_LockSurface(b) != 0) {
    SDL_UnlockSurface(a);
    return false;
  }
  bool same = true;
  const std::size_t rowBytes =
      static_cast<std::size_t>(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h && same; ++y) {
    same = std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                       static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                       rowBytes) == 0;
  }
  SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
  return same;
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
  ByTurns(state, flags, MakeSide(box, calls),
          MakeSide(Printer(text, flags), calls));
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
  ByTurns(state, flags, MakeSide(WrappedBox(paragraph, flags), calls),
          MakeSide(Printer(text, flags), calls));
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
  ByTurns(state, flags, MakeSide(WrappedBox(longText, flags), 1, longLines),
          MakeSide(WrappedBox(shortText, flags), shortCalls,
                   static_cast<double>(shortCalls) * shortLines));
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
