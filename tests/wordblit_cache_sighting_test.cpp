// The cache's rule of sightings (text/wordblit_cache.h): a text drawn once
// is drawn as WordblitBox draws it and not kept; from its second sighting
// its whole block is kept, and every later call is a hit, wherever the
// block lands. Every call here is checked against WordblitBox's draw of
// the same text at the same place (the same pixels and location), and the
// cache's figures against the counts the rule gives.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

// What the figures should be after a run of calls.
struct Figures {
  std::size_t misses, notKept, hits, blocks;
};

void PrintTo(const Figures& f, std::ostream* out) {
  *out << f.misses << " misses (" << f.notKept << " not kept), " << f.hits
       << " hits, " << f.blocks << " blocks";
}

::testing::AssertionResult FiguresAre(const Figures& want,
                                      WordblitCache* cache) {
  const WordblitCacheStats s = GetWordblitCacheStats(cache);
  if (s.misses == want.misses && s.notKept == want.notKept &&
      s.hits == want.hits && s.blocks == want.blocks) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << s.misses << " misses (" << s.notKept << " not kept), " << s.hits
         << " hits, " << s.blocks << " blocks; "
         << ::testing::PrintToString(want) << " expected";
}

// 16 and 32-bit destinations without alpha, and 32 bits with it.
struct DestCase {
  const char* name;
  int bpp;
  Uint32 rmask, gmask, bmask, amask;
};

const DestCase kDests[] = {
    {"Rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"Xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
    {"Argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
};

// The looks a HUD is drawn in.
const int kLooks[] = {0, WB_TRANSPARENT_BG, WB_TRANSPARENT_BG | WB_BLENDED,
                      WB_BLENDED, WB_SHADED | WB_TRANSPARENT_BG};

SurfacePtr Destination(const DestCase& d) {
  SurfacePtr s = NewSurface(160, 90, d.bpp, d.rmask, d.gmask, d.bmask, d.amask);
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 90, 130, 20, 77));
  return s;
}

// What two equal calls may leave different: the alpha bytes of a
// per-pixel alpha block blended onto a destination with alpha, which the
// SDL-2-based SDL 1.2 now and then writes from earlier, unrelated blits
// (with bare SDL_BlitSurface calls too); the colours still agree.
Uint32 MayDiffer(const DestCase& d, int flags) {
  const bool alphaBlock =
      (flags & WB_TRANSPARENT_BG) != 0 && (flags & WB_BLENDED) != 0;
  return alphaBlock ? d.amask : 0;
}

::testing::AssertionResult SurfacesEqualBut(SDL_Surface* want, SDL_Surface* got,
                                            Uint32 ignore) {
  for (int y = 0; y < want->h; ++y) {
    for (int x = 0; x < want->w; ++x) {
      if (((ReadPixel(want, x, y) ^ ReadPixel(got, x, y)) & ~ignore) != 0) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") differs";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class CacheSightingTest : public SdlTest {
 protected:
  // One cached call of `text` at (x, y) onto a fresh destination (under
  // `clip` when it is given), checked against WordblitBox's call there.
  ::testing::AssertionResult DrawsAsBox(WordblitCache* cache, const DestCase& d,
                                        const std::string& text, int flags,
                                        int x, int y,
                                        const SDL_Rect* clip = nullptr) {
    const SurfacePtr want = Destination(d), got = Destination(d);
    SDL_SetClipRect(want.get(), clip);
    SDL_SetClipRect(got.get(), clip);
    SDL_Rect wantAt = MakeRect(x, y, 0, 0), at = wantAt;
    WordblitBox(want.get(), Font(12), text, &wantAt, kWhite, kBlue, flags, 0,
                0);
    if (!WordblitCached(cache, got.get(), Font(12), text, &at, kWhite, kBlue,
                        flags, 0, 0)) {
      return ::testing::AssertionFailure() << SDL_GetError();
    }
    if (at.x != wantAt.x || at.y != wantAt.y || at.w != wantAt.w ||
        at.h != wantAt.h) {
      return ::testing::AssertionFailure()
             << "location " << at.x << ", " << at.y << ", " << at.w << " x "
             << at.h << "; WordblitBox's " << wantAt.x << ", " << wantAt.y
             << ", " << wantAt.w << " x " << wantAt.h;
    }
    return SurfacesEqualBut(want.get(), got.get(), MayDiffer(d, flags));
  }
};

// --- Sightings ---------------------------------------------------------------

// Runs of calls, each letter a text: the figures the rule gives. Each call
// lands somewhere else, partly off the destination now and then.
TEST_F(CacheSightingTest, ATextIsKeptFromItsSecondSighting) {
  struct Case {
    const char* calls;
    Figures after;
  };
  const Case cases[] = {
      {"A", {1, 1, 0, 0}},
      {"AA", {2, 1, 0, 1}},
      {"AAA", {2, 1, 1, 1}},
      {"AAAAAA", {2, 1, 4, 1}},
      {"AB", {2, 2, 0, 0}},
      {"ABAB", {4, 2, 0, 2}},
      {"ABABAB", {4, 2, 2, 2}},
      {"ABCDEF", {6, 6, 0, 0}},
      {"AABBAB", {4, 2, 2, 2}},
      // Seven other texts first seen between two sightings can never push
      // the first one's out of the table (its set holds eight).
      {"ABCDEFGHA", {9, 8, 0, 1}},
      {"ABCDEFGHAA", {9, 8, 1, 1}},
  };
  const int places[][2] = {{10, 10}, {-12, 40}, {120, 3}, {30, -5}, {60, 80}};
  for (const DestCase& d : kDests) {
    for (const int look : kLooks) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << d.name << ", flags " << look << ", calls " << c.calls);
        const CachePtr cache(CreateWordblitCache(1 << 20));
        int call = 0;
        for (const char* letter = c.calls; *letter != '\0'; ++letter) {
          const std::string text = std::string("Text ") + *letter;
          const int* at = places[call++ % 5];
          ASSERT_TRUE(DrawsAsBox(cache.get(), d, text, look, at[0], at[1]));
        }
        EXPECT_TRUE(FiguresAre(c.after, cache.get()));
      }
    }
  }
}

// A block first seen partly off the destination (or outside its clip
// rectangle, or wholly off it), and seen there again, is kept whole: the
// next call, where all of it shows, is a hit that draws what WordblitBox
// draws there, and so is one at another place partly off.
TEST_F(CacheSightingTest, ABlockFirstDrawnPartlyOffHitsWhereItWhollyShows) {
  const std::string text = "Sliding panel\nof two lines";
  SDL_Rect clip = MakeRect(0, 0, 160, 20);
  struct Case {
    const char* name;
    int x, y;
    const SDL_Rect* clip;
  };
  const Case cases[] = {
      {"past the left edge", -40, 20, nullptr},
      {"past the right edge", 130, 20, nullptr},
      {"above the top", 10, -10, nullptr},
      {"below the bottom", 10, 80, nullptr},
      {"past a corner", -30, -12, nullptr},
      {"across the clip rectangle's bottom", 10, 12, &clip},
      {"wholly off", -500, 20, nullptr},
      {"wholly outside the clip rectangle", 10, 40, &clip},
  };
  for (const DestCase& d : kDests) {
    for (const int look : kLooks) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << d.name << ", flags " << look << ", " << c.name);
        const CachePtr cache(CreateWordblitCache(1 << 20));
        ASSERT_TRUE(DrawsAsBox(cache.get(), d, text, look, c.x, c.y, c.clip));
        ASSERT_TRUE(DrawsAsBox(cache.get(), d, text, look, c.x, c.y, c.clip));
        EXPECT_TRUE(FiguresAre({2, 1, 0, 1}, cache.get()));
        EXPECT_TRUE(DrawsAsBox(cache.get(), d, text, look, 20, 30));
        EXPECT_TRUE(DrawsAsBox(cache.get(), d, text, look, -7, 75));
        EXPECT_TRUE(FiguresAre({2, 1, 2, 1}, cache.get()));
      }
    }
  }
}

// A HUD panel sliding in from an edge, a few pixels a frame, from wholly
// off the destination to wholly on: each frame draws what WordblitBox
// draws, and every frame after the second is a hit.
TEST_F(CacheSightingTest, ATextSlidingInHitsEveryFrameAfterTheSecond) {
  const std::string text = "Score 1200\nLives 3";
  int w = 0, h = 0;
  ASSERT_EQ(MeasureWordblitBox(Font(12), text, 0, 0, 0, &w, &h), 2);
  struct Case {
    const char* from;
    int x, y, dx, dy;  // the first place, and the step a frame
  };
  const Case cases[] = {
      {"the left", -w - 3, 30, 5, 0},
      {"the right", 163, 30, -5, 0},
      {"the top", 40, -h - 2, 0, 3},
      {"the bottom", 40, 92, 0, -3},
  };
  constexpr int kFrames = 30;
  for (const DestCase& d : kDests) {
    for (const int look : kLooks) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << d.name << ", flags " << look << ", from " << c.from);
        const CachePtr cache(CreateWordblitCache(1 << 20));
        for (int frame = 0; frame < kFrames; ++frame) {
          SCOPED_TRACE(::testing::Message() << "frame " << frame + 1);
          ASSERT_TRUE(DrawsAsBox(cache.get(), d, text, look, c.x + frame * c.dx,
                                 c.y + frame * c.dy));
        }
        EXPECT_TRUE(FiguresAre({2, 1, kFrames - 2, 1}, cache.get()));
      }
    }
  }
}

// --- Hit counts --------------------------------------------------------------

// A HUD's frames: three texts that never change, three that change every
// frame. The unchanged ones miss in the first two frames and hit in every
// frame after; the changing ones miss every frame and are never kept.
TEST_F(CacheSightingTest, AHudOfChangingAndUnchangedTextsCountsByTheRule) {
  const char* const unchanged[] = {"Lives 3", "Level 7", "Best 98760"};
  constexpr int kFrames = 20;
  for (const DestCase& d : kDests) {
    for (const int look : kLooks) {
      SCOPED_TRACE(::testing::Message() << d.name << ", flags " << look);
      const int flags = look | WB_TABULAR_DIGITS;
      const CachePtr cache(CreateWordblitCache(1 << 20));
      for (int frame = 0; frame < kFrames; ++frame) {
        const std::string changing[] = {
            "Score " + std::to_string(1000 + 17 * frame),
            "Time 0:" + std::to_string(10 + frame) + ".5",
            "FPS " + std::to_string(40 + frame)};
        int y = 2;
        for (const std::string& text : changing) {
          ASSERT_TRUE(DrawsAsBox(cache.get(), d, text, flags, 4, y));
          y += 14;
        }
        for (const char* text : unchanged) {
          ASSERT_TRUE(DrawsAsBox(cache.get(), d, text, flags, 4, y));
          y += 14;
        }
      }
      EXPECT_TRUE(FiguresAre(
          {3 * kFrames + 3 * 2, 3 * kFrames + 3, 3 * (kFrames - 2), 3},
          cache.get()));
    }
  }
}

}  // namespace
