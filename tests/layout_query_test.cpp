// What an editor asks of a layout: the characters and words its caret steps
// over, the line of an offset and the line at a row, and the refusals of
// each query. Expected values come from the stated rules, written out in the
// tables, and from SDL_ttf's line skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "support/wrap_rule.h"
#include "text/wordblit_layout.h"

namespace {

LayoutPtr MakeLayout(TTF_Font* font, const std::string& text, int flags,
                     int wrap = 0, int spacing = 0) {
  return LayoutPtr(CreateWordblitLayoutN(font, text.data(), text.size(), flags,
                                         wrap, spacing));
}

class LayoutQueryTest : public SdlTest {};

// A text as the characters it is drawn as, one piece each.
struct CharCase {
  const char* name;
  std::vector<std::string> chars;
  int flags;
};

const CharCase kCharCases[] = {
    {"Ascii", {"a", "b", " ", "c"}, WB_UTF8},
    {"TwoThreeAndFourBytes",
     {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "z"},
     WB_UTF8},
    // Each maximal invalid subpart is one U+FFFD; U+FFFE is drawn as one.
    {"InvalidSequences",
     {"a", "\xFF", "b", "\xC3", " ", "\xE2\x82", "c", "\xED", "\xA0", "\x80",
      "\xC0", "\xAF", "\xF4", "\x90", "\x80", "\x80", "\xEF\xBF\xBE", "\xE2"},
     WB_UTF8},
    {"Latin1", {"C", "a", "f", "\xE9", "\xFF", "\xC3", "\xA9"}, 0},
    {"TabsAndLineEnds",
     {"a", "\t", "b", "\r\n", "c", "\r", "d", "\n", "\n", "\t", "e", "\r\n"},
     WB_UTF8},
    {"Nul", {"a", std::string(1, '\0'), "b", "\n", "c"}, 0},
    {"Empty", {}, WB_UTF8},
};

std::string Joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

// Stepping from every offset, inside characters too, lands on the rule's
// boundaries: the end of the character holding it going forward, its start
// (or the one before, from a start) going back.
TEST_F(LayoutQueryTest, CharacterStepsNeverSplitWhatIsDrawnAsOne) {
  for (const CharCase& c : kCharCases) {
    SCOPED_TRACE(c.name);
    const std::string text = Joined(c.chars);
    const LayoutPtr layout = MakeLayout(Font(12), text, c.flags, 40);
    ASSERT_TRUE(layout) << SDL_GetError();
    std::size_t start = 0;
    std::size_t before = 0;  // the start of the character before
    for (const std::string& ch : c.chars) {
      for (std::size_t o = start; o < start + ch.size(); ++o) {
        EXPECT_EQ(GetWordblitNextChar(layout.get(), o), start + ch.size())
            << "offset " << o;
        EXPECT_EQ(GetWordblitPrevChar(layout.get(), o),
                  o == start ? before : start)
            << "offset " << o;
      }
      before = start;
      start += ch.size();
    }
    EXPECT_EQ(GetWordblitNextChar(layout.get(), text.size()), text.size());
    EXPECT_EQ(GetWordblitPrevChar(layout.get(), text.size()), before);
    EXPECT_EQ(GetWordblitPrevChar(layout.get(), 0), 0u);
  }
}

// A text and its word starts by the header's rule.
struct WordCase {
  std::string text;
  int flags;
  std::vector<std::size_t> starts;
};

const WordCase kWordCases[] = {
    {"Hello, world!  foo_bar 12", WB_UTF8, {0, 5, 7, 12, 15, 23}},
    {"don't stop", WB_UTF8, {0, 3, 4, 6}},
    {"wait... what?!", WB_UTF8, {0, 4, 8, 12}},
    // café — naïve: the dash is punctuation, accented letters are letters.
    {"caf\xC3\xA9 \xE2\x80\x94 na\xC3\xAFve", WB_UTF8, {0, 6, 10}},
    {"  lead\n\ttab\r\nend  ", WB_UTF8, {2, 8, 13}},
    {"\xF0\x9F\x98\x80x \xE3\x80\x82y", WB_UTF8, {0, 6, 9}},
    // What is drawn as U+FFFD is a letter.
    {"a\xFF"
     "b x\xC3 \xE2\x82y",
     WB_UTF8,
     {0, 4, 7}},
    {"Caf\xE9 \xA0na\xEFve!", 0, {0, 6, 11}},
    {"", WB_UTF8, {}},
    {"   ", WB_UTF8, {}},
};

TEST_F(LayoutQueryTest, WordStartsFollowTheStatedRule) {
  for (const WordCase& c : kWordCases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\"");
    const LayoutPtr layout = MakeLayout(Font(12), c.text, c.flags, 50);
    ASSERT_TRUE(layout) << SDL_GetError();
    for (std::size_t o = 0; o <= c.text.size(); ++o) {
      std::size_t next = c.text.size(), prev = 0;
      for (const std::size_t s : c.starts) {
        if (s > o && next == c.text.size()) next = s;
        if (s < o) prev = s;
      }
      EXPECT_EQ(GetWordblitNextWord(layout.get(), o), next) << "offset " << o;
      EXPECT_EQ(GetWordblitPrevWord(layout.get(), o), prev) << "offset " << o;
    }
  }
}

// The line of every offset is the last line the wrapping rule starts at or
// before it; the line at every row is the one whose band of rows (line skip
// plus spacing, the last line its own height) holds it.
TEST_F(LayoutQueryTest, TheLineOfAnOffsetAndTheLineAtARow) {
  TTF_Font* font = Font(12);
  const struct {
    std::string text;
    int wrap, spacing;
  } cases[] = {
      {"first line   of words\n\nthird\r\nfourth and\rlast", 60, 0},
      {"first line   of words\n\nthird\r\nfourth and\rlast", 60, 3},
      {"first line   of words\n\nthird\r\nfourth and\rlast", 60, -4},
      {"Unbreakablewordtoowide then", 40, 0},
      {"one\n", 0, 0},
      {"tab\tin\ta line that wraps", 50, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\", wrap " << c.wrap
                                      << ", spacing " << c.spacing);
    const LayoutPtr layout =
        MakeLayout(font, c.text, WB_UTF8, c.wrap, c.spacing);
    ASSERT_TRUE(layout) << SDL_GetError();
    const std::vector<RuleLine> rule = RuleLines(font, c.text, true, c.wrap);
    ASSERT_EQ(GetWordblitLayoutSize(layout.get(), nullptr, nullptr),
              static_cast<int>(rule.size()));
    for (std::size_t o = 0; o <= c.text.size(); ++o) {
      int want = 0;
      for (std::size_t i = 0; i < rule.size(); ++i) {
        if (rule[i].first <= o) want = static_cast<int>(i);
      }
      EXPECT_EQ(GetWordblitLineOf(layout.get(), o), want) << "offset " << o;
    }
    const int step = TTF_FontLineSkip(font) + c.spacing;
    const int last = static_cast<int>(rule.size()) - 1;
    WordblitLine lastLine;
    ASSERT_EQ(GetWordblitLine(layout.get(), last, &lastLine), 0);
    const int bottom = last * step + lastLine.h;
    SDL_ClearError();
    for (int y = -3; y < bottom + 3; ++y) {
      const int want = y < 0 || y >= bottom ? -1 : std::min(last, y / step);
      EXPECT_EQ(GetWordblitLineAt(layout.get(), y), want) << "row " << y;
    }
    // Above and below the lines is no refusal.
    EXPECT_STREQ(SDL_GetError(), "");
  }
}

// Every query refuses a null layout, an offset past the text and the other
// arguments out of range with a reason, giving back the offset unchanged or
// -1 as the header says.
TEST_F(LayoutQueryTest, RefusalsGiveTheirReason) {
  const std::string text = "two words";
  const LayoutPtr layout = MakeLayout(Font(12), text, WB_UTF8);
  const LayoutPtr empty = MakeLayout(Font(12), "", WB_UTF8);
  ASSERT_TRUE(layout && empty);
  size_t (*const steps[])(const WordblitLayout*, size_t) = {
      GetWordblitNextChar, GetWordblitPrevChar, GetWordblitNextWord,
      GetWordblitPrevWord};
  SDL_Rect rects[2];
  size_t offset = 0;
  WordblitView outside = {};
  outside.firstLine = 3;
  outside.lineCount = 1;
  const struct {
    const char* name;
    std::function<long long()> call;
    long long refused;
  } cases[] = {
      {"step, no layout", [&] { return (long long)steps[0](nullptr, 4); }, 4},
      {"step back, past the text",
       [&] { return (long long)steps[1](layout.get(), 99); }, 99},
      {"word, past the text",
       [&] { return (long long)steps[2](layout.get(), 10); }, 10},
      {"word back, no layout", [&] { return (long long)steps[3](nullptr, 7); },
       7},
      {"line of, past the text",
       [&] { return GetWordblitLineOf(layout.get(), 10); }, -1},
      {"line of, no lines", [&] { return GetWordblitLineOf(empty.get(), 0); },
       -1},
      {"line at, no layout", [&] { return GetWordblitLineAt(nullptr, 0); }, -1},
      {"char at, no offset",
       [&] { return GetWordblitCharAt(layout.get(), 1, 1, nullptr); }, -1},
      {"char at, no layout",
       [&] { return GetWordblitCharAt(nullptr, 1, 1, &offset); }, -1},
      {"range, reversed",
       [&] { return GetWordblitRangeRects(layout.get(), 4, 2, rects, 2); }, -1},
      {"range, past the text",
       [&] { return GetWordblitRangeRects(layout.get(), 0, 10, rects, 2); },
       -1},
      {"range, negative room",
       [&] { return GetWordblitRangeRects(layout.get(), 0, 3, rects, -1); },
       -1},
      {"range, no room",
       [&] { return GetWordblitRangeRects(layout.get(), 0, 3, nullptr, 2); },
       -1},
      {"view top, no view",
       [&] { return GetWordblitViewTop(layout.get(), nullptr); }, -1},
      {"view top, outside",
       [&] { return GetWordblitViewTop(layout.get(), &outside); }, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_ClearError();
    EXPECT_EQ(c.call(), c.refused);
    EXPECT_STRNE(SDL_GetError(), "");
  }
  // Counting without room is no refusal; neither is a query that answers.
  SDL_SetError("kept");
  EXPECT_EQ(GetWordblitRangeRects(layout.get(), 0, 3, nullptr, 0), 1);
  EXPECT_EQ(GetWordblitNextWord(layout.get(), 0), 4u);
  EXPECT_EQ(GetWordblitCharAt(layout.get(), -5, 1, &offset), 0);
  EXPECT_STREQ(SDL_GetError(), "kept");
}

}  // namespace
