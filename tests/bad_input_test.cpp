// What the printer and the collision test do with input a caller should not
// send, or sends rarely: refusals are plain (null, the documented message,
// nothing drawn), odd texts are drawn consistently, and rectangles of any
// value never make the collision test read outside its surfaces (the
// sanitizer and memcheck runs of this program turn such a read, and any
// leak, into a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/collision.h"
#include "gfx/display.h"
#include "gfx/pixels.h"
#include "support/sdl_fixture.h"
#include "text/wordblit.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

// The raw bytes of a surface's pixels, to tell whether anything was drawn.
std::vector<Uint8> Snapshot(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  const Uint8* p = static_cast<const Uint8*>(surface->pixels);
  std::vector<Uint8> bytes(p, p + surface->h * surface->pitch);
  SDL_UnlockSurface(surface);
  return bytes;
}

// The destinations a blit may go to: plain surfaces of every depth and the
// video surface of the dummy driver.
struct DestKind {
  const char* name;
  int bpp;  // 0: the screen
};
const DestKind kDestKinds[] = {{"8-bit", 8},
                               {"16-bit", 16},
                               {"24-bit", 24},
                               {"32-bit", 32},
                               {"screen", 0}};

class BadInputTest : public SdlTest {
 protected:
  // A destination of the kind, filled with a colour that no case draws. The
  // first contents of the screen differ between SDL 1.2 libraries (classic
  // SDL draws its software mouse cursor into it, the SDL-2-based one hands
  // it out black), so it is filled too. The screen is owned by SDL: `owned`
  // stays empty for it.
  SDL_Surface* Destination(const DestKind& kind, SurfacePtr& owned) {
    SDL_Surface* dest = nullptr;
    if (kind.bpp == 0) {
      dest = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, 0);
    } else {
      owned = NewSurface(64, 48, kind.bpp);
      dest = owned.get();
    }
    EXPECT_NE(dest, nullptr) << SDL_GetError();
    if (dest != nullptr) FillSurface(dest, nullptr, COLOR_OLIVE);
    return dest;
  }
};

// --- Refusals -------------------------------------------------------------

// Twelve-point lines are 14 rows apart: 5,000 of them need 70,000 rows, more
// than SDL 1.2 makes a surface (65,535).
std::string Lines(int count, const std::string& prefix) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += '\n';
    text += prefix + std::to_string(i);
  }
  return text;
}

struct RefusalCase {
  const char* name;
  std::string text;
  bool withFont;
  bool withDest;
  int flags;
  std::string output;  // what is printed on standard output
};

class RefusalTest : public BadInputTest,
                    public ::testing::WithParamInterface<RefusalCase> {};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RefusalTest, GivesNullPrintsOnlyItsMessageAndDrawsNothing) {
  const RefusalCase& c = GetParam();
  TTF_Font* font = c.withFont ? Font(12) : nullptr;
  for (const DestKind& kind : kDestKinds) {
    SCOPED_TRACE(kind.name);
    SurfacePtr owned;
    SDL_Surface* dest = Destination(kind, owned);
    ASSERT_NE(dest, nullptr);
    const std::vector<Uint8> before = Snapshot(dest);
    SDL_Rect location = MakeRect(3, 4, 0, 0);
    SDL_Surface* result = dest;
    const std::string out = CaptureStdout([&] {
      result = Wordblit(c.withDest ? dest : nullptr, font, c.text, &location,
                        kWhite, kBlue, c.flags);
    });
    EXPECT_EQ(result, nullptr);
    SDL_FreeSurface(result);
    EXPECT_EQ(out, c.output);
    EXPECT_TRUE(Snapshot(dest) == before) << "something was drawn";
    EXPECT_EQ(location.x, 3);
    EXPECT_EQ(location.y, 4);
    if (!c.withDest) break;  // the destination kind plays no part
  }
}

const std::string kTooWide(3000, 'W');  // 33,001 pixels at 12 points

INSTANTIATE_TEST_SUITE_P(
    Printer, RefusalTest,
    ::testing::Values(
        RefusalCase{"EmptyText", "", true, true, 0, ""},
        RefusalCase{"EmptyTextCreate", "", true, false, WB_CREATE_SURFACE, ""},
        RefusalCase{"NullFont", "text", false, true, 0, ""},
        RefusalCase{"NullFontCreate", "text", false, false, WB_CREATE_SURFACE,
                    ""},
        RefusalCase{"NullDestWithoutCreate", "text", true, false, 0,
                    "There was no surface.\n(Exiting function...)\n"},
        RefusalCase{"DestWithCreate", "text", true, true,
                    WB_CREATE_SURFACE | WB_TRANSPARENT_BG,
                    "dest != NULL with WB_CREATE_SURFACE!\n"},
        RefusalCase{"LineTooWide", "fits\n" + kTooWide, true, true, 0, ""},
        RefusalCase{"LineTooWideTransparentBlended", kTooWide, true, true,
                    WB_TRANSPARENT_BG | WB_BLENDED | WB_ALIGN_CENTER, ""},
        RefusalCase{"LineTooWideCreate", kTooWide, true, false,
                    WB_CREATE_SURFACE, ""},
        RefusalCase{"FiveThousandLines", Lines(5000, "Line "), true, true,
                    WB_TRANSPARENT_BG, ""},
        RefusalCase{"FiveThousandLinesCreate", Lines(5000, "Line "), true,
                    false, WB_CREATE_SURFACE, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Odd texts that are drawn ---------------------------------------------

// Every pixel of `surface` inside `area` is `pixel`.
::testing::AssertionResult AllPixels(SDL_Surface* surface, SDL_Rect area,
                                     Uint32 pixel) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Uint32 got = ReadPixel(surface, x, y);
      if (got != pixel) {
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is 0x" << std::hex << got;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(BadInputTest, OnlyNewlinesGiveABackgroundBlockOfEmptyLines) {
  TTF_Font* font = Font(12);
  const std::string text = "\n\n\n";  // four empty lines
  int w = 0, emptyHeight = 0;
  TTF_SizeText(font, "", &w, &emptyHeight);
  const int height = 3 * TTF_FontLineSkip(font) + emptyHeight;

  const SurfacePtr block(
      Wordblit(nullptr, font, text, nullptr, kWhite, kBlue, WB_CREATE_SURFACE));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->w, 10);
  EXPECT_EQ(block->h, height);
  EXPECT_TRUE(AllPixels(block.get(), MakeRect(0, 0, 10, height),
                        MapColor(block->format, kBlue)));

  for (const DestKind& kind : kDestKinds) {
    SCOPED_TRACE(kind.name);
    SurfacePtr owned;
    SDL_Surface* dest = Destination(kind, owned);
    ASSERT_NE(dest, nullptr);
    SDL_Rect location = MakeRect(5, 2, 0, 0);
    EXPECT_EQ(Wordblit(dest, font, text, &location, kWhite, kBlue, 0), nullptr);
    // The blit reports the whole block as drawn, clipped to the destination.
    const int drawn = std::min(height, dest->h - 2);
    EXPECT_EQ(location.w, 10);
    EXPECT_EQ(location.h, drawn);
    // An 8-bit block gets SDL's default palette, not the destination's, so
    // its blue arrives as whatever that palette maps it to: one colour all
    // over, with no glyph.
    const Uint32 background =
        kind.bpp == 8 ? ReadPixel(dest, 5, 2) : MapColor(dest->format, kBlue);
    EXPECT_TRUE(AllPixels(dest, MakeRect(5, 2, 10, drawn), background));
    EXPECT_TRUE(AllPixels(dest, MakeRect(15, 0, 10, 10),
                          MapColor(dest->format, COLOR_OLIVE)));
  }
}

// 5,000 lines at 11 points, 13 rows apart, need 65,000 rows: a block SDL 1.2
// can make, but one whose lower half lies beyond the reach of SDL's signed
// 16-bit blit positions. Every line, each with its own text, must land at
// its line skip exactly as the same line drawn alone.
TEST_F(BadInputTest, FiveThousandLinesEachLandAtTheirLineSkip) {
  TTF_Font* font = Font(11);
  const int lines = 5000;
  const int skip = TTF_FontLineSkip(font);
  const SurfacePtr block(Wordblit(nullptr, font, Lines(lines, "Line "), nullptr,
                                  kWhite, kBlue, WB_CREATE_SURFACE));
  ASSERT_NE(block, nullptr) << "5,000 lines " << skip << " rows apart";
  ASSERT_GT((lines - 1) * skip, 32767);

  const Uint32 bg = MapColor(block->format, kBlue);
  SDL_LockSurface(block.get());
  for (int i = 0; i < lines; ++i) {
    const SurfacePtr alone(Wordblit(nullptr, font, "Line " + std::to_string(i),
                                    nullptr, kWhite, kBlue, WB_CREATE_SURFACE));
    ASSERT_NE(alone, nullptr);
    const int rows = std::min(skip, alone->h);
    SDL_LockSurface(alone.get());
    for (int y = 0; y < rows; ++y) {
      const Uint32* got = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(block->pixels) +
          (i * skip + y) * block->pitch);
      const Uint32* want = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(alone->pixels) + y * alone->pitch);
      const bool same = std::memcmp(got, want, alone->w * 4) == 0 &&
                        std::all_of(got + alone->w, got + block->w,
                                    [bg](Uint32 p) { return p == bg; });
      ASSERT_TRUE(same) << "line " << i << ", row " << y << " (block row "
                        << i * skip + y << ")";
    }
    SDL_UnlockSurface(alone.get());
  }
  SDL_UnlockSurface(block.get());
}

// Latin-1 bytes go to SDL_ttf as they are and are drawn: each of 128-255
// alone gives a block as wide as SDL_ttf measures it, and the whole range in
// one line is drawn with its glyphs.
TEST_F(BadInputTest, BytesFrom128To255AreDrawnAsLatin1) {
  TTF_Font* font = Font(12);
  std::string all;
  for (int c = 128; c <= 255; ++c) {
    const std::string one(1, static_cast<char>(c));
    all += one;
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font, one.c_str(), &w, &h), 0) << c;
    const SurfacePtr block(Wordblit(nullptr, font, one, nullptr, kWhite, kBlue,
                                    WB_CREATE_SURFACE));
    ASSERT_NE(block, nullptr) << "byte " << c;
    EXPECT_EQ(block->w, std::max(10, w)) << "byte " << c;
  }
  const SurfacePtr line(
      Wordblit(nullptr, font, all, nullptr, kWhite, kBlue, WB_CREATE_SURFACE));
  ASSERT_NE(line, nullptr);
  int w = 0, h = 0;
  TTF_SizeText(font, all.c_str(), &w, &h);
  EXPECT_EQ(line->w, w);
  // "\xC0".."\xFF" are letters with accents: the line has ink.
  const Uint32 fg = MapColor(line->format, kWhite);
  int ink = 0;
  for (int y = 0; y < line->h; ++y) {
    for (int x = 0; x < line->w; ++x) ink += ReadPixel(line.get(), x, y) == fg;
  }
  EXPECT_GT(ink, 500);
}

// SDL_ttf reads a line up to its first NUL. The printer splits the whole
// text at its newlines first, so a NUL hides the rest of its own line only:
// measuring and drawing both see the text before it, and the lines after it
// are drawn. A text that is only a NUL is not empty: it is one empty line.
TEST_F(BadInputTest, ANulEndsWhatIsMeasuredAndDrawnOfItsLineOnly) {
  TTF_Font* font = Font(12);
  struct Case {
    std::string text, sameAs;
  };
  const Case cases[] = {
      {std::string("abc\0def", 7), "abc"},
      {std::string("ab\0cdefgh\nxyz", 14), "ab\nxyz"},
      {std::string("first\n\0hidden\nthird", 19), "first\n\nthird"},
      {std::string("\0", 1), "\n"},  // compared on its first line below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sameAs);
    for (const int flags : {0, WB_BLENDED | WB_ALIGN_CENTER}) {
      const SurfacePtr got(Wordblit(nullptr, font, c.text, nullptr, kWhite,
                                    kBlue, flags | WB_CREATE_SURFACE));
      const SurfacePtr want(Wordblit(nullptr, font, c.sameAs, nullptr, kWhite,
                                     kBlue, flags | WB_CREATE_SURFACE));
      ASSERT_NE(got, nullptr);
      ASSERT_NE(want, nullptr);
      if (c.text.size() == 1) {
        // One empty line: background only, 10 wide, one line tall.
        int w = 0, h = 0;
        TTF_SizeText(font, "", &w, &h);
        EXPECT_EQ(got->w, 10);
        EXPECT_EQ(got->h, h);
        EXPECT_TRUE(AllPixels(got.get(), MakeRect(0, 0, 10, h),
                              MapColor(got->format, kBlue)));
      } else {
        EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
      }
    }
  }
}

// --- Collision test with rectangles of any value ---------------------------

// A surface of exactly w x h pixels (nothing around it to read by mistake),
// solid red or all COLOR_TRANSPARENT. An 8-bit one gets a palette holding
// both colours.
SurfacePtr Sprite(int bpp, int w, int h, bool solid) {
  SurfacePtr s = NewSurface(w, h, bpp);
  if (!s) return s;
  if (bpp == 8) {
    SDL_Color colors[2] = {COLOR_TRANSPARENT, COLOR_RED};
    SDL_SetColors(s.get(), colors, 0, 2);
  }
  FillSurface(s.get(), nullptr, solid ? COLOR_RED : COLOR_TRANSPARENT);
  return s;
}

TEST_F(BadInputTest, CollisionReadsOnlyInsideBothSurfaces) {
  struct Case {
    const char* name;
    SDL_Rect rectA, rectB;
    bool withOverlap;
    SDL_Rect overlap;
    bool collide;
  };
  const Case cases[] = {
      // A's rectangle claims 1000 x 1000 of a 10 x 10 surface; B lies in the
      // claimed part but past the surface.
      {"RectLargerThanSurface",
       MakeRect(0, 0, 1000, 1000),
       MakeRect(500, 500, 10, 10),
       false,
       {},
       false},
      {"RectLargerThanSurfaceTouching",
       MakeRect(0, 0, 1000, 1000),
       MakeRect(9, 9, 10, 10),
       false,
       {},
       true},
      {"NegativePositions",
       MakeRect(-5, -5, 10, 10),
       MakeRect(-8, -8, 10, 10),
       false,
       {},
       true},
      {"NegativeApart",
       MakeRect(-30, -30, 10, 10),
       MakeRect(-8, -8, 10, 10),
       false,
       {},
       false},
      // The smallest position with the largest size: edges past 16 bits.
      {"MostNegativeLargest",
       MakeRect(-32768, -32768, 65535, 65535),
       MakeRect(0, 0, 10, 10),
       false,
       {},
       false},
      {"EdgesPast16Bits",
       MakeRect(32760, 32760, 65535, 65535),
       MakeRect(32765, 32765, 10, 10),
       false,
       {},
       true},
      // A caller's overlap covering the whole coordinate space.
      {"OverlapEverywhere", MakeRect(0, 0, 10, 10), MakeRect(3, 3, 10, 10),
       true, MakeRect(-32768, -32768, 65535, 65535), true},
      {"OverlapOutsideBoth", MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10),
       true, MakeRect(20000, 20000, 65535, 65535), false},
  };
  for (const int bpp : {8, 16, 24, 32}) {
    const SurfacePtr a = Sprite(bpp, 10, 10, true);
    const SurfacePtr b = Sprite(bpp, 10, 10, true);
    const SurfacePtr clear = Sprite(bpp, 10, 10, false);
    ASSERT_TRUE(a && b && clear);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(bpp) +
                   " bits");
      const SDL_Rect* overlap = c.withOverlap ? &c.overlap : nullptr;
      EXPECT_EQ(PixelCollision(overlap, &c.rectA, a.get(), &c.rectB, b.get()),
                c.collide);
      EXPECT_EQ(PixelCollision(overlap, &c.rectB, b.get(), &c.rectA, a.get()),
                c.collide);
      EXPECT_FALSE(
          PixelCollision(overlap, &c.rectA, a.get(), &c.rectB, clear.get()));
    }
  }
}

// A sprite colour-keyed on COLOR_TRANSPARENT in a format with an alpha
// channel: the SDL-2-based SDL 1.2 converts such a surface by clearing the
// alpha of its keyed pixels, so a copy made by conversion alone would hold
// other pixel values than its source, and collide where the source does not.
TEST_F(BadInputTest, ACopyOfAKeyedSurfaceWithAlphaKeepsItsPixels) {
  const SurfacePtr sprite =
      NewSurface(8, 8, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
  ASSERT_NE(sprite, nullptr);
  const Uint32 empty = MapColor(sprite->format, COLOR_TRANSPARENT);
  FillSurface(sprite.get(), nullptr, COLOR_TRANSPARENT);
  SDL_Rect solid = MakeRect(6, 6, 2, 2);
  FillSurface(sprite.get(), &solid, COLOR_RED);
  ASSERT_EQ(SDL_SetColorKey(sprite.get(), SDL_SRCCOLORKEY, empty), 0);

  const SurfacePtr copy(CopySurface(sprite.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(SurfacesEqual(sprite.get(), copy.get()));
  EXPECT_EQ(copy->flags & SDL_SRCCOLORKEY, SDL_SRCCOLORKEY);

  const SurfacePtr other = Sprite(32, 8, 8, true);
  const SDL_Rect at = MakeRect(0, 0, 4, 4);  // only transparent pixels
  const SDL_Rect otherAt = MakeRect(0, 0, 8, 8);
  EXPECT_FALSE(
      PixelCollision(nullptr, &at, sprite.get(), &otherAt, other.get()));
  EXPECT_FALSE(PixelCollision(nullptr, &at, copy.get(), &otherAt, other.get()));
}

}  // namespace
