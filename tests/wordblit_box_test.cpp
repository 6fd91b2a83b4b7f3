#include "text/wordblit_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/display.h"
#include "support/compose.h"
#include "support/sdl_fixture.h"
#include "support/wrap_rule.h"
#include "text/wordblit.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};
const SDL_Color kYellow = {255, 255, 0, 0};

// --- The block, composed from the bare SDL_ttf and SDL calls (ComposeBox) ---

struct Look {
  int flags;
  int spacing;
};

// The created block of WordblitBox equals the composed one, and its
// measure is its size and line count.
::testing::AssertionResult CreatesTheComposedBlock(
    TTF_Font* font, const std::string& text, const Look& look, int wrap,
    const std::vector<std::string>& lines) {
  const SurfacePtr want = ComposeBox(font, lines, kYellow, kBlue, look.flags,
                                     look.spacing, DefaultFormat32());
  const SurfacePtr got(WordblitBox(nullptr, font, text, nullptr, kYellow, kBlue,
                                   look.flags | WB_CREATE_SURFACE, wrap,
                                   look.spacing));
  if (!got) return ::testing::AssertionFailure() << SDL_GetError();
  int w = -1, h = -1;
  const int count =
      MeasureWordblitBox(font, text, look.flags, wrap, look.spacing, &w, &h);
  if (count != static_cast<int>(lines.size()) || w != got->w || h != got->h) {
    return ::testing::AssertionFailure()
           << "measured " << count << " lines, " << w << "x" << h << "; drew "
           << got->w << "x" << got->h << ", expected " << lines.size()
           << " lines";
  }
  return SurfacesEqual(want.get(), got.get());
}

class BoxTest : public SdlTest {};

// --- Pixels over a table of texts, widths, alignments and spacings ---------

struct GlyphCase {
  const char* name;
  int flags;
};

void PrintTo(const GlyphCase& c, std::ostream* out) { *out << c.name; }

const char* const kTexts[] = {
    "Wrapped text, left centred or right: a paragraph long enough to need "
    "several lines.",
    "  Indented start\nsecond paragraph with   runs of spaces   \n\nafter an "
    "empty one",
    "Supercalifragilistic word",
};

// Destinations of blit mode: 16, 24 and 32 bits.
struct DestFormat {
  int bpp;
  Uint32 rmask, gmask, bmask;
};
const DestFormat kDests[] = {{16, 0xF800, 0x07E0, 0x001F},
                             {24, 0x0000FF, 0x00FF00, 0xFF0000},
                             {32, 0xFF0000, 0x00FF00, 0x0000FF}};

class BoxPixelsTest
    : public BoxTest,
      public ::testing::WithParamInterface<std::tuple<GlyphCase, bool>> {};

TEST_P(BoxPixelsTest, MatchTheBlockComposedFromSdlTtf) {
  const auto [glyphs, transparent] = GetParam();
  TTF_Font* font = Font(12);
  const int aligns[] = {0, WB_ALIGN_CENTER, WB_ALIGN_RIGHT,
                        WB_ALIGN_LEFT | WB_ALIGN_CENTER | WB_ALIGN_RIGHT};
  int round = 0;
  for (const char* text : kTexts) {
    const std::string firstParagraph =
        std::string(text).substr(0, std::string(text).find('\n'));
    const int oneLine = Width(font, firstParagraph, false);
    for (const int wrap : {0, 1, 60, 130, oneLine}) {
      for (const int align : aligns) {
        for (const int spacing : {0, 5, -4}) {
          const Look look{
              glyphs.flags | align | (transparent ? WB_TRANSPARENT_BG : 0),
              spacing};
          SCOPED_TRACE(::testing::Message()
                       << "text \"" << text << "\", wrap " << wrap << ", flags "
                       << look.flags << ", spacing " << spacing);
          const std::vector<std::string> lines =
              ExpectedLines(font, text, false, wrap);
          ASSERT_TRUE(CreatesTheComposedBlock(font, text, look, wrap, lines));

          // Blit mode, on one destination depth after the other.
          const DestFormat& d = kDests[round++ % 3];
          SurfacePtr dest =
              NewSurface(320, 200, d.bpp, d.rmask, d.gmask, d.bmask);
          SurfacePtr want =
              NewSurface(320, 200, d.bpp, d.rmask, d.gmask, d.bmask);
          FillSurface(dest.get(), nullptr, COLOR_OLIVE);
          FillSurface(want.get(), nullptr, COLOR_OLIVE);
          const SurfacePtr block =
              ComposeBox(font, lines, kYellow, kBlue, look.flags, look.spacing,
                         dest->format);
          SDL_Rect wantAt = MakeRect(3, 2, 0, 0);
          SDL_BlitSurface(block.get(), nullptr, want.get(), &wantAt);
          SDL_Rect at = MakeRect(3, 2, 0, 0);
          EXPECT_EQ(WordblitBox(dest.get(), font, text, &at, kYellow, kBlue,
                                look.flags, wrap, spacing),
                    nullptr);
          ASSERT_TRUE(SurfacesEqual(want.get(), dest.get())) << d.bpp;
          EXPECT_EQ(at.w, wantAt.w);
          EXPECT_EQ(at.h, wantAt.h);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, BoxPixelsTest,
    ::testing::Combine(::testing::Values(GlyphCase{"Solid", 0},
                                         GlyphCase{"Shaded", WB_SHADED},
                                         GlyphCase{"Blended", WB_BLENDED},
                                         GlyphCase{"BlendedWinsOverShaded",
                                                   WB_BLENDED | WB_SHADED}),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_Transparent" : "_Opaque");
    });

// --- Where lines break -------------------------------------------------------

// A wrap width given as the width of a sample text plus a few pixels, so
// that the expected lines do not depend on the font's exact metrics.
struct WrapCase {
  const char* name;
  std::string text;
  std::string widthOf;
  int plus;
  std::vector<std::string> lines;
  int flags;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class WrapTest : public BoxTest,
                 public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, BreaksWhereTheRuleSays) {
  const WrapCase& c = GetParam();
  TTF_Font* font = Font(12);
  const bool utf8 = c.flags & WB_UTF8;
  const int wrap =
      c.widthOf.empty() ? c.plus : Width(font, c.widthOf, utf8) + c.plus;
  EXPECT_EQ(ExpectedLines(font, c.text, utf8, wrap), c.lines)
      << "the plain rule disagrees with the table";
  for (const std::string& line : c.lines) {
    const bool oneCharacter = Characters(line, utf8).size() <= 1;
    if (!oneCharacter) {
      EXPECT_LE(Width(font, line, utf8), wrap) << line;
    }
  }
  EXPECT_TRUE(
      CreatesTheComposedBlock(font, c.text, {c.flags, 0}, wrap, c.lines));
  EXPECT_TRUE(CreatesTheComposedBlock(
      font, c.text, {c.flags | WB_ALIGN_CENTER | WB_ALIGN_RIGHT, 3}, wrap,
      c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Rule, WrapTest,
    ::testing::Values(
        WrapCase{"BreaksAtSpaces",
                 "aaa aaa aaa aaa aaa",
                 "aaa aaa",
                 0,
                 {"aaa aaa", "aaa aaa", "aaa"},
                 0},
        WrapCase{"ExactlyOneLinesWidth",
                 "aaa aaa aaa",
                 "aaa aaa aaa",
                 0,
                 {"aaa aaa aaa"},
                 0},
        WrapCase{"OnePixelLess",
                 "aaa aaa aaa",
                 "aaa aaa aaa",
                 -1,
                 {"aaa aaa", "aaa"},
                 0},
        WrapCase{"RunsOfSpacesDroppedAtTheBreak",
                 "aaa     aaa aaa",
                 "aaa",
                 2,
                 {"aaa", "aaa", "aaa"},
                 0},
        WrapCase{"RunsOfSpacesKeptInsideALine",
                 "aaa     aaa aaa",
                 "aaa     aaa",
                 0,
                 {"aaa     aaa", "aaa"},
                 0},
        WrapCase{"LeadingIndentationStaysWithTheFirstWord",
                 "   aaa aaa aaa",
                 "   aaa aaa",
                 0,
                 {"   aaa aaa", "aaa"},
                 0},
        // Its pieces of spaces are lines of trailing spaces: empty lines.
        WrapCase{"IndentationWiderThanTheWidth",
                 "          i",
                 "    ",
                 0,
                 {"", "", "  i"},
                 0},
        WrapCase{"TrailingSpacesDropped",
                 "aaa aaa     ",
                 "aaa aaa aaa aaa",
                 0,
                 {"aaa aaa"},
                 0},
        WrapCase{"EmptyAndBlankParagraphsAreEmptyLines",
                 "aaa\n\n     \naaa",
                 "aaa",
                 0,
                 {"aaa", "", "", "aaa"},
                 0},
        WrapCase{"AWordLongerThanTheWidth",
                 "mmmmmmmmmm",
                 "mmmm",
                 0,
                 {"mmmm", "mmmm", "mm"},
                 0},
        WrapCase{"ALongWordBetweenShortOnes",
                 "ii mmmmmmmmmm ii",
                 "mmmm",
                 0,
                 {"ii", "mmmm", "mmmm", "mm ii"},
                 0},
        WrapCase{"WidthOne", "ab cd", "", 1, {"a", "b", "c", "d"}, 0},
        WrapCase{
            "NarrowerThanAnyGlyph", "mm\nm m", "", 2, {"m", "m", "m", "m"}, 0},
        WrapCase{"ANulEndsItsParagraphBeforeWrapping",
                 std::string("aaa aaa\0hidden words\naaa", 25),
                 "aaa",
                 0,
                 {"aaa", "aaa", "aaa"},
                 0},
        WrapCase{"Utf8TwoByteCharactersNeverSplit",
                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                 "\xC3\xA9\xC3\xA9",
                 0,
                 {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"},
                 WB_UTF8},
        WrapCase{"Utf8ThreeByteCharactersNeverSplit",
                 "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC \xE2\x82\xAC",
                 "\xE2\x82\xAC\xE2\x82\xAC",
                 0,
                 {"\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
                 WB_UTF8},
        WrapCase{"Utf8WidthOne",
                 "\xD0\x96\xD0\xB6 \xCE\xA9",
                 "",
                 1,
                 {"\xD0\x96", "\xD0\xB6", "\xCE\xA9"},
                 WB_UTF8}),
    [](const auto& info) { return std::string(info.param.name); });

// The same bytes without WB_UTF8 are Latin-1 characters, broken bytewise.
TEST_F(BoxTest, WithoutUtf8EveryByteIsACharacter) {
  TTF_Font* font = Font(12);
  const std::string text = "\xC3\xA9\xC3\xA9";
  const int wrap = Width(font, "\xC3\xA9", false);
  const std::vector<std::string> lines = ExpectedLines(font, text, false, wrap);
  EXPECT_EQ(lines, (std::vector<std::string>{"\xC3\xA9", "\xC3\xA9"}));
  EXPECT_TRUE(CreatesTheComposedBlock(font, text, {0, 0}, wrap, lines));
}

// --- UTF-8 -------------------------------------------------------------------

TEST_F(BoxTest, Utf8SamplesAreDrawnAsSdlTtfDrawsThem) {
  TTF_Font* font = Font(16);
  const char* const samples[] = {
      "D\xC3\xA9j\xC3\xA0 vu, gar\xC3\xA7on, o\xC3\xB9 \xC3\xAAtes-vous ?",
      "Gr\xC3\xB6\xC3\x9F"
      "e, \xC3\x9C"
      "berma\xC3\x9F, Stra\xC3\x9F"
      "e",
      "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 "
      "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5",
      "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 "
      "\xD0\xB5\xD1\x89\xD1\x91 \xD1\x8D\xD1\x82\xD0\xB8\xD1\x85",
  };
  for (const char* sample : samples) {
    for (const int wrap : {0, 70}) {
      for (const int flags :
           {int{WB_UTF8}, WB_UTF8 | WB_BLENDED | WB_ALIGN_RIGHT,
            WB_UTF8 | WB_TRANSPARENT_BG | WB_BLENDED}) {
        SCOPED_TRACE(::testing::Message()
                     << sample << ", wrap " << wrap << ", flags " << flags);
        EXPECT_TRUE(
            CreatesTheComposedBlock(font, sample, {flags, 0}, wrap,
                                    ExpectedLines(font, sample, true, wrap)));
      }
    }
  }
}

// Each invalid sequence becomes U+FFFD before anything else, by the maximal
// subpart: measuring, wrapping and drawing all see the replaced text.
TEST_F(BoxTest, InvalidUtf8IsReplacedBeforeAnythingElse) {
  TTF_Font* font = Font(12);
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bytes;
    std::string sanitised;
  };
  const Case cases[] = {
      {"StrayContinuation", "a\x80z", "a" + fffd + "z"},
      {"TruncatedAtTheEnd", "az\xC3", "az" + fffd},
      {"TruncatedThreeBytes", "\xE2\x82z", fffd + "z"},
      {"TruncatedFourBytes", "\xF0\x9F\x98z", fffd + "z"},
      {"OverlongTwoBytes", "\xC0\xAFz", fffd + fffd + "z"},
      {"OverlongThreeBytes", "\xE0\x80\xAFz", fffd + fffd + fffd + "z"},
      {"Surrogate", "\xED\xA0\x80z", fffd + fffd + fffd + "z"},
      {"AboveU10FFFF", "\xF4\x90\x80\x80z", fffd + fffd + fffd + fffd + "z"},
      {"NotALeadByte", "\xF5\x80z\xFF", fffd + fffd + "z" + fffd},
      {"AboveUFFFF", "a\xF0\x9F\x98\x80z", "a" + fffd + "z"},
      {"ByteOrderMarkThatSwaps",
       "\xEF\xBF\xBE"
       "AB",
       fffd + "AB"},
      {"ValidKept", "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF",
       "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF"},
      {"NewlineEndsATruncatedSequence", "a\xE2\x82\nz", "a" + fffd + "\nz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int wrap : {0, 12}) {
      EXPECT_TRUE(CreatesTheComposedBlock(
          font, c.bytes, {WB_UTF8, 0}, wrap,
          ExpectedLines(font, c.sanitised, true, wrap)));
    }
  }
}

// --- Beside Wordblit -------------------------------------------------------

// With wrap 0, spacing 0 and Latin-1 text, every combination of the six
// flags draws what Wordblit draws, but for right alignment (drawn here) and
// transparent blended text (per-pixel alpha here); those keep its size.
TEST_F(BoxTest, WithoutWrappingItDrawsWhatWordblitDraws) {
  TTF_Font* font = Font(34);
  const std::string text = "Wordblit\nprints wider lines\n\nr\xE9sum\xE9";
  const SurfacePtr dest = NewSurface(500, 200, 32);
  const SurfacePtr want = NewSurface(500, 200, 32);
  for (int flags = 0; flags < 64; ++flags) {
    SCOPED_TRACE(flags);
    const int create = flags & WB_CREATE_SURFACE;
    const bool same = !(flags & WB_ALIGN_RIGHT) &&
                      (flags & (WB_TRANSPARENT_BG | WB_BLENDED)) !=
                          (WB_TRANSPARENT_BG | WB_BLENDED);
    FillSurface(dest.get(), nullptr, COLOR_OLIVE);
    FillSurface(want.get(), nullptr, COLOR_OLIVE);
    SDL_Rect at = MakeRect(4, 6, 0, 0), wantAt = at;
    SurfacePtr got, expected;
    const std::string printed = CaptureStdout([&] {
      got.reset(WordblitBox(create ? nullptr : dest.get(), font, text, &at,
                            kWhite, kBlue, flags, 0, 0));
    });
    CaptureStdout([&] {
      expected.reset(Wordblit(create ? nullptr : want.get(), font, text,
                              &wantAt, kWhite, kBlue, flags));
    });
    EXPECT_EQ(printed, "");
    if (create) {
      ASSERT_TRUE(got && expected);
      EXPECT_EQ(got->w, expected->w);
      EXPECT_EQ(got->h, expected->h);
      if (same) {
        EXPECT_TRUE(SurfacesEqual(expected.get(), got.get()));
      }
      int w = 0, h = 0;
      EXPECT_EQ(MeasureWordblitBox(font, text, flags, 0, 0, &w, &h), 4);
      EXPECT_EQ(w, expected->w);
      EXPECT_EQ(h, expected->h);
    } else {
      EXPECT_EQ(got, nullptr);
      EXPECT_EQ(at.w, wantAt.w);
      EXPECT_EQ(at.h, wantAt.h);
      if (same) {
        EXPECT_TRUE(SurfacesEqual(want.get(), dest.get()));
      }
    }
  }
}

// --- The transparent anti-aliased block
// ---------------------------------------

// Every pixel is fg; the alpha is the renderer's, so blitting it onto any
// background leaves no trace of bg around the glyphs, where Wordblit's
// colour-keyed block leaves bg-blended edges.
TEST_F(BoxTest, TransparentBlendedTextHasNoFringe) {
  TTF_Font* font = Font(34);
  const int flags = WB_TRANSPARENT_BG | WB_BLENDED;
  const SurfacePtr block(WordblitBox(nullptr, font, "Fringe", nullptr, kWhite,
                                     kBlue, flags | WB_CREATE_SURFACE, 0, 0));
  ASSERT_TRUE(block);
  const SurfacePtr blended(TTF_RenderText_Blended(font, "x", kWhite));
  EXPECT_EQ(block->format->BitsPerPixel, 32);
  EXPECT_EQ(block->format->Rmask, blended->format->Rmask);
  EXPECT_EQ(block->format->Gmask, blended->format->Gmask);
  EXPECT_EQ(block->format->Bmask, blended->format->Bmask);
  EXPECT_EQ(block->format->Amask, blended->format->Amask);
  EXPECT_EQ(block->flags & SDL_SRCALPHA, Uint32{SDL_SRCALPHA});
  EXPECT_EQ(block->flags & SDL_SRCCOLORKEY, 0u);
  int glyphPixels = 0;
  for (int y = 0; y < block->h; ++y) {
    for (int x = 0; x < block->w; ++x) {
      const Uint32 p = ReadPixel(block.get(), x, y);
      ASSERT_EQ(p & 0x00FFFFFF, 0x00FFFFFFu) << x << ", " << y;
      glyphPixels += (p >> 24) != 0;
    }
  }
  EXPECT_GT(glyphPixels, 300);

  // Onto black: no pixel gets any blue of its own.
  auto bluish = [&](SDL_Surface* s) {
    int count = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        Uint8 r, g, b;
        SDL_GetRGB(ReadPixel(s, x, y), s->format, &r, &g, &b);
        count += b > r + 8;
      }
    }
    return count;
  };
  const SurfacePtr box = NewSurface(200, 60, 32);
  const SurfacePtr old = NewSurface(200, 60, 32);
  WordblitBox(box.get(), font, "Fringe", nullptr, kWhite, kBlue, flags, 0, 0);
  Wordblit(old.get(), font, "Fringe", nullptr, kWhite, kBlue, flags);
  EXPECT_EQ(bluish(box.get()), 0);
  EXPECT_GT(bluish(old.get()), 100);
}

// WordblitBox of `text` at `place` onto `got` draws what SDL's blit of
// `block` draws onto `want` (a surface like it, filled alike), clipped by
// hand to the block's part right of and below the surface's origin, and
// reports the rectangle that blit reports. The SDL-2-based SDL 1.2 reads
// past a buffer of its own when it clips a per-pixel-alpha blit at a
// negative place itself (the sanitizer and valgrind stages catch that
// read), so the expected blit must not ask it to.
void ExpectTheBlocksPart(TTF_Font* font, const std::string& text, int flags,
                         SDL_Surface* block, const SDL_Rect& place,
                         SDL_Surface* want, SDL_Surface* got) {
  SCOPED_TRACE(::testing::Message() << place.x << ", " << place.y);
  const int skipX = std::max(0, -place.x), skipY = std::max(0, -place.y);
  SDL_Rect from = MakeRect(skipX, skipY, block->w - skipX, block->h - skipY);
  SDL_Rect to = MakeRect(place.x + skipX, place.y + skipY, 0, 0);
  ASSERT_EQ(SDL_BlitSurface(block, &from, want, &to), 0);
  SDL_Rect at = place;
  EXPECT_EQ(WordblitBox(got, font, text, &at, kWhite, kBlue, flags, 0, 0),
            nullptr);
  EXPECT_TRUE(SurfacesEqual(want, got));
  EXPECT_EQ(at.x, to.x);
  EXPECT_EQ(at.y, to.y);
  EXPECT_EQ(at.w, to.w);
  EXPECT_EQ(at.h, to.h);
}

// Transparent blended text partly left of and above a 16-bit surface with
// an alpha channel lands as the blit of its block's part inside the
// surface would land.
TEST_F(BoxTest, AlphaTextPartlyOffA16BitAlphaSurfaceIsItsBlocksPart) {
  TTF_Font* font = Font(20);
  const int flags = WB_TRANSPARENT_BG | WB_BLENDED;
  const std::string text =
      "Partly off the left of a small surface\nand the top";

  const SurfacePtr block(WordblitBox(nullptr, font, text, nullptr, kWhite,
                                     kBlue, flags | WB_CREATE_SURFACE, 0, 0));
  ASSERT_TRUE(block);
  std::vector<SDL_Rect> places = {MakeRect(-7, -9, 0, 0),
                                  MakeRect(5, -20, 0, 0)};
  for (int x = -block->w; x < 0; x += 3) places.push_back(MakeRect(x, 1, 0, 0));
  for (const SDL_Rect& place : places) {
    SurfacePtr got = NewSurface(151, 61, 16, 0x0F00, 0x00F0, 0x000F, 0xF000);
    SurfacePtr want = NewSurface(151, 61, 16, 0x0F00, 0x00F0, 0x000F, 0xF000);
    for (SDL_Surface* s : {got.get(), want.get()}) {
      SDL_SetAlpha(s, SDL_SRCALPHA, 255);  // a surface with alpha, as made
      SDL_FillRect(s, nullptr, 0x8357);
    }
    ExpectTheBlocksPart(font, text, flags, block.get(), place, want.get(),
                        got.get());
  }
}

// Opaque blended text on a surface with alpha is drawn into a block of its
// format, each line's rendering blitted onto it: where only the rows below
// the surface's top are drawn, a line that begins above them is blitted at
// a negative row, which the SDL-2-based SDL 1.2 must not be given either
// (onto a surface less tall than the rendering, it reads past the
// rendering then, at 32 bits too).
TEST_F(BoxTest, BlendedTextPartlyAboveASurfaceWithAlphaIsItsBlocksPart) {
  TTF_Font* font = Font(20);
  const std::string text = "Three lines of text\nthat begin above\nthe surface";
  const std::vector<std::string> lines = ExpectedLines(font, text, false, 0);
  struct Format {
    int bpp;
    Uint32 r, g, b, a, fill;
  };
  for (const Format& f :
       {Format{16, 0x0F00, 0x00F0, 0x000F, 0xF000, 0x8357},
        Format{32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0x80305070}}) {
    SCOPED_TRACE(::testing::Message() << f.bpp << " bits");
    SurfacePtr probe = NewSurface(1, 1, f.bpp, f.r, f.g, f.b, f.a);
    const SurfacePtr block =
        ComposeBox(font, lines, kWhite, kBlue, WB_BLENDED, 0, probe->format);
    ASSERT_TRUE(block);
    for (const SDL_Rect& place :
         {MakeRect(3, -5, 0, 0), MakeRect(-11, -30, 0, 0),
          MakeRect(2, -47, 0, 0)}) {
      SurfacePtr got = NewSurface(151, 20, f.bpp, f.r, f.g, f.b, f.a);
      SurfacePtr want = NewSurface(151, 20, f.bpp, f.r, f.g, f.b, f.a);
      for (SDL_Surface* s : {got.get(), want.get()}) {
        SDL_FillRect(s, nullptr, f.fill);
      }
      ExpectTheBlocksPart(font, text, WB_BLENDED, block.get(), place,
                          want.get(), got.get());
    }
  }
}

// --- A block past INT_MAX bytes ----------------------------------------------

// The bytes the system could still give (MemAvailable in /proc/meminfo), or
// -1 where it does not say.
long long AvailableBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    long long kb = 0;
    if (std::sscanf(line.c_str(), "MemAvailable: %lld kB", &kb) == 1) {
      return kb * 1024;
    }
  }
  return -1;
}

// A per-pixel alpha block is composed by hand, at row offsets from its
// pixels. A line of 1,000 'W' at 12 points is about 11,000 pixels wide, so
// its rows lie about 44,000 bytes apart and a line drawn 4,300 lines down
// starts more than INT_MAX bytes into the block: it must keep the alpha
// TTF_RenderText_Blended gives it alone, as the first line does. The block
// takes about 2.7 GB. Skipped where SDL cannot make it (classic SDL 1.2
// makes no surface of more than INT_MAX bytes), where the machine lacks the
// memory, and under valgrind, which would spend minutes on it.
TEST_F(BoxTest, AnAlphaBlockPastTwoGigabytesKeepsItsLastLinesAlpha) {
  if (UnderValgrind())
    GTEST_SKIP() << "a 2.7 GB block is too slow under valgrind";
  TTF_Font* font = Font(12);
  const std::string line(1000, 'W');
  const int newlines = 4300;
  int w = 0, h = 0;
  ASSERT_EQ(TTF_SizeText(font, line.c_str(), &w, &h), 0);
  const long long lastY =
      static_cast<long long>(newlines) * TTF_FontLineSkip(font);
  const long long height = lastY + h;
  const long long bytes = 4LL * w * height;
  ASSERT_LT(w, 16384);
  ASSERT_LT(height, 65536);
  ASSERT_GT(4LL * w * lastY, INT_MAX) << "the last line lies below INT_MAX";
  // Classic SDL 1.2 (1.2.15) takes a surface's size in an int: it makes
  // none of more than INT_MAX bytes, and asked to, it hands calloc a
  // wrapped size, which AddressSanitizer reports instead of refusing.
  const SDL_version* linked = SDL_Linked_Version();
  if (SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) <=
      SDL_VERSIONNUM(1, 2, 15)) {
    GTEST_SKIP() << "SDL " << int{linked->major} << "." << int{linked->minor}
                 << "." << int{linked->patch}
                 << " makes no surface of more than INT_MAX bytes";
  }
  const long long available = AvailableBytes();
  if (available >= 0 && available < bytes + bytes / 4) {
    GTEST_SKIP() << "a block of " << bytes << " bytes, " << available
                 << " available";
  }

  const SurfacePtr block(
      WordblitBox(nullptr, font, line + std::string(newlines, '\n') + line,
                  nullptr, kYellow, kBlue,
                  WB_CREATE_SURFACE | WB_TRANSPARENT_BG | WB_BLENDED, 0, 0));
  const SurfacePtr alone(TTF_RenderText_Blended(font, line.c_str(), kYellow));
  ASSERT_TRUE(alone) << TTF_GetError();
  if (!block) {
    const std::string why = SDL_GetError();
    const SurfacePtr bare = NewSurface(
        w, static_cast<int>(height), 32, alone->format->Rmask,
        alone->format->Gmask, alone->format->Bmask, alone->format->Amask);
    if (!bare) {
      GTEST_SKIP() << "SDL makes no surface of " << w << " x " << height
                   << " pixels (" << bytes << " bytes): " << SDL_GetError();
    }
    FAIL() << "no block, where SDL makes a surface of its size: " << why;
  }
  ASSERT_EQ(block->w, w);
  ASSERT_EQ(block->h, height);
  ASSERT_EQ(block->format->Amask, 0xFF000000u);
  ASSERT_EQ(block->format->Rmask, 0x00FF0000u);
  ASSERT_EQ(block->format->Gmask, 0x0000FF00u);
  ASSERT_EQ(block->format->Bmask, 0x000000FFu);
  ASSERT_EQ(alone->w, w);
  const Uint32 fg = Uint32{kYellow.r} << 16 | kYellow.g << 8 | kYellow.b;
  // Each line's rows, and the empty row above the last line.
  for (const long long top : {0LL, lastY}) {
    for (int row = 0; row < alone->h; ++row) {
      for (int x = 0; x < w; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(ReadPixel(alone.get(), x, row), alone->format, &r, &g, &b,
                    &a);
        const Uint32 got =
            ReadPixel(block.get(), x, static_cast<int>(top + row));
        ASSERT_EQ(got, Uint32{a} << 24 | fg)
            << "(" << x << ", " << top + row << ")";
      }
    }
  }
  for (int x = 0; x < w; ++x) {
    ASSERT_EQ(ReadPixel(block.get(), x, static_cast<int>(lastY - 1)), fg)
        << "(" << x << ", " << lastY - 1 << ")";
  }
}

// --- Refusals -------------------------------------------------------------

struct RefusalCase {
  const char* name;
  std::string text;
  bool withFont;
  bool withDest;
  int flags;
  int wrap;
  int spacing;  // added to the 12-point skip of 14
  // SDL_GetError() after WordblitBox and after MeasureWordblitBox (empty:
  // the measure is not refused). "{skip}" stands for the font's line skip,
  // "{w}" and "{h}" for the size of the block by the documented rule.
  std::string boxReason;
  std::string measureReason;
  // Refused only once the block is to be made: location's w and h become 0.
  bool blockRefused = false;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

// The reason with its numbers: the line skip, and the block's size (the
// widest line, at least 10, by (lines - 1) * step + the last line's
// height), from SDL_ttf's own measurements in 64 bits.
std::string ReasonOf(std::string reason, TTF_Font* font, const RefusalCase& c) {
  auto replace = [&](const std::string& what, long long value) {
    const std::size_t at = reason.find(what);
    if (at != std::string::npos) {
      reason.replace(at, what.size(), std::to_string(value));
    }
  };
  if (font == nullptr) return reason;
  const std::vector<std::string> lines = ExpectedLines(font, c.text, false, 0);
  int width = 10, w = 0, h = 0;
  for (const std::string& line : lines) {
    TTF_SizeText(font, line.c_str(), &w, &h);
    width = std::max(width, w);
  }
  const long long step =
      static_cast<long long>(TTF_FontLineSkip(font)) + c.spacing;
  replace("{skip}", TTF_FontLineSkip(font));
  replace("{w}", width);
  replace("{h}", (static_cast<long long>(lines.size()) - 1) * step + h);
  return reason;
}

class BoxRefusalTest : public BoxTest,
                       public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BoxRefusalTest, GivesNullWithAReasonAndDrawsNothing) {
  const RefusalCase& c = GetParam();
  TTF_Font* font = c.withFont ? Font(12) : nullptr;
  const SurfacePtr dest = NewSurface(40, 20, 32);
  const SurfacePtr untouched = NewSurface(40, 20, 32);
  SDL_Rect location = MakeRect(3, 4, 5, 6);
  SDL_SetError("none");
  SDL_Surface* result = nullptr;
  const std::string out = CaptureStdout([&] {
    result = WordblitBox(c.withDest ? dest.get() : nullptr, font, c.text,
                         &location, kWhite, kBlue, c.flags, c.wrap, c.spacing);
  });
  EXPECT_EQ(result, nullptr);
  SDL_FreeSurface(result);
  EXPECT_EQ(SDL_GetError(), ReasonOf(c.boxReason, font, c));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  EXPECT_EQ(location.x, 3);
  EXPECT_EQ(location.w, c.blockRefused && c.withDest ? 0 : 5);

  int w = 7, h = 8;
  SDL_SetError("none");
  const int lines =
      MeasureWordblitBox(font, c.text, c.flags, c.wrap, c.spacing, &w, &h);
  if (!c.measureReason.empty()) {
    EXPECT_EQ(lines, -1);
    EXPECT_EQ(SDL_GetError(), ReasonOf(c.measureReason, font, c));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 8);
  } else {
    EXPECT_GT(lines, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BoxRefusalTest,
    ::testing::Values(

        RefusalCase{"NullFont", "text", false, true, 0, 0, 0,
                    "WordblitBox: no font", "MeasureWordblitBox: no font"},
        RefusalCase{"DestWithCreate", "text", true, true, WB_CREATE_SURFACE, 0,
                    0, "WordblitBox: dest given with WB_CREATE_SURFACE", ""},
        RefusalCase{"NoDestNoCreate", "text", true, false, WB_ALIGN_RIGHT, 0, 0,
                    "WordblitBox: no dest and no WB_CREATE_SURFACE", ""},
        RefusalCase{"NegativeWrapWidth", "text", true, true, 0, -1, 0,
                    "WordblitBox: wrap width -1 is negative",
                    "MeasureWordblitBox: wrap width -1 is negative"},
        RefusalCase{
            "LinesNoCloserThanOneRow", "a\nb", true, true, 0, 0, -14,
            "WordblitBox: line skip {skip} + line spacing -14 is less than 1",
            "MeasureWordblitBox: line skip {skip} + line spacing -14 is less "
            "than 1"},
        // Lines INT_MAX rows apart: more rows than an int holds.
        RefusalCase{"TallerThanAnIntHolds", "a\nb", true, true, 0, 0, INT_MAX,
                    "Text block of {w} x {h} pixels is too large",
                    "MeasureWordblitBox: a block of {h} rows is too tall",
                    true},
        RefusalCase{"TallerThanAnIntHoldsWithAlpha", "a\nb", true, false,
                    WB_CREATE_SURFACE | WB_TRANSPARENT_BG | WB_BLENDED, 0,
                    INT_MAX, "Text block of {w} x {h} pixels is too large",
                    "MeasureWordblitBox: a block of {h} rows is too tall",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, OddSpacingsAndSizes) {
  TTF_Font* font = Font(12);
  int w = 0, h = 0;
  // One row between lines is the least.
  EXPECT_EQ(MeasureWordblitBox(font, "a\nb\nc", 0, 0, -13, &w, &h), 3);
  EXPECT_EQ(h, 2 + TTF_FontHeight(font));
  // A spacing as large as an int can hold does not matter for one line...
  EXPECT_EQ(MeasureWordblitBox(font, "a", 0, 0, 2147483647, &w, &h), 1);
  EXPECT_EQ(h, TTF_FontHeight(font));
  // ...and makes two lines too tall to measure, let alone draw.
  EXPECT_EQ(MeasureWordblitBox(font, "a\nb", 0, 0, 2147483647, &w, &h), -1);
  // Too tall for SDL, but measured: the size comes back, the block does not.
  const std::string tall(5000, '\n');
  EXPECT_EQ(MeasureWordblitBox(font, tall, 0, 0, 0, &w, &h), 5001);
  EXPECT_EQ(h, 5000 * TTF_FontLineSkip(font) + TTF_FontHeight(font));
  const SurfacePtr dest = NewSurface(30, 30, 32);
  SDL_Rect at = MakeRect(1, 1, 5, 5);
  EXPECT_EQ(WordblitBox(dest.get(), font, tall, &at, kWhite, kBlue, 0, 0, 0),
            nullptr);
  EXPECT_EQ(at.w, 0);
  EXPECT_EQ(at.h, 0);
}

}  // namespace
