#include "text/wordblit_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/display.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "text/wordblit_box.h"

// Clang tells of AddressSanitizer through __has_feature, GCC through
// __SANITIZE_ADDRESS__.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORDBLIT_TEST_ASAN 1
#endif
#endif
#ifndef WORDBLIT_TEST_ASAN
#define WORDBLIT_TEST_ASAN 0
#endif

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

// One call's arguments besides the cache and the destination.
struct Call {
  std::string text;
  int flags = 0;
  int wrap = 0;
  int spacing = 0;
  SDL_Color fg = kWhite;
  SDL_Color bg = kBlue;
  int points = 12;
};

// Destinations: 8 bits with a palette, 16, 24 and 32 bits, and 32 with
// alpha.
struct DestCase {
  const char* name;
  int bpp;
  Uint32 rmask, gmask, bmask, amask;
};

void PrintTo(const DestCase& c, std::ostream* out) { *out << c.name; }

const DestCase kDests[] = {
    {"Palette8", 8, 0, 0, 0, 0},
    {"Rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"Bgr24", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"Xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
    {"Argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
};

// A destination filled with a colour no call draws; an 8-bit one with a
// palette of greys, white and blue.
SurfacePtr Destination(const DestCase& d, int w = 160, int h = 90) {
  SurfacePtr s = NewSurface(w, h, d.bpp, d.rmask, d.gmask, d.bmask, d.amask);
  if (d.bpp == 8) {
    SDL_Color colors[256];
    for (int i = 0; i < 256; ++i) {
      colors[i] = {Uint8(i), Uint8(i), Uint8(i), 0};
    }
    colors[200] = kBlue;
    SDL_SetColors(s.get(), colors, 0, 256);
  }
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 90, 130, 20, 77));
  return s;
}

class WordblitCacheTest : public SdlTest {
 public:
  bool Cached(WordblitCache* cache, SDL_Surface* dest, const Call& c,
              SDL_Rect* at) {
    return WordblitCached(cache, dest, Font(c.points), c.text, at, c.fg, c.bg,
                          c.flags, c.wrap, c.spacing);
  }
  void Uncached(SDL_Surface* dest, const Call& c, SDL_Rect* at) {
    WordblitBox(dest, Font(c.points), c.text, at, c.fg, c.bg, c.flags, c.wrap,
                c.spacing);
  }
};

// --- Identity ----------------------------------------------------------------

// What two equal calls may leave different: nothing, but for a per-pixel
// alpha block blended onto a destination with its own alpha. There the
// SDL-2-based SDL 1.2 (Debian's, over SDL2 2.26) now and then writes alpha
// bytes that depend on earlier, unrelated blits, with bare SDL_BlitSurface
// calls too and never on classic SDL; the colours still agree.
Uint32 MayDiffer(const DestCase& d, int flags) {
  const bool alphaBlock =
      (flags & WB_TRANSPARENT_BG) != 0 && (flags & WB_BLENDED) != 0;
  return alphaBlock ? d.amask : 0;
}

// Pixel-for-pixel equality but for the bits of `ignore`.
::testing::AssertionResult SurfacesEqualBut(SDL_Surface* want, SDL_Surface* got,
                                            Uint32 ignore) {
  if (ignore == 0) return SurfacesEqual(want, got);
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

// A cached call draws what the uncached call draws: on its first sighting
// (not kept), on its second (which keeps its block), on every hit, and
// again after its block was evicted and rendered anew.
::testing::AssertionResult DrawsAsUncached(WordblitCacheTest& test,
                                           WordblitCache* cache,
                                           const DestCase& d, const Call& c) {
  const SurfacePtr want = Destination(d);
  SDL_Rect wantAt = MakeRect(-3, 7, 0, 0);
  test.Uncached(want.get(), c, &wantAt);
  for (const char* round :
       {"first sighting", "second sighting", "hit", "hit again"}) {
    const SurfacePtr got = Destination(d);
    SDL_Rect at = MakeRect(-3, 7, 0, 0);
    if (!test.Cached(cache, got.get(), c, &at)) {
      return ::testing::AssertionFailure() << round << ": " << SDL_GetError();
    }
    ::testing::AssertionResult same =
        SurfacesEqualBut(want.get(), got.get(), MayDiffer(d, c.flags));
    if (!same) return same << " (" << round << ")";
    if (at.x != wantAt.x || at.y != wantAt.y || at.w != wantAt.w ||
        at.h != wantAt.h) {
      return ::testing::AssertionFailure() << round << ": another rectangle";
    }
  }
  return ::testing::AssertionSuccess();
}

class CacheIdentityTest : public WordblitCacheTest,
                          public ::testing::WithParamInterface<DestCase> {};

TEST_P(CacheIdentityTest, HitsDrawWhatTheUncachedCallDraws) {
  const DestCase& d = GetParam();
  const std::string paragraph =
      "A cached paragraph, drawn every frame, wrapped or not.";
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xCE\xBA\xCF\x8C\xCF\x83"
      "\xCE\xBC\xCE\xB5 \xD0\xBC\xD0\xB8\xD1\x80";
  std::vector<Call> calls;
  for (const int flags :
       {0, int{WB_ALIGN_LEFT}, int{WB_ALIGN_CENTER}, int{WB_ALIGN_RIGHT},
        WB_ALIGN_LEFT | WB_ALIGN_CENTER | WB_ALIGN_RIGHT,
        int{WB_TRANSPARENT_BG}, int{WB_BLENDED}, WB_TRANSPARENT_BG | WB_BLENDED,
        int{WB_SHADED}, WB_SHADED | WB_TRANSPARENT_BG}) {
    for (const int wrap : {0, 70}) {
      Call c;
      c.text = paragraph;
      c.flags = flags;
      c.wrap = wrap;
      calls.push_back(c);
    }
  }
  Call spaced;
  spaced.text = paragraph;
  spaced.wrap = 90;
  for (const int spacing : {4, -3}) {
    spaced.spacing = spacing;
    calls.push_back(spaced);
  }
  Call international;
  international.text = utf8;
  international.flags = WB_UTF8 | WB_TRANSPARENT_BG;
  calls.push_back(international);
  international.flags = WB_UTF8 | WB_BLENDED | WB_ALIGN_RIGHT;
  international.wrap = 40;
  calls.push_back(international);
  // A score in tabular digits, as a HUD draws it.
  for (const int look : {int{WB_TRANSPARENT_BG}, WB_TRANSPARENT_BG | WB_BLENDED,
                         int{WB_SHADED}}) {
    Call score;
    score.text = "Score: 1041709";
    score.flags = look | WB_TABULAR_DIGITS;
    calls.push_back(score);
  }

  const CachePtr cache(CreateWordblitCache(4 << 20));
  ASSERT_TRUE(cache);
  for (const Call& c : calls) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << ", wrap "
                                      << c.wrap << ", spacing " << c.spacing);
    EXPECT_TRUE(DrawsAsUncached(*this, cache.get(), d, c));
  }
  // Room for one block only: every call evicts the one before, and renders
  // its own again.
  const std::vector<Call> three = {calls[0], calls[14], calls[13]};
  std::size_t largest = 0;
  for (const Call& c : three) {
    const CachePtr scratch(CreateWordblitCache(4 << 20));
    const SurfacePtr dest = Destination(d);
    for (int sighting = 0; sighting < 2; ++sighting) {
      ASSERT_TRUE(Cached(scratch.get(), dest.get(), c, nullptr));
    }
    largest = std::max(largest, GetWordblitCacheStats(scratch.get()).bytes);
  }
  const CachePtr tiny(CreateWordblitCache(largest));
  for (int round = 0; round < 2; ++round) {
    for (const Call& c : three) {
      SCOPED_TRACE(::testing::Message()
                   << "round " << round << ", flags " << c.flags);
      EXPECT_TRUE(DrawsAsUncached(*this, tiny.get(), d, c));
    }
  }
  EXPECT_GT(GetWordblitCacheStats(tiny.get()).evictions, 3u);
}

INSTANTIATE_TEST_SUITE_P(Destinations, CacheIdentityTest,
                         ::testing::ValuesIn(kDests), [](const auto& info) {
                           return std::string(info.param.name);
                         });

// --- Keys --------------------------------------------------------------------

// Each part of the key changed alone misses; the same key, and a colour
// that differs only in `unused`, hit once the block is kept (from the
// key's second sighting).
TEST_F(WordblitCacheTest, EachPartOfTheKeyChangedAloneMisses) {
  const CachePtr cache(CreateWordblitCache(8 << 20));
  const SurfacePtr dest = Destination(kDests[3]);
  const Call base{"Key parts", 0, 0, 0, kWhite, kBlue, 12};
  for (int sighting = 0; sighting < 2; ++sighting) {
    SDL_Rect at = MakeRect(0, 0, 0, 0);
    ASSERT_TRUE(Cached(cache.get(), dest.get(), base, &at));
  }
  ASSERT_EQ(GetWordblitCacheStats(cache.get()).blocks, 1u);

  auto expect = [&](const char* what, SDL_Surface* target, const Call& c,
                    bool hit) {
    SCOPED_TRACE(what);
    const WordblitCacheStats before = GetWordblitCacheStats(cache.get());
    SDL_Rect where = MakeRect(0, 0, 0, 0);
    EXPECT_TRUE(Cached(cache.get(), target, c, &where)) << SDL_GetError();
    const WordblitCacheStats after = GetWordblitCacheStats(cache.get());
    EXPECT_EQ(after.hits - before.hits, hit ? 1u : 0u);
    EXPECT_EQ(after.misses - before.misses, hit ? 0u : 1u);
  };
  expect("same key", dest.get(), base, true);
  Call c = base;
  c.fg.unused = 99;
  c.bg.unused = 42;
  expect("unused bytes", dest.get(), c, true);

  c = base, c.text = "Key parts.", expect("text", dest.get(), c, false);
  c = base, c.points = 13, expect("font", dest.get(), c, false);
  c = base, c.fg.g = 254, expect("fg", dest.get(), c, false);
  c = base, c.bg.r = 1, expect("bg", dest.get(), c, false);
  c = base, c.flags = WB_ALIGN_RIGHT, expect("flags", dest.get(), c, false);
  c = base, c.wrap = 30, expect("wrap width", dest.get(), c, false);
  c = base, c.spacing = 1, expect("line spacing", dest.get(), c, false);

  const SurfacePtr depth = Destination(kDests[1]);
  expect("depth", depth.get(), base, false);
  const SurfacePtr masks = Destination(kDests[4]);
  expect("masks", masks.get(), base, false);
  const SurfacePtr palette = Destination(kDests[0]);
  expect("palette", palette.get(), base, false);
  SDL_Color pink = {255, 0, 128, 0};
  SDL_SetColors(palette.get(), &pink, 7, 1);
  expect("palette colours", palette.get(), base, false);
  expect("palette colours, seen again: kept", palette.get(), base, false);
  expect("palette colours, a third time", palette.get(), base, true);

  TTF_Font* font = Font(12);
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  expect("style", dest.get(), base, false);
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  TTF_SetFontOutline(font, 1);
  expect("outline", dest.get(), base, false);
  TTF_SetFontOutline(font, 0);
  TTF_SetFontHinting(font, TTF_HINTING_MONO);
  expect("hinting", dest.get(), base, false);
  TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
  TTF_SetFontKerning(font, 0);
  expect("kerning", dest.get(), base, false);
  TTF_SetFontKerning(font, 1);
  expect("all settings back", dest.get(), base, true);
}

// A kept block holds every row of the text's block, whatever the clip
// rectangle it was first drawn under: the first two calls draw under a
// clip of the first line's rows (the first not kept, the second keeping
// the whole block), and every later call finds it, under any clip or none.
// Every call draws what WordblitBox draws under the same clip.
TEST_F(WordblitCacheTest, AKeptBlockIsWholeWhateverClipItWasFirstDrawnUnder) {
  const CachePtr cache(CreateWordblitCache(8 << 20));
  const Call c{"First line\nSecond line\nThird line\nFourth line",
               WB_TRANSPARENT_BG,
               0,
               0,
               kWhite,
               kBlue,
               12};
  const int skip = TTF_FontLineSkip(Font(12));
  SDL_Rect firstLine = MakeRect(0, 10, 160, skip);  // rows of line 0 only
  SDL_Rect narrow = MakeRect(20, 10, 30, skip);     // the same rows
  SDL_Rect lastLine = MakeRect(0, 10 + 3 * skip, 160, skip);
  struct Case {
    const char* what;
    SDL_Rect* clip;
    bool hit;
  };
  const Case cases[] = {
      {"under a clip of the first line's rows", &firstLine, false},
      {"the same clip again: the whole block kept", &firstLine, false},
      {"unclipped", nullptr, true},
      {"a clip of fewer columns of the same rows", &narrow, true},
      {"the last line's rows only", &lastLine, true},
      {"the first line's rows again", &firstLine, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const SurfacePtr want = Destination(kDests[3]);
    const SurfacePtr got = Destination(kDests[3]);
    SDL_SetClipRect(want.get(), k.clip);
    SDL_SetClipRect(got.get(), k.clip);
    SDL_Rect wantAt = MakeRect(5, 10, 0, 0), at = wantAt;
    Uncached(want.get(), c, &wantAt);
    const WordblitCacheStats before = GetWordblitCacheStats(cache.get());
    ASSERT_TRUE(Cached(cache.get(), got.get(), c, &at)) << SDL_GetError();
    const WordblitCacheStats after = GetWordblitCacheStats(cache.get());
    EXPECT_EQ(after.hits - before.hits, k.hit ? 1u : 0u);
    EXPECT_EQ(after.misses - before.misses, k.hit ? 0u : 1u);
    EXPECT_EQ(after.notKept, 1u);  // the first call's only
    EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
    EXPECT_EQ(at.x, wantAt.x);
    EXPECT_EQ(at.y, wantAt.y);
    EXPECT_EQ(at.w, wantAt.w);
    EXPECT_EQ(at.h, wantAt.h);
  }
  const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.blocks, 1u);
  // The whole block: every row of the text, its whole width.
  int w = 0, h = 0;
  ASSERT_EQ(MeasureWordblitBox(Font(12), c.text, c.flags, 0, 0, &w, &h), 4);
  const SurfacePtr block(WordblitBox(nullptr, Font(12), c.text, nullptr, kWhite,
                                     kBlue, c.flags | WB_CREATE_SURFACE, 0, 0));
  ASSERT_TRUE(block);
  EXPECT_EQ(s.bytes,
            static_cast<std::size_t>(block->pitch) * h + WB_CACHE_ENTRY_BYTES);
}

// The cache knows a font by its address and by what SDL_ttf tells of it, so
// a stale block could be found only when a closed font's address comes back
// for the next font opened. The test closes a font and opens another until
// that happens (at most kAttempts times: glibc's allocator usually hands the
// address back at once; AddressSanitizer and valgrind hold freed memory
// back, so there it may never come back, and the test then shows nothing
// beyond misses at new addresses). With a font at the closed one's address:
//  - the same file at the same size, once ForgetWordblitCacheFont dropped the
//    closed font's block: the call misses and draws what WordblitBox draws
//    with the new font;
//  - another size, the closed font's block not forgotten: the call misses
//    all the same (the key's description of the font differs: height, line
//    skip) and draws right.
// The same size reopened without forgetting would hit the closed font's
// block, of the same pixels; the cache asks for ForgetWordblitCacheFont before
// TTF_CloseFont all the same.
TEST_F(WordblitCacheTest, AReopenedFontAtTheSameAddressMisses) {
  constexpr int kAttempts = 50;
  const std::string text = "Reopened";
  const DestCase& d = kDests[3];
  struct Case {
    const char* name;
    bool forget;
    int points;  // of the font opened after the 20-point one is closed
  };
  for (const Case c : {Case{"same size, forgotten", true, 20},
                       Case{"another size, not forgotten", false, 21}}) {
    SCOPED_TRACE(c.name);
    int attempts = 0;
    bool sameAddress = false;
    while (!sameAddress && attempts < kAttempts) {
      ++attempts;
      const CachePtr cache(CreateWordblitCache(8 << 20));
      const SurfacePtr scratch = Destination(d);
      TTF_Font* first = TTF_OpenFont(WORDBLIT_TEST_FONT, 20);
      ASSERT_NE(first, nullptr);
      for (int sighting = 0; sighting < 2; ++sighting) {
        ASSERT_TRUE(WordblitCached(cache.get(), scratch.get(), first, text,
                                   nullptr, kWhite, kBlue, 0, 0, 0));
      }
      ASSERT_EQ(GetWordblitCacheStats(cache.get()).blocks, 1u);
      if (c.forget) {
        ForgetWordblitCacheFont(cache.get(), first);
        ASSERT_EQ(GetWordblitCacheStats(cache.get()).blocks, 0u);
      }
      const std::uintptr_t closed = reinterpret_cast<std::uintptr_t>(first);
      TTF_CloseFont(first);
      TTF_Font* second = TTF_OpenFont(WORDBLIT_TEST_FONT, c.points);
      ASSERT_NE(second, nullptr);
      sameAddress = reinterpret_cast<std::uintptr_t>(second) == closed;

      const WordblitCacheStats before = GetWordblitCacheStats(cache.get());
      const SurfacePtr got = Destination(d), want = Destination(d);
      SDL_Rect at = MakeRect(-3, 7, 0, 0), wantAt = at;
      EXPECT_TRUE(WordblitCached(cache.get(), got.get(), second, text, &at,
                                 kWhite, kBlue, 0, 0, 0));
      WordblitBox(want.get(), second, text, &wantAt, kWhite, kBlue, 0, 0, 0);
      const WordblitCacheStats after = GetWordblitCacheStats(cache.get());
      EXPECT_EQ(after.misses, before.misses + 1);
      EXPECT_EQ(after.hits, before.hits);
      EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
      EXPECT_EQ(at.w, wantAt.w);
      EXPECT_EQ(at.h, wantAt.h);
      ForgetWordblitCacheFont(cache.get(), second);
      TTF_CloseFont(second);
    }
#if !defined(__SANITIZE_ADDRESS__) && !WORDBLIT_TEST_ASAN
    if (!UnderValgrind()) {
      EXPECT_TRUE(sameAddress)
          << "no font came back at the closed one's address in " << attempts
          << " attempts: the test shows less than it means to";
    }
#endif
  }
}

// --- Budget ------------------------------------------------------------------

// The bytes a block counts against the budget: what a 32-bit block of that
// text costs, plus the fixed overhead.
std::size_t CostOf(TTF_Font* font, const std::string& text) {
  const SurfacePtr block(WordblitBox(nullptr, font, text, nullptr, kWhite,
                                     kBlue, WB_CREATE_SURFACE, 0, 0));
  return static_cast<std::size_t>(block->pitch) * block->h +
         WB_CACHE_ENTRY_BYTES;
}

// A text is kept from its second sighting; each figure follows from that
// and from the least recently used block going first.
TEST_F(WordblitCacheTest, TheBudgetHoldsAndTheLeastRecentlyUsedGoFirst) {
  TTF_Font* font = Font(12);
  // SDL's own 32-bit masks, those of a created block: CostOf applies.
  const SurfacePtr dest = Destination(kDests[3], 300, 40);
  // Texts of the same width: blocks of the same cost.
  std::vector<std::string> texts;
  for (int i = 10; i < 22; ++i) texts.push_back("Text " + std::to_string(i));
  const std::size_t cost = CostOf(font, texts[0]);
  const std::size_t budget = 3 * cost + cost / 2;  // room for three
  const CachePtr cache(CreateWordblitCache(budget));
  std::size_t calls = 0;
  auto draw = [&](const std::string& text) {
    SDL_Rect at = MakeRect(0, 0, 0, 0);
    ASSERT_TRUE(WordblitCached(cache.get(), dest.get(), font, text, &at, kWhite,
                               kBlue, 0, 0, 0));
    ASSERT_LE(GetWordblitCacheStats(cache.get()).bytes, budget);
    ++calls;
  };
  // Its first and second sightings: the second keeps the block.
  auto keep = [&](const std::string& text) {
    draw(text);
    draw(text);
  };
  auto expect = [&](std::size_t misses, std::size_t notKept, std::size_t hits,
                    std::size_t evictions) {
    const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
    EXPECT_EQ(s.misses, misses);
    EXPECT_EQ(s.notKept, notKept);
    EXPECT_EQ(s.hits, hits);
    EXPECT_EQ(s.evictions, evictions);
    EXPECT_EQ(s.bytes, s.blocks * cost);
  };
  for (const std::string& text : texts) {
    ASSERT_EQ(CostOf(font, text), cost) << text;
  }
  keep(texts[0]);
  keep(texts[1]);
  keep(texts[2]);
  expect(6, 3, 0, 0);
  draw(texts[0]);  // now the most recent: texts[1] is the least
  expect(6, 3, 1, 0);
  draw(texts[3]);  // a first sighting: nothing kept, nothing evicted
  expect(7, 4, 1, 0);
  draw(texts[3]);  // kept: evicts texts[1] only
  expect(8, 4, 1, 1);
  EXPECT_EQ(GetWordblitCacheStats(cache.get()).blocks, 3u);
  for (const int kept : {0, 2, 3}) draw(texts[kept]);
  expect(8, 4, 4, 1);
  // texts[1], evicted, is a first sighting again; its next sighting keeps
  // it and evicts texts[0], now the oldest.
  keep(texts[1]);
  expect(10, 5, 4, 2);
  draw(texts[0]);
  expect(11, 6, 4, 2);

  // Many more texts, each seen twice: the budget always holds, and the
  // figures add up.
  for (const std::string& text : texts) keep(text);
  const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.blocks, 3u);
  EXPECT_EQ(s.bytes, 3 * cost);
  EXPECT_EQ(s.hits + s.misses, calls);
  // Every miss that kept its block, less those still kept, was evicted.
  EXPECT_EQ(s.evictions, s.misses - s.notKept - s.blocks);
}

TEST_F(WordblitCacheTest, ABlockLargerThanTheBudgetIsDrawnNotKept) {
  TTF_Font* font = Font(12);
  const std::string text = "Larger than the whole budget";
  const CachePtr cache(CreateWordblitCache(CostOf(font, text) - 1));
  const SurfacePtr got = Destination(kDests[3], 300, 40);
  const SurfacePtr want = Destination(kDests[3], 300, 40);
  WordblitBox(want.get(), font, text, nullptr, kWhite, kBlue, 0, 0, 0);
  for (int sighting = 0; sighting < 3; ++sighting) {
    EXPECT_TRUE(WordblitCached(cache.get(), got.get(), font, text, nullptr,
                               kWhite, kBlue, 0, 0, 0));
    EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
  }
  const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.misses, 3u);
  EXPECT_EQ(s.notKept, 3u);
  EXPECT_EQ(s.hits, 0u);
  EXPECT_EQ(s.blocks, 0u);
  EXPECT_EQ(s.bytes, 0u);
}

// Forgetting a font drops its blocks, clearing drops all; both forget the
// keys seen once, so that a text seen before either is a first sighting
// after it. The counts stay.
TEST_F(WordblitCacheTest, ForgetAndClearDropBlocksButKeepTheCounts) {
  const CachePtr cache(CreateWordblitCache(8 << 20));
  const SurfacePtr dest = Destination(kDests[3]);
  auto draw = [&](int points) {
    Call c{"Forget me", 0, 0, 0, kWhite, kBlue, points};
    ASSERT_TRUE(Cached(cache.get(), dest.get(), c, nullptr));
    c.text = "and me";
    ASSERT_TRUE(Cached(cache.get(), dest.get(), c, nullptr));
  };
  // 12 points: seen, kept, hit; 20 points: seen, kept.
  for (const int points : {12, 12, 20, 20, 12}) draw(points);
  WordblitCacheStats s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.blocks, 4u);
  ForgetWordblitCacheFont(cache.get(), Font(12));
  s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.blocks, 2u);
  EXPECT_EQ(s.hits, 2u);
  EXPECT_EQ(s.misses, 8u);
  EXPECT_EQ(s.notKept, 4u);
  EXPECT_EQ(s.evictions, 0u);
  // Seen once before the font was forgotten, and seen again: a first
  // sighting.
  Call other{"Seen once", 0, 0, 0, kWhite, kBlue, 20};
  ASSERT_TRUE(Cached(cache.get(), dest.get(), other, nullptr));
  ForgetWordblitCacheFont(cache.get(), Font(12));
  ASSERT_TRUE(Cached(cache.get(), dest.get(), other, nullptr));
  s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.notKept, 6u);
  EXPECT_EQ(s.blocks, 2u);
  ClearWordblitCache(cache.get());
  s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.blocks, 0u);
  EXPECT_EQ(s.bytes, 0u);
  EXPECT_EQ(s.misses, 10u);
  EXPECT_EQ(s.notKept, 6u);
  // Kept before the cache was cleared: a first sighting, then kept again.
  draw(20);
  draw(20);
  s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.notKept, 8u);
  EXPECT_EQ(s.blocks, 2u);
  EXPECT_EQ(s.hits, 2u);
  // Null is fine everywhere but in WordblitCached, which refuses it.
  ClearWordblitCache(nullptr);
  ForgetWordblitCacheFont(nullptr, Font(12));
  FreeWordblitCache(nullptr);
  EXPECT_EQ(GetWordblitCacheStats(nullptr).blocks, 0u);
  EXPECT_EQ(GetWordblitCacheStats(nullptr).notKept, 0u);
  EXPECT_EQ(CreateWordblitCache(0), nullptr);
}

// --- Refusals ------------------------------------------------------------

TEST_F(WordblitCacheTest, RefusalsDrawNothingAndCountNothing) {
  const CachePtr cache(CreateWordblitCache(1 << 20));
  const SurfacePtr dest = Destination(kDests[3]);
  const SurfacePtr untouched = Destination(kDests[3]);
  const std::string skip = std::to_string(TTF_FontLineSkip(Font(12)));
  struct Case {
    const char* name;
    bool withCache, withDest, withFont;
    std::string text;
    int flags, wrap, spacing;
    std::string reason;  // what SDL_GetError() must say
  };
  const Case cases[] = {
      {"NoCache", false, true, true, "text", 0, 0, 0,
       "WordblitCached: no cache"},
      {"NoDest", true, false, true, "text", 0, 0, 0, "WordblitCached: no dest"},
      {"CreateSurface", true, true, true, "text", WB_CREATE_SURFACE, 0, 0,
       "WordblitCached: WB_CREATE_SURFACE: kept blocks are not handed out"},
      {"NoFont", true, true, false, "text", 0, 0, 0, "WordblitCached: no font"},

      {"NegativeWrap", true, true, true, "text", 0, -5, 0,
       "WordblitCached: wrap width -5 is negative"},
      {"LinesOverlapEntirely", true, true, true, "a\nb", 0, 0, -20,
       "WordblitCached: line skip " + skip +
           " + line spacing -20 is less than 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_SetError("none");
    SDL_Rect at = MakeRect(1, 2, 3, 4);
    EXPECT_FALSE(WordblitCached(c.withCache ? cache.get() : nullptr,
                                c.withDest ? dest.get() : nullptr,
                                c.withFont ? Font(12) : nullptr, c.text, &at,
                                kWhite, kBlue, c.flags, c.wrap, c.spacing));
    EXPECT_EQ(SDL_GetError(), c.reason);
    EXPECT_EQ(at.w, 3);
    EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  }
  const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
  EXPECT_EQ(s.hits + s.misses + s.notKept + s.blocks, 0u);
  SDL_SetError("none");
  EXPECT_EQ(CreateWordblitCache(0), nullptr);
  EXPECT_EQ(
      SDL_GetError(),
      std::string("CreateWordblitCache: a budget of 0 bytes keeps nothing"));
}

// A block that cannot be made, on its first sighting and on every later
// one: nothing drawn, nothing kept, an empty rectangle, and the reason:
// SDL's own for a block of 70,014 rows, the library's for one taller than
// an int holds.
TEST_F(WordblitCacheTest, ABlockThatCannotBeMadeIsNeitherDrawnNorKept) {
  TTF_Font* font = Font(12);
  const CachePtr cache(CreateWordblitCache(1 << 20));
  const SurfacePtr dest = Destination(kDests[3]);
  const SurfacePtr untouched = Destination(kDests[3]);
  int w = 0, h = 0;
  TTF_SizeText(font, "", &w, &h);
  const int skip = TTF_FontLineSkip(font);
  // SDL 1.2 makes no surface of that size; the library says so itself, in
  // the same words on both SDL 1.2 libraries.
  const SDL_PixelFormat* f = dest->format;
  const SurfacePtr bare = NewSurface(10, 5000 * skip + h, f->BitsPerPixel,
                                     f->Rmask, f->Gmask, f->Bmask, f->Amask);
  ASSERT_FALSE(bare);
  const std::string sdlReason = "Text block of 10 x " +
                                std::to_string(5000 * skip + h) +
                                " pixels is too large";

  int aw = 0, bw = 0;
  TTF_SizeText(font, "a", &aw, &h);
  TTF_SizeText(font, "b", &bw, &h);
  const long long tall = static_cast<long long>(skip) + INT_MAX + h;
  const std::string tooTall = "Text block of " +
                              std::to_string(std::max({10, aw, bw})) + " x " +
                              std::to_string(tall) + " pixels is too large";
  struct Case {
    std::string text;
    int flags, spacing;
    std::string reason;
  };
  const Case cases[] = {
      {std::string(5000, '\n'), 0, 0, sdlReason},
      {"a\nb", 0, INT_MAX, tooTall},
      {"a\nb", WB_TRANSPARENT_BG | WB_BLENDED, INT_MAX, tooTall},
  };
  for (const Case& c : cases) {
    for (int sighting = 1; sighting <= 3; ++sighting) {
      SCOPED_TRACE(::testing::Message()
                   << c.reason << ", sighting " << sighting);
      SDL_Rect at = MakeRect(1, 2, 3, 4);
      SDL_SetError("none");
      EXPECT_FALSE(WordblitCached(cache.get(), dest.get(), font, c.text, &at,
                                  kWhite, kBlue, c.flags, 0, c.spacing));
      EXPECT_EQ(SDL_GetError(), c.reason);
      EXPECT_EQ(at.x, 1);
      EXPECT_EQ(at.w, 0);
      EXPECT_EQ(at.h, 0);
      const WordblitCacheStats s = GetWordblitCacheStats(cache.get());
      EXPECT_EQ(s.blocks, 0u);
      EXPECT_EQ(s.notKept, s.misses);
      EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
    }
  }
}

}  // namespace
