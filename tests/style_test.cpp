// Styled layouts: runs of colour and style, fallback fonts, outlines and
// shadows, tabular digits and the markup, each against what bare SDL_ttf
// calls draw of the same pieces, and the font left as its caller set it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "support/compose.h"
#include "support/reference_block.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "support/wrap_rule.h"
#include "text/unicode/unicode.h"
#include "text/wordblit_box.h"
#include "text/wordblit_glyphs.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};
const SDL_Color kRed = {255, 40, 40, 0};
const SDL_Color kGreen = {40, 220, 60, 0};
const SDL_Color kBlack = {0, 0, 0, 0};
// Colours whose blends round differently from one another's.
const SDL_Color kPaper = {0xC3, 0xC9, 0xD3, 0};
const SDL_Color kInk = {0x17, 0x3B, 0x6E, 0};
constexpr std::size_t kAll = static_cast<std::size_t>(-1);

WordblitStyle NoStyle() {
  WordblitStyle style = {};
  return style;
}

// A black outline of 1 pixel, and a shadow at (x, y) in `shadow`.
WordblitStyle Layered(int x, int y, SDL_Color shadow) {
  WordblitStyle style = NoStyle();
  style.outline = 1;
  style.outlineColor = kBlack;
  style.shadowX = x;
  style.shadowY = y;
  style.shadowColor = shadow;
  return style;
}

LayoutPtr Styled(TTF_Font* font, const std::string& text, int flags,
                 const WordblitStyle& style, int wrap = 0) {
  return LayoutPtr(CreateWordblitLayoutStyledN(font, text.data(), text.size(),
                                               flags, wrap, 0, &style));
}

SurfacePtr Draw(const WordblitLayout* layout, SDL_Color fg = kWhite,
                SDL_Color bg = kBlue) {
  return SurfacePtr(
      DrawWordblitLayout(nullptr, layout, nullptr, nullptr, fg, bg));
}

class StyleTest : public SdlTest {};

// What the pen does over a run of one font in one style, by the documented
// rule with bare SDL_ttf calls: the advances, and the kerning between two
// glyphs the font provides.
int Advance(TTF_Font* font, const std::string& text) {
  int pen = 0, previous = 0;
  for (const unsigned char c : text) {
    int advance = 0;
    TTF_GlyphMetrics(font, c, nullptr, nullptr, nullptr, nullptr, &advance);
    const int index = TTF_GlyphIsProvided(font, c);
    if (TTF_GetFontKerning(font) && previous != 0 && index != 0) {
      pen += TTF_GetFontKerningSize(font, previous, index);
    }
    pen += advance;
    previous = index;
  }
  return pen;
}

// --- Runs
// ----------------------------------------------------------------------

// Spans that change only the colour change nothing else: the ink is the
// plain text's, each glyph's in its span's colour.
TEST_F(StyleTest, ColourSpansChangeOnlyTheColour) {
  TTF_Font* font = Font(16);
  const std::string text = "Red, green and plain words";
  const WordblitSpan spans[] = {{0, 3, kRed, 0, 0},
                                {5, 5, kGreen, 0, 0},
                                {11, 3, kRed, TTF_STYLE_NORMAL, 1}};
  WordblitStyle style = NoStyle();
  style.spans = spans;
  style.spanCount = 3;
  const LayoutPtr layout = Styled(font, text, 0, style);
  ASSERT_TRUE(layout) << SDL_GetError();
  const SurfacePtr got = Draw(layout.get());
  const SurfacePtr plain(WordblitBox(nullptr, font, text, nullptr, kWhite,
                                     kBlue, WB_CREATE_SURFACE, 0, 0));
  ASSERT_TRUE(got && plain);
  ASSERT_EQ(got->w, plain->w);
  ASSERT_EQ(got->h, plain->h);
  const Uint32 background = SDL_MapRGB(got->format, 0, 0, 255);
  // Which character's advance each column lies in (none near a boundary,
  // where neighbours may overlap).
  std::vector<int> owner(got->w, -1);
  for (std::size_t c = 0; c < text.size(); ++c) {
    const int from = Advance(font, text.substr(0, c));
    const int to = Advance(font, text.substr(0, c + 1));
    for (int x = from + 1; x < to - 1 && x < got->w; ++x) owner[x] = int(c);
  }
  int checked = 0;
  for (int y = 0; y < got->h; ++y) {
    for (int x = 0; x < got->w; ++x) {
      const bool ink = ReadPixel(plain.get(), x, y) != background;
      ASSERT_EQ(ReadPixel(got.get(), x, y) != background, ink)
          << "(" << x << ", " << y << ")";
      if (!ink || owner[x] < 0) continue;
      const std::size_t c = static_cast<std::size_t>(owner[x]);
      const SDL_Color want = c < 3 ? kRed : c >= 5 && c < 10 ? kGreen : kWhite;
      ASSERT_EQ(ReadPixel(got.get(), x, y),
                SDL_MapRGB(got->format, want.r, want.g, want.b))
          << "character " << c << " at (" << x << ", " << y << ")";
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

// Bold and italic runs: each run drawn as SDL_ttf draws its own piece, at
// the pen where the run before left it (no kerning across runs).
// Puts the ink of SDL_ttf's 8-bit line rendering (solid or shaded: every
// pixel whose value is not 0) onto dest at (x, 0), each in its palette
// colour.
void PutInk(SDL_Surface* line, SDL_Surface* dest, int x) {
  const SDL_Color* colours = line->format->palette->colors;
  for (int y = 0; y < line->h && y < dest->h; ++y) {
    for (int col = 0; col < line->w && x + col < dest->w; ++col) {
      const Uint8 v = static_cast<Uint8*>(line->pixels)[y * line->pitch + col];
      if (v == 0) continue;
      const SDL_Color c = colours[v];
      SDL_Rect at = {static_cast<Sint16>(x + col), static_cast<Sint16>(y), 1,
                     1};
      SDL_FillRect(dest, &at, SDL_MapRGB(dest->format, c.r, c.g, c.b));
    }
  }
}

TEST_F(StyleTest, StyleRunsAreTheirPiecesAtTheirPens) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 18);
  ASSERT_NE(font, nullptr);
  struct Piece {
    std::string text;
    int style;
  };
  const std::vector<Piece> pieces = {
      {"plain ", TTF_STYLE_NORMAL},
      {"bold ", TTF_STYLE_BOLD},
      {"italic", TTF_STYLE_ITALIC},
      {" both", TTF_STYLE_BOLD | TTF_STYLE_ITALIC},
      {" end", TTF_STYLE_NORMAL}};
  std::string text;
  std::vector<WordblitSpan> spans;
  for (const Piece& p : pieces) {
    spans.push_back({text.size(), p.text.size(), kWhite, p.style, 1});
    text += p.text;
  }
  WordblitStyle style = NoStyle();
  style.spans = spans.data();
  style.spanCount = static_cast<int>(spans.size());
  for (const bool shaded : {false, true}) {
    SCOPED_TRACE(shaded ? "shaded" : "solid");
    const LayoutPtr layout = Styled(font, text, shaded ? WB_SHADED : 0, style);
    ASSERT_TRUE(layout) << SDL_GetError();
    EXPECT_EQ(TTF_GetFontStyle(font), TTF_STYLE_NORMAL);
    const SurfacePtr got = Draw(layout.get(), kInk, kPaper);
    ASSERT_TRUE(got) << SDL_GetError();
    EXPECT_EQ(TTF_GetFontStyle(font), TTF_STYLE_NORMAL);
    // The reference: each piece rendered alone in its style at its pen
    // (their glyphs do not meet).
    SurfacePtr want = NewSurface(got->w, got->h, 32);
    SDL_FillRect(want.get(), nullptr,
                 SDL_MapRGB(want->format, kPaper.r, kPaper.g, kPaper.b));
    int pen = 0;
    for (const Piece& p : pieces) {
      TTF_SetFontStyle(font, p.style);
      SurfacePtr glyphs(
          shaded ? TTF_RenderText_Shaded(font, p.text.c_str(), kInk, kPaper)
                 : TTF_RenderText_Solid(font, p.text.c_str(), kInk));
      PutInk(glyphs.get(), want.get(), pen);
      pen += Advance(font, p.text);
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
    // The block ends where the last piece does.
    int w = 0, h = 0;
    TTF_SizeText(font, " end", &w, &h);
    EXPECT_EQ(got->w, pen - Advance(font, " end") + w);
  }
  TTF_CloseFont(font);
}

// Whatever a call does, and whether or not it fails, the font is left as
// its caller set it.
TEST_F(StyleTest, TheFontIsLeftAsItsCallerSetIt) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 15);
  ASSERT_NE(font, nullptr);
  TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  TTF_SetFontOutline(font, 1);
  const std::string text = "[b]Bold[/b] [u]under[/u] [s]struck[/s] words";
  WordblitStyle style = NoStyle();
  style.outline = 2;
  style.shadowX = 2;
  style.shadowY = -1;
  const auto unchanged = [&](const char* after) {
    EXPECT_EQ(TTF_GetFontStyle(font), TTF_STYLE_ITALIC) << after;
    EXPECT_EQ(TTF_GetFontOutline(font), 1) << after;
  };
  LayoutPtr layout(CreateWordblitLayoutMarkupN(font, text.data(), text.size(),
                                               WB_BLENDED, 80, 0, &style));
  ASSERT_TRUE(layout) << SDL_GetError();
  unchanged("making");
  Draw(layout.get());
  unchanged("drawing");
  SDL_Rect caret;
  GetWordblitCaret(layout.get(), 5, &caret);
  GetWordblitOffsetAt(layout.get(), 30, 3);
  WordblitView view = {0, -1, 7, 0};
  GetWordblitRevealRect(layout.get(), &view, 3, 9, &caret);
  unchanged("queries");
  const std::string bad = "[b]never closed";
  EXPECT_EQ(CreateWordblitLayoutMarkupN(font, bad.data(), bad.size(), 0, 0, 0,
                                        &style),
            nullptr);
  unchanged("a refused markup");
  WordblitStyle tooWide = style;
  tooWide.outline = WB_OUTLINE_MAX + 1;
  EXPECT_EQ(Styled(font, text, 0, tooWide), nullptr);
  unchanged("a refused style");
  TTF_CloseFont(font);
}

// A styled text's runs and outline draw with glyphs of the font in
// settings of their own. With the caller changing the font's own settings
// between calls, each draw is what the same text draws in a font opened
// just then with those settings: no glyphs of another setting are used.
TEST_F(StyleTest, TheCallersSettingsChangedBetweenCallsDrawAsSet) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 15);
  ASSERT_NE(font, nullptr);
  const std::string markup =
      "Plain [b]bold[/b] [i]slanted[/i] [b][i]both[/i][/b] [u]under[/u] "
      "[color=#ff2828]WAVE[/color]";
  const WordblitStyle style = Layered(1, 2, kRed);
  const FontSettings settings[] = {
      {"plain", TTF_STYLE_NORMAL, 0, TTF_HINTING_NORMAL, 1},
      {"bold", TTF_STYLE_BOLD, 0, TTF_HINTING_NORMAL, 1},
      {"italic, outline 1", TTF_STYLE_ITALIC, 1, TTF_HINTING_NORMAL, 1},
      {"outline 2", TTF_STYLE_NORMAL, 2, TTF_HINTING_NORMAL, 1},
      {"bold, hinting mono", TTF_STYLE_BOLD, 0, TTF_HINTING_MONO, 1},
      {"kerning off", TTF_STYLE_NORMAL, 0, TTF_HINTING_NORMAL, 0},
      {"plain again", TTF_STYLE_NORMAL, 0, TTF_HINTING_NORMAL, 1}};
  const auto draw = [&](TTF_Font* f, int flags) -> SurfacePtr {
    const LayoutPtr layout(CreateWordblitLayoutMarkupN(
        f, markup.data(), markup.size(), flags, 120, 0, &style));
    return layout ? Draw(layout.get()) : nullptr;
  };
  for (const int flags : {0, int{WB_SHADED}, int{WB_BLENDED}}) {
    for (const FontSettings& s : settings) {
      SCOPED_TRACE(::testing::Message() << s.name << ", flags " << flags);
      ApplyFontSettings(font, s);
      const SurfacePtr got = draw(font, flags);
      ASSERT_TRUE(got) << SDL_GetError();
      TTF_Font* fresh = TTF_OpenFont(WORDBLIT_TEST_FONT, 15);
      ASSERT_NE(fresh, nullptr);
      ApplyFontSettings(fresh, s);
      const SurfacePtr want = draw(fresh, flags);
      ForgetWordblitFont(fresh);
      TTF_CloseFont(fresh);
      ASSERT_TRUE(want) << SDL_GetError();
      EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
    }
  }
  ForgetWordblitFont(font);
  TTF_CloseFont(font);
}

// --- Fallback fonts
// -------------------------------------------------------------

std::string DejaVu() {
  const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return std::filesystem::exists(path) ? path : "";
}

std::string Utf8(Uint16 ch) {
  std::string out;
  wordblit::detail::utf8::Append(out, ch);
  return out;
}

// A character the font lacks is drawn with the first fallback that has it,
// its own glyph at its pen, on the same baseline; widths and carets count
// its advance.
TEST_F(StyleTest, AFallbackDrawsWhatTheFontLacks) {
  const std::string path = DejaVu();
  if (path.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  TTF_Font* font = Font(20);
  TTF_Font* fallback = TTF_OpenFont(path.c_str(), 20);
  ASSERT_NE(fallback, nullptr);
  // Characters only the fallback has.
  std::vector<Uint16> only;
  for (const Uint16 ch : {0x2605, 0x263A, 0x2660, 0x2663, 0x2602}) {
    if (TTF_GlyphIsProvided(font, ch) == 0 &&
        TTF_GlyphIsProvided(fallback, ch) != 0) {
      only.push_back(ch);
    }
  }
  ASSERT_GE(only.size(), 2u);
  const std::string before = "ab";
  const std::string text = before + Utf8(only[0]) + "c" + Utf8(only[1]);
  TTF_Font* const fallbacks[] = {fallback};
  WordblitStyle style = NoStyle();
  style.fallbacks = fallbacks;
  style.fallbackCount = 1;
  const LayoutPtr layout = Styled(font, text, WB_UTF8, style);
  ASSERT_TRUE(layout) << SDL_GetError();
  const SurfacePtr got = Draw(layout.get());
  ASSERT_TRUE(got) << SDL_GetError();
  const int ascent = std::max(TTF_FontAscent(font), TTF_FontAscent(fallback));
  // The pen before the first fallback glyph, and its glyph placed there.
  const int pen = Advance(font, before);
  int minx = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics(fallback, only[0], &minx, nullptr, nullptr, &maxy, &advance);
  SurfacePtr glyph(TTF_RenderGlyph_Solid(fallback, only[0], kWhite));
  ASSERT_TRUE(glyph);
  const Uint32 ink = SDL_MapRGB(got->format, 255, 255, 255);
  int matched = 0;
  for (int y = 0; y < glyph->h; ++y) {
    for (int x = 0; x < glyph->w; ++x) {
      const int bx = pen + minx + x, by = ascent - maxy + y;
      if (bx < 0 || by < 0 || bx >= got->w || by >= got->h) continue;
      const bool want = ReadPixel(glyph.get(), x, y) == 1;
      if (want) {
        ASSERT_EQ(ReadPixel(got.get(), bx, by), ink) << x << "," << y;
        ++matched;
      }
    }
  }
  EXPECT_GT(matched, 20);
  // Carets: after the fallback character comes its advance.
  SDL_Rect at, after;
  GetWordblitCaret(layout.get(), before.size(), &at);
  GetWordblitCaret(layout.get(), before.size() + Utf8(only[0]).size(), &after);
  EXPECT_EQ(at.x, pen);
  EXPECT_EQ(after.x - at.x, advance);
  // Lines are the largest font's distance apart.
  const LayoutPtr two = Styled(font, text + "\n" + text, WB_UTF8, style);
  WordblitLine second;
  ASSERT_EQ(GetWordblitLine(two.get(), 1, &second), 0);
  EXPECT_EQ(second.y,
            std::max(TTF_FontLineSkip(font), TTF_FontLineSkip(fallback)));
  // Several fallbacks, the first lacking what the second has: the layout
  // keeps what it knows of each font and draws the same pixels.
  TTF_Font* const several[] = {Font(12), fallback, Font(34), fallback};
  WordblitStyle more = style;
  more.fallbacks = several;
  more.fallbackCount = 4;
  const LayoutPtr again = Styled(font, text, WB_UTF8, more);
  ASSERT_TRUE(again) << SDL_GetError();
  const SurfacePtr same = Draw(again.get());
  ASSERT_TRUE(same) << SDL_GetError();
  EXPECT_TRUE(SurfacesEqual(same.get(), got.get()));
  ForgetWordblitFont(fallback);
  TTF_CloseFont(fallback);
}

// --- Outline and shadow
// ---------------------------------------------------------

// On an opaque solid block: the shadow (of the outlined text) first, then
// SDL_ttf's outlined render in the outline colour, then the plain render
// over it at the outline's offset.
TEST_F(StyleTest, OutlineAndShadowAreSdlTtfsRendersInLayers) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 18);
  ASSERT_NE(font, nullptr);
  const std::string text = "Outlined, shadowed";
  struct Case {
    int outline, sx, sy;
    int decoration;  // a span's over the whole text
  };
  for (const Case c : {Case{1, 0, 0, 0}, Case{2, 3, 2, 0}, Case{0, -2, 3, 0},
                       Case{3, -1, -2, 0}, Case{2, 3, 3, TTF_STYLE_UNDERLINE},
                       Case{1, -2, 2, TTF_STYLE_STRIKETHROUGH},
                       Case{0, 2, 2, TTF_STYLE_UNDERLINE}}) {
    SCOPED_TRACE(::testing::Message()
                 << "outline " << c.outline << ", shadow " << c.sx << ","
                 << c.sy << ", decoration " << c.decoration);
    const WordblitSpan whole[] = {{0, text.size(), kWhite, c.decoration, 1}};
    WordblitStyle style = NoStyle();
    if (c.decoration != 0) {
      style.spans = whole;
      style.spanCount = 1;
    }
    style.outline = c.outline;
    style.outlineColor = kBlack;
    style.shadowX = c.sx;
    style.shadowY = c.sy;
    style.shadowColor = kRed;
    const LayoutPtr layout = Styled(font, text, 0, style);
    ASSERT_TRUE(layout) << SDL_GetError();
    const SurfacePtr got = Draw(layout.get());
    ASSERT_TRUE(got) << SDL_GetError();
    const int left = c.outline + std::max(0, -c.sx);
    const int top = c.outline + std::max(0, -c.sy);
    int w = 0, h = 0;
    TTF_SetFontStyle(font, c.decoration);
    TTF_SizeText(font, text.c_str(), &w, &h);
    EXPECT_EQ(got->w, w + 2 * c.outline + std::abs(c.sx));
    EXPECT_EQ(got->h, h + 2 * c.outline + std::abs(c.sy));
    SurfacePtr want = NewSurface(got->w, got->h, 32);
    SDL_FillRect(want.get(), nullptr, SDL_MapRGB(want->format, 0, 0, 255));
    TTF_SetFontOutline(font, c.outline);
    const ReferenceLine shadow =
        RenderReference(font, text, false, Mode::kSolid, kRed, kBlue);
    const ReferenceLine outline =
        RenderReference(font, text, false, Mode::kSolid, kBlack, kBlue);
    TTF_SetFontOutline(font, 0);
    const ReferenceLine fill =
        RenderReference(font, text, false, Mode::kSolid, kWhite, kBlue);
    if (c.sx != 0 || c.sy != 0) {
      BlitReference(shadow, want.get(), left - c.outline + c.sx,
                    top - c.outline + c.sy);
    }
    if (c.outline > 0) {
      BlitReference(outline, want.get(), left - c.outline, top - c.outline);
    }
    BlitReference(fill, want.get(), left, top);
    TTF_SetFontStyle(font, 0);
    EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
  }
  TTF_CloseFont(font);
}

// Lines close enough that one's outline and shadow reach the lines beside
// it: every line's text lies above every line's outline and shadow, so
// each pixel a text glyph covers fully (SDL_ttf's own line, at its line's
// place) shows the text's colour, in every mode.
TEST_F(StyleTest, EveryLinesTextLiesAboveEveryLinesOutlineAndShadow) {
  TTF_Font* font = Font(16);
  const std::string text = "Hugging jays\nkeep quiet\nyelping dogs";
  const struct {
    int outline, shadowX, shadowY, lineSpacing;
  } cases[] = {{2, 0, 0, -4}, {1, 0, -4, -2}, {2, 1, 4, -3}, {3, -2, -5, 0}};
  for (const auto& c : cases) {
    WordblitStyle style = Layered(c.shadowX, c.shadowY, kRed);
    style.outline = c.outline;
    for (const Mode mode : kModes) {
      SCOPED_TRACE(::testing::Message()
                   << "outline " << c.outline << ", shadow " << c.shadowX
                   << ", " << c.shadowY << ", spacing " << c.lineSpacing
                   << ", flags " << FlagsOf(mode));
      const LayoutPtr layout(
          CreateWordblitLayoutStyledN(font, text.data(), text.size(),
                                      FlagsOf(mode), 0, c.lineSpacing, &style));
      ASSERT_TRUE(layout) << SDL_GetError();
      const SurfacePtr got = Draw(layout.get(), kWhite, kBlue);
      ASSERT_TRUE(got);
      const std::vector<std::string> lines = Lines(text);
      int full = 0;
      for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        WordblitLine line;
        ASSERT_EQ(GetWordblitLine(layout.get(), i, &line), 0);
        const SurfacePtr own(
            mode == Mode::kSolid
                ? TTF_RenderText_Solid(font, lines[i].c_str(), kWhite)
                : TTF_RenderText_Blended(font, lines[i].c_str(), kWhite));
        ASSERT_TRUE(own);
        for (int y = 0; y < own->h; ++y) {
          for (int x = 0; x < own->w; ++x) {
            const Uint32 p = ReadPixel(own.get(), x, y);
            const bool covered =
                mode == Mode::kSolid
                    ? p != 0
                    : (p & own->format->Amask) == own->format->Amask;
            if (!covered) continue;
            ++full;
            Uint8 r, g, b, a;
            SDL_GetRGBA(ReadPixel(got.get(), line.x + x, line.y + y),
                        got->format, &r, &g, &b, &a);
            ASSERT_TRUE(r == 255 && g == 255 && b == 255 && a == 255)
                << "line " << i << " (" << x << ", " << y << ")";
          }
        }
      }
      EXPECT_GT(full, 100);
    }
  }
}

// Transparent blended: every pixel outside the glyphs' ink, outline and
// shadow has alpha 0, and the glyphs keep their colour, without a fringe of
// the background's.
// The font's own underline and strikethrough are drawn in a styled layout
// as SDL_ttf draws them, and an underlined line is as tall as SDL_ttf
// measures it (the underline can reach below the font's height).
TEST_F(StyleTest, TheFontsOwnDecorationsAreDrawnAsSdlTtfDrawsThem) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 16);
  ASSERT_NE(font, nullptr);
  const std::string text = "Under\nlined";
  const struct {
    int style, outline;
  } cases[] = {{TTF_STYLE_UNDERLINE, 0},
               {TTF_STYLE_STRIKETHROUGH, 0},
               {TTF_STYLE_UNDERLINE, 2},
               {TTF_STYLE_UNDERLINE | TTF_STYLE_BOLD, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "style " << c.style << ", outline " << c.outline);
    TTF_SetFontStyle(font, c.style);
    TTF_SetFontOutline(font, c.outline);
    const SurfacePtr want = ComposeBox(font, {"Under", "lined"}, kWhite, kBlue,
                                       0, 0, DefaultFormat32());
    // A span that keeps the colour and adds no style: a styled layout all
    // the same.
    const WordblitSpan span[] = {{0, text.size(), kRed, 0, 1}};
    WordblitStyle style = NoStyle();
    style.spans = span;
    style.spanCount = 1;
    const LayoutPtr layout = Styled(font, text, 0, style);

    ASSERT_TRUE(layout) << SDL_GetError();
    int w = 0, h = 0;
    GetWordblitLayoutSize(layout.get(), &w, &h);
    EXPECT_EQ(w, want->w);
    EXPECT_EQ(h, want->h);
    const SurfacePtr got = Draw(layout.get());
    ASSERT_TRUE(got);
    ASSERT_EQ(got->h, want->h);
    const Uint32 background = SDL_MapRGB(got->format, 0, 0, 255);
    for (int y = 0; y < got->h; ++y) {
      for (int x = 0; x < got->w; ++x) {
        ASSERT_EQ(
            ReadPixel(got.get(), x, y) != background,
            ReadPixel(want.get(), x, y) != SDL_MapRGB(want->format, 0, 0, 255))
            << "(" << x << ", " << y << ")";
      }
    }
  }
  TTF_CloseFont(font);
}

// A style that sets nothing, and markup without tags, make plain layouts:
// WordblitBox's very pixels in every mode (the styled composition differs
// from SDL_ttf's shaded glyphs by a level here and there).
TEST_F(StyleTest, AStyleThatSetsNothingIsAPlainLayout) {
  TTF_Font* font = Font(16);
  const std::string text = "Nothing [[styled] at all";
  const std::string plainText = "Nothing [styled] at all";
  for (const int flags :
       {0, int{WB_SHADED}, int{WB_BLENDED}, WB_BLENDED | WB_TRANSPARENT_BG}) {
    SCOPED_TRACE(::testing::Message() << "flags " << flags);
    const SurfacePtr want(WordblitBox(nullptr, font, plainText, nullptr, kWhite,
                                      kBlue, flags | WB_CREATE_SURFACE, 0, 0));
    const WordblitStyle none = NoStyle();
    const LayoutPtr styled = Styled(font, plainText, flags, none);
    const LayoutPtr markup(CreateWordblitLayoutMarkupN(
        font, text.data(), text.size(), flags, 0, 0, &none));
    ASSERT_TRUE(want && styled && markup);
    for (const WordblitLayout* layout : {styled.get(), markup.get()}) {
      const SurfacePtr got = Draw(layout);
      ASSERT_TRUE(got);
      EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
    }
  }
}

// A style that changes no character (a fallback no character needs, a span
// that keeps the colour and sets no style) draws the plain layout's pixels.
TEST_F(StyleTest, AStyleThatChangesNoCharacterDrawsThePlainLayout) {
  const std::string path = DejaVu();
  if (path.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  TTF_Font* font = Font(16);
  TTF_Font* fallback = TTF_OpenFont(path.c_str(), 16);
  ASSERT_NE(fallback, nullptr);
  const std::string text = "Plain words, drawn as they are: 0123";
  const WordblitSpan span = {6, 5, kRed, 0, 1};
  WordblitStyle style = NoStyle();
  style.fallbacks = &fallback;
  style.fallbackCount = 1;
  style.spans = &span;
  style.spanCount = 1;
  for (const int flags : {0, int{WB_SHADED}, WB_SHADED | WB_TRANSPARENT_BG,
                          int{WB_BLENDED}, WB_BLENDED | WB_TRANSPARENT_BG}) {
    SCOPED_TRACE(::testing::Message() << "flags " << flags);
    const SurfacePtr want(WordblitBox(nullptr, font, text, nullptr, kInk,
                                      kPaper, flags | WB_CREATE_SURFACE, 0, 0));
    const LayoutPtr layout = Styled(font, text, flags, style);
    ASSERT_TRUE(want && layout) << SDL_GetError();
    const SurfacePtr got = Draw(layout.get(), kInk, kPaper);
    ASSERT_TRUE(got) << SDL_GetError();
    EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
  }
  ForgetWordblitFont(fallback);
  TTF_CloseFont(fallback);
}

// The block grows by the outline on every side and by the shadow on its
// side, and the size the layout reports is the block drawn.
TEST_F(StyleTest, OutlineAndShadowGrowTheBlockTheLayoutReports) {
  TTF_Font* font = Font(14);
  const std::string text = "Grown\nblock";
  const SurfacePtr plain(WordblitBox(nullptr, font, text, nullptr, kWhite,
                                     kBlue, WB_CREATE_SURFACE, 0, 0));
  ASSERT_TRUE(plain);
  const struct {
    int outline, shadowX, shadowY;
  } cases[] = {{2, 0, 0}, {0, 3, 3}, {0, -4, 5}, {1, 2, -2}, {5, 3, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "outline " << c.outline << ", shadow "
                                      << c.shadowX << ", " << c.shadowY);
    WordblitStyle style = NoStyle();
    style.outline = c.outline;
    style.shadowX = c.shadowX;
    style.shadowY = c.shadowY;
    const LayoutPtr layout = Styled(font, text, 0, style);
    ASSERT_TRUE(layout) << SDL_GetError();
    const int wantW = plain->w + 2 * c.outline + std::abs(c.shadowX);
    const int wantH = plain->h + 2 * c.outline + std::abs(c.shadowY);
    int w = 0, h = 0;
    GetWordblitLayoutSize(layout.get(), &w, &h);
    EXPECT_EQ(w, wantW);
    EXPECT_EQ(h, wantH);
    const SurfacePtr got = Draw(layout.get());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->w, wantW);
    EXPECT_EQ(got->h, wantH);
  }
}

TEST_F(StyleTest, ATransparentBlendedBlockHasAlphaOnlyOnItsLayers) {
  TTF_Font* font = Font(18);
  const std::string text = "Over a picture";
  WordblitStyle style = NoStyle();
  style.outline = 2;
  style.outlineColor = kBlack;
  style.shadowX = 3;
  style.shadowY = 3;
  style.shadowColor = kBlack;
  const LayoutPtr layout =
      Styled(font, text, WB_BLENDED | WB_TRANSPARENT_BG, style);
  const SurfacePtr got = Draw(layout.get(), kWhite, kBlue);
  ASSERT_TRUE(got);
  ASSERT_NE(got->format->Amask, 0u);
  // Where the layers may have coverage: the outlined text (which holds the
  // text) and its shadow.
  TTF_SetFontOutline(font, 2);
  const ReferenceLine outline =
      RenderReference(font, text, false, Mode::kBlended, kBlack, kBlue);
  TTF_SetFontOutline(font, 0);
  // The outlined line's coverage, at (0, 0) and at the shadow's offset.
  std::vector<bool> reach(std::size_t(got->w) * std::size_t(got->h), false);
  for (const int shift : {0, 3}) {
    for (int y = 0; y < outline.height; ++y) {
      for (int x = 0; x < outline.width; ++x) {
        const Uint32 p = ReadPixel(outline.padded.get(), outline.from + x, y);
        const int at_x = x + shift, at_y = y + shift;
        if ((p >> 24) == 0 || at_x >= got->w || at_y >= got->h) continue;
        reach[std::size_t(at_y) * std::size_t(got->w) + std::size_t(at_x)] =
            true;
      }
    }
  }
  int covered = 0, white = 0;

  for (int y = 0; y < got->h; ++y) {
    for (int x = 0; x < got->w; ++x) {
      const Uint32 p = ReadPixel(got.get(), x, y);
      const Uint32 a = (p & got->format->Amask) >> got->format->Ashift;
      const bool mayCover =
          reach[std::size_t(y) * std::size_t(got->w) + std::size_t(x)];
      if (!mayCover) {
        ASSERT_EQ(a, 0u) << "(" << x << ", " << y << ")";
        continue;
      }
      covered += a > 0;
      Uint8 r, g, b;
      SDL_GetRGB(p, got->format, &r, &g, &b);
      // No blue of the background anywhere.
      if (a > 0) {
        ASSERT_LE(b, std::max(r, g)) << "(" << x << ", " << y << ")";
      }

      white += a == 255 && r == 255 && g == 255 && b == 255;
    }
  }
  EXPECT_GT(covered, 200);
  EXPECT_GT(white, 30);
}

// --- Tabular digits
// ----------------------------------------------------------------

// The widest digit's advance: the cell of every tabular digit.
int DigitCell(TTF_Font* font) {
  int cell = 0;
  for (char d = '0'; d <= '9'; ++d) {
    int advance = 0;
    TTF_GlyphMetrics(font, d, nullptr, nullptr, nullptr, nullptr, &advance);
    cell = std::max(cell, advance);
  }
  return cell;
}

// How a number is laid out with WB_TABULAR_DIGITS: by a plain layout, a
// styled one (a colour span makes it styled), or a text box.
enum class Tabular { kLayout, kStyled, kBox };

// The width of `text` laid out that way, and its carets' x (none for a box,
// which has none).
int TabularWidth(TTF_Font* font, const std::string& text, Tabular how,
                 std::vector<int>* carets) {
  const int flags = WB_TABULAR_DIGITS | WB_UTF8;
  if (how == Tabular::kBox) {
    int w = -1;
    MeasureWordblitBoxN(font, text.data(), text.size(), flags, 0, 0, &w,
                        nullptr);
    return w;
  }
  WordblitStyle style = NoStyle();
  const WordblitSpan red = {0, 1, {255, 0, 0, 0}, 0, 0};
  if (how == Tabular::kStyled) {
    style.spans = &red;
    style.spanCount = 1;
  }
  const LayoutPtr layout = Styled(font, text, flags, style);
  if (!layout) return -1;
  int w = 0;
  GetWordblitLayoutSize(layout.get(), &w, nullptr);
  for (std::size_t k = 0; k <= text.size(); ++k) {
    SDL_Rect caret;
    GetWordblitCaret(layout.get(), k, &caret);
    carets->push_back(caret.x);
  }
  return w;
}

TEST_F(StyleTest, TabularDigitsMeasureTheSameForEveryNumberOfAWidth) {
  TTF_Font* font = Font(16);
  const int cell = DigitCell(font);
  for (const Tabular how :
       {Tabular::kLayout, Tabular::kStyled, Tabular::kBox}) {
    SCOPED_TRACE(static_cast<int>(how));
    for (const std::string number :
         {"1", "8", "11", "80", "1111", "7420", "0009"}) {
      std::vector<int> carets;
      EXPECT_EQ(TabularWidth(font, number, how, &carets),
                std::max(10, static_cast<int>(number.size()) * cell))
          << number;
      // Each digit's caret a cell further.
      for (std::size_t k = 0; k < carets.size(); ++k) {
        EXPECT_EQ(carets[k], static_cast<int>(k) * cell)
            << number << " at " << k;
      }
    }
    // A score after a label: only the number's length moves what follows.
    std::vector<int> ignored;
    EXPECT_EQ(TabularWidth(font, "Score 1118 pts", how, &ignored),
              TabularWidth(font, "Score 8880 pts", how, &ignored));
  }
}

// Each tabular digit is drawn as it is drawn alone, a cell further: a
// number's block is its digits' blocks side by side.
TEST_F(StyleTest, TabularDigitsAreEachDrawnInTheirCell) {
  TTF_Font* font = Font(16);
  const int cell = DigitCell(font);
  const std::string number = "1807";
  for (const int mode : {0, int{WB_BLENDED}}) {
    const int flags = WB_TABULAR_DIGITS | WB_CREATE_SURFACE | mode;
    const SurfacePtr whole(WordblitBox(nullptr, font, number, nullptr, kWhite,
                                       kBlue, flags, 0, 0));
    ASSERT_TRUE(whole) << SDL_GetError();
    const SurfacePtr expected = NewSurface(whole->w, whole->h, 32);
    SDL_FillRect(expected.get(), nullptr,
                 SDL_MapRGB(expected->format, kBlue.r, kBlue.g, kBlue.b));
    for (std::size_t k = 0; k < number.size(); ++k) {
      const SurfacePtr digit(WordblitBox(nullptr, font, number.substr(k, 1),
                                         nullptr, kWhite, kBlue,
                                         flags | WB_TRANSPARENT_BG, 0, 0));
      ASSERT_TRUE(digit) << SDL_GetError();
      // A digit's ink lies inside its cell: the block's padding to 10
      // columns is background.
      SDL_Rect from = {0, 0, static_cast<Uint16>(cell),
                       static_cast<Uint16>(digit->h)};
      SDL_Rect at = {static_cast<Sint16>(k * cell), 0, 0, 0};
      SDL_BlitSurface(digit.get(), &from, expected.get(), &at);
    }
    EXPECT_TRUE(SurfacesEqual(expected.get(), whole.get())) << mode;
  }
}

// --- Markup
// -------------------------------------------------------------------------

struct MarkupCase {
  const char* name;
  std::string markup;
  std::string plain;                // empty with `refusedAt` set: refused
  std::vector<WordblitSpan> spans;  // what it amounts to
  long refusedAt;
  std::string why;
};
void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.name; }

const SDL_Color kGold = {0xFF, 0xCC, 0x00, 0};

const MarkupCase kMarkupCases[] = {
    {"Plain", "no tags at all", "no tags at all", {}, -1, ""},
    {"Colour",
     "[color=#ffcc00]Aldric[/color] speaks",
     "Aldric speaks",
     {{0, 6, kGold, 0, 0}},
     -1,
     ""},
    {"UpperCaseHex",
     "[color=#FFCC00]x[/color]",
     "x",
     {{0, 1, kGold, 0, 0}},
     -1,
     ""},
    {"Nested",
     "[b]bold [i]both[/i][/b] [u]u[/u][s]s[/s]",
     "bold both us",
     {{0, 9, kWhite, TTF_STYLE_BOLD, 1},
      {5, 4, kWhite, TTF_STYLE_ITALIC, 1},
      {10, 1, kWhite, TTF_STYLE_UNDERLINE, 1},
      {11, 1, kWhite, TTF_STYLE_STRIKETHROUGH, 1}},
     -1,
     ""},
    {"InnerColourWins",
     "[color=#ff2828]r [color=#28dc3c]g[/color] r[/color]",
     "r g r",
     {{0, 5, kRed, 0, 0}, {2, 1, kGreen, 0, 0}},
     -1,
     ""},
    {"Brackets", "[[x] and ]", "[x] and ]", {}, -1, ""},
    {"EmptyTag", "a[b][/b]b", "ab", {}, -1, ""},
    {"Unknown", "ok [x]no[/x]", "", {}, 3, "an unknown tag"},
    {"UpperCaseTag", "[B]no[/B]", "", {}, 0, "an unknown tag"},
    {"BadColour", "[color=#ffcc0]x[/color]", "", {}, 0, "a bad colour"},
    {"NotHex", "[color=#ffcc0g]x[/color]", "", {}, 0, "a bad colour"},
    {"NoColour", "[color]x[/color]", "", {}, 0, "a bad colour"},
    {"StyleWithValue", "[b=1]x[/b]", "", {}, 0, "an unknown tag"},
    {"ClosingNoneOpen", "x[/b]", "", {}, 1, "a closing tag with none open"},
    {"ClosingOther", "[i]x[/b][/i]", "", {}, 4, "a closing tag with none open"},
    {"Crossed",
     "[b]x[i]y[/b]z[/i]",
     "",
     {},
     8,
     "a closing tag across another tag still open"},
    {"LeftOpen", "a[u]b", "", {}, 1, "a tag is left open"},
    {"Unterminated", "a[b", "", {}, 1, "a tag is not closed by \"]\""},
};

class MarkupTest : public StyleTest,
                   public ::testing::WithParamInterface<MarkupCase> {};

TEST_P(MarkupTest, GivesItsPlainTextAndSpansOrTheOffsetOfItsFault) {
  const MarkupCase& c = GetParam();
  TTF_Font* font = Font(14);
  SDL_SetError("none");
  const LayoutPtr layout(CreateWordblitLayoutMarkupN(
      font, c.markup.data(), c.markup.size(), 0, 0, 0, nullptr));
  if (c.refusedAt >= 0) {
    EXPECT_FALSE(layout);
    EXPECT_EQ(std::string(SDL_GetError()),
              "CreateWordblitLayoutMarkupN: " + c.why + " at byte " +
                  std::to_string(c.refusedAt) + " of the markup");
    return;
  }
  ASSERT_TRUE(layout) << SDL_GetError();
  size_t length = 0;
  const char* plain = GetWordblitLayoutText(layout.get(), &length);
  EXPECT_EQ(std::string(plain, length), c.plain);
  // It draws as the plain text with the spans given by hand.
  WordblitStyle style = NoStyle();
  style.spans = c.spans.data();
  style.spanCount = static_cast<int>(c.spans.size());
  const LayoutPtr byHand = Styled(font, c.plain, 0, style);
  const SurfacePtr want = Draw(byHand.get());
  const SurfacePtr got = Draw(layout.get());
  ASSERT_TRUE(want && got);
  EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
}

INSTANTIATE_TEST_SUITE_P(Markup, MarkupTest, ::testing::ValuesIn(kMarkupCases),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

// The style's own spans come after the markup's: they win where they
// overlap.
TEST_F(StyleTest, TheStylesSpansWinOverTheMarkups) {
  TTF_Font* font = Font(14);
  const std::string markup = "[color=#ff2828]red red[/color]";
  const WordblitSpan green = {4, 3, kGreen, 0, 0};
  WordblitStyle style = NoStyle();
  style.spans = &green;
  style.spanCount = 1;
  const LayoutPtr layout(CreateWordblitLayoutMarkupN(
      font, markup.data(), markup.size(), 0, 0, 0, &style));
  const WordblitSpan both[] = {{0, 7, kRed, 0, 0}, green};
  WordblitStyle byHand = NoStyle();
  byHand.spans = both;
  byHand.spanCount = 2;
  const LayoutPtr want = Styled(font, "red red", 0, byHand);
  EXPECT_TRUE(SurfacesEqual(Draw(want.get()).get(), Draw(layout.get()).get()));
}

// --- Layouts work the same on styled text
// --------------------------------------------

// Draws each step of a typewriter reveal of the whole layout, from nothing
// to its `length` bytes, and checks that every pixel a step changes lies
// inside that step's reveal rectangle. Returns how many pixels changed.
int ChangedPixelsOfEachReveal(const WordblitLayout* layout,
                              std::size_t length) {
  const WordblitView whole = {0, -1, kAll, 0};
  SurfacePtr previous;
  int changed = 0;
  for (std::size_t r = 0; r <= length; ++r) {
    WordblitView view = whole;
    view.reveal = r;
    SurfacePtr now(
        DrawWordblitLayout(nullptr, layout, &view, nullptr, kWhite, kBlue));
    EXPECT_TRUE(now) << SDL_GetError();
    if (!now) return changed;
    if (previous) {
      SDL_Rect rect;
      EXPECT_EQ(GetWordblitRevealRect(layout, &whole, r - 1, r, &rect), 0);
      for (int y = 0; y < now->h; ++y) {
        for (int x = 0; x < now->w; ++x) {
          if (ReadPixel(now.get(), x, y) == ReadPixel(previous.get(), x, y)) {
            continue;
          }
          ++changed;
          const bool inside = x >= rect.x && x < rect.x + rect.w &&
                              y >= rect.y && y < rect.y + rect.h;
          EXPECT_TRUE(inside)
              << "reveal " << r << ": (" << x << ", " << y << ") outside "
              << rect.x << ", " << rect.y << " " << rect.w << "x" << rect.h;
          if (!inside) return changed;
        }
      }
    }
    previous = std::move(now);
  }
  return changed;
}

// Carets count the styled widths; a view's reveal changes pixels only
// inside its rectangle, the outline and shadow included; pages hold the
// grown block.
TEST_F(StyleTest, CaretsRevealsAndPagesOfAStyledLayout) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 16);
  ASSERT_NE(font, nullptr);
  const std::string markup =
      "A [b]bold[/b] claim, [i]slanted[/i] and [color=#ff2828]red[/color], "
      "[u]underlined[/u] at last.";
  WordblitStyle style = NoStyle();
  style.outline = 1;
  style.shadowX = 2;
  style.shadowY = 2;
  const LayoutPtr layout(CreateWordblitLayoutMarkupN(
      font, markup.data(), markup.size(), WB_BLENDED, 120, 0, &style));
  ASSERT_TRUE(layout) << SDL_GetError();
  size_t length = 0;
  const std::string plain(GetWordblitLayoutText(layout.get(), &length));
  // "A " plain, then "bold" in bold (no kerning across the change of
  // style): the caret after it, inside the outline's margin.
  SDL_Rect caret;
  ASSERT_EQ(GetWordblitCaret(layout.get(), 6, &caret), 0);
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  const int boldAdvance = Advance(font, "bold");
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  EXPECT_EQ(caret.x, 1 + Advance(font, "A ") + boldAdvance);
  EXPECT_EQ(caret.y, 1);

  // Every step of the typewriter changes pixels inside its rectangle only.
  EXPECT_GT(ChangedPixelsOfEachReveal(layout.get(), length), 100);

  // A page's block, grown by the outline and shadow, fits the page.
  const int skip = TTF_FontLineSkip(font);
  const int pageHeight = 2 * skip + 4;
  const int pages = CountWordblitPages(layout.get(), pageHeight);
  ASSERT_GT(pages, 1);
  for (int p = 0; p < pages; ++p) {
    WordblitView view;
    ASSERT_EQ(GetWordblitPage(layout.get(), pageHeight, p, &view), 0);
    const SurfacePtr page(DrawWordblitLayout(nullptr, layout.get(), &view,
                                             nullptr, kWhite, kBlue));
    ASSERT_TRUE(page);
    EXPECT_LE(page->h, pageHeight) << "page " << p;
  }
  TTF_CloseFont(font);
}

// Spaces that end a paragraph advance the caret by their own run's
// advances (here bold ones, after an outline's margin; bold "d" reaches no
// further than its advance), and the hit test finds them; a line's w stays
// the width of what it draws.
TEST_F(StyleTest, SpacesThatEndAParagraphAdvanceTheCaretInTheirRun) {
  TTF_Font* font = Font(16);
  const std::string text = "A bold  \nnext ";
  const WordblitSpan bold = {2, 6, kRed, TTF_STYLE_BOLD, 0};
  WordblitStyle style = NoStyle();
  style.spans = &bold;
  style.spanCount = 1;
  style.outline = 1;
  const LayoutPtr layout = Styled(font, text, WB_BLENDED, style, 300);
  ASSERT_TRUE(layout) << SDL_GetError();
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  const int boldWord = Advance(font, "bold");
  const int boldSpace = Advance(font, " ");
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  const int plain = Advance(font, "A ");
  // A plain run's width as TTF_SizeText gives it.
  const int next = Width(font, "next", false);
  const int nextSpace = Width(font, "next ", false);
  const int skip = TTF_FontLineSkip(font);
  const struct {
    std::size_t offset;
    int x, y;
  } carets[] = {
      {6, 1 + plain + boldWord, 1},
      {7, 1 + plain + boldWord + boldSpace, 1},
      {8, 1 + plain + boldWord + 2 * boldSpace, 1},
      {13, 1 + next, 1 + skip},
      {14, 1 + nextSpace, 1 + skip},
      {40, 1 + nextSpace, 1 + skip},
  };
  for (const auto& c : carets) {
    SDL_Rect caret;
    ASSERT_EQ(GetWordblitCaret(layout.get(), c.offset, &caret), 0);
    EXPECT_EQ(caret.x, c.x) << "offset " << c.offset;
    EXPECT_EQ(caret.y, c.y) << "offset " << c.offset;
  }
  // A click right of the spaces lands after them.
  EXPECT_EQ(GetWordblitOffsetAt(layout.get(), 1 + plain + boldWord + 40, 5),
            8u);
  WordblitLine line;
  ASSERT_EQ(GetWordblitLine(layout.get(), 0, &line), 0);
  EXPECT_EQ(line.bytes, 6u);
  EXPECT_EQ(line.w, plain + boldWord);
}

// In a styled layout too, a reveal inside bytes drawn as one U+FFFD draws
// it: each reveal draws what the reveal at the next character's start
// draws (the same characters start before both), never what the one at
// the replaced bytes' start draws; and each step changes pixels inside its
// rectangle only.
TEST_F(StyleTest, ARevealInsideAReplacedSequenceDrawsItsReplacement) {
  TTF_Font* font = Font(16);
  const std::string text =
      "\xE2\x82\xEF\xBF\xBE"
      "b\xF0\x9F\x98\x80v";
  const std::size_t starts[] = {0, 2, 5, 6, 10, 11};  // of its characters
  const WordblitSpan red = {2, 4, kRed, TTF_STYLE_BOLD, 0};
  WordblitStyle style = Layered(2, -1, kGreen);
  style.spans = &red;
  style.spanCount = 1;
  const LayoutPtr layout = Styled(font, text, WB_UTF8 | WB_SHADED, style);
  ASSERT_TRUE(layout) << SDL_GetError();
  const auto revealed = [&](std::size_t r) {
    const WordblitView view = {0, -1, r, 0};
    return SurfacePtr(DrawWordblitLayout(nullptr, layout.get(), &view, nullptr,
                                         kWhite, kBlue));
  };
  for (std::size_t k = 0; k + 1 < std::size(starts); ++k) {
    const SurfacePtr before = revealed(starts[k]);
    const SurfacePtr next = revealed(starts[k + 1]);
    for (std::size_t r = starts[k] + 1; r < starts[k + 1]; ++r) {
      SCOPED_TRACE(::testing::Message() << "reveal " << r);
      const SurfacePtr inside = revealed(r);
      EXPECT_TRUE(SurfacesEqual(next.get(), inside.get()));
      EXPECT_FALSE(SurfacesEqual(before.get(), inside.get()));
    }
  }
  EXPECT_GT(ChangedPixelsOfEachReveal(layout.get(), text.size()), 0);
}

// Revealing a character of a layered or decorated text changes pixels
// beyond its glyph: a wide outline reaches below the text's own line once
// a glyph with a descender shows, so its layer grows taller along the whole
// line; the outline layer's glyphs come from a font outlined otherwise than
// the text's; and the decoration of the character before, which reached
// the line's end, stops at that character once another follows in another
// colour. A line with a tab is drawn as pieces, each of which may grow so.
// Each step's rectangle holds all of it.
TEST_F(StyleTest, RevealsOfLayeredAndDecoratedTextStayInsideTheirRectangles) {
  const int kLines = TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH;
  struct Case {
    int points, fontStyle, fontOutline, hinting, outline, shadowX, shadowY,
        flags;
    const char* text;
    std::vector<WordblitSpan> spans;
  };
  const Case cases[] = {
      {34,
       TTF_STYLE_ITALIC | TTF_STYLE_STRIKETHROUGH,
       0,
       TTF_HINTING_NONE,
       7,
       1,
       1,
       WB_BLENDED | WB_TRANSPARENT_BG,
       "ld w%pds and",
       {}},
      {34,
       TTF_STYLE_NORMAL,
       0,
       TTF_HINTING_NORMAL,
       7,
       0,
       0,
       WB_SHADED,
       "ld gap",
       {}},
      {12, TTF_STYLE_BOLD, 0, TTF_HINTING_LIGHT, 3, -2, 2, 0, "tall yet", {}},
      {34,
       TTF_STYLE_ITALIC | TTF_STYLE_STRIKETHROUGH,
       0,
       TTF_HINTING_NONE,
       7,
       1,
       1,
       WB_BLENDED | WB_TRANSPARENT_BG,
       "md w%pdd \to<ds, bold",
       {}},
      {34,
       TTF_STYLE_BOLD | TTF_STYLE_ITALIC | kLines,
       3,
       TTF_HINTING_NONE,
       7,
       1,
       5,
       WB_BLENDED | WB_TRANSPARENT_BG,
       "and plMine",
       {{2, 1, kRed, TTF_STYLE_BOLD, 0}}},
      {34,
       TTF_STYLE_BOLD,
       2,
       TTF_HINTING_LIGHT,
       1,
       1,
       -4,
       WB_TRANSPARENT_BG,
       "lMin ok main",
       {{5, 7, kRed, TTF_STYLE_BOLD, 0},
        {5, 1, kGreen, TTF_STYLE_BOLD | kLines, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, c.points);
    ASSERT_NE(font, nullptr);
    TTF_SetFontStyle(font, c.fontStyle);
    TTF_SetFontOutline(font, c.fontOutline);
    TTF_SetFontHinting(font, c.hinting);
    WordblitStyle style = NoStyle();
    style.spans = c.spans.data();
    style.spanCount = static_cast<int>(c.spans.size());
    style.outline = c.outline;
    style.outlineColor = kBlack;
    style.shadowX = c.shadowX;
    style.shadowY = c.shadowY;
    style.shadowColor = kRed;
    const LayoutPtr layout = Styled(font, c.text, c.flags, style);
    ASSERT_TRUE(layout) << SDL_GetError();
    EXPECT_GT(
        ChangedPixelsOfEachReveal(layout.get(), std::string(c.text).size()), 0);
    TTF_CloseFont(font);
  }
}

// A line drawn both left and right (WB_ALIGN_LEFT | WB_ALIGN_RIGHT) whose
// two copies overlap: a character shown in one copy changes how the
// other's glyphs beneath it are composed, so the rectangle must hold the
// first copy's earlier characters too.
TEST_F(StyleTest, RevealsOfOverlappingCopiesOfALineStayInsideTheirRectangles) {
  TTF_Font* font = TTF_OpenFont(WORDBLIT_TEST_FONT, 34);
  ASSERT_NE(font, nullptr);
  WordblitStyle style = NoStyle();
  style.letterSpacing = 32;
  style.linePitch = 97;
  const std::string text = "M^, bo|ds";
  for (const int look : {int{WB_SHADED}, int{WB_BLENDED}}) {
    SCOPED_TRACE(look);
    const LayoutPtr layout =
        Styled(font, text, WB_ALIGN_LEFT | WB_ALIGN_RIGHT | look, style, 120);
    ASSERT_TRUE(layout) << SDL_GetError();
    EXPECT_GT(ChangedPixelsOfEachReveal(layout.get(), text.size()), 0);
  }
  TTF_CloseFont(font);
}

// A call may need more glyphs than the store keeps between calls: with a
// budget of nothing, a styled text whose runs, outline and shadow use
// several glyph sets measures and draws as it does with room for them all.
TEST_F(StyleTest, AStyledCallBeyondTheGlyphBudgetDrawsTheSame) {
  TTF_Font* font = Font(16);
  const std::string markup =
      "Plain, [b]bold[/b], [i]slanted[/i], [b][i]both[/i][/b] and "
      "[color=#ff2828]red[/color] again, plain.";
  const WordblitStyle style = Layered(2, 1, kRed);
  const auto layOut = [&](int flags) {
    return LayoutPtr(CreateWordblitLayoutMarkupN(
        font, markup.data(), markup.size(), flags, 150, 0, &style));
  };
  for (const int flags :
       {0, int{WB_SHADED}, int{WB_BLENDED}, int{WB_TRANSPARENT_BG}}) {
    SCOPED_TRACE(flags);
    SetWordblitGlyphBudget(WORDBLIT_GLYPH_BUDGET_DEFAULT);
    ForgetAllWordblitGlyphs();
    const LayoutPtr roomy = layOut(flags);
    ASSERT_TRUE(roomy) << SDL_GetError();
    const SurfacePtr want = Draw(roomy.get());
    ASSERT_TRUE(want);
    SetWordblitGlyphBudget(0);
    ForgetAllWordblitGlyphs();
    const LayoutPtr tight = layOut(flags);
    ASSERT_TRUE(tight) << SDL_GetError();
    int w = 0, h = 0;
    GetWordblitLayoutSize(tight.get(), &w, &h);
    EXPECT_EQ(w, want->w);
    EXPECT_EQ(h, want->h);
    const SurfacePtr got = Draw(tight.get());
    ASSERT_TRUE(got) << SDL_GetError();
    EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
    // In blit mode too, onto a window.
    const SurfacePtr window(
        SDL_CreateRGBSurface(0, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0));
    ASSERT_TRUE(window);
    SDL_Rect at = {5, 7, 0, 0};
    EXPECT_EQ(DrawWordblitLayout(window.get(), tight.get(), nullptr, &at,
                                 kWhite, kBlue),
              nullptr);
    EXPECT_EQ(at.w, want->w) << SDL_GetError();
  }
  SetWordblitGlyphBudget(WORDBLIT_GLYPH_BUDGET_DEFAULT);
}

// A draw does not depend on what was drawn before it: a styled layout
// drawn after wider and taller ones, in other modes, is what it was drawn
// alone first.
TEST_F(StyleTest, ADrawIsTheSameAfterDrawsOfOtherTexts) {
  TTF_Font* font = Font(16);
  const WordblitStyle style = Layered(2, 1, kRed);
  const std::string small = "[color=#28dc3c]Hi[/color] [u]you[/u]";
  const std::string large =
      "A much [b]longer[/b] text, [i]wrapped[/i] into lines that are wider "
      "and more than the small one has, [s]struck[/s] and [u]underlined[/u] "
      "in places.";
  const auto layOut = [&](const std::string& markup, int flags) {
    return LayoutPtr(CreateWordblitLayoutMarkupN(
        font, markup.data(), markup.size(), flags, 180, 0, &style));
  };
  const int modes[] = {0, WB_SHADED, WB_BLENDED, WB_TRANSPARENT_BG,
                       WB_BLENDED | WB_TRANSPARENT_BG};
  for (const int flags : modes) {
    SCOPED_TRACE(flags);
    const LayoutPtr first = layOut(small, flags);
    ASSERT_TRUE(first) << SDL_GetError();
    const SurfacePtr want = Draw(first.get());
    ASSERT_TRUE(want);
    for (const int other : modes) {
      const LayoutPtr big = layOut(large, other);
      ASSERT_TRUE(big) << SDL_GetError();
      ASSERT_TRUE(Draw(big.get()));
      const SurfacePtr again = Draw(first.get());
      ASSERT_TRUE(again);
      EXPECT_TRUE(SurfacesEqual(want.get(), again.get())) << "after " << other;
    }
  }
}

// Drawn onto a surface in solid glyphs, a styled layout is its block
// blitted there with SDL: at any place, partly off the surface and inside
// its clip rectangle, opaque or keyed, on every depth the block converts to
// exactly. A text colour that is the keyed background shows what lies
// below, as the block's blit shows it.
TEST_F(StyleTest, DrawnOntoASurfaceItIsTheBlockBlitted) {
  TTF_Font* font = Font(16);
  // The second has a word in the background's blue.
  const std::string markups[] = {
      "A [color=#ff2828]red[/color] word, [b]bold[/b] and [u]underlined[/u] "
      "ones, [s]struck[/s], then plain text for a second and a third line.",
      "A [color=#0000ff]blue[/color] word, and [u]underlined [color=#0000ff]"
      "blue[/color][/u] ones."};
  const WordblitStyle style = Layered(2, 1, kGreen);
  for (const std::string& markup : markups) {
    struct Dest {
      int bpp;
      Uint32 r, g, b, a;
    };
    const Dest dests[] = {{16, 0xF800, 0x07E0, 0x001F, 0},
                          {24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
                          {32, 0x0000FF, 0x00FF00, 0xFF0000, 0},
                          {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
    const SDL_Rect places[] = {{5, 7, 0, 0}, {-40, -9, 0, 0}, {150, 200, 0, 0}};
    for (const int flags :
         {0, int{WB_TRANSPARENT_BG},
          WB_TRANSPARENT_BG | WB_ALIGN_LEFT | WB_ALIGN_CENTER}) {
      const LayoutPtr layout(CreateWordblitLayoutMarkupN(
          font, markup.data(), markup.size(), flags, 170, 0, &style));
      ASSERT_TRUE(layout) << SDL_GetError();
      const SurfacePtr block = Draw(layout.get());
      ASSERT_TRUE(block);
      for (const Dest& d : dests) {
        for (const SDL_Rect& place : places) {
          SCOPED_TRACE(::testing::Message()
                       << "flags " << flags << ", " << d.bpp << " bits, at "
                       << place.x << ", " << place.y);
          const auto fresh = [&] {
            SurfacePtr s(
                SDL_CreateRGBSurface(0, 320, 240, d.bpp, d.r, d.g, d.b, d.a));
            FillSurface(s.get(), nullptr, COLOR_OLIVE);
            SDL_Rect clip = MakeRect(10, 4, 280, 220);
            SDL_SetClipRect(s.get(), &clip);
            return s;
          };
          const SurfacePtr want = fresh();
          SDL_Rect wantAt = place;
          ASSERT_EQ(SDL_BlitSurface(block.get(), nullptr, want.get(), &wantAt),
                    0);
          const SurfacePtr got = fresh();
          SDL_Rect at = place;
          EXPECT_EQ(DrawWordblitLayout(got.get(), layout.get(), nullptr, &at,
                                       kWhite, kBlue),
                    nullptr);
          EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
          EXPECT_EQ(at.x, wantAt.x);
          EXPECT_EQ(at.y, wantAt.y);
          EXPECT_EQ(at.w, wantAt.w);
          EXPECT_EQ(at.h, wantAt.h);
        }
      }
    }
  }
}

// --- Refusals
// -------------------------------------------------------------------------

TEST_F(StyleTest, RefusedStylesSayWhy) {
  TTF_Font* font = Font(12);
  const std::string text = "twelve bytes";
  const WordblitSpan outside = {8, 5, kRed, 0, 0};
  TTF_Font* const none[] = {nullptr};
  struct Case {
    WordblitStyle style;
    std::string why;
  };
  std::vector<Case> cases;
  const auto add = [&](auto change, const std::string& why) {
    WordblitStyle s = NoStyle();
    change(s);
    cases.push_back({s, why});
  };
  add(
      [&](WordblitStyle& s) {
        s.spans = &outside;
        s.spanCount = 1;
      },
      "span 0 (5 bytes from 8) lies outside the text of 12 bytes");
  add([](WordblitStyle& s) { s.spanCount = -1; }, "a negative span count");
  add([](WordblitStyle& s) { s.fallbackCount = -2; },
      "a negative fallback count");
  add([](WordblitStyle& s) { s.spanCount = 2; }, "no spans but a span count");
  add(
      [&](WordblitStyle& s) {
        s.fallbacks = none;
        s.fallbackCount = 1;
      },
      "fallback 0 is no font");
  add([](WordblitStyle& s) { s.outline = 17; },
      "an outline of 17 pixels is outside 0 to 16");
  add([](WordblitStyle& s) { s.outline = -1; },
      "an outline of -1 pixels is outside 0 to 16");
  add([](WordblitStyle& s) { s.shadowY = -65; },
      "a shadow offset of (0, -65) is beyond 64 pixels");
  for (const Case& c : cases) {
    SDL_SetError("none");
    EXPECT_EQ(CreateWordblitLayoutStyledN(font, text.data(), text.size(), 0, 0,
                                          0, &c.style),
              nullptr);
    EXPECT_EQ(std::string(SDL_GetError()),
              "CreateWordblitLayoutStyledN: " + c.why);
  }
  // A null style is a plain layout: it draws as the text box does.
  const LayoutPtr plain(CreateWordblitLayoutStyledN(
      font, text.data(), text.size(), WB_SHADED, 0, 0, nullptr));
  const SurfacePtr box(WordblitBox(nullptr, font, text, nullptr, kWhite, kBlue,
                                   WB_SHADED | WB_CREATE_SURFACE, 0, 0));
  EXPECT_TRUE(SurfacesEqual(box.get(), Draw(plain.get()).get()));
  size_t length = 1;
  EXPECT_EQ(GetWordblitLayoutText(nullptr, &length), nullptr);
  EXPECT_EQ(length, 0u);
}

}  // namespace
