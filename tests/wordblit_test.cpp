#include "text/wordblit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "support/sdl_fixture.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};
const SDL_Color kYellow = {255, 255, 0, 0};
const char kRightMessage[] =
    "ERROR: Wordblit()::WB_ALIGN_RIGHT: Oops, this hasn't been implemented "
    "yet\n";

// The block a text of these lines should give, composed from the bare
// SDL_ttf and SDL calls, in the depth and masks of `format`.
struct Expected {
  SurfacePtr block;
  Uint32 key = 0;
};

Expected ComposeBlock(TTF_Font* font, const std::vector<std::string>& lines,
                      SDL_Color fg, SDL_Color bg, int flags,
                      const SDL_PixelFormat* format) {
  const int skip = TTF_FontLineSkip(font);
  int width = 10;
  int lineHeight = 10;
  std::vector<int> widths;
  for (const std::string& line : lines) {
    int w = 0;
    TTF_SizeText(font, line.c_str(), &w, &lineHeight);
    widths.push_back(w);
    width = std::max(width, w);
  }
  const int height = (static_cast<int>(lines.size()) - 1) * skip + lineHeight;
  Expected out;
  out.block = NewSurface(width, height, format->BitsPerPixel, format->Rmask,
                         format->Gmask, format->Bmask, format->Amask);
  const bool transparent = flags & WB_TRANSPARENT_BG;
  if (transparent && fg.r == bg.r && fg.g == bg.g && fg.b == bg.b) {
    bg = (fg.r == 0 && fg.g == 0 && fg.b == 0) ? kWhite : SDL_Color{0, 0, 0, 0};
  }
  out.key = SDL_MapRGB(out.block->format, bg.r, bg.g, bg.b);
  SDL_FillRect(out.block.get(), nullptr, out.key);

  const bool center = flags & WB_ALIGN_CENTER;
  const bool left =
      (flags & WB_ALIGN_LEFT) || !(flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SurfacePtr glyphs(
        (flags & WB_BLENDED)
            ? TTF_RenderText_Blended(font, lines[i].c_str(), fg)
            : TTF_RenderText_Solid(font, lines[i].c_str(), fg));
    if (!glyphs) continue;
    const Sint16 y = static_cast<Sint16>(i * skip);
    if (left) {
      SDL_Rect at = {0, y, 0, 0};
      SDL_BlitSurface(glyphs.get(), nullptr, out.block.get(), &at);
    }
    if (center) {
      SDL_Rect at = {static_cast<Sint16>(width / 2 - widths[i] / 2), y, 0, 0};
      SDL_BlitSurface(glyphs.get(), nullptr, out.block.get(), &at);
    }
  }
  if (transparent) SDL_SetColorKey(out.block.get(), SDL_SRCCOLORKEY, out.key);
  return out;
}

SDL_PixelFormat* DefaultFormat32() {
  static SurfacePtr probe = NewSurface(1, 1, 32);
  return probe->format;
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
    const Expected want =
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
  const Expected want = ComposeBlock(font, {"i"}, kWhite, kBlue,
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
  const Expected want =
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
  const Expected want = ComposeBlock(font, {"Same"}, c.colour, c.colour,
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

  const Expected block =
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

// --- Misuse and refusals ---------------------------------------------------

struct MisuseCase {
  const char* name;
  bool withDest;
  bool withFont;
  std::string text;
  int flags;
  std::string output;
};

void PrintTo(const MisuseCase& c, std::ostream* out) { *out << c.name; }

class MisuseTest : public WordblitTest,
                   public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(MisuseTest, ReturnsNullWithItsDiagnosticAndLeavesDestAlone) {
  const MisuseCase& c = GetParam();
  const SurfacePtr dest = NewSurface(40, 20, 32);
  const SurfacePtr untouched = NewSurface(40, 20, 32);
  SDL_Surface* result = reinterpret_cast<SDL_Surface*>(1);
  const std::string out = CaptureStdout([&] {
    result = Wordblit(c.withDest ? dest.get() : nullptr,
                      c.withFont ? Font(12) : nullptr, c.text, nullptr, kWhite,
                      kBlue, c.flags);
  });
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(out, c.output);
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, MisuseTest,
    ::testing::Values(
        MisuseCase{"DestWithCreate", true, true, "x", WB_CREATE_SURFACE,
                   "dest != NULL with WB_CREATE_SURFACE!\n"},
        MisuseCase{"NoDestNoCreate", false, true, "x", 0,
                   "There was no surface.\n(Exiting function...)\n"},
        MisuseCase{"NoDestRightAlignOnlyMisuse", false, true, "a\nb",
                   WB_ALIGN_RIGHT,
                   "There was no surface.\n(Exiting function...)\n"},
        MisuseCase{"EmptyTextIsSilent", false, true, "", 0, ""},
        MisuseCase{"EmptyTextWithDest", true, true, "", 0, ""},
        MisuseCase{"NullFontIsSilent", true, false, "text", 0, ""},
        MisuseCase{"NullFontCreateIsSilent", false, false, "text",
                   WB_CREATE_SURFACE, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordblitTest, ALineTooWideForSdlIsRefusedWithNothingDrawn) {
  TTF_Font* font = Font(34);
  const std::string wide(900, 'W');
  int w = 0, h = 0;
  TTF_SizeText(font, wide.c_str(), &w, &h);
  ASSERT_GE(w, 16384);

  EXPECT_EQ(
      Wordblit(nullptr, font, wide, nullptr, kWhite, kBlue, WB_CREATE_SURFACE),
      nullptr);
  const SurfacePtr dest = NewSurface(50, 50, 32);
  const SurfacePtr untouched = NewSurface(50, 50, 32);
  EXPECT_EQ(
      Wordblit(dest.get(), font, "fits\n" + wide, nullptr, kWhite, kBlue, 0),
      nullptr);
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
}

// SDL 1.2 places blits with signed 16-bit coordinates but makes surfaces up
// to 65535 rows tall: every line of such a block must land at its line skip.
TEST_F(WordblitTest, LinesBelowRow32767LandAtTheirLineSkip) {
  TTF_Font* font = Font(12);
  const int skip = TTF_FontLineSkip(font);
  const int lineCount = 65535 / skip - 1;
  ASSERT_GT(lineCount * skip, 32768 + 2 * skip);
  std::string text;
  for (int i = 0; i < lineCount - 1; ++i)
    text += i % 2 ? "odd line\n" : "even\n";
  text += "last";
  const SurfacePtr block(
      Wordblit(nullptr, font, text, nullptr, kWhite, kBlue, WB_CREATE_SURFACE));
  ASSERT_TRUE(block) << SDL_GetError();

  const Expected even =
      ComposeBlock(font, {"even"}, kWhite, kBlue, 0, block->format);
  const Expected odd =
      ComposeBlock(font, {"odd line"}, kWhite, kBlue, 0, block->format);
  const Expected last =
      ComposeBlock(font, {"last"}, kWhite, kBlue, 0, block->format);
  const int rows = std::min(skip, even.block->h);
  SDL_LockSurface(block.get());
  const Uint8* pixels = static_cast<const Uint8*>(block->pixels);
  for (int i = 0; i < lineCount; ++i) {
    SDL_Surface* line = i == lineCount - 1 ? last.block.get()
                        : i % 2            ? odd.block.get()
                                           : even.block.get();
    for (int y = 0; y < rows; ++y) {
      const Uint32* row = reinterpret_cast<const Uint32*>(
          pixels + (i * skip + y) * block->pitch);
      for (int x = 0; x < line->w; ++x) {
        ASSERT_EQ(row[x], ReadPixel(line, x, y))
            << "line " << i << " at (" << x << ", " << y << ")";
      }
    }
  }
  SDL_UnlockSurface(block.get());
}

// SDL 1.2 makes no surface 65536 rows tall or more: such a text is refused
// like a line too wide, and nothing is drawn.
TEST_F(WordblitTest, ATextTallerThanAnySurfaceIsRefused) {
  TTF_Font* font = Font(12);
  const int lines = 65536 / TTF_FontLineSkip(font) + 1;
  std::string text(lines - 1, '\n');
  text += "bottom";
  EXPECT_EQ(
      Wordblit(nullptr, font, text, nullptr, kWhite, kBlue, WB_CREATE_SURFACE),
      nullptr);
  const SurfacePtr dest = NewSurface(50, 50, 32);
  const SurfacePtr untouched = NewSurface(50, 50, 32);
  EXPECT_EQ(Wordblit(dest.get(), font, text, nullptr, kWhite, kBlue, 0),
            nullptr);
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
}

}  // namespace
