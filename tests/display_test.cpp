/*
 * Pins down the small value and surface helpers that drawing code builds on: rectangles, colours,
 * colour mapping and filling. The rectangle cases come from a table run through one parameterised
 * test, and the colour tests need no SDL state. The surface tests run on the SdlTest fixture and
 * read pixels back after a fill, so they check memory as well as return codes.
 */
#include "gfx/display.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "support/sdl_fixture.h"

namespace {

// The inputs are int and the wanted values have SDL_Rect's own 16-bit types, so a case can state
// what is left after narrowing.
struct RectCase {
  const char* name;
  int x, y, w, h;
  Sint16 wantX, wantY;
  Uint16 wantW, wantH;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RectCase's namespace.
void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }

class MakeRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(MakeRectTest, KeepsTheLow16BitsOfEachField) {
  const RectCase c = GetParam();
  const SDL_Rect r = MakeRect(c.x, c.y, c.w, c.h);
  EXPECT_EQ(r.x, c.wantX);
  EXPECT_EQ(r.y, c.wantY);
  EXPECT_EQ(r.w, c.wantW);
  EXPECT_EQ(r.h, c.wantH);
}

// 65541 is 0x10005 and keeps 5; 32768 is 0x8000, which a signed x reads as -32768; -32769 ends in
// 0x7FFF, giving 32767. Case names become part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Fields, MakeRectTest,
    ::testing::Values(
        RectCase{"Plain", 1, 2, 3, 4, 1, 2, 3, 4},
        RectCase{"NoIntersectionValue", -1, -1, 0, 0, -1, -1, 0, 0},
        RectCase{"XPast16Bits", 65536 + 5, 0, 0, 0, 5, 0, 0, 0},
        RectCase{"SizesPast16Bits", 0, 0, 65536, 65536 + 7, 0, 0, 0, 7},
        RectCase{"XAtTwoToThe15", 32768, 32767, 65535, 0, -32768, 32767, 65535,
                 0},
        RectCase{"NegativeWraps", -32769, 0, -1, 0, 32767, 0, 65535, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorTest, ConstructorsSetTheFieldsInOrder) {
  const SDL_Color three = MakeColor(1, 2, 3);
  const SDL_Color four = MakeColor(1, 2, 3, 4);
  EXPECT_EQ((std::array<int, 4>{three.r, three.g, three.b, three.unused}),
            (std::array<int, 4>{1, 2, 3, 0}));
  EXPECT_EQ((std::array<int, 4>{four.r, four.g, four.b, four.unused}),
            (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(ColorTest, EqualityIgnoresUnusedAndComparesEachChannel) {
  const SDL_Color base = MakeColor(10, 20, 30, 0);
  EXPECT_TRUE(ColorsEqual(base, MakeColor(10, 20, 30, 99)));
  EXPECT_FALSE(ColorsDiffer(base, MakeColor(10, 20, 30, 99)));
  // Each colour is one off in a single channel, so a comparison that skipped that channel would
  // fail here.
  for (const SDL_Color other :
       {MakeColor(11, 20, 30), MakeColor(10, 21, 30), MakeColor(10, 20, 31)}) {
    EXPECT_FALSE(ColorsEqual(base, other));
    EXPECT_TRUE(ColorsDiffer(base, other));
  }
}

class SurfaceHelpersTest : public SdlTest {};

TEST_F(SurfaceHelpersTest, MapColorFollowsTheFormat) {
  const SurfacePtr rgb = NewSurface(1, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  const SurfacePtr bgr = NewSurface(1, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0);
  // With 5-6-5 masks, red 255 keeps its top five bits: 31 << 11 is 0xF800.
  const SurfacePtr s16 = NewSurface(1, 1, 16, 0xF800, 0x7E0, 0x1F, 0);
  EXPECT_EQ(MapColor(rgb->format, COLOR_RED), 0xFF0000u);
  EXPECT_EQ(MapColor(bgr->format, COLOR_RED), 0xFFu);
  EXPECT_EQ(MapColor(s16->format, COLOR_RED), 0xF800u);
  EXPECT_EQ(MapColor(rgb->format, MakeColor(255, 0, 0, 77)), 0xFF0000u);
}

TEST_F(SurfaceHelpersTest, FillSurfaceRefusesNullAndFillsInTheSurfaceFormat) {
  EXPECT_EQ(FillSurface(nullptr, nullptr, COLOR_RED), -1);

  for (const int bpp : {16, 24, 32}) {
    SCOPED_TRACE(bpp);
    const SurfacePtr s = NewSurface(7, 5, bpp);
    // Covers x 2 to 4 and y 1 to 2, so (4, 2) is the last pixel inside and (5, 2) the first to its
    // right.
    SDL_Rect part = MakeRect(2, 1, 3, 2);
    ASSERT_EQ(FillSurface(s.get(), &part, COLOR_BLUE), 0);
    const Uint32 blue = SDL_MapRGB(s->format, 0, 0, 255);
    EXPECT_EQ(ReadPixel(s.get(), 2, 1), blue);
    EXPECT_EQ(ReadPixel(s.get(), 4, 2), blue);
    EXPECT_EQ(ReadPixel(s.get(), 1, 1), 0u);
    EXPECT_EQ(ReadPixel(s.get(), 5, 2), 0u);

    ASSERT_EQ(FillSurface(s.get(), nullptr, COLOR_RED), 0);
    const Uint32 red = SDL_MapRGB(s->format, 255, 0, 0);
    EXPECT_EQ(ReadPixel(s.get(), 0, 0), red);
    EXPECT_EQ(ReadPixel(s.get(), 6, 4), red);
  }
}

TEST_F(SurfaceHelpersTest, FillSurfaceClipsARectangleThatReachesPastTheEdge) {
  const SurfacePtr s = NewSurface(4, 4, 32);
  // Only the 2 x 2 corner from (2, 2) lies on the surface; clipping still counts as success.
  SDL_Rect past = MakeRect(2, 2, 100, 100);
  EXPECT_EQ(FillSurface(s.get(), &past, COLOR_WHITE), 0);
  EXPECT_EQ(ReadPixel(s.get(), 3, 3), SDL_MapRGB(s->format, 255, 255, 255));
  EXPECT_EQ(ReadPixel(s.get(), 1, 1), 0u);
}

}  // namespace
