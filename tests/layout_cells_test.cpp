// The cells of a layout's characters: the character under a point, against
// the glyphs SDL_ttf draws there; the rectangles of a selection, against the
// cells found with bare SDL_ttf measures; and views, whose geometry is the
// whole layout's less the view's top.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "support/wrap_rule.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

class LayoutCellsTest : public SdlTest {};

const char kFffd[] = "\xEF\xBF\xBD";

// One character: where it starts, its bytes and what SDL_ttf is given.
struct Char {
  std::size_t at;
  std::string bytes, drawn;
};

// The characters of a UTF-8 text by the header's rule (for texts whose
// invalid sequences are cut short or stray: no lead with a narrowed second
// byte), with "\r\n" as one.
std::vector<Char> CharsOf(const std::string& text) {
  std::vector<Char> chars;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t want = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
    std::size_t n = 1;
    while (want > 1 && n < want && i + n < text.size() &&
           (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
      ++n;
    }
    if (text.compare(i, 2, "\r\n") == 0) n = 2;
    const std::string bytes = text.substr(i, n);
    const bool valid = want == n && n < 4;
    chars.push_back({i, bytes, valid || (n == 2 && want == 1) ? bytes : kFffd});
    i += n;
  }
  return chars;
}

// A line's characters and those of the spaces that end its paragraph, with
// each boundary's x from the line's start measured by TTF_SizeUTF8 (pieces
// between tabs from stops every four advances of a space).
struct Cells {
  std::vector<Char> chars;
  std::vector<int> xs;
};
Cells CellsOf(TTF_Font* font, const std::string& text,
              const WordblitLine& line) {
  Cells cells;
  std::size_t end = line.first + line.bytes;
  std::size_t spaces = end;
  while (spaces < text.size() && text[spaces] == ' ') ++spaces;
  if (spaces == text.size() || text[spaces] == '\n' || text[spaces] == '\r') {
    end = spaces;
  }
  for (const Char& ch : CharsOf(text)) {
    if (ch.at >= line.first && ch.at < end) cells.chars.push_back(ch);
  }
  int space = 0;
  TTF_GlyphMetrics(font, ' ', nullptr, nullptr, nullptr, nullptr, &space);
  cells.xs = {0};
  int pieceX = 0;
  std::string piece;
  for (const Char& ch : cells.chars) {
    if (ch.drawn == "\t") {
      const int reached = pieceX + Width(font, piece, true);
      pieceX = (reached / (4 * space) + 1) * (4 * space);
      piece.clear();
      cells.xs.push_back(pieceX);
      continue;
    }
    piece += ch.drawn;
    cells.xs.push_back(pieceX + Width(font, piece, true));
  }
  return cells;
}

struct CellCase {
  const char* name;
  std::string text;
  int wrap, spacing;
};

const CellCase kCellCases[] = {
    {"AsciiWrapped", "Caret and hit test, wrapped at sixty.", 60, 0},
    {"Multibyte",
     "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"
     "5 \xF0\x9F\x98\x80!",
     0, 0},
    {"Invalid",
     "a\xFF"
     "b\xC3 c\xE2\x82 d\x80",
     0, 0},
    {"Tabs", "Name\tScore\n\tIndented\t\tx", 0, 0},
    {"LineEndsAndEmptyLines", "one\r\n\r\ntwo  \nthree   ", 0, 0},
    {"Spaced", "spaced lines wrap here", 50, 3},
};

// The ink SDL_ttf adds to a piece's rendering by its last character: the
// middle of the box around the pixels that differ, from the piece's start.
bool InkMiddle(TTF_Font* font, const std::string& before,
               const std::string& with, int* x, int* y) {
  const SDL_Color white = {255, 255, 255, 0};
  const SurfacePtr a(before.empty()
                         ? nullptr
                         : TTF_RenderUTF8_Solid(font, before.c_str(), white));
  const SurfacePtr b(TTF_RenderUTF8_Solid(font, with.c_str(), white));
  if (!b) return false;
  int left = b->w, right = -1, top = b->h, bottom = -1;
  for (int py = 0; py < b->h; ++py) {
    for (int px = 0; px < b->w; ++px) {
      const bool inA = a && px < a->w && py < a->h;
      const Uint32 was = inA ? ReadPixel(a.get(), px, py) : 0;
      if (ReadPixel(b.get(), px, py) == was) continue;
      left = std::min(left, px), right = std::max(right, px);
      top = std::min(top, py), bottom = std::max(bottom, py);
    }
  }
  if (right < 0) return false;
  *x = (left + right) / 2;
  *y = (top + bottom) / 2;
  return true;
}

// Every point of every line's rows hits the character whose cell holds it,
// and the middle of each glyph's ink hits that glyph's character.
TEST_F(LayoutCellsTest, TheCharacterUnderAPointIsTheGlyphDrawnThere) {
  TTF_Font* font = Font(12);
  for (const CellCase& c : kCellCases) {
    SCOPED_TRACE(c.name);
    const LayoutPtr layout(CreateWordblitLayoutN(
        font, c.text.data(), c.text.size(), WB_UTF8, c.wrap, c.spacing));
    ASSERT_TRUE(layout) << SDL_GetError();
    const int lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
    for (int l = 0; l < lines; ++l) {
      SCOPED_TRACE(::testing::Message() << "line " << l);
      WordblitLine line;
      ASSERT_EQ(GetWordblitLine(layout.get(), l, &line), 0);
      const Cells cells = CellsOf(font, c.text, line);
      for (const int y : {line.y, line.y + line.h - 1, line.y + line.h}) {
        const bool inRows = y < line.y + line.h;
        if (!inRows && (c.spacing <= 0 || l + 1 == lines)) continue;
        for (int x = line.x - 2; x <= line.x + cells.xs.back() + 2; ++x) {
          int want = -1;
          for (std::size_t k = 0; k + 1 < cells.xs.size(); ++k) {
            const int along = x - line.x;
            if (inRows && cells.xs[k] <= along && along < cells.xs[k + 1]) {
              want = static_cast<int>(k);
            }
          }
          std::size_t got = 0;
          ASSERT_EQ(GetWordblitCharAt(layout.get(), x, y, &got),
                    want >= 0 ? 1 : 0)
              << "x " << x << ", y " << y;
          if (want >= 0) {
            EXPECT_EQ(got, cells.chars[static_cast<std::size_t>(want)].at)
                << "x " << x << ", y " << y;
          }
        }
      }
      // The glyphs: each piece between tabs rendered with and without its
      // last character.
      std::string piece;
      int pieceX = 0;
      for (std::size_t k = 0; k < cells.chars.size(); ++k) {
        const Char& ch = cells.chars[k];
        if (ch.drawn == "\t") {
          piece.clear();
          pieceX = cells.xs[k + 1];
          continue;
        }
        int inkX = 0, inkY = 0;
        const bool ink = InkMiddle(font, piece, piece + ch.drawn, &inkX, &inkY);
        piece += ch.drawn;
        if (!ink) continue;
        std::size_t got = 0;
        ASSERT_EQ(GetWordblitCharAt(layout.get(), line.x + pieceX + inkX,
                                    line.y + inkY, &got),
                  1);
        EXPECT_EQ(got, ch.at) << "the glyph of \"" << ch.bytes << "\"";
      }
    }
  }
}

// A range's rectangles are, line by line, the box of the cells of the
// characters with a byte in it, from offsets inside characters too.
TEST_F(LayoutCellsTest, SelectionRectanglesCoverTheSelectedCells) {
  TTF_Font* font = Font(12);
  for (const CellCase& c : kCellCases) {
    SCOPED_TRACE(c.name);
    const LayoutPtr layout(CreateWordblitLayoutN(
        font, c.text.data(), c.text.size(), WB_UTF8, c.wrap, c.spacing));
    ASSERT_TRUE(layout) << SDL_GetError();
    const int lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
    std::vector<WordblitLine> lineOf(static_cast<std::size_t>(lines));
    std::vector<Cells> cellsOf;
    for (int l = 0; l < lines; ++l) {
      GetWordblitLine(layout.get(), l, &lineOf[static_cast<std::size_t>(l)]);
      cellsOf.push_back(
          CellsOf(font, c.text, lineOf[static_cast<std::size_t>(l)]));
    }
    for (std::size_t first = 0; first <= c.text.size(); first += 2) {
      for (std::size_t last = first; last <= c.text.size(); last += 3) {
        std::vector<SDL_Rect> want;
        for (std::size_t l = 0; l < cellsOf.size(); ++l) {
          const Cells& cells = cellsOf[l];
          int left = 1 << 20, right = -1;
          for (std::size_t k = 0; k < cells.chars.size(); ++k) {
            const Char& ch = cells.chars[k];
            if (ch.at >= last || ch.at + ch.bytes.size() <= first ||
                first == last) {
              continue;
            }
            left = std::min(left, cells.xs[k]);
            right = std::max(right, cells.xs[k + 1]);
          }
          if (right <= left) continue;
          const WordblitLine& line = lineOf[l];
          want.push_back(
              {static_cast<Sint16>(line.x + left), static_cast<Sint16>(line.y),
               static_cast<Uint16>(right - left), static_cast<Uint16>(line.h)});
        }
        SCOPED_TRACE(::testing::Message()
                     << "[" << first << ", " << last << ")");
        std::vector<SDL_Rect> got(want.size() + 1);
        ASSERT_EQ(GetWordblitRangeRects(layout.get(), first, last, got.data(),
                                        static_cast<int>(got.size())),
                  static_cast<int>(want.size()));
        for (std::size_t r = 0; r < want.size(); ++r) {
          EXPECT_EQ(got[r].x, want[r].x) << "rectangle " << r;
          EXPECT_EQ(got[r].y, want[r].y) << "rectangle " << r;
          EXPECT_EQ(got[r].w, want[r].w) << "rectangle " << r;
          EXPECT_EQ(got[r].h, want[r].h) << "rectangle " << r;
        }
      }
    }
  }
}

// The caret after a line's last character, when no spaces follow it, is
// where the line's width ends, asked before the line's cells and after
// them; plain, styled, with tabs and in italics.
TEST_F(LayoutCellsTest, ACaretAtALinesEndIsWhereItsWidthEnds) {
  TTF_Font* font = Font(12);
  const WordblitSpan bold[] = {{2, 5, {255, 0, 0, 0}, TTF_STYLE_BOLD, 0}};
  const WordblitStyle styled = {bold, 1,      nullptr,      0, 1, {0, 0, 0, 0},
                                2,    1,      {0, 0, 0, 0}, 0, 0, 0,
                                0,    nullptr};
  const std::string texts[] = {"Name\tScore\tdone\nwrapped words go on here",
                               "AV To Wa fj\n\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"};
  for (const WordblitStyle* style : {(const WordblitStyle*)nullptr, &styled}) {
    for (const int fontStyle : {TTF_STYLE_NORMAL, TTF_STYLE_ITALIC}) {
      TTF_SetFontStyle(font, fontStyle);
      for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::Message() << text << (style ? ", styled" : "")
                                          << ", font style " << fontStyle);
        for (const bool cellsFirst : {false, true}) {
          const LayoutPtr layout(CreateWordblitLayoutStyledN(
              font, text.data(), text.size(), WB_UTF8, 70, 0, style));
          ASSERT_TRUE(layout) << SDL_GetError();
          const int lines =
              GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
          for (int l = 0; l < lines; ++l) {
            WordblitLine line;
            GetWordblitLine(layout.get(), l, &line);
            std::size_t offset = 0;
            if (cellsFirst) {
              GetWordblitCharAt(layout.get(), line.x, line.y, &offset);
            }
            SDL_Rect caret;
            ASSERT_EQ(
                GetWordblitCaret(layout.get(), line.first + line.bytes, &caret),
                0);
            WordblitLine next;
            if (GetWordblitLine(layout.get(), l + 1, &next) == 0 &&
                next.first == line.first + line.bytes) {
              continue;  // a broken word: the caret is the next line's
            }
            EXPECT_EQ(caret.x, line.x + line.w)
                << "line " << l << (cellsFirst ? ", cells first" : "");
          }
        }
      }
    }
  }
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
}

// A view's block is the whole layout's block cut at the view's top, so
// lines, carets and rectangles less that top are where the view draws them;
// plain and styled, with spacing, on every page.
TEST_F(LayoutCellsTest, ViewGeometryIsTheWholeLayoutsLessTheViewsTop) {
  TTF_Font* font = Font(12);
  const std::string text =
      "A log that scrolls: line one\nline two is here\n\nline four\nfive";
  const WordblitStyle outlined = {
      nullptr,         0, nullptr, 0, 2, {0, 0, 0, 0}, 1, 3,
      {40, 40, 40, 0}, 0, 0,       0, 0, nullptr};
  const SDL_Color fg = {255, 255, 0, 0}, bg = {0, 0, 90, 0};
  for (const WordblitStyle* style :
       {(const WordblitStyle*)nullptr, &outlined}) {
    for (const int spacing : {0, 4, -3}) {
      SCOPED_TRACE(::testing::Message()
                   << (style ? "styled" : "plain") << ", spacing " << spacing);
      const LayoutPtr layout(
          CreateWordblitLayoutStyledN(font, text.data(), text.size(),
                                      WB_UTF8 | WB_SHADED, 90, spacing, style));
      ASSERT_TRUE(layout) << SDL_GetError();
      const SurfacePtr whole(
          DrawWordblitLayout(nullptr, layout.get(), nullptr, nullptr, fg, bg));
      const int lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
      for (int first = 0; first < lines; ++first) {
        WordblitView view = {};
        view.firstLine = first;
        view.lineCount = std::min(2, lines - first);
        view.reveal = static_cast<size_t>(-1);
        const int top = GetWordblitViewTop(layout.get(), &view);
        WordblitLine line;
        ASSERT_EQ(GetWordblitLine(layout.get(), first, &line), 0);
        const SurfacePtr got(
            DrawWordblitLayout(nullptr, layout.get(), &view, nullptr, fg, bg));
        ASSERT_TRUE(whole && got) << SDL_GetError();
        const SurfacePtr want = CropRows(whole.get(), top, got->h);
        ASSERT_TRUE(want) << "line " << first;
        EXPECT_TRUE(SurfacesEqual(want.get(), got.get())) << "line " << first;
        // The line's own outline and shadow above it are in its view.
        EXPECT_EQ(line.y - top, style ? 2 : 0) << "line " << first;
      }
    }
  }
}

}  // namespace
