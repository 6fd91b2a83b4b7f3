// Anti-aliased text over a scene, the look games draw most: SampleText(10)
// blended on a transparent background (WB_BLENDED | WB_TRANSPARENT_BG) by
// WordblitBox at (20, 40) onto a 640 x 480 scene of 16 (R5G6B5) or 32 bits,
// and layouts drawn faded. The pairs run by turns (by_turns.h).
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_OverScene/floor/<bits>: by turns with the floor, each line rendered
//     by TTF_RenderUTF8_Blended and blitted at the font's line skip, the
//     line surface freed;
//   BM_OverScene/fill/<bits>: by turns with the limit, SDL_FillRect of the
//     text's rectangle (the size MeasureWordblitBox gives) on the same scene;
//     w and h are that size;
//   BM_LayoutFade/<look>/<bits>: a layout of the same text drawn at (20, 40)
//     with its view's fade 128, by turns with fade 0 (checked: both draw,
//     and differently).
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"

using wordblit::detail::SurfacePtr;

namespace {

const SDL_Color kFg = {255, 255, 255, 0};
const SDL_Color kBg = {0, 0, 255, 0};
constexpr int kLines = 10;
constexpr int kOverScene = WB_BLENDED | WB_TRANSPARENT_BG;
constexpr int kLeft = 20, kTop = 40;

int Bits(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

// The text drawn by WordblitBox over the scene; false when nothing showed.
auto Box(const std::string& text, SDL_Surface* scene) {
  return [&text, scene] {
    SDL_Rect at = MakeRect(kLeft, kTop, 0, 0);
    WordblitBox(scene, BenchFont(), text, &at, kFg, kBg, kOverScene, 0, 0);
    return at.w > 0;
  };
}

void BM_OverSceneVsFloor(benchmark::State& state) {
  const SurfacePtr scene = NewScene(Bits(state));
  if (!scene) return state.SkipWithError("SDL made no surface");
  const std::string text = SampleText(kLines);
  const std::vector<std::string> lines = SplitLines(text);
  SDL_Surface* dest = scene.get();
  const int skip = TTF_FontLineSkip(BenchFont());
  const auto floor = [&lines, dest, skip] {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SDL_Surface* line =
          TTF_RenderUTF8_Blended(BenchFont(), lines[i].c_str(), kFg);
      if (line == nullptr) return false;
      SDL_Rect at = MakeRect(kLeft, kTop + static_cast<int>(i) * skip, 0, 0);
      SDL_BlitSurface(line, nullptr, dest, &at);
      SDL_FreeSurface(line);
    }
    return true;
  };
  PerCallByTurns(state, MakeSide(Box(text, dest), 1), MakeSide(floor, 1),
                 "a call failed");
}

void BM_OverSceneVsFill(benchmark::State& state) {
  const SurfacePtr scene = NewScene(Bits(state));
  if (!scene) return state.SkipWithError("SDL made no surface");
  const std::string text = SampleText(kLines);
  int w = 0, h = 0;
  MeasureWordblitBox(BenchFont(), text, kOverScene, 0, 0, &w, &h);
  SDL_Surface* dest = scene.get();
  const Uint32 colour = SDL_MapRGB(dest->format, 40, 80, 120);
  const auto fill = [dest, w, h, colour] {
    SDL_Rect r = MakeRect(kLeft, kTop, w, h);
    return SDL_FillRect(dest, &r, colour) == 0;
  };
  PerCallByTurns(state, MakeSide(Box(text, dest), 1), MakeSide(fill, 1),
                 "a call failed");
  state.counters["w"] = w;
  state.counters["h"] = h;
}

// Draws the layout with `fade` at (kLeft, kTop); false when nothing showed.
bool DrawFaded(SDL_Surface* dest, const WordblitLayout* layout, Uint8 fade) {
  const WordblitView view = {0, -1, static_cast<size_t>(-1), fade};
  SDL_Rect at = MakeRect(kLeft, kTop, 0, 0);
  DrawWordblitLayout(dest, layout, &view, &at, kFg, kBg);
  return at.w > 0;
}

void BM_LayoutFade(benchmark::State& state, int flags) {
  const std::string text = SampleText(kLines);
  const LayoutPtr layout(CreateWordblitLayout(BenchFont(), text, flags, 0, 0));
  const SurfacePtr scene = NewScene(Bits(state));
  const SurfacePtr half = NewScene(Bits(state)), whole = NewScene(Bits(state));
  if (!layout || !scene || !half || !whole) {
    return state.SkipWithError("no layout or surface was made");
  }
  if (!DrawFaded(half.get(), layout.get(), 128) ||
      !DrawFaded(whole.get(), layout.get(), 0) ||
      SamePixels(half.get(), whole.get())) {
    return state.SkipWithError("the fade draws nothing or changes nothing");
  }
  SDL_Surface* dest = scene.get();
  const WordblitLayout* l = layout.get();
  PerCallByTurns(state, MakeSide([=] { return DrawFaded(dest, l, 128); }, 1),
                 MakeSide([=] { return DrawFaded(dest, l, 0); }, 1),
                 "a call failed");
}

void Depths(benchmark::internal::Benchmark* b) {
  b->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OverSceneVsFloor)->Name("BM_OverScene/floor")->Apply(Depths);
BENCHMARK(BM_OverSceneVsFill)->Name("BM_OverScene/fill")->Apply(Depths);
BENCHMARK_CAPTURE(BM_LayoutFade, blended_transparent, kOverScene)
    ->Apply(Depths);
BENCHMARK_CAPTURE(BM_LayoutFade, solid_transparent, WB_TRANSPARENT_BG)
    ->Apply(Depths);
BENCHMARK_CAPTURE(BM_LayoutFade, blended_opaque, WB_BLENDED)->Apply(Depths);
BENCHMARK_CAPTURE(BM_LayoutFade, solid_opaque, 0)->Apply(Depths);

}  // namespace
