// What a cache allocates while a game draws through it, counted as
// sdl_failure_test counts allocations: the program replaces operator new
// and counts each C++ allocation while counting is on. A HUD whose texts
// change every frame allocates nothing per frame once it has run a few
// frames (its glyphs drawn and the cache's scratch grown): a first
// sighting lays its lines out into room the cache keeps, draws as
// WordblitBox draws and notes its key in a fixed table; a hit only looks
// its block up.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

// The program's own operator new and delete, on malloc and free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  void* p = operator new(size, std::nothrow);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

// The C++ allocations `run` makes.
template <typename Run>
long AllocationsOf(Run&& run) {
  allocations = 0;
  counting = true;
  run();
  counting = false;
  return allocations;
}

// One frame's texts: a score, a timer and a frame rate, all different in
// every frame, as a game's HUD draws them; their digits run through 0-9 in
// every place within ten frames.
std::vector<std::string> ChangingTexts(int frame) {
  char score[32], timer[32], rate[32];
  std::snprintf(score, sizeof score, "Score %07d",
                1111111 * (frame % 10) + frame * 10);
  std::snprintf(timer, sizeof timer, "Time %d:%02d.%02d", frame / 3600,
                frame / 60 % 60, frame % 100);
  std::snprintf(rate, sizeof rate, "FPS %d.%d", 50 + frame % 10, frame / 10);
  return {score, timer, rate};
}

class CacheMemoryTest : public SdlTest {};

// Frames of a HUD: three texts that change every frame and two that never
// do, through WordblitCached and WordblitCachedN, in every look, onto 16
// and 32-bit screens. After ten frames, the next forty allocate nothing.
TEST_F(CacheMemoryTest, TextChangingEveryFrameAllocatesNothingPerFrame) {
  constexpr int kWarmUp = 10, kFrames = 40;
  std::vector<std::vector<std::string>> frames;
  for (int f = 0; f < kWarmUp + kFrames; ++f)
    frames.push_back(ChangingTexts(f));
  const std::string unchanged[] = {"Lives 3", "A level of the game, by name"};
  const int looks[] = {0,          WB_TRANSPARENT_BG,
                       WB_BLENDED, WB_TRANSPARENT_BG | WB_BLENDED,
                       WB_SHADED,  WB_SHADED | WB_TRANSPARENT_BG};
  for (const int bits : {16, 32}) {
    for (const int look : looks) {
      for (const bool cForm : {false, true}) {
        SCOPED_TRACE(::testing::Message() << bits << " bits, flags " << look
                                          << (cForm ? ", C form" : ""));
        const int flags = look | WB_TABULAR_DIGITS;
        const SurfacePtr screen = NewSurface(320, 120, bits);
        const CachePtr cache(CreateWordblitCache(1 << 20));
        bool drawn = true;
        auto draw = [&](const std::string& text, int y) {
          SDL_Rect at = MakeRect(6, y, 0, 0);
          drawn &= cForm
                       ? WordblitCachedN(cache.get(), screen.get(), Font(12),
                                         text.data(), text.size(), &at, kWhite,
                                         kBlue, flags, 0, 0)
                       : WordblitCached(cache.get(), screen.get(), Font(12),
                                        text, &at, kWhite, kBlue, flags, 0, 0);
        };
        auto frame = [&](int f) {
          int y = 4;
          for (const std::string& text : frames[f]) draw(text, y += 16);
          for (const std::string& text : unchanged) draw(text, y += 16);
        };
        for (int f = 0; f < kWarmUp; ++f) frame(f);
        const long made = AllocationsOf([&] {
          for (int f = kWarmUp; f < kWarmUp + kFrames; ++f) frame(f);
        });
        EXPECT_TRUE(drawn) << SDL_GetError();
        EXPECT_EQ(made, 0);
        const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
        EXPECT_EQ(s.hits, 2u * (kWarmUp + kFrames - 2));
        EXPECT_EQ(s.blocks, 2u);
      }
    }
  }
}

}  // namespace
