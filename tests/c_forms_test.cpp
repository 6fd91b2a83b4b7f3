// The C forms of the printers and helpers do what the C++ functions do for
// the same bytes: the same blocks, pixels, rectangles, diagnostics and
// results, for texts with newlines and NULs alike.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "gfx/display.h"
#include "support/sdl_fixture.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "util/string_helpers.h"

namespace {

// Each test passes the same bytes to a function taking std::string and to its counterpart taking a
// pointer and a length, then compares whatever the two leave behind. For drawing, NewPlace makes a
// fresh destination and rectangle for each call and SamePlace compares them afterwards. The
// refusal tests put a known text in SDL's error slot before calling, so that silence and a
// reported reason can be told apart. The last tests need no text drawing: they compare colour and
// fill helpers, integer formatting into a caller's buffer, and caseless comparison.
const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

// Adds nothing to SdlTest; its own name groups these tests and gives them the fixture's set-up and
// Font().
class CFormsTest : public SdlTest {};

// Texts as bytes: NULs and newlines in the middle, Latin-1 and UTF-8 bytes.
const std::string kTexts[] = {
    "One line",
    "Two\nlines, the second wider",
    std::string("Before a NUL\0after it\nnext line", 31),
    std::string("\0", 1),
    "R\xC3\xA9sum\xC3\xA9 wrapped at a narrow width, r\xE9sum\xE9",
};

// What one blit call can change: the surface, owned here, and the rectangle passed by address.
// Both are kept together so that a comparison can't forget one of them.
struct Place {
  SurfacePtr dest;
  SDL_Rect at;
};

// Starts at x = -2 so that drawing has to cope with the left edge, and on a filled background so
// that transparent and opaque text backgrounds leave different pixels.
Place NewPlace() {
  Place p{NewSurface(200, 80, 16), MakeRect(-2, 5, 0, 0)};
  FillSurface(p.dest.get(), nullptr, COLOR_OLIVE);
  return p;
}

::testing::AssertionResult SamePlace(Place& a, Place& b) {
  // The rectangles come first, so a wrong one is reported as such and not hidden behind a pixel
  // difference.
  if (a.at.x != b.at.x || a.at.y != b.at.y || a.at.w != b.at.w ||
      a.at.h != b.at.h) {
    return ::testing::AssertionFailure() << "another rectangle";
  }
  return SurfacesEqual(a.dest.get(), b.dest.get());
}

TEST_F(CFormsTest, PrintersDrawWhatTheCppFunctionsDraw) {
  // The five texts and three flag sets give 15 rounds, each with two wrap widths for the box
  // functions. The last text mixes UTF-8 sequences with lone Latin-1 bytes, so under WB_UTF8 it
  // also exercises malformed input.
  TTF_Font* font = Font(12);
  for (const std::string& text : kTexts) {
    for (const int flags : {0, WB_TRANSPARENT_BG | WB_ALIGN_RIGHT,
                            WB_BLENDED | WB_UTF8 | WB_ALIGN_CENTER}) {
      SCOPED_TRACE(::testing::Message()
                   << "text of " << text.size() << " bytes, flags " << flags);
      // Wordblit and WordblitN, in create mode and in blit mode, with the
      // diagnostics they print.
      SurfacePtr cpp, c;
      // Each call is captured separately, so its output can be compared with the other's. The
      // surface leaves the lambda through reset(), since the capture returns the printed text.
      const std::string printedCpp = CaptureStdout([&] {
        cpp.reset(Wordblit(nullptr, font, text, nullptr, kWhite, kBlue,
                           flags | WB_CREATE_SURFACE));
      });
      const std::string printedC = CaptureStdout([&] {
        c.reset(WordblitN(nullptr, font, text.data(), text.size(), nullptr,
                          kWhite, kBlue, flags | WB_CREATE_SURFACE));
      });
      // Even the text made of a single NUL must give a block. The test stops here on null because
      // the pixel comparison below needs two surfaces.
      ASSERT_TRUE(cpp && c);
      EXPECT_TRUE(SurfacesEqual(cpp.get(), c.get()));
      EXPECT_EQ(printedC, printedCpp);
      Place a = NewPlace(), b = NewPlace();
      // This captured output is dropped; the diagnostics are compared for the create-mode calls
      // above.
      CaptureStdout([&] {
        Wordblit(a.dest.get(), font, text, &a.at, kWhite, kBlue, flags);
        WordblitN(b.dest.get(), font, text.data(), text.size(), &b.at, kWhite,
                  kBlue, flags);
      });
      EXPECT_TRUE(SamePlace(a, b));

      // WordblitBox and WordblitBoxN, MeasureWordblitBox and its N form.
      for (const int wrap : {0, 50}) {
        // reset() releases the block of the previous round before the variable takes the new one.
        cpp.reset(WordblitBox(nullptr, font, text, nullptr, kWhite, kBlue,
                              flags | WB_CREATE_SURFACE, wrap, 1));
        c.reset(WordblitBoxN(nullptr, font, text.data(), text.size(), nullptr,
                             kWhite, kBlue, flags | WB_CREATE_SURFACE, wrap,
                             1));
        ASSERT_TRUE(cpp && c);
        EXPECT_TRUE(SurfacesEqual(cpp.get(), c.get()));
        // Index 0 belongs to the C++ function and index 1 to the N form. Separate slots matter
        // because the order in which EXPECT_EQ evaluates its two calls is not fixed.
        int w[2] = {0, 0}, h[2] = {0, 0};
        EXPECT_EQ(MeasureWordblitBoxN(font, text.data(), text.size(), flags,
                                      wrap, 1, &w[1], &h[1]),
                  MeasureWordblitBox(font, text, flags, wrap, 1, &w[0], &h[0]));
        EXPECT_EQ(w[0], w[1]);
        EXPECT_EQ(h[0], h[1]);
        Place d = NewPlace(), e = NewPlace();
        WordblitBox(d.dest.get(), font, text, &d.at, kWhite, kBlue, flags, wrap,
                    1);
        WordblitBoxN(e.dest.get(), font, text.data(), text.size(), &e.at,
                     kWhite, kBlue, flags, wrap, 1);
        EXPECT_TRUE(SamePlace(d, e));
      }
    }
  }
}

// The two forms share a key: a text first seen through one is kept on its
// second sighting through the other, and found by either after.
TEST_F(CFormsTest, TheCachedPrinterKeepsOneBlockForBothForms) {
  TTF_Font* font = Font(12);
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  ASSERT_NE(cache, nullptr);
  const std::string text = kTexts[2];
  Place a = NewPlace(), b = NewPlace(), c = NewPlace(), d = NewPlace();
  EXPECT_TRUE(WordblitCached(cache, a.dest.get(), font, text, &a.at, kWhite,
                             kBlue, WB_TRANSPARENT_BG, 40, 0));
  EXPECT_TRUE(WordblitCachedN(cache, b.dest.get(), font, text.data(),
                              text.size(), &b.at, kWhite, kBlue,
                              WB_TRANSPARENT_BG, 40, 0));
  EXPECT_TRUE(WordblitCached(cache, c.dest.get(), font, text, &c.at, kWhite,
                             kBlue, WB_TRANSPARENT_BG, 40, 0));
  EXPECT_TRUE(WordblitCachedN(cache, d.dest.get(), font, text.data(),
                              text.size(), &d.at, kWhite, kBlue,
                              WB_TRANSPARENT_BG, 40, 0));
  EXPECT_TRUE(SamePlace(a, b));
  EXPECT_TRUE(SamePlace(a, c));
  EXPECT_TRUE(SamePlace(a, d));
  const WordblitCacheStats s = GetWordblitCacheStats(cache);
  EXPECT_EQ(s.misses, 2u);
  EXPECT_EQ(s.notKept, 1u);
  EXPECT_EQ(s.hits, 2u);
  EXPECT_EQ(s.blocks, 1u);
  FreeWordblitCache(cache);
}

// A null text is empty text, which the text box forms refuse as the C++
// functions do (Wordblit gives null for it without a reason); a null text
// with a length is refused with a reason. Nothing is drawn.
// A null text is empty text with a length of 0, which the text boxes draw
// as nothing, with no error (Wordblit returns null for it, silently, as for
// any empty text); with a length it is refused.
TEST_F(CFormsTest, ANullTextIsEmptyOrRefused) {
  TTF_Font* font = Font(12);
  const SurfacePtr dest = NewSurface(40, 20, 32);
  const SurfacePtr untouched = NewSurface(40, 20, 32);
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  for (const size_t length : {size_t{0}, size_t{5}}) {
    SCOPED_TRACE(length);
    const bool empty = length == 0;
    auto reason = [&](const std::string& name) {
      return empty
                 ? std::string("none")
                 : name + ": no text but a length of " + std::to_string(length);
    };
    SDL_SetError("none");
    EXPECT_EQ(
        WordblitN(dest.get(), font, nullptr, length, nullptr, kWhite, kBlue, 0),
        nullptr);
    EXPECT_EQ(SDL_GetError(), reason("WordblitN"));
    SDL_SetError("none");
    EXPECT_EQ(WordblitBoxN(dest.get(), font, nullptr, length, nullptr, kWhite,
                           kBlue, 0, 0, 0),
              nullptr);
    EXPECT_EQ(SDL_GetError(), reason("WordblitBoxN"));
    SDL_SetError("none");
    int w = -1, h = -1;
    EXPECT_EQ(MeasureWordblitBoxN(font, nullptr, length, 0, 0, 0, &w, &h),
              empty ? 0 : -1);
    EXPECT_EQ(SDL_GetError(), reason("MeasureWordblitBoxN"));
    if (empty) {
      EXPECT_EQ(w, 0);
      EXPECT_EQ(h, 0);
    }
    SDL_SetError("none");
    EXPECT_EQ(WordblitCachedN(cache, dest.get(), font, nullptr, length, nullptr,
                              kWhite, kBlue, 0, 0, 0),
              empty);
    EXPECT_EQ(SDL_GetError(), reason("WordblitCachedN"));
    EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  }
  FreeWordblitCache(cache);
}

// A length no std::string can hold is refused before any byte is read: the
// text here is four bytes long, so reading past them is a fault that the
// sanitizers and valgrind report.
TEST_F(CFormsTest, ALengthNoStringCanHoldIsRefusedUnread) {
  TTF_Font* font = Font(12);
  const SurfacePtr dest = NewSurface(40, 20, 32);
  const SurfacePtr untouched = NewSurface(40, 20, 32);
  WordblitCache* cache = CreateWordblitCache(1 << 20);
  ASSERT_NE(cache, nullptr);
  const char text[] = "abc";
  for (const size_t length : {SIZE_MAX, std::string().max_size() + 1}) {
    SCOPED_TRACE(length);
    auto reason = [&](const std::string& name) {
      return name + ": a length of " + std::to_string(length) +
             " bytes is more than a string can hold";
    };
    SDL_Rect at = MakeRect(1, 2, 3, 4);
    SDL_SetError("none");
    EXPECT_EQ(WordblitN(dest.get(), font, text, length, &at, kWhite, kBlue, 0),
              nullptr);
    EXPECT_EQ(SDL_GetError(), reason("WordblitN"));
    EXPECT_EQ(WordblitN(nullptr, font, text, length, nullptr, kWhite, kBlue,
                        WB_CREATE_SURFACE),
              nullptr);
    EXPECT_EQ(SDL_GetError(), reason("WordblitN"));
    EXPECT_EQ(WordblitBoxN(dest.get(), font, text, length, &at, kWhite, kBlue,
                           0, 0, 0),
              nullptr);
    EXPECT_EQ(SDL_GetError(), reason("WordblitBoxN"));
    int w = 7, h = 8;
    EXPECT_EQ(MeasureWordblitBoxN(font, text, length, 0, 0, 0, &w, &h), -1);
    EXPECT_EQ(SDL_GetError(), reason("MeasureWordblitBoxN"));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 8);
    EXPECT_FALSE(WordblitCachedN(cache, dest.get(), font, text, length, &at,
                                 kWhite, kBlue, 0, 0, 0));
    EXPECT_EQ(SDL_GetError(), reason("WordblitCachedN"));
    EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
    EXPECT_EQ(at.w, 3);
    EXPECT_EQ(at.h, 4);
  }
  const WordblitCacheStats s = GetWordblitCacheStats(cache);
  EXPECT_EQ(s.hits + s.misses + s.blocks, 0u);
  FreeWordblitCache(cache);
}

TEST_F(CFormsTest, ColourHelpersMatchTheirOverloads) {
  const SDL_Color a = MakeColorRGB(1, 2, 3), b = MakeColor(1, 2, 3);
  const SDL_Color c = MakeColorRGBA(1, 2, 3, 4), d = MakeColor(1, 2, 3, 4);
  // Comparing raw bytes includes the fourth one, which the three-argument forms have to fill in
  // alike.
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_EQ(std::memcmp(&c, &d, sizeof c), 0);
  const SurfacePtr s = NewSurface(8, 8, 24), t = NewSurface(8, 8, 24);
  // The rectangle runs to x = 32 on a surface 8 pixels wide, so the fill must be clipped. Each
  // call gets its own copy, so a change made by one cannot reach the other.
  SDL_Rect part = MakeRect(2, 2, 30, 3), same = part;
  EXPECT_EQ(FillSurfaceColor(s.get(), &part, COLOR_MAGENTA),
            FillSurface(t.get(), &same, COLOR_MAGENTA));
  EXPECT_TRUE(SurfacesEqual(t.get(), s.get()));
  EXPECT_EQ(FillSurfaceColor(nullptr, nullptr, COLOR_MAGENTA), -1);
}

TEST_F(CFormsTest, IntToStringBufferChecksItsSize) {
  // size counts the terminating NUL but result does not: -45 needs size 4 and returns 3. With size
  // 3 it returns -1 and leaves an empty string.
  struct Case {
    Sint32 n;
    size_t size;
    int result;
    const char* text;
  };
  const Case cases[] = {
      {0, 2, 1, "0"},
      {0, 1, -1, ""},
      {-45, 4, 3, "-45"},
      {-45, 3, -1, ""},
      {INT_MIN, 12, 11, "-2147483648"},
      {INT_MIN, 11, -1, ""},
      {INT_MAX, 11, 10, "2147483647"},
      {INT_MAX, 64, 10, "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << " into " << c.size);
    // Larger than the largest size in the table, 64, so that buffer[c.size] below is always inside
    // the array.
    char buffer[80];
    // The fill contains no NUL, so the empty string expected on failure must come from a
    // terminator the function wrote.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(IntToStringBuffer(c.n, buffer, c.size), c.result);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
    if (c.result >= 0) {
      EXPECT_EQ(IntToString(c.n), c.text);
    }
  }
  // With size 0 there is no room even for the NUL, so unlike the other failures this one must
  // write nothing.
  char untouched = 'x';
  EXPECT_EQ(IntToStringBuffer(7, &untouched, 0), -1);
  EXPECT_EQ(untouched, 'x');
  EXPECT_EQ(IntToStringBuffer(7, nullptr, 12), -1);
}

TEST_F(CFormsTest, EqualNoCaseTextAgreesWithEqualNoCase) {
  // "[" and "{", like "@" and "`", differ by 32 just as "A" and "a" do, yet are not letters;
  // folding case by that bit alone would equate them. The two bytes above 127 differ by 32 as
  // well, and are negative where char is signed.
  const char* const words[] = {"Hello", "hELLO", "Hello!", "",
                               "[",     "{",     "@",      "`",
                               "\xC9",  "\xE9",  "abc",    "ABD"};
  for (const char* a : words) {
    // Runs over all ordered pairs, so each word also meets itself and each pair is tried both ways
    // round.
    for (const char* b : words) {
      EXPECT_EQ(EqualNoCaseText(a, b),
                EqualNoCase(std::string(a), std::string(b)))
          << "\"" << a << "\" and \"" << b << "\"";
    }
  }
}

}  // namespace
