// The text cache (text/wordblit_cache.h) against what it saves and what it
// costs, and how evenly the printer's opaque blocks are copied whatever
// their width. Each pair runs by turns (by_turns.h); the counter ratio is
// each repetition's ratio of the two CPU times. Every call draws on a
// 640 x 480 software surface of the benchmark's own (Destination), at kAt
// but for the HUD's.
//
// Names (counters beside ratio, ours_us and theirs_us):
//   BM_HitVsBlit: WordblitCached finding the 10-line text's colour-keyed
//     block, by turns with one SDL_BlitSurface of that same block;
//   BM_HitVsUncached: the same hits by turns with WordblitBox drawing the
//     text in blit mode;
//   BM_Hud/<look>/<bits>: a HUD of ten short texts, each its own call,
//     redrawn for 1,000 frames from an empty cache, by turns with the same
//     frames drawn by WordblitBox, the ratio per frame; hits and misses are
//     the cache's counts a frame;
//   BM_MissVsUncached/<look>/<lines>: WordblitCached on texts that are all
//     different, more of them than the cache holds, so that every call
//     misses (and, the cache full, evicts), by turns with WordblitBox on the
//     same texts; evictions is the blocks dropped a miss;
//   BM_RowCopySpread/<bits>/<k>: opaque Wordblit of a 10-line text whose
//     block is the k-th of eight consecutive widths (SpreadTexts), by turns
//     with the same call at the first width; w is the block's width.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "util/string_helpers.h"

using wordblit::detail::SurfacePtr;

namespace {

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};

// The budget of every cache, as a game might give its HUD.
constexpr size_t kBudget = 512 * 1024;

// Where the calls draw, but for the HUD's.
const SDL_Rect kAt = MakeRect(20, 40, 0, 0);

// The text of the hits, and of the blocks whose width varies.
constexpr int kTextLines = 10;

struct CacheDeleter {
  void operator()(WordblitCache* cache) const { FreeWordblitCache(cache); }
};
using CachePtr = std::unique_ptr<WordblitCache, CacheDeleter>;

int Arg(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

// A screen-sized software surface of `bits` bits: at 16 bits R5G6B5, as a
// game's screen would be, otherwise SDL's default masks (at 32 bits the
// screen's format, in which WordblitBox's create mode makes its blocks).
SurfacePtr Destination(int bits) {
  if (bits == 16) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH,
                                           SCREEN_HEIGHT, 16, 0xF800, 0x07E0,
                                           0x001F, 0));
  }
  return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH,
                                         SCREEN_HEIGHT, bits, 0, 0, 0, 0));
}

// WordblitCached drawing `text` at kAt; false when it drew nothing.
bool Cached(WordblitCache* cache, SDL_Surface* dest, const std::string& text,
            int flags, SDL_Rect at = kAt) {
  return WordblitCached(cache, dest, BenchFont(), text, &at, kFg, kBg, flags, 0,
                        0);
}

// WordblitBox drawing `text` at `at` in blit mode; false when it drew
// nothing.
bool Uncached(SDL_Surface* dest, const std::string& text, int flags,
              SDL_Rect at = kAt) {
  WordblitBox(dest, BenchFont(), text, &at, kFg, kBg, flags, 0, 0);
  return at.w != 0;
}

// The hit of BM_HitVsBlit and BM_HitVsUncached: calls a turn, about a
// millisecond's worth.
constexpr int kHitsPerTurn = 200;

// The block the cache keeps for the 10-line text on a 32-bit destination of
// SDL's default format is the one WordblitBox's create mode makes: the same
// format, background and colour key (with SDL_RLEACCEL). Before timing,
// BM_HitVsBlit checks it: the format, the pixels and the rectangle the
// cache's first call and a blit of the created block draw. The first call,
// a miss, keeps the block; every later one is a hit.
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
  FillSurface(dest.get(), nullptr, COLOR_GRAY);
  FillSurface(copy.get(), nullptr, COLOR_GRAY);
  SDL_Rect cachedAt = kAt, blitAt = kAt;
  WordblitCached(cache.get(), dest.get(), BenchFont(), text, &cachedAt, kFg,
                 kBg, kFlags, 0, 0);
  SDL_BlitSurface(block.get(), nullptr, copy.get(), &blitAt);
  if (!SamePixels(dest.get(), copy.get()) || cachedAt.w != blitAt.w ||
      cachedAt.h != blitAt.h ||
      GetWordblitCacheStats(cache.get()).misses != 1) {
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
  if (GetWordblitCacheStats(cache.get()).misses != 1) {
    state.SkipWithError("a call missed");
  }
}

// The hits against the uncached calls they save, per call.
void BM_HitVsUncached(benchmark::State& state) {
  const std::string text = SampleText(kTextLines);
  constexpr int kFlags = WB_TRANSPARENT_BG;
  const SurfacePtr dest = Destination(32);
  const CachePtr cache(CreateWordblitCache(kBudget));
  if (!dest || !cache) return state.SkipWithError("SDL made no surface");
  const auto hit = [&] {
    return Cached(cache.get(), dest.get(), text, kFlags);
  };
  const auto uncached = [&] { return Uncached(dest.get(), text, kFlags); };
  if (!hit()) return state.SkipWithError("no block was drawn");
  const int uncachedCalls = CallsPerTurn(kTextLines);
  ByTurns(state, MakeSide(hit, kHitsPerTurn, kHitsPerTurn),
          MakeSide(uncached, uncachedCalls, uncachedCalls));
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
// made empty in its first frame, so that the frame's misses count too.
void BM_Hud(benchmark::State& state, int flags) {
  const SurfacePtr dest = Destination(Arg(state));
  if (!dest) return state.SkipWithError("SDL made no surface");
  CachePtr cache;
  int frame = 0;
  WordblitCacheStats seen{0, 0, 0, 0, 0};
  const auto cached = [&] {
    if (frame++ % kHudFrames == 0) {
      if (cache) {
        const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
        seen.hits += s.hits;
        seen.misses += s.misses;
      }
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
  if (cache) {
    const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
    seen.hits += s.hits;
    seen.misses += s.misses;
  }
  if (frame > 0) {
    state.counters["hits"] = static_cast<double>(seen.hits) / frame;
    state.counters["misses"] = static_cast<double>(seen.misses) / frame;
  }
}

// How many different texts the misses go through: more blocks than the
// budget holds even of the shortest text.
constexpr int kMissTexts = 1024;

// Texts of `lines` lines that all differ: a score, and below it the first
// lines of SampleText.
std::vector<std::string> MissTexts(int lines) {
  std::vector<std::string> texts;
  const std::string rest =
      lines > 1 ? "\n" + SampleText(lines - 1) : std::string();
  for (int i = 0; i < kMissTexts; ++i) {
    texts.push_back("Score: " + IntToString(10000 + i) + rest);
  }
  return texts;
}

// Before timing, the cache is filled until it has evicted a block, so that
// from then on every miss evicts what it needs the room of.
void BM_MissVsUncached(benchmark::State& state, int flags) {
  const std::vector<std::string> texts = MissTexts(Arg(state));
  const SurfacePtr dest = Destination(32);
  const CachePtr cache(CreateWordblitCache(kBudget));
  if (!dest || !cache) return state.SkipWithError("SDL made no surface");
  std::size_t next = 0;
  while (GetWordblitCacheStats(cache.get()).evictions == 0) {
    if (next == texts.size() ||
        !Cached(cache.get(), dest.get(), texts[next++], flags)) {
      return state.SkipWithError("the cache never filled");
    }
  }
  const WordblitCacheStats before = GetWordblitCacheStats(cache.get());
  std::size_t nextUncached = next;
  const auto miss = [&] {
    return Cached(cache.get(), dest.get(), texts[next++ % texts.size()], flags);
  };
  const auto uncached = [&] {
    return Uncached(dest.get(), texts[nextUncached++ % texts.size()], flags);
  };
  const int calls = CallsPerTurn(Arg(state));
  ByTurns(state, MakeSide(miss, calls), MakeSide(uncached, calls));
  const WordblitCacheStats after = GetWordblitCacheStats(cache.get());
  if (after.hits != before.hits) {
    return state.SkipWithError("a call found its block");
  }
  if (after.misses > before.misses) {
    state.counters["evictions"] =
        static_cast<double>(after.evictions - before.evictions) /
        static_cast<double>(after.misses - before.misses);
  }
}

// Consecutive widths of the row-copy spread.
constexpr int kWidths = 8;

// The block's width for `text`, or -1.
int BlockWidth(const std::string& text) {
  int w = -1;
  if (MeasureWordblitBox(BenchFont(), text, 0, 0, 0, &w, nullptr) < 0) {
    return -1;
  }
  return w;
}

// kWidths texts of kTextLines lines whose blocks are kWidths consecutive
// widths, the narrowest first: SampleText's lines with its widest line made
// longer by up to three thin glyphs, the shortest ending that makes each
// width, at the first kWidths consecutive widths past the widest line's.
// Empty when the font gives no such widths.
std::vector<std::string> FindSpreadTexts() {
  std::vector<std::string> lines = SplitLines(SampleText(kTextLines));
  std::size_t widest = 0;
  int widestWidth = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int w = 0;
    TTF_SizeText(BenchFont(), lines[i].c_str(), &w, nullptr);
    if (w > widestWidth) {
      widest = i;
      widestWidth = w;
    }
  }
  // The endings of one to three glyphs, shortest first, and the first one
  // that makes each width.
  const std::string thin = "il.,:;!|'jftr";
  std::vector<std::string> endings;
  for (char a : thin) endings.push_back(std::string(1, a));
  for (std::size_t length = 1; length < 3; ++length) {
    const std::size_t count = endings.size();
    for (std::size_t e = 0; e < count; ++e) {
      if (endings[e].size() != length) continue;
      for (char a : thin) endings.push_back(endings[e] + a);
    }
  }
  std::map<int, std::string> byWidth;
  for (const std::string& ending : endings) {
    int w = 0;
    TTF_SizeText(BenchFont(), (lines[widest] + ending).c_str(), &w, nullptr);
    byWidth.emplace(w, ending);
  }
  for (int first = widestWidth + 1; first <= widestWidth + 30; ++first) {
    std::vector<std::string> texts;
    for (int w = first; w < first + kWidths && byWidth.count(w) != 0; ++w) {
      std::vector<std::string> longer = lines;
      longer[widest] += byWidth[w];
      std::string text;
      for (const std::string& line : longer) {
        text += (text.empty() ? "" : "\n") + line;
      }
      if (BlockWidth(text) != w) break;
      texts.push_back(text);
    }
    if (static_cast<int>(texts.size()) == kWidths) return texts;
  }
  return {};
}

const std::vector<std::string>& SpreadTexts() {
  static const std::vector<std::string> texts = FindSpreadTexts();
  return texts;
}

void BM_RowCopySpread(benchmark::State& state) {
  const std::vector<std::string>& texts = SpreadTexts();
  if (texts.empty()) return state.SkipWithError("no eight widths in a row");
  const SurfacePtr dest = Destination(Arg(state));
  if (!dest) return state.SkipWithError("SDL made no surface");
  const std::string& text = texts[state.range(1)];
  const std::string& first = texts[0];
  state.counters["w"] = BlockWidth(text);
  // Wordblit, opaque and solid, at kAt; false when it drew nothing.
  const auto opaque = [&dest](const std::string& t) {
    return [&dest, &t] {
      SDL_Rect at = kAt;
      Wordblit(dest.get(), BenchFont(), t, &at, kFg, kBg, 0);
      return at.w != 0;
    };
  };
  ByTurns(state, MakeSide(opaque(text), CallsPerTurn(kTextLines)),
          MakeSide(opaque(first), CallsPerTurn(kTextLines)));
}

void Depths(benchmark::internal::Benchmark* b) {
  b->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
}

void TextLines(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(kTextLines)->Unit(benchmark::kMicrosecond);
}

void Widths(benchmark::internal::Benchmark* b) {
  for (int bits : {16, 24, 32}) {
    for (int k = 0; k < kWidths; ++k) b->Args({bits, k});
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_HitVsBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitVsUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Hud, transparent, WB_TRANSPARENT_BG)->Apply(Depths);
BENCHMARK_CAPTURE(BM_Hud, opaque, 0)->Apply(Depths);
BENCHMARK_CAPTURE(BM_MissVsUncached, transparent, WB_TRANSPARENT_BG)
    ->Apply(TextLines);
BENCHMARK_CAPTURE(BM_MissVsUncached, opaque, 0)->Apply(TextLines);
BENCHMARK(BM_RowCopySpread)->Apply(Widths);

}  // namespace
