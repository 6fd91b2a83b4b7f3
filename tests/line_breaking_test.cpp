// Lines broken by Unicode's rule (WB_BREAK_UNICODE): the places libunibreak
// allows, the greedy rule over them, kinsoku, and soft hyphens, no-break
// spaces and zero-width spaces as they are drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/compose.h"
#include "support/reference_block.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "support/unicode_rule.h"
#include "support/wrap_rule.h"
#include "text/unicode/unicode.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kNavy = {0, 0, 96, 0};
const char kCjkFont[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// unique_ptr calls this only for a non-null font, so a failed open needs no guard here. Fonts held
// as locals in a test close when its body ends, before the fixture is torn down.
struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// The text goes in as a pointer and a byte count, so its length does not rest on a terminator.
// Leaving out the style passes a null one, which is how the unlimited layouts below are made.
LayoutPtr MakeLayout(TTF_Font* font, const std::string& text, int flags,
                     int wrap, const WordblitStyle* style = nullptr) {
  return LayoutPtr(CreateWordblitLayoutStyledN(font, text.data(), text.size(),
                                               flags, wrap, 0, style));
}

// Asks for the count alone, with null for the width and height, then fetches the lines by index
// from 0. The copies let a test compare positions, bytes and widths without going back to the
// layout.
std::vector<WordblitLine> LinesOf(const WordblitLayout* layout) {
  std::vector<WordblitLine> lines;
  const int count = GetWordblitLayoutSize(layout, nullptr, nullptr);
  for (int i = 0; i < count; ++i) {
    WordblitLine line;
    GetWordblitLine(layout, i, &line);
    lines.push_back(line);
  }
  return lines;
}

// Mixed Latin and CJK text with soft hyphens, no-break spaces and
// zero-width spaces.
const char* const kTexts[] = {
    "Hello, \xE4\xB8\x96\xE7\x95\x8C\xEF\xBC\x81 co\xC2\xADop\xC2\xAD"
    "er\xC2\xAD"
    "a\xC2\xADtion and 100\xC2\xA0km, ok?",
    "\xE6\x9D\xB1\xE4\xBA\xAC\xE2\x80\x8B\xE5\xA4\xA7\xE9\x98\xAA\xE2\x80\x8B"
    "\xE5\x90\x8D\xE5\x8F\xA4\xE5\xB1\x8B\xE3\x81\xAF\xE6\x97\xA5\xE6\x9C\xAC"
    "\xE3\x81\xAE\xE9\x83\xBD\xE5\xB8\x82\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82"
    "\xE3\x80\x8C\xE3\x81\xA1\xE3\x82\x87\xE3\x81\xA3\xE3\x81\xA8\xE5\xBE\x85"
    "\xE3\x81\xA3\xE3\x81\xA6\xE3\x80\x8D\xE3\x81\xA8\xE5\xBD\xBC\xE3\x81\xAF"
    "\xE8\xA8\x80\xE3\x81\xA3\xE3\x81\x9F\xE3\x80\x82",
    "\xE3\x83\xA9\xE3\x83\xBC\xE3\x83\xA1\xE3\x83\xB3\xE3\x81\xA8\xE3\x83\x81"
    "\xE3\x83\xA3\xE3\x83\xBC\xE3\x83\x8F\xE3\x83\xB3\xE3\x80\x81\xE3\x81\x8E"
    "\xE3\x82\x87\xE3\x81\x86\xE3\x81\x96\xE3\x80\x82 file\xC2\xADsystem "
    "word\xE2\x80\x8Bjoined text (\xE6\x8B\xAC\xE5\xBC\xA7) end.",
    "An extra\xC2\xAD"
    "ordinary sen\xC2\xADtence with non\xC2\xA0"
    "breaking\xC2\xA0spaces and a zero\xE2\x80\x8Bwidth space.",
    "   Leading spaces, a very-long-hyphenated-compound-word and "
    "supercalifragilisticexpialidocious.",
};

class LineBreakingTest : public SdlTest {
 protected:
  // Opened on the first call and shared by the tests from then on, so opening is tried once, and a
  // failure stays null for later callers. A style set on this font would leak into the next test
  // unless it is put back, which is what StyleScope below is for.
  static TTF_Font* Cjk() {
    static TTF_Font* font = TTF_OpenFontIndex(kCjkFont, 16, 0);
    return font;
  }
};

TEST_F(LineBreakingTest, TheFontsAreInstalled) {
  ASSERT_NE(Cjk(), nullptr) << SDL_GetError();
}

// --- Where a line may break ------------------------------------------------

TEST_F(LineBreakingTest, BreakOpportunitiesAreLibunibreaksOwn) {
  // One object serves each text and language in turn, so the comparison also shows that a new Find
  // replaces the offsets of the one before.
  wordblit::detail::BreakOpportunities found;
  // The cast gives both elements of the list the type const char*; a bare nullptr beside "ja"
  // would leave the list's type undeducible.
  for (const char* language : {static_cast<const char*>(nullptr), "ja"}) {
    for (const std::string text : kTexts) {
      SCOPED_TRACE(text);
      found.Find(text.data(), text.size(), true, language);
      EXPECT_EQ(found.At(), UnicodeBreaks(text, language));
    }
  }
}

// U+FFFF, a noncharacter the text may hold, is unassigned (class XX,
// broken as a letter); libunibreak 1.1 takes it for its text's end.
TEST_F(LineBreakingTest, UFFFFBreaksAsALetter) {
  // The literals are split so that the letters "ef" are not read as more hex digits of the escape
  // before them.
  const std::string text =
      "ab\xEF\xBF\xBF cd\xEF\xBF\xBF"
      "ef \xEF\xBF\xBF";
  wordblit::detail::BreakOpportunities found;
  found.Find(text.data(), text.size(), true, nullptr);
  // Offsets count bytes and name the place where the next line would start. "ab" and U+FFFF take 5
  // bytes and the space makes 6; "cd", U+FFFF, "ef" and a space take 8 more, giving 14. The end of
  // the text, 17, is not listed.
  EXPECT_EQ(found.At(), (std::vector<std::size_t>{6, 14}));
  // Wrapped where the longest word just fits: a line a word.
  int wordWidth = 0;
  TTF_SizeUTF8(Font(12),
               "cd\xEF\xBF\xBF"
               "ef",
               &wordWidth, nullptr);
  int w = 0, h = 0;
  EXPECT_EQ(MeasureWordblitBox(Font(12), text, WB_UTF8 | WB_BREAK_UNICODE,
                               wordWidth + 1, 0, &w, &h),
            3);
}

// --- Lines by the greedy rule
// -------------------------------------------------

TEST_F(LineBreakingTest, LinesFollowTheGreedyRuleOverEveryWrapWidth) {
  ASSERT_NE(Cjk(), nullptr);
  for (const std::string text : kTexts) {
    // The allowed places depend on the text and not on the width, so they are found once here and
    // reused for each wrap below.
    const std::vector<std::size_t> breaks = UnicodeBreaks(text);
    // The widths run 8, 13, 18 and so on to 418. The narrow end is half the font's size of 16,
    // where even one full-width character is too wide, and the rule still has to agree on what a
    // line holds.
    for (int wrap = 8; wrap <= 420; wrap += 5) {
      SCOPED_TRACE(text + " at " + std::to_string(wrap));
      const LayoutPtr layout =
          MakeLayout(Cjk(), text, WB_UTF8 | WB_BREAK_UNICODE, wrap);
      ASSERT_TRUE(layout) << SDL_GetError();
      const std::vector<RuleLine> expected =
          UnicodeRuleLines(Cjk(), text, breaks, wrap);
      const std::vector<WordblitLine> lines = LinesOf(layout.get());
      // The loop below indexes the expected lines by the layout's own count, so a mismatch has to
      // stop the test here.
      ASSERT_EQ(lines.size(), expected.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // Start and bytes are checked apart: a line can show the right text and still begin at the
        // wrong offset when the same characters occur twice.
        EXPECT_EQ(lines[i].first, expected[i].first) << "line " << i;
        EXPECT_EQ(text.substr(lines[i].first, lines[i].bytes),
                  expected[i].text);
        // The bytes above are those of the source text, which may hold soft hyphens and zero-width
        // spaces. The width has to be that of the line as it is drawn, so the expected text goes
        // through Drawn before it is measured.
        EXPECT_EQ(lines[i].w, Width(Cjk(), Drawn(expected[i].text), true));
      }
    }
  }
}

TEST_F(LineBreakingTest, TextBoxesMeasureAndDrawTheLayoutsLines) {
  ASSERT_NE(Cjk(), nullptr);
  const int flags = WB_UTF8 | WB_BREAK_UNICODE | WB_SHADED;
  for (const std::string text : kTexts) {
    for (int wrap : {40, 97, 180}) {
      SCOPED_TRACE(text + " at " + std::to_string(wrap));
      const LayoutPtr layout = MakeLayout(Cjk(), text, flags, wrap);
      int w = 0, h = 0, boxW = 0, boxH = 0;
      const int lines = GetWordblitLayoutSize(layout.get(), &w, &h);
      // The box works from the text and the layout is already built; both have to come to the same
      // count, width and height, or a caller who sizes a box by one and draws with the other would
      // be off.
      EXPECT_EQ(MeasureWordblitBox(Cjk(), text, flags, wrap, 0, &boxW, &boxH),
                lines);
      EXPECT_EQ(boxW, w);
      EXPECT_EQ(boxH, h);
      // With no target surface and WB_CREATE_SURFACE set, the call returns a new surface, which
      // SurfacePtr then owns.
      const SurfacePtr box(WordblitBox(nullptr, Cjk(), text, nullptr, kWhite,
                                       kNavy, flags | WB_CREATE_SURFACE, wrap,
                                       0));
      const SurfacePtr drawn(DrawWordblitLayout(nullptr, layout.get(), nullptr,
                                                nullptr, kWhite, kNavy));
      ASSERT_TRUE(box && drawn);
      EXPECT_TRUE(SurfacesEqual(box.get(), drawn.get()));
    }
  }
}

// --- Kinsoku
// ------------------------------------------------------------------

// Whether a line may not start with the character: closing punctuation, and
// the small kana that UAX #14's strict reading takes for non-starters.
bool MayNotStartALine(unsigned ch) {
  // U+3002 and U+3001 are the ideographic full stop and comma, U+300D the closing corner bracket,
  // U+FF09 and U+FF01 the full-width closing parenthesis and exclamation mark. Kana are left to
  // IsSmallKana.
  static const unsigned kClosing[] = {0x3002, 0x3001, 0x300D, 0xFF09, 0xFF01};
  for (unsigned c : kClosing) {
    if (ch == c) return true;
  }
  return IsSmallKana(ch);
}

// Decodes only what these tests put at a line's start: one-byte and three-byte characters. Any
// other length gives back just the lead byte. The string must not be empty, since the first
// character is taken without a check.
unsigned FirstCodePoint(const std::string& s) {
  const std::string first = Characters(s, true).front();
  const auto* p = reinterpret_cast<const unsigned char*>(first.data());
  // The bytes E3 80 82 give 3 << 12, 0 << 6 and 2, which together make 0x3002.
  return first.size() == 3
             ? (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu)
             : p[0];
}

TEST_F(LineBreakingTest, NoLineStartsWithClosingPunctuationOrSmallKana) {
  ASSERT_NE(Cjk(), nullptr);
  // Kana, and each forbidden character put at every place in them.
  const std::vector<std::string> base = Characters(
      "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81"
      "\x8B\xE3\x81\x8D\xE3\x81\x8F\xE3\x81\x91\xE3\x81\x93\xE3\x81\x95\xE3"
      "\x81\x97",
      true);
  // Four closing marks, then U+3041, U+30C3, U+30FC and U+3087. A mark added here must also be
  // known to MayNotStartALine, or the test passes without checking it.
  const char* const forbidden[] = {
      "\xE3\x80\x82", "\xE3\x80\x81", "\xE3\x80\x8D", "\xEF\xBC\x89",
      "\xE3\x81\x81", "\xE3\x83\x83", "\xE3\x83\xBC", "\xE3\x82\x87"};
  for (const char* mark : forbidden) {
    // Starts at 1 because a mark put before the first kana would open the text, and so the first
    // line, whatever the rule. With 12 kana in the base, the mark goes in at 11 places and the
    // text is 13 characters long.
    for (std::size_t at = 1; at < base.size(); ++at) {
      std::string text;
      for (std::size_t k = 0; k < base.size(); ++k) {
        if (k == at) text += mark;
        text += base[k];
      }
      // Every run that may not break is two characters: any wrap width
      // from two characters on keeps each on one line.
      for (int wrap = 32; wrap <= 16 * 14; wrap += 16) {
        SCOPED_TRACE(text + " at " + std::to_string(wrap));
        const LayoutPtr layout =
            MakeLayout(Cjk(), text, WB_UTF8 | WB_BREAK_UNICODE, wrap);
        // LinesOf returns a temporary, which the range-for keeps alive until the loop ends.
        for (const WordblitLine& line : LinesOf(layout.get())) {
          // The substring runs on to the end of the text, so only the line's start matters here
          // and not how many bytes the line shows.
          EXPECT_FALSE(
              MayNotStartALine(FirstCodePoint(text.substr(line.first))));
        }
      }
    }
  }
}

TEST_F(LineBreakingTest, OpeningBracketsNeverEndALine) {
  ASSERT_NE(Cjk(), nullptr);
  // Eleven characters: two kana, two kana in corner brackets, one kana, one kana in full-width
  // parentheses, and a last kana.
  const std::string text =
      "\xE3\x81\x82\xE3\x81\x84\xE3\x80\x8C\xE3\x81\x86\xE3\x81\x88\xE3\x80"
      "\x8D\xE3\x81\x8A\xEF\xBC\x88\xE3\x81\x8B\xEF\xBC\x89\xE3\x81\x8D";
  // At 48 pixels, three characters of 16, the first line has room for both kana and the opening
  // corner bracket. It has to stop after the second kana all the same, so the bracket moves down
  // with the text it opens.
  for (int wrap = 32; wrap <= 200; wrap += 16) {
    const LayoutPtr layout =
        MakeLayout(Cjk(), text, WB_UTF8 | WB_BREAK_UNICODE, wrap);
    for (const WordblitLine& line : LinesOf(layout.get())) {
      const std::string shown = text.substr(line.first, line.bytes);
      // Split into characters first, so that a whole UTF-8 sequence is compared with the bracket
      // and not just its last byte.
      const std::string last = Characters(shown, true).back();
      EXPECT_NE(last, "\xE3\x80\x8C") << wrap;
      EXPECT_NE(last, "\xEF\xBC\x88") << wrap;
    }
  }
}

// --- What soft hyphens and the other spaces draw -----------------------------

struct DrawnCase {
  const char* text;
  bool wrapped;  // wrapped at the width of the first line below, else 0
  // What bare SDL_ttf draws for the same lines, "\n" between them.
  const char* sdlTtfLines;
};

TEST_F(LineBreakingTest, SpacesAndHyphensDrawAsSdlTtfDrawsTheirLines) {
  // Measured with bare SDL_ttf, a soft hyphen draws as a hyphen today:
  // under WB_BREAK_UNICODE it draws nothing but where a line breaks.
  FontPtr dejavu(TTF_OpenFont(kDejaVu, 16));
  ASSERT_TRUE(dejavu);
  // Sets the ground for the cases below: if a plain soft hyphen had no width in this font, hiding
  // it would prove nothing.
  EXPECT_EQ(Width(dejavu.get(), "co\xC2\xADop", true),
            Width(dejavu.get(), "co-op", true));
  // In the third case the wrap is the width of "reco-". The first soft hyphen stays hidden inside
  // the line, the second is where it breaks and shows. A soft hyphen at the end of the text shows
  // nothing, as no line follows it, and a no-break space keeps "10" and "km" together and is drawn
  // as itself.
  const DrawnCase cases[] = {
      {"co\xC2\xADop", false, "coop"},
      {"co\xC2\xADop", true, "co-\nop"},
      {"re\xC2\xAD"
       "co\xC2\xAD"
       "ver",
       true, "reco-\nver"},
      {"ab\xE2\x80\x8B"
       "cd",
       false, "abcd"},
      {"abcd\xE2\x80\x8B"
       "ef",
       true, "abcd\nef"},
      {"tail\xC2\xAD", false, "tail"},
      {"tail\xC2\xAD  ", false, "tail"},
      {"10\xC2\xA0km", false, "10\xC2\xA0km"},
      {"10\xC2\xA0km to go", true, "10\xC2\xA0km\nto go"},
  };
  // An underlined font is drawn by SDL_ttf's own line renderers, which
  // are handed the lines as drawn.
  FontPtr underlined(TTF_OpenFont(kDejaVu, 16));
  ASSERT_TRUE(underlined);
  // The style goes on a font this test opened for itself, so the shared fonts keep theirs.
  TTF_SetFontStyle(underlined.get(), TTF_STYLE_UNDERLINE);
  for (TTF_Font* font : {dejavu.get(), Font(16), underlined.get()}) {
    for (const DrawnCase& c : cases) {
      SCOPED_TRACE(c.text);
      const int flags = WB_UTF8 | WB_BREAK_UNICODE | WB_SHADED;
      const std::vector<std::string> lines = Lines(c.sdlTtfLines);
      // The wrap is exactly the width of the first line, visible hyphen included, so a line that
      // just fits must be kept whole. It is measured per font, since each has its own widths.
      const int wrap = c.wrapped ? Width(font, lines[0], true) : 0;
      const SurfacePtr drawn(WordblitBox(nullptr, font, c.text, nullptr, kWhite,
                                         kNavy, flags | WB_CREATE_SURFACE, wrap,
                                         0));
      // The reference is composed in the drawn surface's pixel format so that the two can be
      // compared. The format is read before the assertion below, hence the test for null.
      const SurfacePtr expected =
          ComposeBox(font, lines, kWhite, kNavy, flags, 0,
                     drawn ? drawn->format : nullptr);
      ASSERT_TRUE(drawn && expected);
      EXPECT_TRUE(SurfacesEqual(expected.get(), drawn.get()));
    }
  }
}

TEST_F(LineBreakingTest, LatinOneSoftHyphensBreakAndHide) {
  // Without WB_UTF8 the text is Latin-1, where the soft hyphen is the single byte AD.
  const int flags = WB_BREAK_UNICODE | WB_SHADED;
  const SurfacePtr drawn(WordblitBox(nullptr, Font(16), "co\xADop", nullptr,
                                     kWhite, kNavy, flags | WB_CREATE_SURFACE,
                                     0, 0));
  const SurfacePtr whole = ComposeBox(Font(16), {"coop"}, kWhite, kNavy, flags,
                                      0, drawn ? drawn->format : nullptr);
  ASSERT_TRUE(drawn && whole);
  EXPECT_TRUE(SurfacesEqual(whole.get(), drawn.get()));
  int w = 0;
  // At 30 pixels the word has to split at its soft hyphen. Unwrapped, as above, the same byte
  // leaves no trace.
  EXPECT_EQ(MeasureWordblitBox(Font(16), "co\xADop", flags, 30, 0, &w, nullptr),
            2);
}

TEST_F(LineBreakingTest, WithoutTheFlagTodaysRuleBreaksOnlyAtSpaces) {
  ASSERT_NE(Cjk(), nullptr);
  for (const std::string text : kTexts) {
    for (int wrap : {30, 90, 200}) {
      const LayoutPtr layout = MakeLayout(Cjk(), text, WB_UTF8, wrap);
      // The reference here is RuleLines, which is given no list of break places, in contrast to
      // UnicodeRuleLines above. Only the text of the lines is compared.
      const std::vector<RuleLine> expected = RuleLines(Cjk(), text, true, wrap);
      const std::vector<WordblitLine> lines = LinesOf(layout.get());
      ASSERT_EQ(lines.size(), expected.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(text.substr(lines[i].first, lines[i].bytes),
                  expected[i].text);
      }
    }
  }
}

// --- A paragraph laid out again
// -----------------------------------------------

// A Japanese paragraph without spaces, soft hyphens or zero-width spaces.
const char kJapanese[] =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB"
    "\xA0\xE3\x81\xAB\xE3\x81\xAF\xE3\x82\xB9\xE3\x83\x9A\xE3\x83\xBC\xE3"
    "\x82\xB9\xE3\x81\x8C\xE3\x81\x82\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B"
    "\xE3\x82\x93\xE3\x80\x82\xE3\x80\x8C\xE3\x81\xA1\xE3\x82\x87\xE3\x81"
    "\xA3\xE3\x81\xA8\xE5\xBE\x85\xE3\x81\xA3\xE3\x81\xA6\xE3\x80\x8D\xE3"
    "\x81\xA8\xE5\xBD\xBC\xE3\x81\xAF\xE8\xA8\x80\xE3\x81\xA3\xE3\x81\x9F"
    "\xE3\x80\x82";

// Sets a font's style for as long as it lasts, and back to normal after.
class StyleScope {
 public:
  // The font is borrowed and must outlive the scope. Scopes on one font should not be nested: the
  // inner one ends by setting the normal style, not the style of the outer one.
  StyleScope(TTF_Font* font, int style) : font_(font) {
    TTF_SetFontStyle(font, style);
  }
  ~StyleScope() { TTF_SetFontStyle(font_, TTF_STYLE_NORMAL); }
  // A copy would reset the font when it was destroyed, while the first scope still counted on its
  // style.
  StyleScope(const StyleScope&) = delete;
  StyleScope& operator=(const StyleScope&) = delete;

 private:
  TTF_Font* font_;
};

TEST_F(LineBreakingTest, AParagraphLaidOutAgainIsBrokenForTheFontAsItIsNow) {
  ASSERT_NE(Cjk(), nullptr);
  const int flags = WB_UTF8 | WB_BREAK_UNICODE;
  // The strings are temporaries in the braced list, which lives as long as the loop, so a
  // reference to them is good.
  for (const std::string& text :
       {std::string(kJapanese), std::string(kTexts[0])}) {
    const std::vector<std::size_t> breaks = UnicodeBreaks(text);
    for (int wrap : {60, 110, 170}) {
      // The same text, font and width are laid out five times and only the style changes, with
      // normal and italic each coming back once. Lines or widths carried over from a layout in
      // another style would fail the comparison.
      for (int style : {TTF_STYLE_NORMAL, TTF_STYLE_ITALIC, TTF_STYLE_NORMAL,
                        TTF_STYLE_BOLD, TTF_STYLE_ITALIC}) {
        SCOPED_TRACE(text + " at " + std::to_string(wrap) + ", style " +
                     std::to_string(style));
        // Set before both the layout and the expected lines, so that both are measured in this
        // style.
        const StyleScope scope(Cjk(), style);
        const LayoutPtr layout = MakeLayout(Cjk(), text, flags, wrap);
        ASSERT_TRUE(layout) << SDL_GetError();
        const std::vector<RuleLine> expected =
            UnicodeRuleLines(Cjk(), text, breaks, wrap);
        const std::vector<WordblitLine> lines = LinesOf(layout.get());
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
          EXPECT_EQ(lines[i].first, expected[i].first) << "line " << i;
          EXPECT_EQ(lines[i].w, Width(Cjk(), Drawn(expected[i].text), true));
        }
      }
    }
  }
}

TEST_F(LineBreakingTest, AParagraphLaidOutAgainUnderALimitEndsInAnEllipsis) {
  ASSERT_NE(Cjk(), nullptr);
  // The expected line is built with U+2026, so the font has to have that glyph.
  ASSERT_TRUE(TTF_GlyphIsProvided(Cjk(), 0x2026));
  const int flags = WB_UTF8 | WB_BREAK_UNICODE | WB_SHADED;
  const std::string text = kJapanese;
  const std::string ellipsis = "\xE2\x80\xA6";
  const int wrap = 120;
  const std::vector<RuleLine> all =
      UnicodeRuleLines(Cjk(), text, UnicodeBreaks(text), wrap);
  // With two lines or fewer, a limit of 2 would cut nothing.
  ASSERT_GT(all.size(), 2u);
  // The last line shown loses characters from its end until it and the
  // ellipsis fit.
  std::vector<std::string> chars = Characters(all[1].text, true);
  std::string kept;
  // The uncut line is tried first, then one whole character is dropped per pass. The test for an
  // empty string ends the loop before pop_back could meet an empty vector. This paragraph has no
  // spaces or soft hyphens, so neither trimming nor Drawn is needed.
  for (;;) {
    kept.clear();
    for (const std::string& c : chars) kept += c;
    if (Width(Cjk(), kept + ellipsis, true) <= wrap || kept.empty()) break;
    chars.pop_back();
  }
  const std::vector<std::string> expected = {all[0].text, kept + ellipsis};
  WordblitStyle limit = {};
  limit.maxLines = 2;
  // The order matters: first the paragraph in full, then twice under the limit. The cut has to
  // appear after an unlimited layout of the same text, and again when the limited one is repeated.
  for (const WordblitStyle* style :
       {static_cast<WordblitStyle*>(nullptr), &limit, &limit}) {
    const LayoutPtr layout = MakeLayout(Cjk(), text, flags, wrap, style);
    ASSERT_TRUE(layout) << SDL_GetError();
    if (style == nullptr) {
      EXPECT_EQ(GetWordblitLayoutSize(layout.get(), nullptr, nullptr),
                static_cast<int>(all.size()));
      continue;
    }
    ASSERT_EQ(GetWordblitLayoutSize(layout.get(), nullptr, nullptr), 2);
    // The text shown is a byte offset into the source: the second line's start plus the bytes
    // kept. The ellipsis is not part of the source and adds nothing.
    EXPECT_EQ(GetWordblitTextShown(layout.get()), all[1].first + kept.size());
    const SurfacePtr drawn(DrawWordblitLayout(nullptr, layout.get(), nullptr,
                                              nullptr, kWhite, kNavy));
    ASSERT_TRUE(drawn) << SDL_GetError();
    const SurfacePtr want =
        ComposeBox(Cjk(), expected, kWhite, kNavy, flags, 0, drawn->format);
    EXPECT_TRUE(SurfacesEqual(want.get(), drawn.get()));
  }
}

}  // namespace
