// The glyph store's lifetime rules: a font closed and another opened at the
// same address draws its own glyphs; a font's settings changed between calls
// draw as set; the budget holds between calls and the figures say what the
// store holds and has done.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx/display.h"
#include "support/compose.h"
#include "support/reference_block.h"
#include "support/sdl_fixture.h"
#include "text/wordblit_box.h"
#include "text/wordblit_glyphs.h"

namespace {

const SDL_Color kFg = {255, 255, 255, 0};
const SDL_Color kBg = {0, 0, 160, 0};
const char kText[] = "Reopened fonts: WAVE, jump!";

class GlyphStoreTest : public SdlTest {
 protected:
  void SetUp() override {
    ForgetAllWordblitGlyphs();
    SetWordblitGlyphBudget(WORDBLIT_GLYPH_BUDGET_DEFAULT);
  }
  void TearDown() override { SetUp(); }
};

// WordblitBox's block of the text in one mode equals SDL_ttf's own.
::testing::AssertionResult DrawsAsSdlTtf(TTF_Font* font, Mode mode) {
  const SurfacePtr want = ComposeReference(
      font, kText, false, mode, DefaultFormat32(), WB_ALIGN_LEFT, kFg, kBg);
  const SurfacePtr got(WordblitBox(nullptr, font, kText, nullptr, kFg, kBg,
                                   FlagsOf(mode) | WB_CREATE_SURFACE, 0, 0));
  if (!got) return ::testing::AssertionFailure() << SDL_GetError();
  return SurfacesEqual(want.get(), got.get());
}

std::string OtherFontFile() {
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/liberation/"
                           "LiberationSerif-Regular.ttf"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return "";
}

// The store's hazard: a font closed without ForgetWordblitFont, and the next
// font SDL_ttf opens given the same address. Whether the address comes back
// is the allocator's choice, so each case is tried until it does (the first
// font is drawn, closed, the second opened; kept open, else closed and
// tried again). Both fonts are opened at the same size.
struct ReopenCase {
  const char* name;
  bool otherFile;    // else: the same file...
  int secondPoints;  // ...at this size
};

TEST_F(GlyphStoreTest, AFontOpenedAtAClosedFontsAddressDrawsItsOwnGlyphs) {
  const std::string other = OtherFontFile();
  const ReopenCase cases[] = {{"another file", true, 20},
                              {"the same file at another size", false, 21},
                              {"the same file and size", false, 20}};
  for (const ReopenCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherFile && other.empty()) continue;
    const char* secondFile = c.otherFile ? other.c_str() : WORDBLIT_TEST_FONT;
    bool sameAddress = false;
    for (int attempt = 0; attempt < 20 && !sameAddress; ++attempt) {
      TTF_Font* first = TTF_OpenFont(WORDBLIT_TEST_FONT, 20);
      ASSERT_NE(first, nullptr);
      ASSERT_TRUE(DrawsAsSdlTtf(first, Mode::kSolid));
      ASSERT_TRUE(DrawsAsSdlTtf(first, Mode::kBlended));
      TTF_CloseFont(first);
      TTF_Font* second = TTF_OpenFont(secondFile, c.secondPoints);
      ASSERT_NE(second, nullptr);
      sameAddress = second == first;
      if (sameAddress) {
        EXPECT_TRUE(DrawsAsSdlTtf(second, Mode::kSolid));
        EXPECT_TRUE(DrawsAsSdlTtf(second, Mode::kBlended));
      }
      ForgetWordblitFont(second);
      TTF_CloseFont(second);
    }
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer and valgrind hold freed memory back: there no
    // address comes back.
    if (!UnderValgrind()) {
      EXPECT_TRUE(sameAddress) << "the allocator never gave the address back";
    }
#endif
  }
}

// Settings that change glyphs or their places, changed on one font between
// calls, each drawn as SDL_ttf draws it, and back again.
TEST_F(GlyphStoreTest, SettingsChangedBetweenCallsDrawAsSet) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 16);
  ASSERT_NE(font, nullptr);
  const auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    for (const Mode mode : kModes) EXPECT_TRUE(DrawsAsSdlTtf(font, mode));
  };
  check("plain");
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  check("bold");
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  TTF_SetFontOutline(font, 2);
  check("outline 2");
  TTF_SetFontOutline(font, 0);
  TTF_SetFontHinting(font, TTF_HINTING_MONO);
  check("hinting mono");
  TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
  TTF_SetFontKerning(font, 0);
  check("kerning off");
  TTF_SetFontKerning(font, 1);
  // Drawn by SDL_ttf's own line renderers, as the glyphs alone do not show
  // the lines.
  TTF_SetFontStyle(font, TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH);
  check("underline and strikethrough");
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  check("plain again");
  EXPECT_EQ(TTF_GetFontStyle(font), TTF_STYLE_NORMAL);
  ForgetWordblitFont(font);
  TTF_CloseFont(font);
}

// Drawn a second time, a text needs no glyph rendered again.
TEST_F(GlyphStoreTest, EachGlyphIsRenderedOnce) {
  TTF_Font* font = Font(12);
  ASSERT_TRUE(DrawsAsSdlTtf(font, Mode::kShaded));
  const WordblitGlyphStats first = GetWordblitGlyphStats();
  EXPECT_EQ(first.fonts, 1u);
  EXPECT_GT(first.glyphs, 15u);
  EXPECT_GT(first.renders, 15u);
  EXPECT_GT(first.bytes, 0u);
  ASSERT_TRUE(DrawsAsSdlTtf(font, Mode::kBlended));
  ASSERT_TRUE(DrawsAsSdlTtf(font, Mode::kShaded));
  const WordblitGlyphStats again = GetWordblitGlyphStats();
  EXPECT_EQ(again.renders, first.renders);
  EXPECT_EQ(again.glyphs, first.glyphs);
}

TEST_F(GlyphStoreTest, BetweenCallsTheStoreKeepsWithinItsBudget) {
  TTF_Font* small = Font(12);
  TTF_Font* large = Font(30);
  // A budget of 0 keeps nothing: every call renders its glyphs again.
  SetWordblitGlyphBudget(0);
  ASSERT_TRUE(DrawsAsSdlTtf(small, Mode::kSolid));
  WordblitGlyphStats stats = GetWordblitGlyphStats();
  EXPECT_EQ(stats.bytes, 0u);
  EXPECT_EQ(stats.fonts, 0u);
  EXPECT_EQ(stats.budget, 0u);
  const std::size_t renders = stats.renders;
  ASSERT_TRUE(DrawsAsSdlTtf(small, Mode::kSolid));
  EXPECT_GT(GetWordblitGlyphStats().renders, renders);

  // Room for one font's glyphs: the one used least recently goes.
  SetWordblitGlyphBudget(WORDBLIT_GLYPH_BUDGET_DEFAULT);
  ASSERT_TRUE(DrawsAsSdlTtf(large, Mode::kShaded));
  const std::size_t largeBytes = GetWordblitGlyphStats().bytes;
  ForgetAllWordblitGlyphs();
  ASSERT_TRUE(DrawsAsSdlTtf(small, Mode::kShaded));
  const std::size_t smallBytes = GetWordblitGlyphStats().bytes;
  ASSERT_LT(smallBytes, largeBytes);
  SetWordblitGlyphBudget(largeBytes + smallBytes / 2);
  ASSERT_TRUE(DrawsAsSdlTtf(large, Mode::kShaded));
  stats = GetWordblitGlyphStats();
  EXPECT_EQ(stats.fonts, 1u);
  EXPECT_LE(stats.bytes, stats.budget);
  EXPECT_EQ(stats.bytes, largeBytes);
  EXPECT_GE(stats.evictions, 1u);
  // The large font's glyphs are the ones kept.
  const std::size_t rendersBefore = stats.renders;
  ASSERT_TRUE(DrawsAsSdlTtf(large, Mode::kShaded));
  EXPECT_EQ(GetWordblitGlyphStats().renders, rendersBefore);

  // A font whose glyphs alone pass the budget is emptied after the call.
  SetWordblitGlyphBudget(smallBytes / 2);
  EXPECT_LE(GetWordblitGlyphStats().bytes, smallBytes / 2);
  ASSERT_TRUE(DrawsAsSdlTtf(small, Mode::kShaded));
  EXPECT_LE(GetWordblitGlyphStats().bytes, smallBytes / 2);
}

TEST_F(GlyphStoreTest, ForgettingFreesAFontsGlyphsOrAll) {
  TTF_Font* a = Font(12);
  TTF_Font* b = Font(14);
  ASSERT_TRUE(DrawsAsSdlTtf(a, Mode::kSolid));
  ASSERT_TRUE(DrawsAsSdlTtf(b, Mode::kSolid));
  TTF_SetFontStyle(b, TTF_STYLE_ITALIC);
  ASSERT_TRUE(DrawsAsSdlTtf(b, Mode::kSolid));
  TTF_SetFontStyle(b, TTF_STYLE_NORMAL);
  EXPECT_EQ(GetWordblitGlyphStats().fonts, 3u);  // a, and b in two styles
  ForgetWordblitFont(b);
  EXPECT_EQ(GetWordblitGlyphStats().fonts, 1u);
  ForgetWordblitFont(nullptr);
  EXPECT_EQ(GetWordblitGlyphStats().fonts, 1u);
  ForgetAllWordblitGlyphs();
  const WordblitGlyphStats stats = GetWordblitGlyphStats();
  EXPECT_EQ(stats.fonts, 0u);
  EXPECT_EQ(stats.glyphs, 0u);
  EXPECT_EQ(stats.bytes, 0u);
  ASSERT_TRUE(DrawsAsSdlTtf(a, Mode::kSolid));
}

}  // namespace
