// Edit fields and the layout queries they ask:
//   BM_FieldTyping/single: a character typed at the end of a 40-character
//     single-line field and taken back again, each followed by the field's
//     draw onto a small game's 16-bit window, by turns with the draw of the
//     unchanged field;
//   BM_FieldTyping/long: the same in the middle of a 10,000-character
//     multi-line field of 100 paragraphs, 10 lines shown, scrolled there;
//   BM_Query/<query>: each layout query alone on a 100-line layout, as
//     BM_HitTest times the hit test: ns_call, a query's CPU time once every
//     line has been asked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "text/wordblit_field.h"
#include "text/wordblit_layout.h"

using wordblit::detail::SurfacePtr;

namespace {

const SDL_Color kFg = {255, 255, 255, 0}, kBg = {0, 0, 96, 0},
                kSelection = {64, 96, 200, 0}, kCaret = {255, 255, 0, 0};
const SDL_Rect kAt = {10, 10, 0, 0};

struct FieldDeleter {
  void operator()(WordblitField* field) const { FreeWordblitField(field); }
};
using FieldPtr = std::unique_ptr<WordblitField, FieldDeleter>;

SDL_Event Key(SDLKey sym, Uint16 unicode) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.unicode = unicode;
  return event;
}

// The text of `paragraphs` paragraphs of `chars` characters each.
std::string Paragraphs(int paragraphs, int chars) {
  const std::string words = SampleParagraph(ParagraphWords(100));
  std::string text;
  for (int p = 0; p < paragraphs; ++p) {
    if (p > 0) text += '\n';
    text += words.substr(static_cast<std::size_t>(p) * 7 % 500,
                         static_cast<std::size_t>(chars));
  }
  return text;
}

void BM_FieldTyping(benchmark::State& state, bool single) {
  const SurfacePtr window = NewWindow();
  if (!window) return state.SkipWithError("no window");
  const std::string text = single ? Paragraphs(1, 40) : Paragraphs(100, 99);
  const FieldPtr field(CreateWordblitField(BenchFont(), 0, single ? 300 : 300,
                                           single ? 1 : 10, 20000, nullptr));
  if (!field ||
      SetWordblitFieldText(field.get(), text.data(), text.size()) != 0) {
    return state.SkipWithError("no field");
  }
  const size_t middle = text.size() / 2;
  if (!single) SetWordblitFieldSelection(field.get(), middle, middle);
  SDL_Rect at = kAt;
  const auto draw = [&] {
    return DrawWordblitField(window.get(), field.get(), &at, kFg, kBg,
                             kSelection, kCaret, 1) == 0;
  };
  bool typed = false;
  const auto edit = [&] {
    const SDL_Event key =
        typed ? Key(SDLK_BACKSPACE, 8) : Key(SDLK_x, static_cast<Uint16>('x'));
    typed = !typed;
    return HandleWordblitFieldEvent(field.get(), &key, &at) == 1 && draw();
  };
  PerCallByTurns(state, MakeSide(edit, 1), MakeSide(draw, 1),
                 "a field was not edited or drawn", 2);
  state.counters["chars"] = static_cast<double>(text.size());
}

// The 100-line layout the queries ask, and a point and an offset for each
// query, going round.
constexpr int kQueries = 4096;

void BM_Query(benchmark::State& state, int query) {
  const std::string text = SampleParagraph(ParagraphWords(100));
  const LayoutPtr layout(CreateWordblitLayout(BenchFont(), text, 0, 200, 0));
  if (!layout) return state.SkipWithError("no layout");
  int w = 0, h = 0;
  const int lines = GetWordblitLayoutSize(layout.get(), &w, &h);
  state.counters["lines"] = lines;
  std::vector<int> xs, ys;
  std::vector<std::size_t> offsets;
  std::uint32_t seed = 3;
  for (int k = 0; k < kQueries; ++k) {
    seed = seed * 1664525u + 1013904223u;
    xs.push_back(static_cast<int>(seed >> 8) % (w + 16) - 8);
    seed = seed * 1664525u + 1013904223u;
    ys.push_back(static_cast<int>(seed >> 8) % (h + 16) - 8);
    offsets.push_back((seed >> 8) % text.size());
  }
  SDL_Rect rects[4];
  WordblitView view = {};
  const auto ask = [&](int k) -> std::size_t {
    const std::size_t o = offsets[static_cast<std::size_t>(k)];
    const int x = xs[static_cast<std::size_t>(k)];
    const int y = ys[static_cast<std::size_t>(k)];
    switch (query) {
      case 0: return GetWordblitNextChar(layout.get(), o);
      case 1: return GetWordblitPrevChar(layout.get(), o);
      case 2: return GetWordblitNextWord(layout.get(), o);
      case 3: return GetWordblitPrevWord(layout.get(), o);
      case 4:
        return static_cast<std::size_t>(GetWordblitLineOf(layout.get(), o));
      case 5:
        return static_cast<std::size_t>(GetWordblitLineAt(layout.get(), y));
      case 6: {
        std::size_t at = 0;
        return static_cast<std::size_t>(
                   GetWordblitCharAt(layout.get(), x, y, &at)) +
               at;
      }
      case 7: {
        const std::size_t last = std::min(text.size(), o + 40);
        return static_cast<std::size_t>(
            GetWordblitRangeRects(layout.get(), o, last, rects, 4));
      }
      default:
        view.firstLine = k % lines;
        view.lineCount = 1;
        return static_cast<std::size_t>(
            GetWordblitViewTop(layout.get(), &view));
    }
  };
  std::size_t sink = 0;
  // Every line's boundaries found first, as BM_HitTest does.
  for (int k = 0; k < kQueries; ++k) sink += ask(k);
  double steady = 0;
  for (auto _ : state) {
    const double start = CpuMicros();
    for (int k = 0; k < kQueries; ++k) sink += ask(k);
    steady += CpuMicros() - start;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["ns_call"] =
      1000 * steady / (static_cast<double>(state.iterations()) * kQueries);
}

BENCHMARK_CAPTURE(BM_FieldTyping, single, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FieldTyping, long, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, next_char, 0);
BENCHMARK_CAPTURE(BM_Query, prev_char, 1);
BENCHMARK_CAPTURE(BM_Query, next_word, 2);
BENCHMARK_CAPTURE(BM_Query, prev_word, 3);
BENCHMARK_CAPTURE(BM_Query, line_of, 4);
BENCHMARK_CAPTURE(BM_Query, line_at, 5);
BENCHMARK_CAPTURE(BM_Query, char_at, 6);
BENCHMARK_CAPTURE(BM_Query, range_rects, 7);
BENCHMARK_CAPTURE(BM_Query, view_top, 8);

}  // namespace
