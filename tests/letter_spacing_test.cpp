// Letter spacing (WordblitStyle.letterSpacing) and a fixed line pitch
// (WordblitStyle.linePitch): sizes, carets and pixels against bare SDL_ttf
// renders composed at the stated places.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "text/wordblit_style.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kPurple = {60, 0, 60, 0};
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kLiberation[] =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

using FontPtr = std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>;

LayoutPtr MakeLayout(TTF_Font* font, const std::string& text, int flags,
                     int wrap, const WordblitStyle& style) {
  return LayoutPtr(CreateWordblitLayoutStyledN(font, text.data(), text.size(),
                                               flags, wrap, 0, &style));
}

// A font without kerning, so that a glyph's pen is the sum of the advances
// before it.
FontPtr Unkerned(const char* path) {
  FontPtr font(TTF_OpenFont(path, 18), TTF_CloseFont);
  if (font) TTF_SetFontKerning(font.get(), 0);
  return font;
}

struct Metrics {
  int minx, advance;
};
Metrics MetricsOf(TTF_Font* font, Uint16 ch) {
  Metrics m{0, 0};
  int maxx, miny, maxy;
  TTF_GlyphMetrics(font, ch, &m.minx, &maxx, &miny, &maxy, &m.advance);
  return m;
}

// The line drawn with solid glyphs onto `dest` at row y: each character
// rendered alone by SDL_ttf and put where its glyph lands when every
// character before it advances `spacing` pixels further (the first glyph's
// left bearing, when negative, moving the pen right, as SDL_ttf moves it).
void ComposeSpaced(TTF_Font* font, const std::string& line, int spacing,
                   SDL_Surface* dest, int y) {
  int pen = 0;
  bool first = true;
  for (const std::string& ch : Characters(line, false)) {
    const Metrics m = MetricsOf(font, static_cast<unsigned char>(ch[0]));
    if (first && m.minx < 0) pen -= m.minx;
    if (!first) pen += spacing;
    first = false;
    SurfacePtr glyph(TTF_RenderText_Solid(font, ch.c_str(), kWhite));
    if (glyph) {
      // Alone, SDL_ttf puts the glyph at its bearing, or at 0 when that is
      // negative.
      SDL_Rect at = {
          static_cast<Sint16>(pen + m.minx - (m.minx > 0 ? m.minx : 0)),
          static_cast<Sint16>(y), 0, 0};
      SDL_BlitSurface(glyph.get(), nullptr, dest, &at);
    }
    pen += m.advance;
  }
}

class LetterSpacingTest : public SdlTest {};

TEST_F(LetterSpacingTest, LinesMeasureAndDrawTheirCharactersSpacedApart) {
  const char* const texts[] = {"Title Screen", "WAVE", "jolly fjord", "i"};
  for (const char* path : {kDejaVu, kLiberation}) {
    FontPtr font = Unkerned(path);
    ASSERT_TRUE(font);
    for (const std::string text : texts) {
      for (int spacing : {-3, -1, 1, 2, 6, 15}) {
        SCOPED_TRACE(text + " spaced " + std::to_string(spacing));
        WordblitStyle style = {};
        style.letterSpacing = spacing;
        const LayoutPtr layout = MakeLayout(font.get(), text, 0, 0, style);
        ASSERT_TRUE(layout) << SDL_GetError();
        WordblitLine line;
        ASSERT_EQ(GetWordblitLine(layout.get(), 0, &line), 0);
        const int count = static_cast<int>(text.size());
        EXPECT_EQ(line.w,
                  Width(font.get(), text, false) + (count - 1) * spacing);
        // Solid glyphs drawn onto a surface of the background.
        SurfacePtr got = NewSurface(line.w + 40, line.h + 4, 32);
        SurfacePtr want = NewSurface(line.w + 40, line.h + 4, 32);
        for (SDL_Surface* s : {got.get(), want.get()}) {
          SDL_FillRect(s, nullptr,
                       SDL_MapRGB(s->format, kPurple.r, kPurple.g, kPurple.b));
        }
        SDL_Rect at = {20, 2, 0, 0};
        SDL_ClearError();
        DrawWordblitLayout(got.get(), layout.get(), nullptr, &at, kWhite,
                           kPurple);
        ASSERT_STREQ(SDL_GetError(), "");
        // The line's glyphs, cut to the line's own rectangle, blitted where
        // the layout went.
        SurfacePtr alone = NewSurface(line.w, line.h, 32);
        SDL_FillRect(
            alone.get(), nullptr,
            SDL_MapRGB(alone->format, kPurple.r, kPurple.g, kPurple.b));
        ComposeSpaced(font.get(), text, spacing, alone.get(), 0);
        SDL_Rect into = {20, 2, 0, 0};
        SDL_BlitSurface(alone.get(), nullptr, want.get(), &into);
        EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
        // The caret after each character lies where its prefix ends.
        for (int k = 1; k <= count; ++k) {
          SDL_Rect caret;
          ASSERT_EQ(GetWordblitCaret(layout.get(), k, &caret), 0);
          EXPECT_EQ(caret.x, Width(font.get(), text.substr(0, k), false) +
                                 (k - 1) * spacing)
              << k;
        }
      }
    }
  }
}

TEST_F(LetterSpacingTest, WrappingCountsTheSpacing) {
  FontPtr font = Unkerned(kLiberation);
  const std::string text = "spaced letters wrap sooner than plain ones do";
  for (int spacing : {-1, 2, 5}) {
    for (int wrap = 60; wrap <= 260; wrap += 20) {
      WordblitStyle style = {};
      style.letterSpacing = spacing;
      const LayoutPtr layout = MakeLayout(font.get(), text, 0, wrap, style);
      const int count = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
      for (int i = 0; i < count; ++i) {
        WordblitLine line;
        GetWordblitLine(layout.get(), i, &line);
        const std::string shown = text.substr(line.first, line.bytes);
        const int width = Width(font.get(), shown, false) +
                          (static_cast<int>(shown.size()) - 1) * spacing;
        EXPECT_EQ(line.w, width);
        EXPECT_TRUE(line.w <= wrap || shown.find(' ') == std::string::npos);
      }
    }
  }
}

TEST_F(LetterSpacingTest, JustifiedLinesWrapCountingTheSpacing) {
  FontPtr font = Unkerned(kLiberation);
  const std::string text =
      "spaced letters wrap sooner than plain ones do, justified or not";
  for (int spacing : {2, 5}) {
    // A line of the unkerned font, spaced.
    const auto width = [&](const std::string& line) {
      return Width(font.get(), line, false) +
             (static_cast<int>(line.size()) - 1) * spacing;
    };
    // Every word fits alone, none broken.
    int widest = 0;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      widest = std::max(widest, width(text.substr(at, end - at)));
      at = end + 1;
    }
    for (int wrap = widest; wrap <= 300; wrap += 13) {
      SCOPED_TRACE(std::to_string(spacing) + " at " + std::to_string(wrap));
      // The greedy rule over the words: a line takes the next while it
      // still fits.
      std::vector<std::size_t> firsts;
      std::vector<std::string> lines;
      std::size_t at = 0;
      while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        for (;;) {
          const std::size_t next = text.find(' ', end + 1);
          const std::size_t longer =
              next == std::string::npos ? text.size() : next;
          if (end == text.size() ||
              width(text.substr(at, longer - at)) > wrap) {
            break;
          }
          end = longer;
        }
        firsts.push_back(at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
      }
      WordblitStyle style = {};
      style.letterSpacing = spacing;
      const LayoutPtr layout =
          MakeLayout(font.get(), text, WB_ALIGN_JUSTIFY, wrap, style);
      ASSERT_TRUE(layout) << SDL_GetError();
      ASSERT_EQ(GetWordblitLayoutSize(layout.get(), nullptr, nullptr),
                static_cast<int>(lines.size()));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        WordblitLine line;
        GetWordblitLine(layout.get(), static_cast<int>(i), &line);
        EXPECT_EQ(line.first, firsts[i]) << "line " << i;
        const bool stretched =
            i + 1 < lines.size() && lines[i].find(' ') != std::string::npos;
        EXPECT_EQ(line.w, stretched ? wrap : width(lines[i])) << "line " << i;
      }
    }
  }
}

TEST_F(LetterSpacingTest, AFixedPitchPlacesLinesThatManyRowsApart) {
  const std::string text =
      "First line\nSecond line with descenders: gjpqy\nThird\n\nFifth";
  const std::vector<std::string> lines = Lines(text);
  const int skip = TTF_FontLineSkip(Font(16));
  for (int flags : {WB_SHADED, WB_BLENDED | WB_TRANSPARENT_BG, 0}) {
    for (int pitch : {1, 9, skip, 30}) {
      SCOPED_TRACE(pitch);
      WordblitStyle style = {};
      style.linePitch = pitch;
      // The line spacing is not used.
      const LayoutPtr layout = MakeLayout(Font(16), text, flags, 0, style);
      ASSERT_TRUE(layout) << SDL_GetError();
      int w = 0, h = 0;
      GetWordblitLayoutSize(layout.get(), &w, &h);
      EXPECT_EQ(h, 4 * pitch + TTF_FontHeight(Font(16)));
      const SurfacePtr got(DrawWordblitLayout(nullptr, layout.get(), nullptr,
                                              nullptr, kWhite, kPurple));
      ASSERT_TRUE(got) << SDL_GetError();
      const SurfacePtr want = ComposeBox(Font(16), lines, kWhite, kPurple,
                                         flags, pitch - skip, got->format);
      EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
      WordblitLine third;
      GetWordblitLine(layout.get(), 2, &third);
      EXPECT_EQ(third.y, 2 * pitch);
    }
  }
  // A pitch stands in for a line spacing that would be refused.
  WordblitStyle style = {};
  style.linePitch = 12;
  LayoutPtr layout(
      CreateWordblitLayoutStyledN(Font(16), "a\nb", 3, 0, 0, -1000, &style));
  EXPECT_TRUE(layout) << SDL_GetError();
}

}  // namespace
