// The text cache (text/wordblit_cache.h) against what it saves: its hits
// against SDL's blit of the kept block and against the uncached call, and a
// HUD that does not change. Each pair runs by turns (by_turns.h); the
// counter ratio is each repetition's ratio of the two CPU times. Every call
// draws on a 640 x 480 software surface of the benchmark's own
// (Destination), at kAt but for the HUD's. <look> is opaque, transparent,
// shaded, transparent_shaded, blended or transparent_blended; <bits> 16 or
// 32. The HUD that changes every frame and the panel sliding in are in
// cache_frames_bench.cpp, the row-copy spread in row_copy_bench.cpp.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_HitVsBlit: WordblitCached finding the 10-line text's colour-keyed
//     block, by turns with one SDL_BlitSurface of that same block;
//   BM_HitVsUncached/<look>/<bits>: hits on the 10-line text by turns with
//     WordblitBox drawing it in blit mode (in place where it can), per
//     call: what a hit's blit saves, the measure of how a hit draws
//     (text/cache/hit_drawing.h);
//   BM_Hud/<look>/<bits>: a HUD of ten short texts that do not change,
//     each its own call, in tabular digits, redrawn for 1,000 frames from
//     an empty cache, by turns with the same frames drawn by WordblitBox,
//     the ratio per frame; hits and misses are the cache's counts a frame.
#include "cache_bench.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"

namespace cache_bench {

SurfacePtr Destination(int bits) {
  if (bits == 16) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH,
                                           SCREEN_HEIGHT, 16, 0xF800, 0x07E0,
                                           0x001F, 0));
  }
  return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH,
                                         SCREEN_HEIGHT, bits, 0, 0, 0, 0));
}

bool Cached(WordblitCache* cache, SDL_Surface* dest, const std::string& text,
            int flags, SDL_Rect at) {
  return WordblitCached(cache, dest, BenchFont(), text, &at, kFg, kBg, flags, 0,
                        0);
}

bool Uncached(SDL_Surface* dest, const std::string& text, int flags,
              SDL_Rect at) {
  WordblitBox(dest, BenchFont(), text, &at, kFg, kBg, flags, 0, 0);
  return at.w != 0;
}

void Depths(benchmark::internal::Benchmark* b) {
  b->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
}

}  // namespace cache_bench

using namespace cache_bench;

namespace {

// The hit of BM_HitVsBlit and BM_HitVsUncached: calls a turn, about a
// millisecond's worth.
constexpr int kHitsPerTurn = 200;

// The block the cache keeps for the 10-line text on a 32-bit destination of
// SDL's default format is the one WordblitBox's create mode makes: the same
// format, background and colour key (with SDL_RLEACCEL). Before timing,
// BM_HitVsBlit checks it: the format, the pixels and the rectangle the
// cache's second call (which keeps the block) and a blit of the created
// block draw. Every later call is a hit.
void BM_HitVsBlit(benchmark::State& state) {
  const std::string text = SampleText(kTextLines);
  constexpr int kFlags = WB_TRANSPARENT_BG;
  const SurfacePtr dest = Destination(32);
  const SurfacePtr copy = Destination(32);
  const SurfacePtr block(WordblitBox(nullptr, BenchFont(), text, nullptr, kFg,
                                     kBg, kFlags | WB_CREATE_SURFACE, 0, 0));
  const CachePtr cache(CreateWordblitCache(kBudget));
  if (!dest || !copy || !block || !cache) {
    return state.SkipWithError("SDL made no surface");
  }
  const SDL_PixelFormat* b = block->format;
  const SDL_PixelFormat* d = dest->format;
  if (b->BitsPerPixel != d->BitsPerPixel || b->Rmask != d->Rmask ||
      b->Gmask != d->Gmask || b->Bmask != d->Bmask || b->Amask != d->Amask ||
      (block->flags & SDL_SRCCOLORKEY) == 0) {
    return state.SkipWithError("the created block is not the kept one");
  }
  Cached(cache.get(), dest.get(), text, kFlags);  // its first sighting
  FillSurface(dest.get(), nullptr, COLOR_GRAY);
  FillSurface(copy.get(), nullptr, COLOR_GRAY);
  SDL_Rect cachedAt = kAt, blitAt = kAt;
  WordblitCached(cache.get(), dest.get(), BenchFont(), text, &cachedAt, kFg,
                 kBg, kFlags, 0, 0);
  SDL_BlitSurface(block.get(), nullptr, copy.get(), &blitAt);
  const WordblitCacheStats kept = GetWordblitCacheStats(cache.get());
  if (!SamePixels(dest.get(), copy.get()) || cachedAt.w != blitAt.w ||
      cachedAt.h != blitAt.h || kept.misses != 2 || kept.blocks != 1) {
    return state.SkipWithError("the created block draws otherwise");
  }
  const auto hit = [&] {
    return Cached(cache.get(), dest.get(), text, kFlags);
  };
  const auto blit = [&] {
    SDL_Rect at = kAt;
    return SDL_BlitSurface(block.get(), nullptr, dest.get(), &at) == 0;
  };
  ByTurns(state, MakeSide(hit, kHitsPerTurn), MakeSide(blit, kHitsPerTurn));
  if (GetWordblitCacheStats(cache.get()).misses != 2) {
    state.SkipWithError("a call missed");
  }
}

// The hits against the uncached calls they save, per call. The first two
// calls keep the block.
void BM_HitVsUncached(benchmark::State& state, int flags) {
  const std::string text = SampleText(kTextLines);
  const SurfacePtr dest = Destination(Arg(state));
  const CachePtr cache(CreateWordblitCache(kBudget));
  if (!dest || !cache) return state.SkipWithError("SDL made no surface");
  const auto hit = [&] { return Cached(cache.get(), dest.get(), text, flags); };
  const auto uncached = [&] { return Uncached(dest.get(), text, flags); };
  if (!hit() || !hit()) return state.SkipWithError("no block was drawn");
  const int uncachedCalls = CallsPerTurn(kTextLines);
  ByTurns(state, MakeSide(hit, kHitsPerTurn, kHitsPerTurn),
          MakeSide(uncached, uncachedCalls, uncachedCalls));
  if (GetWordblitCacheStats(cache.get()).misses != 2) {
    state.SkipWithError("a call missed");
  }
}

// A game's HUD: ten texts, each drawn by its own call, one below the other.
const char* const kHud[] = {
    "Score: 12345",        "Lives: 3",       "Level: 7",
    "Time: 02:45",         "Ammo: 48/120",   "Coins: 305",
    "Best: 98760",         "Speed: 88 km/h", "Lap: 2/3",
    "Frames a second: 60",
};

// Frames a cache lives for, and frames a turn of the uncached HUD (as long,
// about, as the cached turn of kHudFrames).
constexpr int kHudFrames = 1000;
constexpr int kUncachedFrames = 50;

// One frame of the HUD, each text drawn by draw(text, at); false when a
// call drew nothing.
template <typename Draw>
bool DrawHud(Draw draw) {
  int y = 8;
  for (const char* text : kHud) {
    if (!draw(text, MakeRect(8, y, 0, 0))) return false;
    y += 16;
  }
  return true;
}

// A turn of the cached HUD is kHudFrames frames with a cache of its own,
// made empty in its first frame, so that the frames' misses count too.
void BM_Hud(benchmark::State& state, int look) {
  const int flags = look | WB_TABULAR_DIGITS;
  const SurfacePtr dest = Destination(Arg(state));
  if (!dest) return state.SkipWithError("SDL made no surface");
  CachePtr cache;
  int frame = 0;
  WordblitCacheStats seen{};
  const auto count = [&] {
    if (!cache) return;
    const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
    seen.hits += s.hits;
    seen.misses += s.misses;
  };
  const auto cached = [&] {
    if (frame++ % kHudFrames == 0) {
      count();
      cache.reset(CreateWordblitCache(kBudget));
      if (!cache) return false;
    }
    return DrawHud([&](const char* text, SDL_Rect at) {
      return Cached(cache.get(), dest.get(), text, flags, at);
    });
  };
  const auto uncached = [&] {
    return DrawHud([&](const char* text, SDL_Rect at) {
      return Uncached(dest.get(), text, flags, at);
    });
  };
  ByTurns(state, MakeSide(cached, kHudFrames, kHudFrames),
          MakeSide(uncached, kUncachedFrames, kUncachedFrames));
  count();
  if (frame > 0) {
    state.counters["hits"] = static_cast<double>(seen.hits) / frame;
    state.counters["misses"] = static_cast<double>(seen.misses) / frame;
  }
}

BENCHMARK(BM_HitVsBlit)->Unit(benchmark::kMicrosecond);
WORDBLIT_CACHE_BENCH_EVERY_LOOK(BM_HitVsUncached);
WORDBLIT_CACHE_BENCH_EVERY_LOOK(BM_Hud);

}  // namespace
