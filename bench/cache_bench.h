// What the cache's benchmarks share (cache_bench.cpp, cache_frames_bench.cpp
// and row_copy_bench.cpp, one program): colours, the budget, where calls
// draw, the destinations, the cached and uncached calls, and the looks.
#ifndef WORDBLIT_BENCH_CACHE_BENCH_H
#define WORDBLIT_BENCH_CACHE_BENCH_H

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"

namespace cache_bench {

using wordblit::detail::SurfacePtr;

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};

// The budget of every cache, as a game might give its HUD.
constexpr size_t kBudget = 512 * 1024;

// Where the calls draw, but for the HUDs' and the slide's.
const SDL_Rect kAt = MakeRect(20, 40, 0, 0);

// The text of the hits, and of the blocks whose width varies.
constexpr int kTextLines = 10;

struct CacheDeleter {
  void operator()(WordblitCache* cache) const { FreeWordblitCache(cache); }
};
using CachePtr = std::unique_ptr<WordblitCache, CacheDeleter>;

inline int Arg(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

// A screen-sized software surface of `bits` bits: at 16 bits R5G6B5, as a
// game's screen would be, otherwise SDL's default masks (at 32 bits the
// screen's format, in which WordblitBox's create mode makes its blocks).
SurfacePtr Destination(int bits);

// WordblitCached drawing `text` at `at`; false when it drew nothing.
bool Cached(WordblitCache* cache, SDL_Surface* dest, const std::string& text,
            int flags, SDL_Rect at = kAt);

// WordblitBox drawing `text` at `at` in blit mode; false when it drew
// nothing.
bool Uncached(SDL_Surface* dest, const std::string& text, int flags,
              SDL_Rect at = kAt);

// 16 and 32 bits.
void Depths(benchmark::internal::Benchmark* b);

}  // namespace cache_bench

// A benchmark taking a look's flags, in every look (opaque, transparent,
// shaded, transparent_shaded, blended, transparent_blended), at 16 and 32
// bits.
#define WORDBLIT_CACHE_BENCH_EVERY_LOOK(bench)                                \
  BENCHMARK_CAPTURE(bench, opaque, 0)->Apply(Depths);                         \
  BENCHMARK_CAPTURE(bench, transparent, WB_TRANSPARENT_BG)->Apply(Depths);    \
  BENCHMARK_CAPTURE(bench, shaded, WB_SHADED)->Apply(Depths);                 \
  BENCHMARK_CAPTURE(bench, transparent_shaded, WB_SHADED | WB_TRANSPARENT_BG) \
      ->Apply(Depths);                                                        \
  BENCHMARK_CAPTURE(bench, blended, WB_BLENDED)->Apply(Depths);               \
  BENCHMARK_CAPTURE(bench, transparent_blended,                               \
                    WB_BLENDED | WB_TRANSPARENT_BG)                           \
      ->Apply(Depths)

#endif
