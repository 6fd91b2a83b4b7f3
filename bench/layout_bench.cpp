// Layouts (text/wordblit_layout.h) against the calls a program would make
// without them: a window scrolled over a long text, drawn from its layout,
// against the lines in view drawn as a text of their own; a typewriter's
// frame, one more character revealed, against drawing the line it changes;
// laying a text out against measuring it; and the hit test and the caret,
// in nanoseconds a call.
//
// The window is a 320 x 240 R5G6B5 surface (NewWindow) whose text area,
// kArea, is 300 x 220 at (10, 10): the long text is laid out at its width,
// opaque solid white on blue, WB_FIXED_WIDTH, and every draw is clipped to
// it. The pairs run by turns (by_turns.h), each side's calls a turn set by
// timing them, and the ratio is per call.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_Scrolled: SampleParagraph(10000) laid out once (lines: its count),
//     drawn with DrawWordblitLayout and a view of the lines that show at one
//     of kPositions scroll positions, going round them, by turns with the
//     same lines joined with "\n" and drawn by WordblitBox at the same
//     place; shown is the lines drawn a frame, on average;
//   BM_Typewriter/frame: the first page of that layout (the lines kArea
//     holds) revealed one more character a frame, going round the page
//     (frames: its characters; blank: the frames whose rectangle is empty,
//     the spaces where a line breaks): the reveal rectangle found with
//     GetWordblitRevealRect, set as the clip, and the view drawn, by turns
//     with the line of the new character, cut after it, drawn by
//     WordblitBox at its place (unwrapped, the same flags but
//     WB_FIXED_WIDTH, which a line alone does not need) with the same clip,
//     its rectangles found before timing;
//   BM_Typewriter/draw: the same with the layout's rectangles found before
//     timing too: the draws alone;
//   BM_LayoutVsMeasure/<lines>: CreateWordblitLayout and FreeWordblitLayout
//     of SampleParagraph's words for that many lines, wrapped at
//     kWrapWidth, by turns with MeasureWordblitBox of the same text;
//   BM_HitTest, BM_Caret: GetWordblitOffsetAt at kQueries points over a
//     100-line layout, GetWordblitCaret at kQueries offsets in its text,
//     alone: ns_call, a query's CPU time once every line's boundaries are
//     found; first_ns, a query's on a line asked nothing before (one query
//     on each line of fresh layouts, timed before the loop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"

using wordblit::detail::SurfacePtr;

namespace {

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};
const SDL_Color kPaint = {40, 40, 40, 0};  // the window around the text

// The window's text area, and the long text's flags and wrap width.
const SDL_Rect kArea = {10, 10, 300, 220};
constexpr int kAreaFlags = WB_FIXED_WIDTH;  // opaque, solid, left
constexpr int kAreaWrap = 300;
constexpr int kLongWords = 10000;

// The scroll positions BM_Scrolled goes round.
constexpr int kPositions = 16;

// The wrap width of the texts laid out and measured, as in box_bench.cpp.
constexpr int kWrapWidth = 200;

// Points and offsets BM_HitTest and BM_Caret go round, and the fresh
// layouts their first queries are timed on.
constexpr int kQueries = 4096;
constexpr int kFreshLayouts = 20;

// A line's offset, length and rectangle.
WordblitLine LineOf(const WordblitLayout* layout, int index) {
  WordblitLine line = {};
  GetWordblitLine(layout, index, &line);
  return line;
}

// The window filled with kPaint and clipped to the text area.
SurfacePtr PaintedWindow() {
  SurfacePtr window = NewWindow();
  if (!window) return window;
  SDL_SetClipRect(window.get(), nullptr);
  SDL_FillRect(window.get(), nullptr,
               SDL_MapRGB(window->format, kPaint.r, kPaint.g, kPaint.b));
  SDL_Rect area = kArea;
  SDL_SetClipRect(window.get(), &area);
  return window;
}

// What the window shows at one scroll position (a row of the layout's
// block at the text area's top): the view of the lines that reach into the
// area, where its block goes, and those lines as a text of their own.
struct Scroll {
  WordblitView view;
  int x, y;
  std::string lines;
};

Scroll ScrollTo(const WordblitLayout* layout, const std::string& text,
                int row) {
  const int count = GetWordblitLayoutSize(layout, nullptr, nullptr);
  int first = 0;
  while (first + 1 < count) {
    const WordblitLine line = LineOf(layout, first);
    if (line.y + line.h > row) break;
    ++first;
  }
  int end = first;
  while (end < count && LineOf(layout, end).y < row + kArea.h) ++end;
  Scroll scroll;
  scroll.view = {first, end - first, static_cast<size_t>(-1), 0};
  scroll.x = kArea.x;
  scroll.y = kArea.y + LineOf(layout, first).y - row;
  for (int i = first; i < end; ++i) {
    const WordblitLine line = LineOf(layout, i);
    if (i > first) scroll.lines += '\n';
    scroll.lines.append(text, line.first, line.bytes);
  }
  return scroll;
}

void BM_Scrolled(benchmark::State& state) {
  const std::string text = SampleParagraph(kLongWords);
  const LayoutPtr layout(
      CreateWordblitLayout(BenchFont(), text, kAreaFlags, kAreaWrap, 0));
  if (!layout) return state.SkipWithError("no layout was made");
  int h = 0;
  const int lines = GetWordblitLayoutSize(layout.get(), nullptr, &h);
  state.counters["lines"] = lines;
  // Positions spread over the whole text, each some rows past the last, so
  // that the area's top falls at a different row of a line each time.
  std::vector<Scroll> scrolls;
  double shown = 0;
  for (int k = 0; k < kPositions; ++k) {
    const int row = (h - kArea.h) / kPositions * k + 5 * k + 3;
    scrolls.push_back(ScrollTo(layout.get(), text, row));
    shown += scrolls.back().view.lineCount;
  }
  state.counters["shown"] = shown / kPositions;

  SurfacePtr window = PaintedWindow();
  SurfacePtr check = PaintedWindow();
  if (!window || !check) return state.SkipWithError("SDL made no surface");
  std::size_t oursAt = 0, theirsAt = 0;
  const auto ours = [&]() {
    const Scroll& s = scrolls[oursAt++ % scrolls.size()];
    SDL_Rect location = MakeRect(s.x, s.y, 0, 0);
    DrawWordblitLayout(window.get(), layout.get(), &s.view, &location, kFg,
                       kBg);
    return true;
  };
  const auto theirs = [&]() {
    const Scroll& s = scrolls[theirsAt++ % scrolls.size()];
    SDL_Rect location = MakeRect(s.x, s.y, 0, 0);
    WordblitBox(window.get(), BenchFont(), s.lines, &location, kFg, kBg,
                kAreaFlags, kAreaWrap, 0);
    return true;
  };
  // Both draw the same window at every position.
  for (const Scroll& s : scrolls) {
    SDL_Rect at = MakeRect(s.x, s.y, 0, 0);
    DrawWordblitLayout(window.get(), layout.get(), &s.view, &at, kFg, kBg);
    at = MakeRect(s.x, s.y, 0, 0);
    WordblitBox(check.get(), BenchFont(), s.lines, &at, kFg, kBg, kAreaFlags,
                kAreaWrap, 0);
    if (!SamePixels(window.get(), check.get())) {
      return state.SkipWithError("the view and its lines differ");
    }
  }
  // (A blit-mode draw fails only where SDL refuses it, which the checks
  // above would have met.)
  PerCallByTurns(state, MakeSide(ours, 1), MakeSide(theirs, 1), "a draw failed",
                 kPositions);
}

// One frame of the typewriter: the offset revealed to, the rectangle it
// changes (in the window), and the line of the new character cut after it,
// with where that line goes.
struct Frame {
  std::size_t to;
  SDL_Rect changed;
  std::size_t first, bytes;
  int x, y;
};

void BM_Typewriter(benchmark::State& state, bool findsRect) {
  const std::string text = SampleParagraph(kLongWords);
  const LayoutPtr layout(
      CreateWordblitLayout(BenchFont(), text, kAreaFlags, kAreaWrap, 0));
  if (!layout) return state.SkipWithError("no layout was made");
  WordblitView page = {};
  if (GetWordblitPage(layout.get(), kArea.h, 0, &page) != 0) {
    return state.SkipWithError("no page");
  }
  const WordblitLine top = LineOf(layout.get(), page.firstLine);
  const WordblitLine last =
      LineOf(layout.get(), page.firstLine + page.lineCount - 1);
  std::vector<Frame> frames;
  int blank = 0;
  for (std::size_t to = top.first + 1; to <= last.first + last.bytes; ++to) {
    int line = page.firstLine;
    while (line + 1 < page.firstLine + page.lineCount &&
           LineOf(layout.get(), line + 1).first < to) {
      ++line;
    }
    const WordblitLine l = LineOf(layout.get(), line);
    Frame frame = {to,
                   {},
                   l.first,
                   std::min(to, l.first + l.bytes) - l.first,
                   kArea.x + l.x,
                   kArea.y + l.y - top.y};
    GetWordblitRevealRect(layout.get(), &page, to - 1, to, &frame.changed);
    frame.changed.x += kArea.x;
    frame.changed.y += kArea.y;
    if (frame.changed.w == 0) ++blank;
    frames.push_back(frame);
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["blank"] = blank;

  const SurfacePtr window = PaintedWindow();
  const SurfacePtr check = PaintedWindow();
  const SurfacePtr whole = PaintedWindow();
  if (!window || !check || !whole) {
    return state.SkipWithError("SDL made no surface");
  }
  // Where the two sides draw: the window, but for the checks below.
  SDL_Surface* target = window.get();
  std::size_t oursAt = 0, theirsAt = 0;
  const auto ours = [&]() {
    const Frame& f = frames[oursAt++ % frames.size()];
    WordblitView view = page;
    view.reveal = f.to;
    SDL_Rect changed = f.changed;
    if (findsRect) {
      GetWordblitRevealRect(layout.get(), &view, f.to - 1, f.to, &changed);
      changed.x += kArea.x;
      changed.y += kArea.y;
    }
    SDL_SetClipRect(target, &changed);
    SDL_Rect location = MakeRect(kArea.x, kArea.y, 0, 0);
    DrawWordblitLayout(target, layout.get(), &view, &location, kFg, kBg);
    return true;
  };
  const auto theirs = [&]() {
    const Frame& f = frames[theirsAt++ % frames.size()];
    SDL_Rect changed = f.changed;
    SDL_SetClipRect(target, &changed);
    SDL_Rect location = MakeRect(f.x, f.y, 0, 0);
    WordblitBoxN(target, BenchFont(), text.data() + f.first, f.bytes, &location,
                 kFg, kBg, kAreaFlags & ~WB_FIXED_WIDTH, 0, 0);
    return true;
  };
  // Frame by frame, on a window showing the frame before: both sides draw
  // the same pixels, and they are those of the whole view revealed to the
  // new offset (so the rectangle holds every pixel that changes).
  const auto drawView = [&](SDL_Surface* surface, std::size_t reveal) {
    SDL_Rect area = kArea;
    SDL_SetClipRect(surface, &area);
    WordblitView view = page;
    view.reveal = reveal;
    SDL_Rect at = MakeRect(kArea.x, kArea.y, 0, 0);
    DrawWordblitLayout(surface, layout.get(), &view, &at, kFg, kBg);
  };
  for (std::size_t k = 0; k < frames.size(); ++k) {
    drawView(window.get(), frames[k].to - 1);
    drawView(check.get(), frames[k].to - 1);
    drawView(whole.get(), frames[k].to);
    oursAt = theirsAt = k;
    target = window.get();
    ours();
    target = check.get();
    theirs();
    if (!SamePixels(window.get(), check.get())) {
      return state.SkipWithError("the frame and its line differ");
    }
    if (!SamePixels(window.get(), whole.get())) {
      return state.SkipWithError("the frame misses pixels of the reveal");
    }
  }
  target = window.get();
  PerCallByTurns(state, MakeSide(ours, 1), MakeSide(theirs, 1),
                 "a frame failed", static_cast<int>(frames.size()));
}

void BM_LayoutVsMeasure(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string text = SampleParagraph(ParagraphWords(lines));
  const LayoutPtr layout(
      CreateWordblitLayout(BenchFont(), text, 0, kWrapWidth, 0));
  int w = 0, h = 0, mw = 0, mh = 0;
  const int laid = GetWordblitLayoutSize(layout.get(), &w, &h);
  const int measured =
      MeasureWordblitBox(BenchFont(), text, 0, kWrapWidth, 0, &mw, &mh);
  if (laid < 1 || laid != measured || w != mw || h != mh) {
    return state.SkipWithError("the layout and the measure differ");
  }
  state.counters["lines"] = laid;
  const auto ours = [&text]() {
    WordblitLayout* made =
        CreateWordblitLayout(BenchFont(), text, 0, kWrapWidth, 0);
    FreeWordblitLayout(made);
    return made != nullptr;
  };
  const auto theirs = [&text]() {
    int mw = 0, mh = 0;
    return MeasureWordblitBox(BenchFont(), text, 0, kWrapWidth, 0, &mw, &mh) >
           0;
  };
  PerCallByTurns(state, MakeSide(ours, 1), MakeSide(theirs, 1),
                 "a call failed");
}

// The same pseudo-random numbers in every run.
std::uint32_t NextRandom(std::uint32_t* seed) {
  *seed = *seed * 1664525u + 1013904223u;
  return *seed >> 8;
}

// The 100-line layout BM_HitTest and BM_Caret query.
LayoutPtr QueriedLayout(const std::string& text) {
  return LayoutPtr(CreateWordblitLayout(BenchFont(), text, 0, kWrapWidth, 0));
}

// Times a query as BM_HitTest and BM_Caret do: first(layout, line) on each
// line of kFreshLayouts fresh layouts of `text`, then ask(layout, k) going
// round k < kQueries on one whose lines have all been asked.
template <typename First, typename Ask>
void TimeQueries(benchmark::State& state, const std::string& text, First first,
                 Ask ask) {
  const LayoutPtr layout = QueriedLayout(text);
  if (!layout) return state.SkipWithError("no layout was made");
  const int lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
  state.counters["lines"] = lines;
  std::size_t sink = 0;
  double firstTime = 0;
  for (int n = 0; n < kFreshLayouts; ++n) {
    const LayoutPtr fresh = QueriedLayout(text);
    if (!fresh) return state.SkipWithError("no layout was made");
    const double start = CpuMicros();
    for (int line = 0; line < lines; ++line) sink += first(fresh.get(), line);
    firstTime += CpuMicros() - start;
  }
  state.counters["first_ns"] = 1000 * firstTime / (kFreshLayouts * lines);
  for (int line = 0; line < lines; ++line) sink += first(layout.get(), line);
  double steady = 0;
  for (auto _ : state) {
    const double start = CpuMicros();
    for (int k = 0; k < kQueries; ++k) sink += ask(layout.get(), k);
    steady += CpuMicros() - start;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["ns_call"] =
      1000 * steady / (static_cast<double>(state.iterations()) * kQueries);
}

void BM_HitTest(benchmark::State& state) {
  const std::string text = SampleParagraph(ParagraphWords(100));
  const LayoutPtr probe = QueriedLayout(text);
  int w = 0, h = 0;
  const int lines = GetWordblitLayoutSize(probe.get(), &w, &h);
  // Points over the block and a little around it, and the middle of each
  // line for its first query.
  std::vector<SDL_Rect> points, middles;
  std::uint32_t seed = 1;
  for (int k = 0; k < kQueries; ++k) {
    const int x = static_cast<int>(NextRandom(&seed) % (w + 16)) - 8;
    const int y = static_cast<int>(NextRandom(&seed) % (h + 16)) - 8;
    points.push_back(MakeRect(x, y, 0, 0));
  }
  for (int i = 0; i < lines; ++i) {
    const WordblitLine l = LineOf(probe.get(), i);
    middles.push_back(MakeRect(l.x + l.w / 2, l.y + l.h / 2, 0, 0));
  }
  TimeQueries(
      state, text,
      [&](const WordblitLayout* layout, int line) {
        return GetWordblitOffsetAt(layout, middles[line].x, middles[line].y);
      },
      [&](const WordblitLayout* layout, int k) {
        return GetWordblitOffsetAt(layout, points[k].x, points[k].y);
      });
}

void BM_Caret(benchmark::State& state) {
  const std::string text = SampleParagraph(ParagraphWords(100));
  const LayoutPtr probe = QueriedLayout(text);
  const int lines = GetWordblitLayoutSize(probe.get(), nullptr, nullptr);
  // Offsets anywhere in the text and a little past it, and the middle of
  // each line for its first query.
  std::vector<std::size_t> offsets, middles;
  std::uint32_t seed = 2;
  for (int k = 0; k < kQueries; ++k) {
    offsets.push_back(NextRandom(&seed) % (text.size() + 4));
  }
  for (int i = 0; i < lines; ++i) {
    const WordblitLine l = LineOf(probe.get(), i);
    middles.push_back(l.first + l.bytes / 2);
  }
  const auto caret = [](const WordblitLayout* layout, std::size_t offset) {
    SDL_Rect rect;
    GetWordblitCaret(layout, offset, &rect);
    return static_cast<std::size_t>(rect.x + rect.y);
  };
  TimeQueries(
      state, text,
      [&](const WordblitLayout* layout, int line) {
        return caret(layout, middles[line]);
      },
      [&](const WordblitLayout* layout, int k) {
        return caret(layout, offsets[k]);
      });
}

BENCHMARK(BM_Scrolled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Typewriter, frame, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Typewriter, draw, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutVsMeasure)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Caret)->Unit(benchmark::kMicrosecond);

}  // namespace
