// Lines cut at a style's limit (WordblitStyle.maxLines, .maxHeight) with an
// ellipsis, the text shown, and carets past the cut; a style that sets only
// limits draws the plain layout's pixels where nothing is cut.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/compose.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "support/wrap_rule.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kGreen = {0, 70, 0, 0};
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

LayoutPtr MakeLayout(TTF_Font* font, const std::string& text, int flags,
                     int wrap, const WordblitStyle& style) {
  return LayoutPtr(CreateWordblitLayoutStyledN(font, text.data(), text.size(),
                                               flags, wrap, 0, &style));
}

// The ellipsis the font gets: U+2026 where it has it, else three stops.
std::string EllipsisOf(TTF_Font* font, bool utf8) {
  // Latin-1 text gets three stops even where the font has U+2026, because the glyph's UTF-8 bytes
  // would be read there as three separate characters.
  return utf8 && TTF_GlyphIsProvided(font, 0x2026) ? "\xE2\x80\xA6" : "...";
}

// The last line shown, cut by the rule: characters dropped from its end
// (and then its trailing spaces) until it and the ellipsis fit.
std::string CutLine(TTF_Font* font, const std::string& line, bool utf8,
                    int wrap, std::size_t* shown) {
  // The ellipsis is added even if no character has to go, since the caller has already found that
  // more lines follow. The spaces are trimmed from the joined copy and not from the list, so each
  // pass still drops one character. The count handed back covers the kept bytes of this line only,
  // without the ellipsis.
  const std::string ellipsis = EllipsisOf(font, utf8);
  std::vector<std::string> chars = Characters(line, utf8);
  for (;;) {
    std::string kept;
    for (const std::string& c : chars) kept += c;
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    // With a wrap of 0 there is no width to fit, so the first pass returns. An empty string also
    // ends the loop, and then the ellipsis stands alone even if it is too wide.
    if (wrap == 0 || Width(font, kept + ellipsis, utf8) <= wrap ||
        kept.empty()) {
      *shown = kept.size();
      return kept + ellipsis;
    }
    chars.pop_back();
  }
}

struct LimitCase {
  const char* text;
  bool utf8;
  int wrap;
};

// The cases cover wrapping at spaces, a word wider than its wrap, lines ended only by newlines
// (wrap 0), and Latin-1 text. The last literal is split so that its "e" is not read as part of the
// escape.
const LimitCase kCases[] = {
    {"The quest log keeps every task you took: find the lost ring, bring "
     "the miller his flour, and see the old tower at dusk.",
     true, 170},
    {"Bartholomew the Magnificent, Keeper of Keys", true, 90},
    {"Wordsthatneverbreakatallbutstillmustfit", true, 100},
    {"First\nSecond line\nThird line, longer than the rest\nFourth", true, 0},
    {"Latin-1: caf\xE9 cr\xE8me br\xFBl\xE9"
     "e and more text to cut",
     false, 80},
};

class LineLimitTest : public SdlTest {
 protected:
  static TTF_Font* DejaVu() {
    static TTF_Font* font = TTF_OpenFont(kDejaVu, 15);
    return font;
  }
};

TEST_F(LineLimitTest, EveryLimitCutsAtItsLineWithAnEllipsisThatFits) {
  ASSERT_NE(DejaVu(), nullptr);
  for (TTF_Font* font : {Font(15), DejaVu()}) {
    for (const LimitCase& c : kCases) {
      SCOPED_TRACE(c.text);
      const int flags = (c.utf8 ? WB_UTF8 : 0) | WB_SHADED;
      const std::vector<RuleLine> all = RuleLines(font, c.text, c.utf8, c.wrap);
      const std::string text = c.text;
      // The limits run one past the number of lines. For a text of 3 lines, limits 1 and 2 cut,
      // while 3 and 4 must leave it whole and without an ellipsis.
      for (int limit = 1; limit <= static_cast<int>(all.size()) + 1; ++limit) {
        WordblitStyle style = {};
        style.maxLines = limit;
        const LayoutPtr layout = MakeLayout(font, text, flags, c.wrap, style);
        ASSERT_TRUE(layout) << SDL_GetError();
        std::vector<std::string> expected;
        for (int i = 0; i < limit && i < static_cast<int>(all.size()); ++i) {
          expected.push_back(all[i].text);
        }
        std::size_t shown = text.size();
        if (limit < static_cast<int>(all.size())) {
          std::size_t kept = 0;
          expected.back() =
              CutLine(font, expected.back(), c.utf8, c.wrap, &kept);
          // The kept count is relative to the cut line, so the line's own start is added to make
          // an offset into the text.
          shown = all[limit - 1].first + kept;
          // Nothing is promised about the width when no text is kept, as the ellipsis alone may be
          // wider than the wrap.
          if (c.wrap > 0 && kept > 0) {
            EXPECT_LE(Width(font, expected.back(), c.utf8), c.wrap);
          }
        }
        EXPECT_EQ(GetWordblitTextShown(layout.get()), shown);
        int w = 0, h = 0;
        ASSERT_EQ(GetWordblitLayoutSize(layout.get(), &w, &h),
                  static_cast<int>(expected.size()));
        const SurfacePtr drawn(DrawWordblitLayout(
            nullptr, layout.get(), nullptr, nullptr, kWhite, kGreen));
        ASSERT_TRUE(drawn) << SDL_GetError();
        const SurfacePtr want =
            ComposeBox(font, expected, kWhite, kGreen, flags, 0, drawn->format);
        EXPECT_TRUE(SurfacesEqual(want.get(), drawn.get())) << limit;
      }
    }
  }
}

TEST_F(LineLimitTest, AHeightLimitKeepsTheWholeLinesThatFit) {
  const LimitCase& c = kCases[0];
  const std::vector<RuleLine> all = RuleLines(Font(15), c.text, true, c.wrap);
  const int skip = TTF_FontLineSkip(Font(15));
  const int height = TTF_FontHeight(Font(15));
  // Starts at a height too small for any line, where one line is still expected.
  for (int maxHeight = 1; maxHeight <= skip * 6; maxHeight += 3) {
    WordblitStyle style = {};
    style.maxHeight = maxHeight;
    const LayoutPtr layout =
        MakeLayout(Font(15), c.text, WB_UTF8, c.wrap, style);
    // The most lines n with (n - 1) * skip + height <= maxHeight, at least
    // one (every line of the test font is as tall as the font).
    int n = 1;
    // With n lines counted, n * skip + height is the height with one more. If skip were 20 and
    // height 18, a limit of 38 would hold two lines and 37 only one.
    while (n < static_cast<int>(all.size()) && n * skip + height <= maxHeight) {
      ++n;
    }
    EXPECT_EQ(GetWordblitLayoutSize(layout.get(), nullptr, nullptr), n)
        << maxHeight;
  }
}

TEST_F(LineLimitTest, CaretsPastTheCutGoToTheEllipsis) {
  const std::string text = kCases[0].text;
  WordblitStyle style = {};
  style.maxLines = 2;
  const LayoutPtr layout = MakeLayout(Font(15), text, WB_UTF8, 170, style);
  const std::size_t shown = GetWordblitTextShown(layout.get());
  WordblitLine last;
  ASSERT_EQ(GetWordblitLine(layout.get(), 1, &last), 0);
  // The line's bytes end at the cut and leave the ellipsis out, while its width, used below, takes
  // it in.
  EXPECT_EQ(last.first + last.bytes, shown);
  SDL_Rect at, past;
  ASSERT_EQ(GetWordblitCaret(layout.get(), shown, &at), 0);
  const std::string ellipsis = EllipsisOf(Font(15), true);
  const std::string before = text.substr(last.first, last.bytes);
  // The caret at the cut itself stands before the ellipsis, after the last character kept.
  EXPECT_EQ(at.x, last.x + Width(Font(15), before, true));
  // Offsets in the hidden text have no place of their own, so they share the far end of the
  // ellipsis.
  for (std::size_t offset : {shown + 1, shown + 5, text.size()}) {
    ASSERT_EQ(GetWordblitCaret(layout.get(), offset, &past), 0);
    EXPECT_EQ(past.x, last.x + last.w);
    EXPECT_EQ(past.y, last.y);
  }
  // Going back from a point, the space beyond the ellipsis means the end of the whole text, and
  // the point just before the ellipsis means the cut.
  EXPECT_EQ(GetWordblitOffsetAt(layout.get(), last.x + last.w + 20, last.y),
            text.size());
  EXPECT_EQ(GetWordblitOffsetAt(layout.get(), at.x, last.y), shown);
}

TEST_F(LineLimitTest, AStyleOfLimitsOnlyDrawsThePlainLayoutWhenNothingIsCut) {
  const std::string text = kCases[0].text;
  for (int flags : {WB_UTF8, WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG}) {
    WordblitStyle style = {};
    // Both limits are set, far above what this text needs at 170 pixels, so a style is in force
    // but has nothing to cut.
    style.maxLines = 50;
    style.maxHeight = 2000;
    const LayoutPtr limited = MakeLayout(Font(15), text, flags, 170, style);
    const LayoutPtr plain(CreateWordblitLayoutN(Font(15), text.data(),
                                                text.size(), flags, 170, 0));
    const SurfacePtr a(DrawWordblitLayout(nullptr, limited.get(), nullptr,
                                          nullptr, kWhite, kGreen));
    const SurfacePtr b(DrawWordblitLayout(nullptr, plain.get(), nullptr,
                                          nullptr, kWhite, kGreen));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(SurfacesEqual(b.get(), a.get()));
    EXPECT_EQ(GetWordblitTextShown(limited.get()), text.size());
  }
}

TEST_F(LineLimitTest, RefusalsSayWhy) {
  SDL_ClearError();
  // Zero could also be a real answer, so the error text is what marks the refusal.
  EXPECT_EQ(GetWordblitTextShown(nullptr), 0u);
  EXPECT_STRNE(SDL_GetError(), "");
  // Each style starts zeroed and gets a single bad value, so a refusal can only come from that
  // field.
  const WordblitStyle bad[] = {
      [] {
        WordblitStyle s = {};
        s.maxLines = -1;
        return s;
      }(),
      [] {
        WordblitStyle s = {};
        s.maxHeight = -3;
        return s;
      }(),
      [] {
        WordblitStyle s = {};
        s.linePitch = -1;
        return s;
      }(),
      [] {
        WordblitStyle s = {};
        s.letterSpacing = WB_LETTER_SPACING_MAX + 1;
        return s;
      }(),
  };
  for (const WordblitStyle& style : bad) {
    // Cleared on each pass, or the message left by the previous style would satisfy the check.
    SDL_ClearError();
    EXPECT_FALSE(MakeLayout(Font(15), "text", WB_UTF8, 0, style));
    EXPECT_STRNE(SDL_GetError(), "");
  }
}

}  // namespace
