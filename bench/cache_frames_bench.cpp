// The text cache (text/wordblit_cache.h) where a cache meets text that
// does not come back: a HUD whose texts all change every frame, against
// WordblitBox and against SDL_ttf, and a panel sliding in from past an
// edge. Shared with cache_bench.cpp (see it, and cache_bench.h); <look>
// and <bits> as there.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_HudChanging/<look>/<bits>: a HUD of three texts that all change
//     every frame (a score, a timer and a frame rate, in tabular digits),
//     through WordblitCachedN, by turns with WordblitBoxN, per frame; hits
//     and kept are the cache's hits and blocks kept a frame (both 0: every
//     call is a first sighting);
//   BM_HudChangingVsTtf/<bits>: the same transparent HUD through
//     WordblitCachedN, by turns with TTF_RenderText_Solid, a blit and
//     SDL_FreeSurface of each text, per frame;
//   BM_SlideIn/<look>/<bits>: a two-line panel sliding in from past the
//     left edge, from wholly off the surface to wholly on in kSlideFrames
//     frames, each slide from a cleared cache, by turns with WordblitBox,
//     per frame; hits is the hits a slide, late_misses the misses a slide
//     after its second frame (0: every frame after the second is a hit).
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "cache_bench.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"

using namespace cache_bench;

namespace {

// The texts of a HUD that changes every frame, for kChangingFrames frames
// in a cycle: a score, a timer in hundredths and a frame rate, each
// different in every frame of the cycle. By the time the cycle comes round
// the cache has forgotten them (thousands of texts were first seen since),
// so that every call is a first sighting.
constexpr int kChangingFrames = 4096;
using HudTexts = std::array<std::string, 3>;

std::vector<HudTexts> ChangingHud() {
  std::vector<HudTexts> frames;
  for (int f = 0; f < kChangingFrames; ++f) {
    char score[32], timer[32], rate[32];
    const int hundredths = f * 5 / 3;  // at 60 frames a second
    std::snprintf(score, sizeof score, "Score %07d", 100000 + 37 * f);
    std::snprintf(timer, sizeof timer, "Time %d:%02d.%02d", hundredths / 6000,
                  hundredths / 100 % 60, hundredths % 100);
    std::snprintf(rate, sizeof rate, "FPS %d.%02d", 30 + f % 70, f / 70 % 100);
    frames.push_back({score, timer, rate});
  }
  return frames;
}

// One frame of the changing HUD through draw(text, at); false when a call
// drew nothing.
template <typename Draw>
bool DrawChangingHud(const HudTexts& texts, Draw draw) {
  int y = 8;
  for (const std::string& text : texts) {
    if (!draw(text, MakeRect(8, y, 0, 0))) return false;
    y += 16;
  }
  return true;
}

// One frame of the changing HUD, the next of the cycle after *frame, drawn
// through `cache` onto dest with `flags`; false when a call drew nothing.
bool DrawCachedHud(const std::vector<HudTexts>& frames, std::size_t* frame,
                   WordblitCache* cache, SDL_Surface* dest, int flags) {
  return DrawChangingHud(frames[(*frame)++ % frames.size()],
                         [&](const std::string& text, SDL_Rect at) {
                           return WordblitCachedN(cache, dest, BenchFont(),
                                                  text.data(), text.size(), &at,
                                                  kFg, kBg, flags, 0, 0);
                         });
}

// Each side goes through the cycle at its own pace, from its first frame.
void BM_HudChanging(benchmark::State& state, int look) {
  const int flags = look | WB_TABULAR_DIGITS;
  static const std::vector<HudTexts> frames = ChangingHud();
  const SurfacePtr dest = Destination(Arg(state));
  const CachePtr cache(CreateWordblitCache(kBudget));
  if (!dest || !cache) return state.SkipWithError("SDL made no surface");
  std::size_t cachedFrame = 0, uncachedFrame = 0;
  const auto cached = [&] {
    return DrawCachedHud(frames, &cachedFrame, cache.get(), dest.get(), flags);
  };
  const auto uncached = [&] {
    return DrawChangingHud(frames[uncachedFrame++ % frames.size()],
                           [&](const std::string& text, SDL_Rect at) {
                             WordblitBoxN(dest.get(), BenchFont(), text.data(),
                                          text.size(), &at, kFg, kBg, flags, 0,
                                          0);
                             return at.w != 0;
                           });
  };
  PerCallByTurns(state, MakeSide(cached, 1), MakeSide(uncached, 1),
                 "a call drew nothing");
  const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
  if (cachedFrame > 0) {
    const double framesDrawn = static_cast<double>(cachedFrame);
    state.counters["hits"] = static_cast<double>(s.hits) / framesDrawn;
    state.counters["kept"] =
        static_cast<double>(s.misses - s.notKept) / framesDrawn;
  }
}

// The transparent changing HUD against SDL_ttf's own line, converted and
// blitted each frame as a game without the library would draw it.
void BM_HudChangingVsTtf(benchmark::State& state) {
  constexpr int kFlags = WB_TRANSPARENT_BG;
  static const std::vector<HudTexts> frames = ChangingHud();
  const SurfacePtr dest = Destination(Arg(state));
  const CachePtr cache(CreateWordblitCache(kBudget));
  if (!dest || !cache) return state.SkipWithError("SDL made no surface");
  std::size_t cachedFrame = 0, ttfFrame = 0;
  const auto cached = [&] {
    return DrawCachedHud(frames, &cachedFrame, cache.get(), dest.get(), kFlags);
  };
  const auto ttf = [&] {
    return DrawChangingHud(frames[ttfFrame++ % frames.size()],
                           [&](const std::string& text, SDL_Rect at) {
                             SDL_Surface* line = TTF_RenderText_Solid(
                                 BenchFont(), text.c_str(), kFg);
                             if (line == nullptr) return false;
                             SDL_BlitSurface(line, nullptr, dest.get(), &at);
                             SDL_FreeSurface(line);
                             return true;
                           });
  };
  PerCallByTurns(state, MakeSide(cached, 1), MakeSide(ttf, 1),
                 "a call drew nothing");
}

// The frames of a slide, and the panel that slides.
constexpr int kSlideFrames = 40;
const char kPanel[] = "Score: 12345\nLives: 3";

// The panel's place in each frame: from wholly past the left edge to x = 8.
std::vector<SDL_Rect> SlidePlaces() {
  int w = 0;
  if (MeasureWordblitBox(BenchFont(), kPanel, 0, 0, 0, &w, nullptr) < 0) {
    return {};
  }
  std::vector<SDL_Rect> places;
  for (int f = 0; f < kSlideFrames; ++f) {
    const int x = -w + (w + 8) * f / (kSlideFrames - 1);
    places.push_back(MakeRect(x, 100, 0, 0));
  }
  return places;
}

// A turn is one slide on each side; the cached side clears its cache
// first, as for a panel shown anew.
void BM_SlideIn(benchmark::State& state, int look) {
  const std::vector<SDL_Rect> places = SlidePlaces();
  const SurfacePtr dest = Destination(Arg(state));
  const CachePtr cache(CreateWordblitCache(kBudget));
  if (places.empty() || !dest || !cache) {
    return state.SkipWithError("SDL made no surface");
  }
  double slides = 0, hits = 0, lateMisses = 0;
  const auto cached = [&] {
    ClearWordblitCache(cache.get());
    const WordblitCacheStats start = GetWordblitCacheStats(cache.get());
    WordblitCacheStats second = start;
    for (int f = 0; f < kSlideFrames; ++f) {
      SDL_Rect at = places[f];
      if (!WordblitCached(cache.get(), dest.get(), BenchFont(), kPanel, &at,
                          kFg, kBg, look, 0, 0)) {
        return false;
      }
      if (f == 1) second = GetWordblitCacheStats(cache.get());
    }
    const WordblitCacheStats end = GetWordblitCacheStats(cache.get());
    ++slides;
    hits += static_cast<double>(end.hits - start.hits);
    lateMisses += static_cast<double>(end.misses - second.misses);
    return true;
  };
  const auto uncached = [&] {
    for (int f = 0; f < kSlideFrames; ++f) {
      SDL_Rect at = places[f];
      WordblitBox(dest.get(), BenchFont(), kPanel, &at, kFg, kBg, look, 0, 0);
    }
    return true;
  };
  ByTurns(state, MakeSide(cached, 1, kSlideFrames),
          MakeSide(uncached, 1, kSlideFrames));
  if (slides > 0) {
    state.counters["hits"] = hits / slides;
    state.counters["late_misses"] = lateMisses / slides;
  }
}

BENCHMARK_CAPTURE(BM_HudChanging, transparent, WB_TRANSPARENT_BG)
    ->Apply(Depths);
BENCHMARK_CAPTURE(BM_HudChanging, transparent_blended,
                  WB_BLENDED | WB_TRANSPARENT_BG)
    ->Apply(Depths);
BENCHMARK_CAPTURE(BM_HudChanging, opaque, 0)->Apply(Depths);
BENCHMARK(BM_HudChangingVsTtf)->Apply(Depths);
BENCHMARK_CAPTURE(BM_SlideIn, transparent, WB_TRANSPARENT_BG)->Apply(Depths);
BENCHMARK_CAPTURE(BM_SlideIn, transparent_blended,
                  WB_BLENDED | WB_TRANSPARENT_BG)
    ->Apply(Depths);

}  // namespace
