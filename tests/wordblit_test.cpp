#include "text/wordblit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "support/compose.h"
#include "support/sdl_fixture.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};
const SDL_Color kYellow = {255, 255, 0, 0};
const char kRightMessage[] =
    "ERROR: Wordblit()::WB_ALIGN_RIGHT: Oops, this hasn't been implemented "
    "yet\n";

std::vector<std::string> SplitLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0, newline;
  while ((newline = text.find('\n', start)) != std::string::npos) {
    lines.push_back(text.substr(start, newline - start));
    start = newline + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class WordblitTest : public SdlTest {};

// --- Block size ---------------------------------------------------------

struct SizeCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;  // how the text must split
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class BlockSizeTest : public WordblitTest,
                      public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BlockSizeTest, IsTheWidestLineByTheLineSkipsAndTheLastHeight) {
  const SizeCase& c = GetParam();
  for (const int points : {12, 34}) {
    SCOPED_TRACE(points);
    TTF_Font* font = Font(points);
    const Composed want =
        ComposeBlock(font, c.lines, kWhite, kBlue, 0, DefaultFormat32());
    const SurfacePtr got(Wordblit(nullptr, font, c.text, nullptr, kWhite, kBlue,
                                  WB_CREATE_SURFACE));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->w, want.block->w);
    EXPECT_EQ(got->h, want.block->h);
    EXPECT_TRUE(SurfacesEqual(want.block.get(), got.get()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BlockSizeTest,
    ::testing::Values(
        SizeCase{"SingleLine", "Hello, world", {"Hello, world"}},
        SizeCase{"SeveralLines",
                 "One\nTwo is wider\nThree",
                 {"One", "Two is wider", "Three"}},
        SizeCase{"TrailingNewline", "Last line\n", {"Last line", ""}},
        SizeCase{"OnlyNewlines", "\n\n\n", {"", "", "", ""}},
        SizeCase{"SingleNewline", "\n", {"", ""}},
        SizeCase{"NarrowerThanTen", "i", {"i"}},
        SizeCase{"CarriageReturnStays", "a\r\nb\r", {"a\r", "b\r"}},
        SizeCase{"EmptyLineInside", "top\n\nbottom", {"top", "", "bottom"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordblitTest, BlockIsNeverNarrowerThanTenAndCentresInIt) {
  TTF_Font* font = Font(12);
  int w = 0, h = 0;
  TTF_SizeText(font, "i", &w, &h);
  ASSERT_LT(w, 10);
  const SurfacePtr block(Wordblit(nullptr, font, "i", nullptr, kWhite, kBlue,
                                  WB_CREATE_SURFACE | WB_ALIGN_CENTER));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->w, 10);
  const Composed want = ComposeBlock(font, {"i"}, kWhite, kBlue,
                                     WB_ALIGN_CENTER, DefaultFormat32());
  EXPECT_TRUE(SurfacesEqual(want.block.get(), block.get()));
}

// --- Pixels for each flag combination -----------------------------------

struct FlagCase {
  const char* name;
  int flags;
  int rightMessages;  // diagnostics expected for the 4-line text
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class FlagPixelsTest : public WordblitTest,
                       public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagPixelsTest, MatchesTheBlockComposedFromSdlTtf) {
  const FlagCase& c = GetParam();
  const std::string text = "Wordblit\nprints wider lines\n\ncentred or not";
  const std::vector<std::string> lines = {"Wordblit", "prints wider lines", "",
                                          "centred or not"};
  TTF_Font* font = Font(34);
  const Composed want =
      ComposeBlock(font, lines, kYellow, kBlue, c.flags, DefaultFormat32());
  SDL_Rect ignored = MakeRect(3, 4, 5, 6);
  SurfacePtr got;
  const std::string out = CaptureStdout([&] {
    got.reset(Wordblit(nullptr, font, text, &ignored, kYellow, kBlue,
                       c.flags | WB_CREATE_SURFACE));
  });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->format->BitsPerPixel, SCREEN_BPP);
  EXPECT_TRUE(SurfacesEqual(want.block.get(), got.get()));
  EXPECT_EQ(out, Repeat(kRightMessage, c.rightMessages));

  const bool transparent = c.flags & WB_TRANSPARENT_BG;
  EXPECT_EQ((got->flags & SDL_SRCCOLORKEY) != 0, transparent);
  if (transparent) {
    EXPECT_EQ(got->format->colorkey, want.key);
  }
  // Create mode leaves the location alone.
  EXPECT_EQ(ignored.x, 3);
  EXPECT_EQ(ignored.w, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FlagPixelsTest,
    ::testing::Values(
        FlagCase{"None", 0, 0}, FlagCase{"Left", WB_ALIGN_LEFT, 0},
        FlagCase{"Center", WB_ALIGN_CENTER, 0},
        FlagCase{"LeftAndCenter", WB_ALIGN_LEFT | WB_ALIGN_CENTER, 0},
        FlagCase{"RightAlone", WB_ALIGN_RIGHT, 4},
        FlagCase{"CenterAndRight", WB_ALIGN_CENTER | WB_ALIGN_RIGHT, 4},
        FlagCase{"LeftAndRight", WB_ALIGN_LEFT | WB_ALIGN_RIGHT, 4},
        FlagCase{"Transparent", WB_TRANSPARENT_BG, 0},
        FlagCase{"Blended", WB_BLENDED, 0},
        FlagCase{"TransparentBlendedCenter",
                 WB_TRANSPARENT_BG | WB_BLENDED | WB_ALIGN_CENTER, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SameColourCase {
  const char* name;
  SDL_Color colour;
  int flags;
  SDL_Color background;  // what the block must be filled with
};

void PrintTo(const SameColourCase& c, std::ostream* out) { *out << c.name; }

class SameColourTest : public WordblitTest,
                       public ::testing::WithParamInterface<SameColourCase> {};

TEST_P(SameColourTest, TransparentBackgroundStaysApartFromTheGlyphs) {
  const SameColourCase& c = GetParam();
  TTF_Font* font = Font(12);
  const SurfacePtr got(Wordblit(nullptr, font, "Same", nullptr, c.colour,
                                c.colour, c.flags | WB_CREATE_SURFACE));
  ASSERT_TRUE(got);
  const Uint32 background =
      SDL_MapRGB(got->format, c.background.r, c.background.g, c.background.b);
  EXPECT_EQ(ReadPixel(got.get(), 0, 0), background);
  if (c.flags & WB_TRANSPARENT_BG) {
    EXPECT_EQ(got->format->colorkey, background);
  }
  const Composed want = ComposeBlock(font, {"Same"}, c.colour, c.colour,
                                     c.flags, DefaultFormat32());
  EXPECT_TRUE(SurfacesEqual(want.block.get(), got.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Colours, SameColourTest,
    ::testing::Values(SameColourCase{"BlackBecomesWhite",
                                     {0, 0, 0, 0},
                                     WB_TRANSPARENT_BG,
                                     {255, 255, 255, 0}},
                      SameColourCase{"OtherBecomesBlack",
                                     {200, 10, 10, 0},
                                     WB_TRANSPARENT_BG,
                                     {0, 0, 0, 0}},
                      SameColourCase{"UnusedIsNotCompared",
                                     {0, 0, 0, 9},
                                     WB_TRANSPARENT_BG,
                                     {255, 255, 255, 0}},
                      SameColourCase{"OpaqueIsDrawnUnchanged",
                                     {200, 10, 10, 0},
                                     0,
                                     {200, 10, 10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Blit mode ------------------------------------------------------------

struct BlitCase {
  const char* name;
  int bpp;
  Uint32 rmask, gmask, bmask;
  int flags;
};

void PrintTo(const BlitCase& c, std::ostream* out) { *out << c.name; }

enum class Where { At, Null, Clipped };

std::string BlitCaseName(
    const ::testing::TestParamInfo<std::tuple<BlitCase, Where>>& info) {
  static const char* const names[] = {"At", "NullLocation", "Clipped"};
  return std::string(std::get<0>(info.param).name) + "_" +
         names[static_cast<int>(std::get<1>(info.param))];
}

class BlitModeTest
    : public WordblitTest,
      public ::testing::WithParamInterface<std::tuple<BlitCase, Where>> {};

TEST_P(BlitModeTest, DrawsTheComposedBlockOntoTheDestination) {
  const BlitCase& c = std::get<0>(GetParam());
  const Where where = std::get<1>(GetParam());
  TTF_Font* font = Font(12);
  const std::vector<std::string> lines = {"Blit mode", "second line"};

  SurfacePtr dest = NewSurface(120, 60, c.bpp, c.rmask, c.gmask, c.bmask);
  SurfacePtr want = NewSurface(120, 60, c.bpp, c.rmask, c.gmask, c.bmask);
  SDL_FillRect(dest.get(), nullptr, SDL_MapRGB(dest->format, 90, 90, 90));
  SDL_FillRect(want.get(), nullptr, SDL_MapRGB(want->format, 90, 90, 90));

  SDL_Rect location =
      where == Where::Clipped ? MakeRect(100, 50, 1, 1) : MakeRect(7, 9, 1, 1);
  SDL_Rect wantLocation = location;
  SDL_Rect* locationArg = where == Where::Null ? nullptr : &location;
  SDL_Rect* wantArg = where == Where::Null ? nullptr : &wantLocation;

  const Composed block =
      ComposeBlock(font, lines, kWhite, kBlue, c.flags, dest->format);
  SDL_BlitSurface(block.block.get(), nullptr, want.get(), wantArg);

  EXPECT_EQ(Wordblit(dest.get(), font, "Blit mode\nsecond line", locationArg,
                     kWhite, kBlue, c.flags),
            nullptr);
  EXPECT_TRUE(SurfacesEqual(want.get(), dest.get()));
  if (locationArg != nullptr) {
    EXPECT_EQ(location.x, wantLocation.x);
    EXPECT_EQ(location.y, wantLocation.y);
    EXPECT_EQ(location.w, wantLocation.w);
    EXPECT_EQ(location.h, wantLocation.h);
  }
  if (where == Where::Clipped) {
    EXPECT_EQ(location.w, 20);
    EXPECT_EQ(location.h, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, BlitModeTest,
    ::testing::Combine(
        ::testing::Values(
            BlitCase{"Rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
            BlitCase{"Rgb565TransparentBlended", 16, 0xF800, 0x07E0, 0x001F,
                     WB_TRANSPARENT_BG | WB_BLENDED},
            BlitCase{"Bgr24", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
            BlitCase{"Bgr24Transparent", 24, 0x0000FF, 0x00FF00, 0xFF0000,
                     WB_TRANSPARENT_BG},
            BlitCase{"Rgb32", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
            BlitCase{"Rgb32TransparentBlendedCenter", 32, 0xFF0000, 0x00FF00,
                     0x0000FF,
                     WB_TRANSPARENT_BG | WB_BLENDED | WB_ALIGN_CENTER}),
        ::testing::Values(Where::At, Where::Null, Where::Clipped)),
    BlitCaseName);

// --- Destinations with a palette or an alpha channel -----------------------

// Solid glyphs give a block of exactly two colours, so what must reach any
// destination follows from the created (32-bit, opaque) block alone: glyph
// pixels become the destination's own white, background pixels its own blue
// (on an 8-bit destination, the nearest entries of its palette) or, with a
// transparent background, are left as they were. Alpha bytes included: the
// block is copied, not blended.
struct FormatCase {
  const char* name;
  int bpp;
  Uint32 rmask, gmask, bmask, amask;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

const FormatCase kFormatCases[] = {
    {"Palette8", 8, 0, 0, 0, 0},
    {"Argb4444", 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {"Rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"Bgr24", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"Argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {"Abgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
    {"Rgba8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
    {"Xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
};

// Near white, near blue and the fill colour, among others: white and blue
// must land on the nearest entries, 2 and 3.
const SDL_Color kPalette[] = {{0, 0, 0, 0},       {255, 0, 0, 0},
                              {250, 250, 250, 0}, {10, 10, 200, 0},
                              {128, 128, 0, 0},   {0, 255, 0, 0}};

class DestinationFormatTest
    : public WordblitTest,
      public ::testing::WithParamInterface<std::tuple<FormatCase, int>> {};

TEST_P(DestinationFormatTest, SolidTextArrivesInTheDestinationsOwnColours) {
  const auto [c, flags] = GetParam();
  TTF_Font* font = Font(12);
  const std::string text = "Hi there\nsecond";
  const SurfacePtr reference(Wordblit(nullptr, font, text, nullptr, kWhite,
                                      kBlue, flags | WB_CREATE_SURFACE));
  ASSERT_TRUE(reference);
  const Uint32 refFg = MapColor(reference->format, kWhite);

  const SurfacePtr dest =
      NewSurface(80, 40, c.bpp, c.rmask, c.gmask, c.bmask, c.amask);
  ASSERT_TRUE(dest);
  if (c.bpp == 8) {
    // All 256 entries: the SDL-2-based SDL 1.2 gives a new 8-bit surface
    // other colours than black in the entries not set.
    SDL_Color colors[256] = {};
    std::copy(std::begin(kPalette), std::end(kPalette), colors);
    SDL_SetColors(dest.get(), colors, 0, 256);
    ASSERT_EQ(MapColor(dest->format, kWhite), 2u);
    ASSERT_EQ(MapColor(dest->format, kBlue), 3u);
  }
  // Olive, at half alpha where the format has alpha.
  const Uint32 fill = SDL_MapRGBA(dest->format, 128, 128, 0, 128);
  SDL_FillRect(dest.get(), nullptr, fill);
  const Uint32 fg = MapColor(dest->format, kWhite);
  const Uint32 bg = MapColor(dest->format, kBlue);

  SDL_Rect at = MakeRect(3, 2, 0, 0);
  EXPECT_EQ(Wordblit(dest.get(), font, text, &at, kWhite, kBlue, flags),
            nullptr);
  const bool transparent = flags & WB_TRANSPARENT_BG;
  int glyphs = 0;
  for (int y = 0; y < dest->h; ++y) {
    for (int x = 0; x < dest->w; ++x) {
      const int bx = x - 3, by = y - 2;
      const bool inside =
          bx >= 0 && by >= 0 && bx < reference->w && by < reference->h;
      Uint32 want = fill;
      if (inside && ReadPixel(reference.get(), bx, by) == refFg) {
        want = fg;
        ++glyphs;
      } else if (inside && !transparent) {
        want = bg;
      }
      ASSERT_EQ(ReadPixel(dest.get(), x, y), want)
          << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(glyphs, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DestinationFormatTest,
    ::testing::Combine(::testing::ValuesIn(kFormatCases),
                       ::testing::Values(0, WB_TRANSPARENT_BG,
                                         WB_TRANSPARENT_BG | WB_ALIGN_LEFT |
                                             WB_ALIGN_CENTER)),
    [](const auto& info) {
      const int flags = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) +
             (flags == 0                   ? "_Opaque"
              : flags == WB_TRANSPARENT_BG ? "_Transparent"
                                           : "_TransparentLeftAndCenter");
    });

// An opaque block lands on the destination exactly as one SDL blit of it
// would, whatever its width and wherever it is clipped, and location gets
// the rectangle that blit reports.
TEST_F(WordblitTest, OpaqueBlocksLandAsOneBlitOfThemWould) {
  TTF_Font* font = Font(12);
  struct Place {
    const char* name;
    int x, y;
    bool nullLocation;
    bool clipRect;
  };
  const Place places[] = {
      {"Inside", 5, 3, false, false},
      {"NullLocation", 0, 0, true, false},
      {"LeftAndTop", -7, -4, false, false},
      {"RightAndBottom", 70, 40, false, false},
      {"AllLeft", -300, 5, false, false},
      {"AllBelow", 5, 200, false, false},
      {"ClipRect", 2, 2, false, true},
      {"AllOutsideClipRect", 60, 2, false, true},
  };
  for (const FormatCase& f : kFormatCases) {
    for (const char* text : {"a", "ab", "abc", "abcd", "abcde", "abcdef",
                             "abcdefg", "abcdefgh\nwide second line"}) {
      for (const Place& p : places) {
        SCOPED_TRACE(::testing::Message()
                     << f.name << ", \"" << text << "\", " << p.name);
        SurfacePtr dest[2];
        for (SurfacePtr& d : dest) {
          d = NewSurface(90, 50, f.bpp, f.rmask, f.gmask, f.bmask, f.amask);
          if (f.bpp == 8) {
            SDL_Color colors[256] = {};
            std::copy(std::begin(kPalette), std::end(kPalette), colors);
            SDL_SetColors(d.get(), colors, 0, 256);
          }
          SDL_FillRect(d.get(), nullptr, 0x55555555);
          if (p.clipRect) {
            SDL_Rect clip = MakeRect(10, 5, 40, 20);
            SDL_SetClipRect(d.get(), &clip);
          }
        }
        const Composed block = ComposeBlock(font, SplitLinesOf(text), kWhite,
                                            kBlue, 0, dest[0]->format);
        SDL_Rect want = MakeRect(p.x, p.y, 3, 3), got = want;
        SDL_BlitSurface(block.block.get(), nullptr, dest[0].get(),
                        p.nullLocation ? nullptr : &want);
        Wordblit(dest[1].get(), font, text, p.nullLocation ? nullptr : &got,
                 kWhite, kBlue, 0);
        SDL_SetClipRect(dest[0].get(), nullptr);
        SDL_SetClipRect(dest[1].get(), nullptr);
        ASSERT_TRUE(SurfacesEqual(dest[0].get(), dest[1].get()));
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.w, want.w);
        EXPECT_EQ(got.h, want.h);
      }
    }
  }
}

// Blended glyphs onto a destination with an alpha channel: the block is
// composed as on any destination and then copied, so every pixel it covers
// is opaque and equal to the block composed from the bare SDL_ttf calls.
TEST_F(WordblitTest, BlendedTextOntoAnAlphaDestinationIsCopiedOpaque) {
  TTF_Font* font = Font(12);
  const FormatCase& c = kFormatCases[4];  // Argb8888
  const SurfacePtr dest =
      NewSurface(90, 20, c.bpp, c.rmask, c.gmask, c.bmask, c.amask);
  SDL_FillRect(dest.get(), nullptr, 0);  // transparent black
  Composed want =
      ComposeBlock(font, {"Blended"}, kWhite, kBlue, WB_BLENDED, dest->format);
  SDL_SetAlpha(want.block.get(), 0, SDL_ALPHA_OPAQUE);
  const SurfacePtr expected =
      NewSurface(90, 20, c.bpp, c.rmask, c.gmask, c.bmask, c.amask);
  SDL_FillRect(expected.get(), nullptr, 0);
  SDL_BlitSurface(want.block.get(), nullptr, expected.get(), nullptr);

  Wordblit(dest.get(), font, "Blended", nullptr, kWhite, kBlue, WB_BLENDED);
  EXPECT_TRUE(SurfacesEqual(expected.get(), dest.get()));
  for (int x = 0; x < want.block->w; ++x) {
    ASSERT_EQ(ReadPixel(dest.get(), x, 5) & c.amask, c.amask) << x;
  }
}

// A blit SDL refuses (here: onto a locked surface) draws nothing; the
// caller learns it from location, whose w and h become 0, and from
// SDL_GetError().
TEST_F(WordblitTest, ARefusedBlitDrawsNothingAndReportsAnEmptyRectangle) {
  TTF_Font* font = Font(12);
  const SurfacePtr dest = NewSurface(60, 30, 32);
  FillSurface(dest.get(), nullptr, COLOR_OLIVE);
  const std::vector<Uint8> before = [&] {
    const Uint8* p = static_cast<const Uint8*>(dest->pixels);
    return std::vector<Uint8>(p, p + dest->h * dest->pitch);
  }();
  for (const int flags : {0, int{WB_TRANSPARENT_BG}}) {
    SCOPED_TRACE(flags);
    ASSERT_EQ(SDL_LockSurface(dest.get()), 0);
    SDL_SetError("none");
    SDL_Rect location = MakeRect(3, 4, 7, 7);
    EXPECT_EQ(
        Wordblit(dest.get(), font, "Locked", &location, kWhite, kBlue, flags),
        nullptr);
    const Uint8* p = static_cast<const Uint8*>(dest->pixels);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), p));
    SDL_UnlockSurface(dest.get());
    EXPECT_EQ(location.x, 3);
    EXPECT_EQ(location.y, 4);
    EXPECT_EQ(location.w, 0);
    EXPECT_EQ(location.h, 0);
    EXPECT_STRNE(SDL_GetError(), "none");
  }
}

// --- Misuse and refusals ---------------------------------------------------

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

// A destination of the kind, filled with a colour that no case draws. The
// first contents of the screen differ between SDL 1.2 libraries (classic
// SDL draws its software mouse cursor into it, the SDL-2-based one hands it
// out black), so it is filled too. The screen is owned by SDL: `owned` stays
// empty for it. An 8-bit destination's palette holds the colours drawn.
SDL_Surface* Destination(const DestKind& kind, SurfacePtr& owned) {
  SDL_Surface* dest = nullptr;
  if (kind.bpp == 0) {
    dest = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, 0);
  } else {
    owned = NewSurface(64, 48, kind.bpp);
    dest = owned.get();
    if (dest != nullptr && kind.bpp == 8) {
      SDL_Color colors[] = {COLOR_BLACK, COLOR_WHITE, COLOR_BLUE, COLOR_OLIVE};
      SDL_SetColors(dest, colors, 0, 4);
    }
  }
  EXPECT_NE(dest, nullptr) << SDL_GetError();
  if (dest != nullptr) FillSurface(dest, nullptr, COLOR_OLIVE);
  return dest;
}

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

// Newlines enough for a block of 65,536 rows or more at 12 points.
std::string TallerThanAnySurface() {
  const int lines = 65536 / 14 + 1;
  return std::string(lines - 1, '\n') + "bottom";
}

const std::string kTooWide(3000, 'W');  // 33,001 pixels at 12 points

struct RefusalCase {
  const char* name;
  std::string text;
  bool withFont;
  bool withDest;
  int flags;
  std::string output;  // what is printed on standard output
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusalTest : public WordblitTest,
                    public ::testing::WithParamInterface<RefusalCase> {};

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
    EXPECT_EQ(location.w, 0);
    EXPECT_EQ(location.h, 0);
    if (!c.withDest) break;  // the destination kind plays no part
  }
}

INSTANTIATE_TEST_SUITE_P(
    Printer, RefusalTest,
    ::testing::Values(
        RefusalCase{"EmptyText", "", true, true, 0, ""},
        RefusalCase{"EmptyTextCreate", "", true, false, WB_CREATE_SURFACE, ""},
        RefusalCase{"EmptyTextNoDest", "", true, false, 0, ""},
        RefusalCase{"NullFont", "text", false, true, 0, ""},
        RefusalCase{"NullFontCreate", "text", false, false, WB_CREATE_SURFACE,
                    ""},
        RefusalCase{"NullDestWithoutCreate", "text", true, false, 0,
                    "There was no surface.\n(Exiting function...)\n"},
        // A misuse is refused before any line is drawn: no right-alignment
        // diagnostic follows it.
        RefusalCase{"NullDestRightAlignOnlyMisuse", "a\nb", true, false,
                    WB_ALIGN_RIGHT,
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
                    false, WB_CREATE_SURFACE, ""},
        RefusalCase{"NewlinesTallerThanAnySurface", TallerThanAnySurface(),
                    true, true, 0, ""},
        RefusalCase{"NewlinesTallerThanAnySurfaceCreate",
                    TallerThanAnySurface(), true, false, WB_CREATE_SURFACE,
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The oversized texts of the table really pass SDL 1.2's limits: a line
// 16384 pixels wide, a block 65536 rows tall.
TEST_F(WordblitTest, TheOversizedTextsPassSdlsLimits) {
  TTF_Font* font = Font(12);
  int w = 0, h = 0;
  TTF_SizeText(font, kTooWide.c_str(), &w, &h);
  EXPECT_GE(w, 16384);
  const int skip = TTF_FontLineSkip(font);
  TTF_SizeText(font, "bottom", &w, &h);
  EXPECT_GE(4999 * skip + h, 65536);
  const std::string tall = TallerThanAnySurface();
  const long newlines = std::count(tall.begin(), tall.end(), '\n');
  EXPECT_GE(newlines * skip + h, 65536);
}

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

TEST_F(WordblitTest, OnlyNewlinesGiveABackgroundBlockOfEmptyLines) {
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
    // At every depth the background is the destination's own blue (for an
    // 8-bit destination, the nearest entry of its palette).
    EXPECT_TRUE(AllPixels(dest, MakeRect(5, 2, 10, drawn),
                          MapColor(dest->format, kBlue)));
    EXPECT_TRUE(AllPixels(dest, MakeRect(15, 0, 10, 10),
                          MapColor(dest->format, COLOR_OLIVE)));
  }
}

// SDL 1.2 places blits with signed 16-bit coordinates but makes surfaces up
// to 65535 rows tall. Every line of such a block, each with its own text,
// must land at its line skip exactly as the same line drawn alone, with the
// background after it: 5,000 lines at 11 points (13 rows apart, 65,000
// rows) and as many 12-point lines as fit.
TEST_F(WordblitTest, LinesBelowRow32767LandAtTheirLineSkip) {
  struct Case {
    int points;
    int lines;
  };
  for (const Case c : {Case{11, 5000}, Case{12, 65535 / 14 - 1}}) {
    SCOPED_TRACE(c.points);
    TTF_Font* font = Font(c.points);
    const int skip = TTF_FontLineSkip(font);
    ASSERT_GT((c.lines - 1) * skip, 32768 + 2 * skip);
    const SurfacePtr block(Wordblit(nullptr, font, Lines(c.lines, "Line "),
                                    nullptr, kWhite, kBlue, WB_CREATE_SURFACE));
    ASSERT_NE(block, nullptr) << SDL_GetError();

    const Uint32 bg = MapColor(block->format, kBlue);
    SDL_LockSurface(block.get());
    for (int i = 0; i < c.lines; ++i) {
      const SurfacePtr alone(Wordblit(nullptr, font,
                                      "Line " + std::to_string(i), nullptr,
                                      kWhite, kBlue, WB_CREATE_SURFACE));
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
}

// Latin-1 bytes go to SDL_ttf as they are and are drawn: each of 128-255
// alone gives a block as wide as SDL_ttf measures it, and the whole range in
// one line is drawn with its glyphs.
TEST_F(WordblitTest, BytesFrom128To255AreDrawnAsLatin1) {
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
TEST_F(WordblitTest, ANulEndsWhatIsMeasuredAndDrawnOfItsLineOnly) {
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

}  // namespace
