// Layouts: a text laid out once, its lines with their offsets in the
// caller's text, carets and hit tests, pages, and views drawn whole, in
// part or revealed letter by letter; and what text boxes learned with them
// (carriage returns, tabs, WB_FIXED_WIDTH, empty text).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "support/compose.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "support/wrap_rule.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_cache.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

// The fourth member of an SDL 1.2 color is an unused byte, so the 0 here does not mean
// transparent.
const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};
const SDL_Color kYellow = {255, 255, 0, 0};
// The largest size_t lies past the end of any text, so a view with this reveal shows its lines
// whole. GetWordblitPage also puts it in the views it fills.
constexpr std::size_t kAll = static_cast<std::size_t>(-1);

// The length goes along with the bytes, so a NUL inside the text does not cut it short on the way:
// the 17 bytes of "shown\0hidden\nnext" reach the layout whole. When creation fails the holder is
// empty and SDL_GetError has the reason, so callers test it before use.
LayoutPtr MakeLayout(TTF_Font* font, const std::string& text, int flags,
                     int wrap, int spacing) {
  return LayoutPtr(CreateWordblitLayoutN(font, text.data(), text.size(), flags,
                                         wrap, spacing));
}

class LayoutTest : public SdlTest {};

// --- Drawn whole, a layout is WordblitBox's block ----------------------------

TEST_F(LayoutTest, DrawnWholeItIsTheTextBoxsBlock) {
  TTF_Font* font = Font(12);
  const char* const texts[] = {
      "A layout is laid out once: drawn whole, it is the text box's own "
      "block, whatever the width, alignment, spacing or glyphs.",
      "  Indented\r\nCR LF and\rCR alone\n\nafter an empty line",
      "Tabs:\tone\ttwo\t\tthree",
  };
  // The last entry sets two alignment bits at once. The test does not say which one wins, only
  // that the layout and the text box settle it alike.
  const int aligns[] = {0, WB_ALIGN_CENTER, WB_ALIGN_RIGHT,
                        WB_ALIGN_LEFT | WB_ALIGN_CENTER};
  const int glyphs[] = {0, WB_SHADED, WB_BLENDED,
                        WB_BLENDED | WB_TRANSPARENT_BG, WB_TRANSPARENT_BG};
  // Counts the combinations, 3 texts x 3 widths x 4 alignments x 3 spacings = 108, and picks the
  // glyph flags and the fixed width from the count, which saves two more nested loops.
  int round = 0;
  for (const char* text : texts) {
    for (const int wrap : {0, 70, 200}) {
      for (const int align : aligns) {
        for (const int spacing : {0, 3, -4}) {
          ++round;
          // The glyph flags repeat every 5 rounds and the fixed width every 7. As 5 and 7 share no
          // factor, the fixed width meets all five glyph entries within 35 rounds: rounds 7, 14,
          // 21, 28 and 35 take entries 2, 4, 1, 3 and 0. A new glyph entry changes the 5, and with
          // it this spread.
          const int flags = glyphs[round % 5] | align | WB_UTF8 |
                            (round % 7 == 0 ? WB_FIXED_WIDTH : 0);
          SCOPED_TRACE(::testing::Message()
                       << text << ", wrap " << wrap << ", flags " << flags
                       << ", spacing " << spacing);
          const LayoutPtr layout = MakeLayout(font, text, flags, wrap, spacing);
          ASSERT_TRUE(layout) << SDL_GetError();
          // With no destination the call returns a new surface, which the SurfacePtr then owns.
          // The text box is asked for the same with WB_CREATE_SURFACE, so two whole blocks are
          // compared, with no clipping in between.
          const SurfacePtr got(DrawWordblitLayout(
              nullptr, layout.get(), nullptr, nullptr, kYellow, kBlue));
          const SurfacePtr want(
              WordblitBox(nullptr, font, text, nullptr, kYellow, kBlue,
                          flags | WB_CREATE_SURFACE, wrap, spacing));
          ASSERT_TRUE(got && want) << SDL_GetError();
          ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
          int w = 0, h = 0;
          const int lines = GetWordblitLayoutSize(layout.get(), &w, &h);
          EXPECT_EQ(lines, MeasureWordblitBox(font, text, flags, wrap, spacing,
                                              nullptr, nullptr));
          EXPECT_EQ(w, want->w);
          EXPECT_EQ(h, want->h);
        }
      }
    }
  }
}

// --- Lines, carets and hit tests
// ----------------------------------------------

// A text of the table, with how SDL_ttf is given each of its characters
// where that differs from the bytes (invalid UTF-8 becomes U+FFFD).
struct TextCase {
  const char* name;
  std::string text;
  int flags;
  int wrap;
  // Byte ranges of the text and what SDL_ttf gets for them instead.
  std::vector<std::pair<std::string, std::string>> drawnAs;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter. Without
// it a failure would show the raw bytes of the struct instead of the case's name.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// The three bytes are U+FFFD in UTF-8. The string has to stay above the table: objects in one
// source file are initialized in the order they are written, and the table's rows copy it.
const std::string kFffd = "\xEF\xBF\xBD";

// Some literals are split in two because a hex escape takes every hex digit after it: "\xFF"
// followed directly by "b" would be read as the single escape \xFFb. A case with replacements must
// not also use their bytes to begin a valid character, as CharactersOf would replace those too.
const TextCase kTextCases[] = {
    {"Ascii", "Caret and hit test, wrapped at sixty pixels.", 0, 60, {}},
    {"Latin1", std::string("Caf\xE9 na\xEFve\nd\xE9j\xE0 vu"), 0, 0, {}},
    {"Utf8",
     "Gr\xC3\xBC\xC3\x9F Gott \xCE\xB1\xCE\xB2 \xE2\x82\xAC"
     "5",
     WB_UTF8,
     0,
     {}},
    {"InvalidUtf8",
     "a\xFF"
     "b\xC3 c\xE2\x82 d\xED\xA0\x80"
     "e",
     WB_UTF8,
     0,
     {{"\xFF", kFffd},
      {"\xC3", kFffd},
      {"\xE2\x82", kFffd},
      {"\xED\xA0\x80", kFffd + kFffd + kFffd}}},
    {"Tabs", "Name\tScore\n\tIndented\ttwice\t", WB_UTF8, 0, {}},
    {"TabsWrapped",
     "Name\tScore\tand a\ttab in\twords\t\ttoo: a\tb c d\te",
     WB_UTF8,
     70,
     {}},
    {"TabsInAWordTooWide", "ab\tcd\tef\tgh\tij\t\tk", 0, 40, {}},

    {"CarriageReturns", "one\r\ntwo\rthree\n\rfive", WB_UTF8, 0, {}},
    {"CentredAndFixed",
     "centred lines in a fixed width",
     WB_UTF8 | WB_ALIGN_CENTER | WB_FIXED_WIDTH,
     90,
     {}},
    {"RightAligned",
     "right aligned, and wrapped",
     WB_UTF8 | WB_ALIGN_RIGHT,
     70,
     {}},
    {"NulHidesTheRest", std::string("shown\0hidden\nnext", 17), 0, 0, {}},
};

// One character of a line: where it begins in the text, its length there,
// and what SDL_ttf is given for it.
struct Char {
  // Both count bytes of the caller's text, while the drawn string can be longer or shorter than
  // that. The \xFF in "a\xFFb" has at 1 and length 1, but is drawn as the three bytes of U+FFFD.
  std::size_t at, length;
  std::string drawn;
};

// Walks the range from its first byte and tries the case's replacements before it reads an
// ordinary character. The range must lie within the text and end between characters, since the
// last character is taken whole even where it runs past the end.
std::vector<Char> CharactersOf(const TextCase& c, std::size_t first,
                               std::size_t bytes) {
  const bool utf8 = c.flags & WB_UTF8;
  std::vector<Char> chars;
  std::size_t i = first;
  while (i < first + bytes) {
    bool replaced = false;
    for (const auto& [from, to] : c.drawnAs) {
      if (c.text.compare(i, from.size(), from) != 0) continue;
      // Each maximal invalid subpart is one character of its own.
      const std::vector<std::string> pieces = Characters(to, true);
      // Shares the replaced bytes out evenly among the pieces. "\xED\xA0\x80" becomes three
      // U+FFFD, so 3 / 3 gives each one byte and an offset of its own; "\xE2\x82" becomes one, so
      // 2 / 1 leaves both bytes with a single character.
      const std::size_t each = from.size() / pieces.size();
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        chars.push_back({i + k * each, each, pieces[k]});
      }
      i += from.size();
      replaced = true;
      break;
    }
    if (replaced) continue;
    const std::string one = Characters(c.text.substr(i), utf8)[0];
    chars.push_back({i, one.size(), one});
    i += one.size();
  }
  return chars;
}

// The x of each boundary of a line from its start, found with bare SDL_ttf
// calls: pieces between tabs laid out from tab stops every four advances of
// a space, each prefix measured by TTF_Size*.
std::vector<int> BoundaryXs(TTF_Font* font, const std::vector<Char>& chars,
                            bool utf8) {
  int space = 0;
  TTF_GlyphMetrics(font, ' ', nullptr, nullptr, nullptr, nullptr, &space);
  // The stop is a divisor below, so this needs a font whose space has an advance above 0.
  const int stop = 4 * space;
  std::vector<int> xs = {0};
  int pieceX = 0;
  std::string piece;
  for (const Char& ch : chars) {
    if (ch.drawn == "\t") {
      const int end = pieceX + Width(font, piece, utf8);
      // Goes to the first stop strictly after the end of the piece. With a space of 3 pixels the
      // stops are 12 apart: a piece ending at 25 continues at 36, and so does one ending at
      // exactly 24, so a tab takes up some width even when the text already stands on a stop.
      pieceX = (end / stop + 1) * stop;
      piece.clear();
      xs.push_back(pieceX);
      continue;
    }
    piece += ch.drawn;
    // The prefix is measured again as a whole with each character added. Summing the widths of
    // single characters would miss the kerning between neighbours, and the boundaries would drift
    // from where SDL_ttf draws the glyphs. The result has one entry more than there are
    // characters, the first being 0.
    xs.push_back(pieceX + Width(font, piece, utf8));
  }
  return xs;
}

class LineTest : public LayoutTest,
                 public ::testing::WithParamInterface<TextCase> {};

TEST_P(LineTest, LinesCaretsAndHitTestsAreSdlTtfsWidths) {
  const TextCase& c = GetParam();
  TTF_Font* font = Font(12);
  const bool utf8 = c.flags & WB_UTF8;
  const LayoutPtr layout = MakeLayout(font, c.text, c.flags, c.wrap, 0);
  ASSERT_TRUE(layout) << SDL_GetError();
  // The rule's lines, on the text SDL_ttf is given (replacements made).
  std::string drawnText;
  for (const Char& ch : CharactersOf(c, 0, c.text.size()))
    drawnText += ch.drawn;
  const std::vector<RuleLine> rule =
      c.drawnAs.empty() ? RuleLines(font, c.text, utf8, c.wrap)
                        : RuleLines(font, drawnText, utf8, c.wrap);
  int blockW = 0;
  ASSERT_EQ(GetWordblitLayoutSize(layout.get(), &blockW, nullptr),
            static_cast<int>(rule.size()));
  const int skip = TTF_FontLineSkip(font);
  for (std::size_t i = 0; i < rule.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "line " << i);
    WordblitLine line;
    ASSERT_EQ(GetWordblitLine(layout.get(), static_cast<int>(i), &line), 0);
    if (c.drawnAs.empty()) {
      EXPECT_EQ(line.first, rule[i].first);
      EXPECT_EQ(c.text.substr(line.first, line.bytes), rule[i].text);
    }
    const std::vector<Char> chars = CharactersOf(c, line.first, line.bytes);
    std::string drawn;
    for (const Char& ch : chars) drawn += ch.drawn;
    EXPECT_EQ(drawn, rule[i].text);
    int w = 0, h = 0;
    std::string measured = drawn.find('\t') == std::string::npos ? drawn : "";
    if (!measured.empty()) {
      (utf8 ? TTF_SizeUTF8 : TTF_SizeText)(font, measured.c_str(), &w, &h);
      EXPECT_EQ(line.w, w);
    }
    EXPECT_EQ(line.y, static_cast<int>(i) * skip);
    const int x = (c.flags & WB_ALIGN_CENTER)  ? blockW / 2 - line.w / 2
                  : (c.flags & WB_ALIGN_RIGHT) ? blockW - line.w
                                               : 0;
    EXPECT_EQ(line.x, x);

    const std::vector<int> xs = BoundaryXs(font, chars, utf8);
    std::vector<std::size_t> offsets;
    for (const Char& ch : chars) offsets.push_back(ch.at);
    offsets.push_back(line.first + line.bytes);
    // Where the next line continues a broken word, its end is the next
    // line's start.
    WordblitLine next;
    const bool broken =
        GetWordblitLine(layout.get(), static_cast<int>(i) + 1, &next) == 0 &&
        next.first == offsets.back();
    for (std::size_t b = 0; b < offsets.size(); ++b) {
      SDL_Rect caret;
      ASSERT_EQ(GetWordblitCaret(layout.get(), offsets[b], &caret), 0);
      if (broken && b + 1 == offsets.size()) {
        EXPECT_EQ(caret.x, next.x);
        EXPECT_EQ(caret.y, next.y);
        continue;
      }

      EXPECT_EQ(caret.x, line.x + xs[b]) << "boundary " << b;
      EXPECT_EQ(caret.y, line.y);
      EXPECT_EQ(caret.w, 1);
      EXPECT_EQ(caret.h, line.h);
      // Inside a UTF-8 sequence: that character's start.
      if (b + 1 < offsets.size() && offsets[b + 1] - offsets[b] > 1 && utf8) {
        SDL_Rect inside;
        GetWordblitCaret(layout.get(), offsets[b] + 1, &inside);
        EXPECT_EQ(inside.x, caret.x);
      }
    }
    // Every x across the line hits the nearest boundary, the earlier one on
    // a tie; every row of the line's band hits this line.
    for (int px = line.x - 5; px <= line.x + xs.back() + 5; ++px) {
      std::size_t nearest = 0;
      for (std::size_t b = 1; b < xs.size(); ++b) {
        if (std::abs(line.x + xs[b] - px) <
            std::abs(line.x + xs[nearest] - px)) {
          nearest = b;
        }
      }
      const int y = line.y + (px & 7) % skip;
      ASSERT_EQ(GetWordblitOffsetAt(layout.get(), px, y), offsets[nearest])
          << "x " << px;
    }
  }
}

// The names become part of the test names, so they must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, LineTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LayoutTest, CaretsBetweenAndAfterLines) {
  TTF_Font* font = Font(12);
  const std::string text = "first line   of words\nsecond";
  const LayoutPtr layout = MakeLayout(font, text, WB_UTF8, 60, 0);
  ASSERT_TRUE(layout);
  WordblitLine first, last;
  ASSERT_EQ(GetWordblitLine(layout.get(), 0, &first), 0);
  const int lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
  ASSERT_EQ(GetWordblitLine(layout.get(), lines - 1, &last), 0);
  SDL_Rect end, inSpaces, past;
  // The spaces at a break, and the line end after a paragraph, go to the
  // end of the line before them; an offset past the text to the last line's
  // end.
  GetWordblitCaret(layout.get(), first.first + first.bytes, &end);
  GetWordblitCaret(layout.get(), first.first + first.bytes + 1, &inSpaces);
  GetWordblitCaret(layout.get(), text.size() + 40, &past);
  EXPECT_EQ(inSpaces.x, end.x);
  EXPECT_EQ(inSpaces.y, end.y);
  SDL_Rect lastEnd;
  GetWordblitCaret(layout.get(), last.first + last.bytes, &lastEnd);
  EXPECT_EQ(past.x, lastEnd.x);
  EXPECT_EQ(past.y, lastEnd.y);
  // Above the first line and below the last, the hit test keeps to them.
  EXPECT_EQ(GetWordblitOffsetAt(layout.get(), -50, -50), 0u);
  EXPECT_EQ(GetWordblitOffsetAt(layout.get(), 10000, 10000), text.size());
}

// How many spaces follow a line of `text` that ends at `end` and end its
// paragraph: those up to a line end, a NUL or the end of the text (none
// where a wrapped line breaks, before `next`, the next line's start).
std::size_t EndingSpaces(const std::string& text, std::size_t end,
                         std::size_t next) {
  std::size_t after = end;
  while (after < next && text[after] == ' ') ++after;
  const bool ends = after == text.size() || text[after] == '\n' ||
                    text[after] == '\r' || text[after] == '\0';
  return ends ? after - end : 0;
}

// A line's boundaries by the rule: its characters' and those spaces' (see
// BoundaryXs), each offset with its x from the line's start.
struct RuleBoundaries {
  std::vector<std::size_t> offsets;
  std::vector<int> xs;
};
RuleBoundaries BoundariesByRule(TTF_Font* font, const std::string& text,
                                bool utf8, const WordblitLine& line,
                                std::size_t spaces) {
  std::vector<Char> chars;
  std::size_t at = line.first;
  for (const std::string& ch :
       Characters(text.substr(line.first, line.bytes + spaces), utf8)) {
    chars.push_back({at, ch.size(), ch});
    at += ch.size();
  }
  RuleBoundaries rule{{}, BoundaryXs(font, chars, utf8)};
  for (const Char& ch : chars) rule.offsets.push_back(ch.at);
  rule.offsets.push_back(at);
  return rule;
}

// The index of the boundary nearest x: the earlier on a tie, and of
// boundaries at one x the first.
std::size_t NearestBoundary(const std::vector<int>& xs, int x) {
  std::size_t nearest = 0;
  for (std::size_t b = 1; b < xs.size(); ++b) {
    if (std::abs(xs[b] - x) < std::abs(xs[nearest] - x)) nearest = b;
  }
  return nearest;
}

// Spaces typed at the end of a paragraph (before its line end, before a
// NUL, or at the end of the text) are boundaries of its line: the caret at
// offset k of them sits where the line's text up to k ends, as TTF_Size*
// measures it (tabs at their stops), and the hit test finds them. Spaces
// where a wrapped line breaks go to the end of the line before them. A
// line's w stays its drawn width.
TEST_F(LayoutTest, CaretsAfterSpacesThatEndAParagraphAdvanceByThem) {
  TTF_Font* font = Font(12);
  const struct {
    std::string text;
    int flags, wrap;
    int style = TTF_STYLE_NORMAL;  // underlined: measured by SDL_ttf itself
  } cases[] = {
      {"Name", WB_UTF8, 200},
      {"Name ", WB_UTF8, 200},
      {"Name   ", WB_UTF8, 200},
      {"Name   ", WB_UTF8, 0},
      {"Name   ", WB_UTF8 | WB_ALIGN_RIGHT, 200},
      {"Name   ", WB_UTF8 | WB_ALIGN_CENTER | WB_FIXED_WIDTH, 200},
      {"Caf\xE9  \nna\xEFve ", 0, 200},
      {"Gr\xC3\xBC\xC3\x9F   \n\xE2\x82\xAC ", WB_UTF8, 200},
      {"one  \r\ntwo \rthree   \n   \n", WB_UTF8, 200},
      {"Tab\t  \nend", WB_UTF8, 200},
      {std::string("Name  \0hidden  ", 15), WB_UTF8, 200},
      {"word  word   word  \nlast   ", WB_UTF8, 40},
      {"Name   \nword  word   ", WB_UTF8, 40, TTF_STYLE_UNDERLINE},
      {"Name   \nword  word   ", 0, 40, TTF_STYLE_ITALIC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\", flags "
                                      << c.flags << ", wrap " << c.wrap);
    const bool utf8 = c.flags & WB_UTF8;
    TTF_SetFontStyle(font, c.style);
    const LayoutPtr layout = MakeLayout(font, c.text, c.flags, c.wrap, 0);
    ASSERT_TRUE(layout) << SDL_GetError();
    const int lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
    for (int l = 0; l < lines; ++l) {
      SCOPED_TRACE(::testing::Message() << "line " << l);
      WordblitLine line, next;
      ASSERT_EQ(GetWordblitLine(layout.get(), l, &line), 0);
      const bool last = GetWordblitLine(layout.get(), l + 1, &next) != 0;
      const std::size_t end = line.first + line.bytes;
      const std::size_t gapEnd = last ? c.text.size() : next.first;
      const std::size_t spaces = EndingSpaces(c.text, end, gapEnd);
      const std::string own = c.text.substr(line.first, line.bytes);
      if (own.find('\t') == std::string::npos) {
        EXPECT_EQ(line.w, Width(font, own, utf8));
      }
      const RuleBoundaries rule =
          BoundariesByRule(font, c.text, utf8, line, spaces);
      // Each space's boundary, then the rest of the gap (the line end, or
      // what a NUL hides) at the last; past the text, the last line's last.
      for (std::size_t o = end; o < gapEnd + (last ? 3 : 0); ++o) {
        const std::size_t b =
            rule.xs.size() - 1 - spaces + std::min(o - end, spaces);
        SDL_Rect caret;
        ASSERT_EQ(GetWordblitCaret(layout.get(), o, &caret), 0);
        EXPECT_EQ(caret.x, line.x + rule.xs[b]) << "offset " << o;
        EXPECT_EQ(caret.y, line.y) << "offset " << o;
        EXPECT_EQ(caret.h, line.h) << "offset " << o;
      }
      // Every x across the line and its spaces hits the nearest boundary.
      for (int x = -3; x <= rule.xs.back() + 20; ++x) {
        ASSERT_EQ(GetWordblitOffsetAt(layout.get(), line.x + x, line.y + 1),
                  rule.offsets[NearestBoundary(rule.xs, x)])
            << "x " << x;
      }
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  }
}

// --- Pages
// ---------------------------------------------------------------------

TEST_F(LayoutTest, PagesHoldTheMostLinesThatFit) {
  TTF_Font* font = Font(12);
  const std::string text =
      "A long speech, split into pages of a dialogue box: each page holds "
      "as many lines as fit, and the next page starts with the next line, "
      "until the speech is over and the box closes.";
  for (const int spacing : {0, 4}) {
    const LayoutPtr layout = MakeLayout(font, text, WB_UTF8, 100, spacing);
    const int lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
    const int step = TTF_FontLineSkip(font) + spacing;
    // The heights run from one too small for a line, through some around the height of one or two
    // lines, to 1000, so both the one-line minimum and the exact fit are tried with and without
    // extra spacing.
    for (const int height : {1, 15, 16, 30, 31, 60, 1000}) {
      SCOPED_TRACE(::testing::Message()
                   << "spacing " << spacing << ", height " << height);
      std::vector<int> heights;
      for (int i = 0; i < lines; ++i) {
        WordblitLine line;
        GetWordblitLine(layout.get(), i, &line);
        heights.push_back(line.h);
      }
      // The formula, page by page.
      std::vector<std::pair<int, int>> want;
      for (int first = 0; first < lines;) {
        // A page has at least one line even when that line is taller than the page. Without this
        // minimum a height of 1 would give empty pages and the outer loop would not advance.
        int count = 1;
        for (int n = 2; first + n <= lines; ++n) {
          if ((n - 1) * step + heights[first + n - 1] <= height) count = n;
        }
        want.push_back({first, count});
        first += count;
      }
      ASSERT_EQ(CountWordblitPages(layout.get(), height),
                static_cast<int>(want.size()));
      for (std::size_t p = 0; p < want.size(); ++p) {
        WordblitView view;
        ASSERT_EQ(
            GetWordblitPage(layout.get(), height, static_cast<int>(p), &view),
            0);
        EXPECT_EQ(view.firstLine, want[p].first);
        EXPECT_EQ(view.lineCount, want[p].second);
        EXPECT_EQ(view.reveal, kAll);
      }
    }
  }
}

// --- Views and reveals
// ---------------------------------------------------------

const char kDialogue[] =
    "The old keeper leans on his staff. \xE2\x80\x9C"
    "Few travellers pass "
    "this way any more. Rest by the fire, and tomorrow I will show you "
    "the road through the marshes.\xE2\x80\x9D";

TEST_F(LayoutTest, ViewsAndRevealsAreTheRevealedPrefixesInTheirPlaces) {
  TTF_Font* font = Font(12);
  const std::string text = kDialogue;
  const int wrap = 140;
  for (const int flags : {int{WB_UTF8}, WB_UTF8 | WB_SHADED | WB_ALIGN_CENTER,
                          WB_UTF8 | WB_BLENDED | WB_ALIGN_RIGHT,
                          WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG}) {
    const int spacing = 2;
    const LayoutPtr layout = MakeLayout(font, text, flags, wrap, spacing);
    const std::vector<RuleLine> lines = RuleLines(font, text, true, wrap);
    int blockWidth = 0;
    ASSERT_EQ(GetWordblitLayoutSize(layout.get(), &blockWidth, nullptr),
              static_cast<int>(lines.size()));
    ASSERT_GE(lines.size(), 4u);
    for (const std::size_t reveal :
         {std::size_t{0}, std::size_t{1}, std::size_t{33}, std::size_t{36},
          lines[2].first, lines[2].first + 3, text.size() - 2, kAll}) {
      const WordblitView view = {1, 2, reveal, 0};
      SCOPED_TRACE(::testing::Message()
                   << "flags " << flags << ", reveal " << reveal);
      const SurfacePtr got(DrawWordblitLayout(nullptr, layout.get(), &view,
                                              nullptr, kYellow, kBlue));
      ASSERT_TRUE(got) << SDL_GetError();
      const SurfacePtr want = ComposeView(font, lines, 1, 2, reveal, flags,
                                          spacing, blockWidth, kYellow, kBlue);
      ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
    }
  }
}

// A log of `lines` lines full of descenders.
std::string ScrollingLog(int lines) {
  std::string log;
  for (int i = 0; i < lines; ++i) {
    log += "Log " + std::to_string(i) + ": gypsy jpg query, typed jQuery\n";
  }
  log.pop_back();
  return log;
}

// A styled layout of `text` with an outline in black and a shadow in red
// (none where 0).
LayoutPtr Layered(TTF_Font* font, const std::string& text, int flags,
                  int spacing, int outline, int shadowX, int shadowY) {
  WordblitStyle style = {};
  style.outline = outline;
  style.outlineColor = {0, 0, 0, 0};
  style.shadowX = shadowX;
  style.shadowY = shadowY;
  style.shadowColor = {255, 40, 40, 0};
  return LayoutPtr(CreateWordblitLayoutStyledN(font, text.data(), text.size(),
                                               flags, 0, spacing, &style));
}

// The view drawn onto a surface whose clip rectangle cuts its top rows
// off is `crop` blitted there.
::testing::AssertionResult DrawnOntoASurfaceIsItBlitted(
    const WordblitLayout* layout, const WordblitView& view, SDL_Surface* crop) {
  const auto fresh = [] {
    SurfacePtr dest = NewSurface(320, 120, 32);
    FillSurface(dest.get(), nullptr, COLOR_OLIVE);
    SDL_Rect clip = MakeRect(0, 14, 320, 90);
    SDL_SetClipRect(dest.get(), &clip);
    return dest;
  };
  SurfacePtr blitted = fresh(), drawn = fresh();
  SDL_Rect at = MakeRect(3, 5, 0, 0);
  SDL_BlitSurface(crop, nullptr, blitted.get(), &at);
  at = MakeRect(3, 5, 0, 0);
  DrawWordblitLayout(drawn.get(), layout, &view, &at, kYellow, kBlue);
  return SurfacesEqual(blitted.get(), drawn.get());
}

// Every pixel that differs between two drawings of a block lies inside
// `rect`; their number is added to *changed.
::testing::AssertionResult ChangesInside(SDL_Surface* before,
                                         SDL_Surface* after,
                                         const SDL_Rect& rect,
                                         long long* changed) {
  for (int y = 0; y < after->h; ++y) {
    for (int x = 0; x < after->w; ++x) {
      if (ReadPixel(after, x, y) == ReadPixel(before, x, y)) continue;
      ++*changed;
      if (x < rect.x || x >= rect.x + rect.w || y < rect.y ||
          y >= rect.y + rect.h) {
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") changed outside " << rect.x << ","
               << rect.y << " " << rect.w << "x" << rect.h;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A view draws what the whole layout draws in the view's rows: the lines
// above and below it whose ink reaches into them (a descender of a line
// taller than the line step, an outline, a shadow up or down) as well as
// its own, each as revealed, in their order. So each view of a scrolling
// log is the whole layout cropped to the view's rows, in a block of the
// view's own size, and drawn onto a surface (clipped, so that only some
// rows are drawn), it is that crop blitted there.
TEST_F(LayoutTest, AViewIsTheWholeLayoutCroppedToItsRows) {
  const std::string log = ScrollingLog(25);
  // At 10 and 20 points the font's lines are a row taller than its line
  // skip: a descender may reach into the next line's first row.
  const struct {
    int points, spacing, outline, shadowX, shadowY;
  } looks[] = {
      {12, 0, 0, 0, 0},  {10, 0, 0, 0, 0},    {20, 0, 0, 0, 0},
      {12, -5, 0, 0, 0}, {12, 8, 0, 0, 0},    {12, 0, 1, 0, 0},
      {12, 0, 0, 2, 3},  {20, 0, 0, 0, 2},    {12, 0, 0, 1, -4},
      {12, 0, 2, 3, 5},  {12, -4, 1, -2, -3}, {12, 6, 3, 0, 6},
      {10, -6, 2, 4, 4},
  };
  const int modes[] = {WB_UTF8,
                       WB_UTF8 | WB_TRANSPARENT_BG,
                       WB_UTF8 | WB_SHADED,
                       WB_UTF8 | WB_SHADED | WB_TRANSPARENT_BG | WB_ALIGN_RIGHT,
                       WB_UTF8 | WB_BLENDED | WB_ALIGN_CENTER,
                       WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG};
  const WordblitView views[] = {
      {0, 1, kAll, 0},  {1, 1, kAll, 0},  {1, 3, kAll, 0}, {5, 2, kAll, 0},
      {11, 4, kAll, 0}, {12, 1, 400, 0},  {7, 5, 300, 0},  {20, -1, kAll, 0},
      {23, 1, kAll, 0}, {24, 1, kAll, 0}, {0, -1, kAll, 0}};
  for (const auto& look : looks) {
    TTF_Font* font = Font(look.points);
    const int step = TTF_FontLineSkip(font) + look.spacing;
    for (const int flags : modes) {
      SCOPED_TRACE(::testing::Message()
                   << look.points << " points, spacing " << look.spacing
                   << ", outline " << look.outline << ", shadow "
                   << look.shadowX << "," << look.shadowY << ", flags "
                   << flags);
      const LayoutPtr layout =
          Layered(font, log, flags, look.spacing, look.outline, look.shadowX,
                  look.shadowY);
      ASSERT_TRUE(layout) << SDL_GetError();
      for (const WordblitView& view : views) {
        SCOPED_TRACE(::testing::Message()
                     << "view " << view.firstLine << "+" << view.lineCount
                     << ", reveal " << view.reveal);
        const WordblitView all = {0, -1, view.reveal, 0};
        const SurfacePtr whole(DrawWordblitLayout(nullptr, layout.get(), &all,
                                                  nullptr, kYellow, kBlue));
        const SurfacePtr got(DrawWordblitLayout(nullptr, layout.get(), &view,
                                                nullptr, kYellow, kBlue));
        ASSERT_TRUE(whole && got) << SDL_GetError();
        const SurfacePtr want =
            CropRows(whole.get(), view.firstLine * step, got->h);
        ASSERT_TRUE(want) << "the view's rows lie outside the whole block";
        ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
        ASSERT_TRUE(
            DrawnOntoASurfaceIsItBlitted(layout.get(), view, want.get()));
      }
    }
  }
}

// What a view's reveal rectangle holds includes the ink of the lines above
// and below the view that reaches into it: revealing their characters
// changes the view's pixels only inside the rectangle.
TEST_F(LayoutTest, AViewsRevealRectangleHoldsItsNeighboursInk) {
  TTF_Font* font = Font(12);
  const std::string log = ScrollingLog(9);
  const struct {
    int spacing, outline, shadowX, shadowY;
    int flags;
  } looks[] = {
      {-5, 0, 0, 0, WB_UTF8 | WB_BLENDED},
      {0, 2, 3, 5, WB_UTF8 | WB_SHADED},
      {-4, 1, -2, -3, WB_UTF8},
      {2, 0, 1, -9, WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG},
  };
  const WordblitView view = {4, 2, kAll, 0};
  for (const auto& look : looks) {
    SCOPED_TRACE(::testing::Message()
                 << "spacing " << look.spacing << ", outline " << look.outline
                 << ", shadow " << look.shadowX << "," << look.shadowY);
    const LayoutPtr layout = Layered(font, log, look.flags, look.spacing,
                                     look.outline, look.shadowX, look.shadowY);
    ASSERT_TRUE(layout) << SDL_GetError();
    WordblitLine above, below;
    ASSERT_EQ(GetWordblitLine(layout.get(), 3, &above), 0);
    ASSERT_EQ(GetWordblitLine(layout.get(), 6, &below), 0);
    long long changed = 0, ofNeighbours = 0;
    SurfacePtr previous;
    for (std::size_t r = above.first; r <= below.first + below.bytes; ++r) {
      WordblitView revealed = view;
      revealed.reveal = r;
      SurfacePtr now(DrawWordblitLayout(nullptr, layout.get(), &revealed,
                                        nullptr, kYellow, kBlue));
      ASSERT_TRUE(now) << SDL_GetError();
      if (previous) {
        SDL_Rect rect;
        ASSERT_EQ(GetWordblitRevealRect(layout.get(), &view, r - 1, r, &rect),
                  0);
        long long step = 0;
        ASSERT_TRUE(ChangesInside(previous.get(), now.get(), rect, &step))
            << "reveal " << r;
        changed += step;
        const bool neighbour =
            r <= above.first + above.bytes || r > below.first;
        if (neighbour) ofNeighbours += step;
      }
      previous = std::move(now);
    }
    EXPECT_GT(ofNeighbours, 0);
    EXPECT_GT(changed, ofNeighbours);
  }
}

// A reveal draws the characters that start before it, for every offset:
// also one inside a sequence drawn as one U+FFFD (an invalid sequence, a
// noncharacter SDL_ttf cannot draw, a character beyond 16 bits), whose
// U+FFFD starts before it. Each reveal is SDL_ttf's rendering of those
// characters, and what changes from the reveal before lies in the reveal
// rectangle.
TEST_F(LayoutTest, ARevealInsideAReplacedSequenceDrawsItsReplacement) {
  TTF_Font* font = Font(12);
  const std::vector<std::pair<std::string, std::string>> replaced = {
      {"\xE2\x82", kFffd},
      {"\xEF\xBF\xBE", kFffd},
      {"\xF0\x9F\x98\x80", kFffd},
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},
  };
  const std::string texts[] = {
      "\xE2\x82\xEF\xBF\xBE"
      "bv",
      "a\xF0\x9F\x98\x80"
      "b\xF4\x90\x80\x80"
      "c",
      "x\xC3\xA9\xE2\x80\x9C\xED\xA0\x80y\xE2\x82",
      "ab\xF0\x9F\x98\x80\n\xEF\xBF\xBE"
      "cd\xE2\x82",
  };
  for (const std::string& text : texts) {
    const TextCase c{"replaced", text, WB_UTF8, 0, replaced};
    const std::vector<Char> chars = CharactersOf(c, 0, text.size());
    std::string drawn;
    for (const Char& ch : chars) drawn += ch.drawn;
    const std::vector<RuleLine> lines = RuleLines(font, drawn, true, 0);
    for (const int flags :
         {int{WB_UTF8}, WB_UTF8 | WB_SHADED, WB_UTF8 | WB_BLENDED,
          WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG}) {
      const LayoutPtr layout = MakeLayout(font, text, flags, 0, 0);
      ASSERT_TRUE(layout) << SDL_GetError();
      int blockWidth = 0;
      ASSERT_EQ(GetWordblitLayoutSize(layout.get(), &blockWidth, nullptr),
                static_cast<int>(lines.size()));
      const WordblitView whole = {0, -1, kAll, 0};
      SurfacePtr previous;
      for (std::size_t r = 0; r <= text.size() + 1; ++r) {
        SCOPED_TRACE(::testing::Message() << "flags " << flags << ", reveal "
                                          << r << " of " << text.size());
        // The drawn text's bytes of the characters that start before r.
        std::size_t shown = 0;
        for (const Char& ch : chars) {
          if (ch.at < r) shown += ch.drawn.size();
        }
        const WordblitView view = {0, -1, r, 0};
        SurfacePtr got(DrawWordblitLayout(nullptr, layout.get(), &view, nullptr,
                                          kYellow, kBlue));
        ASSERT_TRUE(got) << SDL_GetError();
        const SurfacePtr want =
            ComposeView(font, lines, 0, lines.size(), shown, flags, 0,
                        blockWidth, kYellow, kBlue);
        ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
        if (previous) {
          SDL_Rect rect;
          ASSERT_EQ(
              GetWordblitRevealRect(layout.get(), &whole, r - 1, r, &rect), 0);
          long long changed = 0;
          ASSERT_TRUE(ChangesInside(previous.get(), got.get(), rect, &changed));
        }
        previous = std::move(got);
      }
    }
  }
}

// Every pixel that changes as the typewriter reveals one more character lies
// in the rectangle the layout gives, which is not much larger than the
// character, or than the line's prefix where the line grows taller (a
// glyph reaching lower than those before makes the line's surface taller,
// which shows more rows of the glyphs before it).
TEST_F(LayoutTest, TheRevealRectangleHoldsEveryPixelThatChanges) {
  const struct {
    int points, style, outline, hinting;
    int flags;
    const char* text;
    bool small;  // the rectangle stays near the character's size
  } cases[] = {
      {12, 0, 0, TTF_HINTING_NORMAL, WB_UTF8, kDialogue, true},
      {12, TTF_STYLE_ITALIC, 0, TTF_HINTING_NORMAL,
       WB_UTF8 | WB_SHADED | WB_ALIGN_CENTER, kDialogue, true},
      {12, 0, 0, TTF_HINTING_NORMAL, WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG,
       kDialogue, true},
      // Outlined glyphs at 6 points: the "o" reaches below the line of
      // " =bo", and shows its last row only once the "," makes it taller.
      {6, 0, 3, TTF_HINTING_NONE, WB_BLENDED, " =bold, at last", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.points << " pt, outline "
                                      << c.outline << ", flags " << c.flags);
    TTF_Font* font = Font(c.points);
    TTF_SetFontStyle(font, c.style);
    TTF_SetFontOutline(font, c.outline);
    TTF_SetFontHinting(font, c.hinting);
    const std::string text = c.text;
    const LayoutPtr layout = MakeLayout(font, text, c.flags, 150, 0);
    const WordblitView whole = {0, -1, kAll, 0};
    WordblitView view = whole;
    int changedSteps = 0;
    SurfacePtr previous;
    for (std::size_t r = 0; r <= text.size(); ++r) {
      view.reveal = r;
      SurfacePtr now(DrawWordblitLayout(nullptr, layout.get(), &view, nullptr,
                                        kYellow, kBlue));
      ASSERT_TRUE(now);
      if (previous) {
        SDL_Rect rect;
        ASSERT_EQ(GetWordblitRevealRect(layout.get(), &whole, r - 1, r, &rect),
                  0);
        SDL_Rect swapped;
        GetWordblitRevealRect(layout.get(), &whole, r, r - 1, &swapped);
        EXPECT_EQ(rect.x, swapped.x);
        EXPECT_EQ(rect.w, swapped.w);
        bool any = false;
        for (int y = 0; y < now->h; ++y) {
          for (int x = 0; x < now->w; ++x) {
            if (ReadPixel(now.get(), x, y) == ReadPixel(previous.get(), x, y)) {
              continue;
            }
            any = true;
            ASSERT_TRUE(x >= rect.x && x < rect.x + rect.w && y >= rect.y &&
                        y < rect.y + rect.h)
                << "reveal " << r << ": (" << x << ", " << y
                << ") changed outside " << rect.x << "," << rect.y << " "
                << rect.w << "x" << rect.h;
          }
        }
        changedSteps += any;
        if (c.small) {
          // Not much more than the character: a line's rows, and a few
          // pixels more than its advance.
          EXPECT_LE(rect.h, TTF_FontHeight(font) + 2);
          EXPECT_LE(rect.w, 2 * TTF_FontHeight(font));
        }
      }
      previous = std::move(now);
    }
    EXPECT_GT(changedSteps, static_cast<int>(text.size()) / 2);
    TTF_SetFontStyle(font, 0);
    TTF_SetFontOutline(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
  }
}

// --- Only what shows is rendered ---------------------------------------------

// With a clip rectangle on the destination, every printer draws exactly what
// the blit of its whole block draws, the text scrolled partly off the top or
// the bottom of the clip, or wholly outside it.
TEST_F(LayoutTest, OnlyTheLinesThatShowAreDrawnAndTheyAreTheSame) {
  TTF_Font* font = Font(12);
  std::string text;
  for (int i = 0; i < 40; ++i) {
    text += "Line " + std::to_string(i) + " of a scrolled log, wrapped.\n";
  }
  text.pop_back();
  const int wrap = 130;
  const std::vector<std::string> lines = ExpectedLines(font, text, false, wrap);
  struct Dest {
    int bpp;
    Uint32 r, g, b, a;
  };
  const Dest dests[] = {{16, 0xF800, 0x07E0, 0x001F, 0},
                        {32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
                        {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
  const int looks[] = {0,
                       WB_TRANSPARENT_BG,
                       WB_SHADED,
                       WB_SHADED | WB_TRANSPARENT_BG,
                       WB_BLENDED,
                       WB_BLENDED | WB_TRANSPARENT_BG,
                       WB_ALIGN_LEFT | WB_ALIGN_CENTER | WB_TRANSPARENT_BG};
  const int ys[] = {-300, -7, 30, 180, 400};
  WordblitCache* cache = CreateWordblitCache(4 << 20);
  int round = 0;
  for (const Dest& d : dests) {
    for (const int look : looks) {
      for (const int y : ys) {
        SCOPED_TRACE(::testing::Message()
                     << int{d.bpp} << " bits, flags " << look << ", y " << y);
        // The SDL-2-based SDL 1.2 now and then blends alpha bytes onto a
        // destination with alpha that depend on earlier blits (see
        // docs/reliability.md): that pair is left out here.
        if (d.a != 0 && look == (WB_BLENDED | WB_TRANSPARENT_BG)) continue;
        auto fresh = [&] {
          SurfacePtr s = NewSurface(320, 240, d.bpp, d.r, d.g, d.b, d.a);
          FillSurface(s.get(), nullptr, COLOR_OLIVE);
          SDL_Rect clip = MakeRect(20, 40, 200, 120);
          SDL_SetClipRect(s.get(), &clip);
          return s;
        };
        SurfacePtr want = fresh();
        const SurfacePtr block =
            ComposeBox(font, lines, kWhite, kBlue, look, 0, want->format);
        SDL_Rect wantAt = MakeRect(5, y, 0, 0);
        SDL_BlitSurface(block.get(), nullptr, want.get(), &wantAt);
        const auto check = [&](SDL_Surface* got, const SDL_Rect& at,
                               const char* who) {
          EXPECT_TRUE(SurfacesEqual(want.get(), got)) << who;
          EXPECT_EQ(at.x, wantAt.x) << who;
          EXPECT_EQ(at.y, wantAt.y) << who;
          EXPECT_EQ(at.w, wantAt.w) << who;
          EXPECT_EQ(at.h, wantAt.h) << who;
        };
        {
          SurfacePtr dest = fresh();
          SDL_Rect at = MakeRect(5, y, 0, 0);
          WordblitBox(dest.get(), font, text, &at, kWhite, kBlue, look, wrap,
                      0);
          check(dest.get(), at, "WordblitBox");
        }
        {
          SurfacePtr dest = fresh();
          SDL_Rect at = MakeRect(5, y, 0, 0);
          const LayoutPtr layout = MakeLayout(font, text, look, wrap, 0);
          DrawWordblitLayout(dest.get(), layout.get(), nullptr, &at, kWhite,
                             kBlue);
          check(dest.get(), at, "DrawWordblitLayout");
        }
        for (int twice = 0; twice < 2; ++twice) {
          SurfacePtr dest = fresh();
          SDL_Rect at = MakeRect(5, y, 0, 0);
          WordblitCached(cache, dest.get(), font, text, &at, kWhite, kBlue,
                         look, wrap, 0);
          check(dest.get(), at,
                twice ? "WordblitCached, again" : "WordblitCached");
        }
        if (look & WB_SHADED ||
            (look & WB_BLENDED && look & WB_TRANSPARENT_BG)) {
          continue;  // Wordblit has no such glyphs
        }
        if (round++ % 2 == 0) {
          // Wordblit, on its own lines (it does not wrap).
          std::string joined;
          for (const std::string& line : lines) joined += line + "\n";
          joined.pop_back();
          SurfacePtr mine = fresh();
          const Composed wordblit =
              ComposeBlock(font, lines, kWhite, kBlue, look, mine->format);
          SurfacePtr expected = fresh();
          SDL_Rect e = MakeRect(5, y, 0, 0);
          SDL_BlitSurface(wordblit.block.get(), nullptr, expected.get(), &e);
          SDL_Rect at = MakeRect(5, y, 0, 0);
          Wordblit(mine.get(), font, joined, &at, kWhite, kBlue, look);
          EXPECT_TRUE(SurfacesEqual(expected.get(), mine.get())) << "Wordblit";
          EXPECT_EQ(at.h, e.h);
        }
      }
    }
  }
  FreeWordblitCache(cache);
}

// --- What text boxes learned
// ---------------------------------------------------

// "\r\n" and a lone "\r" end lines as "\n" does; tabs move to stops; with
// WB_FIXED_WIDTH the block is the wrap width wide and its lines are placed
// within it.
TEST_F(LayoutTest, CarriageReturnsTabsAndAFixedWidth) {
  TTF_Font* font = Font(12);
  for (const int flags : {0, WB_ALIGN_CENTER | WB_SHADED}) {
    const SurfacePtr crlf(WordblitBox(nullptr, font, "one\r\ntwo\rthree\r",
                                      nullptr, kWhite, kBlue,
                                      flags | WB_CREATE_SURFACE, 0, 0));
    const SurfacePtr lf(WordblitBox(nullptr, font, "one\ntwo\nthree\n", nullptr,
                                    kWhite, kBlue, flags | WB_CREATE_SURFACE, 0,
                                    0));
    EXPECT_TRUE(SurfacesEqual(lf.get(), crlf.get()));
  }
  // A tab: the text after it drawn as a line of its own at the stop.
  int space = 0;
  TTF_GlyphMetrics(font, ' ', nullptr, nullptr, nullptr, nullptr, &space);
  const int stop = 4 * space;
  const int nameWidth = Width(font, "Name", false);
  // The same stop rule as in BoundaryXs. If "Name" were 30 wide with stops every 12, the second
  // piece would begin at (30 / 12 + 1) x 12 = 36.
  const int second = (nameWidth / stop + 1) * stop;
  const SurfacePtr tabbed(WordblitBox(nullptr, font, "Name\t42", nullptr,
                                      kWhite, kBlue, WB_CREATE_SURFACE, 0, 0));
  ASSERT_TRUE(tabbed);
  EXPECT_EQ(tabbed->w, second + Width(font, "42", false));
  SurfacePtr want = NewSurface(tabbed->w, tabbed->h, 32);
  SDL_FillRect(want.get(), nullptr, SDL_MapRGB(want->format, 0, 0, 255));
  for (const auto& [piece, x] : {std::pair<const char*, int>{"Name", 0},
                                 std::pair<const char*, int>{"42", second}}) {
    SurfacePtr glyphs(TTF_RenderText_Solid(font, piece, kWhite));
    SDL_Rect at = {static_cast<Sint16>(x), 0, 0, 0};
    SDL_BlitSurface(glyphs.get(), nullptr, want.get(), &at);
  }
  EXPECT_TRUE(SurfacesEqual(want.get(), tabbed.get()));

  // A fixed width: the block is the wrap width, lines centred within it.
  const SurfacePtr fixed(WordblitBox(
      nullptr, font, "short\nlines", nullptr, kWhite, kBlue,
      WB_CREATE_SURFACE | WB_FIXED_WIDTH | WB_ALIGN_CENTER, 200, 0));
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->w, 200);
  int w = 0, h = 0;
  EXPECT_EQ(
      MeasureWordblitBox(font, "short\nlines", WB_FIXED_WIDTH | WB_ALIGN_CENTER,
                         200, 0, &w, &h),
      2);
  EXPECT_EQ(w, 200);
  // Only the height of this block is used. Its width is that of the widest line, while the
  // expected surface has to be the full 200.
  const SurfacePtr box = ComposeBox(font, {"short", "lines"}, kWhite, kBlue,
                                    WB_ALIGN_CENTER, 0, DefaultFormat32());
  // The composed block is as wide as its widest line: it sits centred.
  SurfacePtr centred = NewSurface(200, box->h, 32);
  SDL_FillRect(centred.get(), nullptr, SDL_MapRGB(centred->format, 0, 0, 255));
  for (const auto& [line, y] :
       {std::pair<const char*, int>{"short", 0},
        std::pair<const char*, int>{"lines", TTF_FontLineSkip(font)}}) {
    SurfacePtr glyphs(TTF_RenderText_Solid(font, line, kWhite));
    SDL_Rect at = {static_cast<Sint16>(100 - Width(font, line, false) / 2),
                   static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(glyphs.get(), nullptr, centred.get(), &at);
  }
  EXPECT_TRUE(SurfacesEqual(centred.get(), fixed.get()));
  // Without a wrap width it means nothing.
  MeasureWordblitBox(font, "short", WB_FIXED_WIDTH, 0, 0, &w, nullptr);
  EXPECT_EQ(w, std::max(10, Width(font, "short", false)));
}

// Empty text: no lines, 0 x 0, nothing drawn, no error, in every printer
// but Wordblit (which keeps its own rule: null, silently).
TEST_F(LayoutTest, EmptyTextIsNoLinesAndDrawsNothing) {
  TTF_Font* font = Font(12);
  SurfacePtr dest = NewSurface(40, 30, 32);
  FillSurface(dest.get(), nullptr, COLOR_OLIVE);
  const SurfacePtr untouched = NewSurface(40, 30, 32);
  FillSurface(untouched.get(), nullptr, COLOR_OLIVE);
  SDL_SetError("none");
  SDL_Rect at = MakeRect(3, 4, 5, 6);
  EXPECT_EQ(WordblitBox(dest.get(), font, "", &at, kWhite, kBlue, 0, 0, 0),
            nullptr);
  EXPECT_EQ(at.x, 3);
  EXPECT_EQ(at.w, 0);
  EXPECT_EQ(at.h, 0);
  EXPECT_EQ(WordblitBox(nullptr, font, "", nullptr, kWhite, kBlue,
                        WB_CREATE_SURFACE, 50, 0),
            nullptr);
  int w = -1, h = -1;
  EXPECT_EQ(MeasureWordblitBox(font, "", WB_FIXED_WIDTH, 50, 0, &w, &h), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  WordblitCache* cache = CreateWordblitCache(1 << 16);
  EXPECT_TRUE(WordblitCached(cache, dest.get(), font, "", nullptr, kWhite,
                             kBlue, 0, 0, 0));
  const WordblitCacheStats stats = GetWordblitCacheStats(cache);
  EXPECT_EQ(stats.hits + stats.misses + stats.blocks, 0u);
  FreeWordblitCache(cache);
  const LayoutPtr layout = MakeLayout(font, "", WB_UTF8, 0, 0);
  ASSERT_TRUE(layout);
  EXPECT_EQ(GetWordblitLayoutSize(layout.get(), &w, &h), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(CountWordblitPages(layout.get(), 20), 0);
  EXPECT_EQ(GetWordblitOffsetAt(layout.get(), 5, 5), 0u);
  SDL_Rect caret;
  EXPECT_EQ(GetWordblitCaret(layout.get(), 0, &caret), 0);
  EXPECT_EQ(caret.x, 0);
  EXPECT_EQ(caret.h, TTF_FontHeight(font));
  EXPECT_EQ(DrawWordblitLayout(dest.get(), layout.get(), nullptr, nullptr,
                               kWhite, kBlue),
            nullptr);
  EXPECT_STREQ(SDL_GetError(), "none");
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  EXPECT_EQ(Wordblit(dest.get(), font, "", nullptr, kWhite, kBlue, 0), nullptr);
}

// --- Refusals
// ------------------------------------------------------------------

TEST_F(LayoutTest, RefusalsSayWhy) {
  TTF_Font* font = Font(12);
  const int skip = TTF_FontLineSkip(font);
  struct Create {
    TTF_Font* font;
    const char* text;
    size_t length;
    int wrap, spacing;
    std::string reason;
  };
  const Create creates[] = {
      {nullptr, "text", 4, 0, 0, "CreateWordblitLayoutN: no font"},
      {font, nullptr, 3, 0, 0,
       "CreateWordblitLayoutN: no text but a length of 3"},
      {font, "text", 4, -2, 0,
       "CreateWordblitLayoutN: wrap width -2 is negative"},
      {font, "a\nb", 3, 0, -skip,
       "CreateWordblitLayoutN: line skip " + std::to_string(skip) +
           " + line spacing " + std::to_string(-skip) + " is less than 1"},
  };
  for (const Create& c : creates) {
    SDL_SetError("none");
    EXPECT_EQ(
        CreateWordblitLayoutN(c.font, c.text, c.length, 0, c.wrap, c.spacing),
        nullptr);
    EXPECT_EQ(SDL_GetError(), c.reason);
  }
  const LayoutPtr layout = MakeLayout(font, "two\nlines", 0, 0, 0);
  WordblitLine line;
  WordblitView view = {0, 1, kAll, 0};
  SDL_Rect rect;
  struct Call {
    std::function<int()> call;
    std::string reason;
  };
  const Call calls[] = {
      {[&] { return GetWordblitLayoutSize(nullptr, nullptr, nullptr); },
       "GetWordblitLayoutSize: no layout"},
      {[&] { return GetWordblitLine(layout.get(), 2, &line); },
       "GetWordblitLine: no line 2 in a layout of 2 lines"},
      {[&] { return GetWordblitLine(layout.get(), -1, &line); },
       "GetWordblitLine: no line -1 in a layout of 2 lines"},
      {[&] { return GetWordblitLine(nullptr, 0, &line); },
       "GetWordblitLine: no layout"},
      {[&] { return GetWordblitCaret(layout.get(), 0, nullptr); },
       "GetWordblitCaret: nowhere to store the result"},
      {[&] { return CountWordblitPages(layout.get(), 0); },
       "CountWordblitPages: a page height of 0 is less than 1"},
      {[&] { return GetWordblitPage(layout.get(), 100, 1, &view); },
       "GetWordblitPage: no page 1 of 1"},
      {[&] {
         const WordblitView outside = {2, 1, kAll, 0};
         return GetWordblitRevealRect(layout.get(), &outside, 0, 1, &rect);
       },
       "the view's first line 2 is outside the layout's 2 lines"},
      {[&] {
         const WordblitView tooMany = {1, 2, kAll, 0};
         return GetWordblitRevealRect(layout.get(), &tooMany, 0, 1, &rect);
       },
       "the view's 2 lines from line 1 are outside the layout's 2"},
  };
  for (const Call& c : calls) {
    SDL_SetError("none");
    EXPECT_EQ(c.call(), -1);
    EXPECT_EQ(SDL_GetError(), c.reason);
  }
  const WordblitView outside = {0, -2, kAll, 0};
  SDL_SetError("none");
  EXPECT_EQ(DrawWordblitLayout(nullptr, layout.get(), &outside, nullptr, kWhite,
                               kBlue),
            nullptr);
  EXPECT_EQ(std::string(SDL_GetError()),
            "the view's -2 lines from line 0 are outside the layout's 2");
  EXPECT_EQ(
      DrawWordblitLayout(nullptr, nullptr, nullptr, nullptr, kWhite, kBlue),
      nullptr);
  EXPECT_STREQ(SDL_GetError(), "DrawWordblitLayout: no layout");
}

// Every call that takes a layout refuses a null one, naming itself in
// SDL_GetError(), before it looks at its other arguments; its result is the
// one its header gives for a null layout, and what it would store is left
// as it was.
TEST_F(LayoutTest, EveryCallRefusesANullLayout) {
  WordblitLine line = {1, 2, 3, 4, 5, 6};
  WordblitView view = {0, -1, kAll, 0};
  SDL_Rect rect = {1, 2, 3, 4};
  SDL_Rect at = {5, 6, 7, 8};
  int w = 9;
  size_t length = 10;
  SurfacePtr dest = NewSurface(20, 20, 32);
  struct Call {
    const char* name;
    std::function<long long()> call;
    long long result;
  };
  const Call calls[] = {
      {"GetWordblitLayoutSize",
       [&] { return GetWordblitLayoutSize(nullptr, &w, &w); }, -1},
      {"GetWordblitLayoutSize",
       [&] { return GetWordblitLayoutSize(nullptr, nullptr, nullptr); }, -1},
      {"GetWordblitLine", [&] { return GetWordblitLine(nullptr, 0, &line); },
       -1},
      {"GetWordblitLine", [&] { return GetWordblitLine(nullptr, -1, nullptr); },
       -1},
      {"GetWordblitOffsetAt",
       [&] {
         return static_cast<long long>(GetWordblitOffsetAt(nullptr, 5, 5));
       },
       0},
      {"GetWordblitCaret", [&] { return GetWordblitCaret(nullptr, 3, &rect); },
       -1},
      {"GetWordblitCaret",
       [&] { return GetWordblitCaret(nullptr, 0, nullptr); }, -1},
      {"CountWordblitPages", [&] { return CountWordblitPages(nullptr, 20); },
       -1},
      {"CountWordblitPages", [&] { return CountWordblitPages(nullptr, 0); },
       -1},
      {"GetWordblitPage",
       [&] { return GetWordblitPage(nullptr, 20, 0, &view); }, -1},
      {"GetWordblitPage",
       [&] { return GetWordblitPage(nullptr, 0, -1, nullptr); }, -1},
      {"GetWordblitRevealRect",
       [&] { return GetWordblitRevealRect(nullptr, &view, 0, 1, &rect); }, -1},
      {"GetWordblitRevealRect",
       [&] { return GetWordblitRevealRect(nullptr, nullptr, 0, 1, nullptr); },
       -1},
      {"DrawWordblitLayout",
       [&] {
         return DrawWordblitLayout(dest.get(), nullptr, &view, &at, kWhite,
                                   kBlue) != nullptr;
       },
       0},
      {"DrawWordblitLayout",
       [&] {
         return DrawWordblitLayout(nullptr, nullptr, nullptr, nullptr, kWhite,
                                   kBlue) != nullptr;
       },
       0},
      {"GetWordblitLayoutText",
       [&] {
         const char* text = GetWordblitLayoutText(nullptr, &length);
         return text != nullptr || length != 0;
       },
       0},
      {"GetWordblitLayoutText",
       [&] { return GetWordblitLayoutText(nullptr, nullptr) != nullptr; }, 0},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    SDL_SetError("none");
    EXPECT_EQ(c.call(), c.result);
    EXPECT_EQ(std::string(SDL_GetError()), std::string(c.name) + ": no layout");
  }
  EXPECT_EQ(w, 9);
  EXPECT_EQ(line.first, 1u);
  EXPECT_EQ(line.h, 6);
  EXPECT_EQ(rect.x, 1);
  EXPECT_EQ(rect.w, 3);
  EXPECT_EQ(view.firstLine, 0);
  EXPECT_EQ(view.lineCount, -1);
  EXPECT_EQ(at.x, 5);
  EXPECT_EQ(at.w, 7);
  EXPECT_EQ(ReadPixel(dest.get(), 10, 10), 0u);
}

// A layout keeps its font as it was: once the font's settings change, the
// layout is not drawn, and again once they are as before.
TEST_F(LayoutTest, ALayoutWhoseFontChangedIsNotDrawn) {
  // The test opens a font of its own because it changes the style and closes the font at the end,
  // which would disturb other users of a shared one.
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 14);
  ASSERT_NE(font, nullptr);
  const LayoutPtr layout = MakeLayout(font, "Changed font", 0, 0, 0);
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  SDL_SetError("none");
  EXPECT_EQ(DrawWordblitLayout(nullptr, layout.get(), nullptr, nullptr, kWhite,
                               kBlue),
            nullptr);
  EXPECT_STREQ(SDL_GetError(),
               "the layout's font has changed since the layout was made");
  // With the style back to what it was when the layout was made, the same layout draws again. The
  // refusal therefore depends on the settings at the time of the call and does not spoil the
  // layout for good.
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  const SurfacePtr drawn(DrawWordblitLayout(nullptr, layout.get(), nullptr,
                                            nullptr, kWhite, kBlue));
  EXPECT_TRUE(drawn);
  TTF_CloseFont(font);
}

}  // namespace
