// Justified text (WB_ALIGN_JUSTIFY): every wrapped line but a paragraph's
// last stretched to the wrap width, its words placed by the stated rule,
// with carets and hit tests at the words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/compose.h"
#include "support/reference_block.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "support/wrap_rule.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"

namespace {

// Checks justified layouts against an expectation worked out here from word widths. RuleLines
// gives the line breaks, Stretched picks the lines to spread, WordsOf cuts such a line into words,
// and StretchedPlaces turns those words into x positions. The tests hold these positions and
// widths against the layout's line records, carets and hit tests, and against pixels drawn word by
// word. Further tests compare text boxes with layouts and follow a reveal through a stretched
// line. Expected widths are measured on the same TTF_Font as the layout, so its style and outline
// must not change between making the layout and measuring.
const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBrown = {80, 40, 0, 0};
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The second text brings the harder cases together: leading spaces, a double space between words,
// a word too wide for a line, and a newline that ends a paragraph before the text does.
const char* const kTexts[] = {
    "It was a dark and stormy night; the rain fell in torrents, except at "
    "occasional intervals, when it was checked by a violent gust of wind.",
    "   An indented paragraph.  Two spaces after a full stop, and a "
    "wordthatisfartoowidetofitonanylineatall in it.\nA second paragraph "
    "ends the page with a short last line.",
};

// A word of a line, from the line's start, and the spaces after it.
struct Word {
  // Leading spaces of the line are part of the first word's text, so they keep their natural width
  // and take no share of the stretching.
  std::string text;
  // Here first is a byte offset within the line; adding the line's own first gives the offset in
  // the whole text.
  std::size_t first, spaces;
};

// The words of a line: runs of characters between runs of spaces, its
// leading spaces with the first.
std::vector<Word> WordsOf(const std::string& line) {
  // For "  ab  cd" this gives {"  ab", 0, 2} and {"cd", 6, 0}. An empty line, or one of spaces
  // alone, gives no words, because the first search already finds nothing.
  std::vector<Word> words;
  std::size_t i = line.find_first_not_of(' ');
  std::size_t begin = 0;
  while (i != std::string::npos && i < line.size()) {
    // With no further space, find returns npos, the largest size_t, so the minimum is the line's
    // end.
    const std::size_t end = std::min(line.find(' ', i), line.size());
    const std::size_t next = line.find_first_not_of(' ', end);
    // When only spaces remain they are counted up to the line's end, and i becomes npos below,
    // which ends the loop.
    const std::size_t after = next == std::string::npos ? line.size() : next;
    words.push_back({line.substr(begin, end - begin), begin, after - end});
    begin = after;
    i = next;
  }
  return words;
}

// Where each word starts by the stated rule: the room left by the words
// shared among the spaces between them, the remainder a pixel each to the
// first spaces.
std::vector<int> StretchedPlaces(TTF_Font* font, const std::vector<Word>& words,
                                 int wrap) {
  // Say wrap is 100 and the words are 30, 20 and 27 wide with one and then two spaces between. The
  // room is 23 over 3 spaces, 7 each with 2 left over, so the spaces get 8, 8 and 7. The words
  // start at 0, 38 and 73, and the last ends at 100.
  int room = wrap;
  int spaces = 0;
  for (const Word& w : words) {
    room -= Width(font, w.text, true);
    spaces += static_cast<int>(w.spaces);
  }
  std::vector<int> xs;
  // The count of spaces given runs on across words, since the remainder goes to the first spaces
  // of the line and not of each gap.
  int x = 0, given = 0;
  for (const Word& w : words) {
    xs.push_back(x);
    x += Width(font, w.text, true);
    for (std::size_t s = 0; s < w.spaces; ++s, ++given) {
      // The division is reached only inside a word's run of spaces, so the total is at least 1
      // here; a single word without spaces never divides by zero.
      x += room / spaces + (given < room % spaces ? 1 : 0);
    }
  }
  return xs;
}

// Whether rule line i is stretched: its paragraph goes on, and it has
// words to spread.
bool Stretched(const std::vector<RuleLine>& lines, std::size_t i,
               const std::string& text) {
  if (i + 1 == lines.size()) return false;
  // The byte just past the line's text. A newline between there and the next line's start ends the
  // paragraph: in "ab\ncd" the newline is at 2 and the next line starts at 3, so the first line is
  // not stretched. When no newline follows, npos is not less than that start.
  const std::size_t end = lines[i].first + lines[i].text.size();
  if (text.find('\n', end) < lines[i + 1].first) return false;
  // A single word has no gap to widen, so such a line keeps its own width even in mid-paragraph.
  return WordsOf(lines[i].text).size() >= 2;
}

class JustifyTest : public SdlTest {};

TEST_F(JustifyTest, WrappedLinesAreTheWrapWidthAndTheirWordsLieByTheRule) {
  std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> dejavu(
      TTF_OpenFont(kDejaVu, 15), TTF_CloseFont);
  ASSERT_TRUE(dejavu);
  const int flags = WB_UTF8 | WB_SHADED | WB_ALIGN_JUSTIFY;
  for (TTF_Font* font : {Font(14), dejavu.get()}) {
    for (const std::string text : kTexts) {
      for (int wrap = 90; wrap <= 330; wrap += 31) {
        SCOPED_TRACE(text.substr(0, 12) + " at " + std::to_string(wrap));
        const LayoutPtr layout(CreateWordblitLayoutN(
            font, text.data(), text.size(), flags, wrap, 0));
        const std::vector<RuleLine> lines = RuleLines(font, text, true, wrap);
        int w = 0, h = 0;
        // The counts must agree before going on, as the loop below uses one index for both the
        // layout's lines and the rule's.
        ASSERT_EQ(GetWordblitLayoutSize(layout.get(), &w, &h),
                  static_cast<int>(lines.size()));
        const SurfacePtr drawn(DrawWordblitLayout(
            nullptr, layout.get(), nullptr, nullptr, kWhite, kBrown));
        ASSERT_TRUE(drawn) << SDL_GetError();
        // Made with the drawn surface's colour masks and the layout's measured size, so that the
        // final comparison is of like with like.
        SurfacePtr want(SDL_CreateRGBSurface(
            SDL_SWSURFACE, w, h, 32, drawn->format->Rmask, drawn->format->Gmask,
            drawn->format->Bmask, 0));
        // Shaded text is drawn on its background colour, so the gaps between separately drawn
        // words must already have that colour.
        SDL_FillRect(want.get(), nullptr,
                     SDL_MapRGB(want->format, kBrown.r, kBrown.g, kBrown.b));
        const int step = TTF_FontLineSkip(font);
        for (std::size_t i = 0; i < lines.size(); ++i) {
          WordblitLine line;
          GetWordblitLine(layout.get(), static_cast<int>(i), &line);
          const bool stretched = Stretched(lines, i, text);
          EXPECT_EQ(line.w,
                    stretched ? wrap : Width(font, lines[i].text, true));
          // An unstretched line is treated as one word at x 0, so the same loop checks its drawing
          // and its caret.
          std::vector<Word> words = {{lines[i].text, 0, 0}};
          std::vector<int> xs = {0};
          if (stretched) {
            words = WordsOf(lines[i].text);
            xs = StretchedPlaces(font, words, wrap);
          }
          for (std::size_t k = 0; k < words.size(); ++k) {
            const ReferenceLine piece = RenderReference(
                font, words[k].text, true, Mode::kShaded, kWhite, kBrown);
            if (piece.padded) {
              BlitReference(piece, want.get(), xs[k],
                            static_cast<int>(i) * step);
            }
            // The caret before each word, and the hit test there.
            SDL_Rect caret;
            const std::size_t at = line.first + words[k].first;
            ASSERT_EQ(GetWordblitCaret(layout.get(), at, &caret), 0);
            EXPECT_EQ(caret.x, xs[k]) << "word " << k << " of line " << i;
            // The x of a word's start is asked at the middle of the line's height, and must give
            // the word's own offset rather than one among the widened spaces before it.
            if (k > 0) {
              EXPECT_EQ(
                  GetWordblitOffsetAt(layout.get(), xs[k], line.y + line.h / 2),
                  at);
            }
          }
        }
        EXPECT_TRUE(SurfacesEqual(want.get(), drawn.get()));
      }
    }
  }
}

TEST_F(JustifyTest, TextBoxesDrawWhatLayoutsDraw) {
  const int flags = WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG | WB_ALIGN_JUSTIFY;
  for (const std::string text : kTexts) {
    for (int wrap : {120, 200}) {
      const LayoutPtr layout(CreateWordblitLayoutN(
          Font(14), text.data(), text.size(), flags, wrap, 0));
      const SurfacePtr drawn(DrawWordblitLayout(nullptr, layout.get(), nullptr,
                                                nullptr, kWhite, kBrown));
      // The box gets the same font, text, flags, wrap and spacing as the layout; the added flag
      // has it return a surface of its own to compare.
      const SurfacePtr box(WordblitBox(nullptr, Font(14), text, nullptr, kWhite,
                                       kBrown, flags | WB_CREATE_SURFACE, wrap,
                                       0));
      ASSERT_TRUE(drawn && box);
      EXPECT_TRUE(SurfacesEqual(box.get(), drawn.get()));
      int w = 0;
      MeasureWordblitBox(Font(14), text, flags, wrap, 0, &w, nullptr);
      // Both texts wrap at these widths, and one stretched line is enough to make the measured
      // block as wide as the wrap.
      EXPECT_EQ(w, wrap);
    }
  }
}

TEST_F(JustifyTest, RevealsInAStretchedLineDrawItsWordsInPlace) {
  const std::string text = kTexts[0];
  const int flags = WB_UTF8 | WB_SHADED | WB_ALIGN_JUSTIFY;
  const LayoutPtr layout(
      CreateWordblitLayoutN(Font(14), text.data(), text.size(), flags, 200, 0));
  const SurfacePtr whole(DrawWordblitLayout(nullptr, layout.get(), nullptr,
                                            nullptr, kWhite, kBrown));
  WordblitLine first;
  GetWordblitLine(layout.get(), 0, &first);
  // Revealed to the line's end, the line is as drawn whole; and each step
  // changes only pixels inside its reveal rectangle.
  WordblitView view = {0, 1, first.first + first.bytes, 0};
  const SurfacePtr revealed(DrawWordblitLayout(nullptr, layout.get(), &view,
                                               nullptr, kWhite, kBrown));
  ASSERT_TRUE(whole && revealed);
  // The view holds one line, so the whole drawing is cut to the view's height before comparing.
  EXPECT_TRUE(SurfacesEqual(CropRows(whole.get(), 0, revealed->h).get(),
                            revealed.get()));
  SurfacePtr previous;
  // Steps one byte at a time from nothing to the full line, which is the first of the text, so r
  // serves directly as the reveal offset.
  for (std::size_t r = 0; r <= first.bytes; ++r) {
    view.reveal = r;
    SurfacePtr now(DrawWordblitLayout(nullptr, layout.get(), &view, nullptr,
                                      kWhite, kBrown));
    ASSERT_TRUE(now);
    // The first pass has no earlier picture to compare with, which also keeps r - 1 from wrapping
    // below zero.
    if (previous) {
      SDL_Rect rect;
      ASSERT_EQ(GetWordblitRevealRect(layout.get(), &view, r - 1, r, &rect), 0);
      for (int y = 0; y < now->h; ++y) {
        for (int x = 0; x < now->w; ++x) {
          if (ReadPixel(now.get(), x, y) == ReadPixel(previous.get(), x, y)) {
            continue;
          }
          // The rectangle is half-open: its right and bottom edges, x + w and y + h, lie outside
          // it.
          EXPECT_TRUE(x >= rect.x && x < rect.x + rect.w && y >= rect.y &&
                      y < rect.y + rect.h)
              << "reveal " << r << " at " << x << ", " << y;
        }
      }
    }
    previous = std::move(now);
  }
}

// Justified lines end where the text box's rule ends them, measured from
// their words alone as drawn: text with kerning pairs about its spaces (the
// test font kerns a space with A, T and Y at 40 points), in fonts with and
// without kerning, plain, bold, italic and outlined.
TEST_F(JustifyTest, LinesBreakByTheRuleInEveryStyle) {
  std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> dejavu(
      TTF_OpenFont(kDejaVu, 13), TTF_CloseFont);
  ASSERT_TRUE(dejavu);
  const std::string text =
      "AVAWAY To Tea, Ty. LT Yo \"WAVE\" P. Jo, (AT) Vy VA Te. Wa.  AY "
      "ATAVATAVATAVATAVATAVA \xC3\x89t\xC3\xA9 fi ff Lj f\" T' Y. W, r. V; "
      "AV AW AY";
  const int flags = WB_UTF8 | WB_ALIGN_JUSTIFY;
  struct Setting {
    int style, outline;
  };
  const Setting settings[] = {{TTF_STYLE_NORMAL, 0},
                              {TTF_STYLE_BOLD, 0},
                              {TTF_STYLE_ITALIC, 0},
                              {TTF_STYLE_NORMAL, 1}};
  for (TTF_Font* font : {Font(13), Font(40), dejavu.get()}) {
    // The large font gets wraps three times as wide, 90 to 990 by 27 instead of 30 to 330 by 9, so
    // each font is tried at 34 widths. The test relies on Font(40) returning the same pointer at
    // each call.
    const int scale = font == Font(40) ? 3 : 1;
    for (const Setting& setting : settings) {
      // Set before the layout is made and left alone until its lines are checked, because
      // RuleLines, Width and StretchedPlaces measure with the font as it stands.
      TTF_SetFontStyle(font, setting.style);
      TTF_SetFontOutline(font, setting.outline);
      for (int wrap = 30 * scale; wrap <= 330 * scale; wrap += 9 * scale) {
        SCOPED_TRACE("style " + std::to_string(setting.style) + ", outline " +
                     std::to_string(setting.outline) + " at " +
                     std::to_string(wrap));
        const LayoutPtr layout(CreateWordblitLayoutN(
            font, text.data(), text.size(), flags, wrap, 0));
        ASSERT_TRUE(layout) << SDL_GetError();
        const std::vector<RuleLine> lines = RuleLines(font, text, true, wrap);
        ASSERT_EQ(GetWordblitLayoutSize(layout.get(), nullptr, nullptr),
                  static_cast<int>(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
          WordblitLine line;
          GetWordblitLine(layout.get(), static_cast<int>(i), &line);
          EXPECT_EQ(line.first, lines[i].first) << "line " << i;
          const bool stretched = Stretched(lines, i, text);
          EXPECT_EQ(line.w, stretched ? wrap : Width(font, lines[i].text, true))
              << "line " << i;
          // An unstretched line has had its start and natural width checked, and has no widened
          // gaps to look at.
          if (!stretched) continue;
          const std::vector<Word> words = WordsOf(lines[i].text);
          const std::vector<int> xs = StretchedPlaces(font, words, wrap);
          for (std::size_t k = 0; k < words.size(); ++k) {
            SDL_Rect caret;
            ASSERT_EQ(GetWordblitCaret(layout.get(),
                                       line.first + words[k].first, &caret),
                      0);
            EXPECT_EQ(caret.x, xs[k]) << "word " << k << " of line " << i;
          }
        }
      }
    }
    // SDL_ttf keeps style and outline on the font itself, so both are put back once its settings
    // are done.
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, 0);
  }
}

}  // namespace
