// wordblit-gallery: a tour of the text printers in one 640x620 window. It
// shows one paragraph wrapped at the same width three times (left, centred
// and right-aligned), the same word drawn with solid, shaded and blended
// glyphs, three line spacings, UTF-8 text in four scripts, and two layouts:
// a page of a dialogue (CountWordblitPages, GetWordblitPage) drawn revealed
// to half its text, with the caret GetWordblitCaret gives at the reveal,
// and a line of markup (CreateWordblitLayoutMarkupN: a coloured name, bold,
// italic and underlined words) outlined and shadowed in blended glyphs on a
// transparent background over a picture; and two edit fields, a name entry
// and a three-line message box, filled at start by keys and clicks the
// gallery pushes onto SDL's queue and hands to them, and in the window by
// the user's own. Each sample has a caption drawn with the library too.
// MeasureWordblitBox and GetWordblitLayoutSize give every block's size before
// it is drawn, which is how the scene is laid out.
//
// Usage:
//   wordblit-gallery              opens the window and waits; keys and the
//                                 mouse go to the fields; Escape, the
//                                 window's close button or SIGTERM ends it
//   wordblit-gallery --save FILE  opens no window: draws the same scene onto
//                                 a 640x750 surface in the screen's format
//                                 and saves it to FILE as a BMP picture. SDL
//                                 runs on its dummy video driver unless
//                                 SDL_VIDEODRIVER names another one.
//   ... --save FILE --type TEXT   the same, TEXT typed into the message box
//                                 after the opening keys
//
// The font is Fonts/Arial.ttf, relative to the working directory.
//
// Exit status: 0 when the window is closed or the picture is saved, 1 when
// SDL fails or the command line is wrong, 2 when the font does not open.
// What the library refuses to lay out or draw is told on standard error,
// and the rest of the scene is drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gallery/fields.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

const char kFontPath[] = "Fonts/Arial.ttf";
// The Japanese sample's font (Debian's fonts-wqy-microhei, a collection).
const char kCjkFontPath[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char kTitle[] = "Wordblit gallery";
const int kExitNoFont = 2;  // beside EXIT_SUCCESS and EXIT_FAILURE

// The window, and the surface --save draws on. (tests/e2e/gallery_e2e.sh
// and scripts/demo look for a window of this size.)
const int kSceneWidth = 640;
const int kSceneHeight = 750;

// The scene's layout, in pixels.
const int kMargin = 20;      // left and right of the scene
const int kTopMargin = 10;   // above the title
const int kSectionGap = 15;  // between sections
const int kGap = 18;         // between columns
const int kPadding = 6;      // between a panel's edge and its text
const int kWrapWidth = 176;  // fills a panel of a row of three
// The fields fill a panel of a row of two.
const int kFieldWidth = (kSceneWidth - 2 * 20 - 18) / 2 - 2 * 6;

// The scene's colours.
const SDL_Color kBackground = {28, 32, 44, 0};
const SDL_Color kPanel = {52, 60, 80, 0};
const SDL_Color kText = {236, 236, 236, 0};
const SDL_Color kHeading = {255, 204, 92, 0};
const SDL_Color kCaption = {150, 170, 200, 0};
const SDL_Color kGradientTop = {40, 96, 150, 0};
const SDL_Color kGradientBottom = {130, 44, 100, 0};
const SDL_Color kTag = {20, 24, 34, 0};
const SDL_Color kOutline = {16, 84, 104, 0};
const SDL_Color kShadow = {0, 0, 0, 0};

// The font sizes the scene uses, all from the same file.
struct Fonts {
  TTF_Font* title = nullptr;    // the scene's title
  TTF_Font* heading = nullptr;  // each section's heading
  TTF_Font* caption = nullptr;  // the small print under a sample
  TTF_Font* body = nullptr;     // the samples' text
  TTF_Font* large = nullptr;    // the glyph styles
  TTF_Font* styled = nullptr;   // the styled text
  TTF_Font* cjk = nullptr;      // the Japanese sample, when installed
};

// How a text is drawn: everything WordblitBox takes but the text and where.
struct TextStyle {
  TTF_Font* font;
  SDL_Color fg;
  SDL_Color bg;
  int flags;
  int wrapWidth = 0;
  int lineSpacing = 0;
};

struct Size {
  int w = 0;
  int h = 0;
};

// ---------------------------------------------------------------------------
// Drawing helpers

// The size of the block WordblitBox would draw for `text`, without drawing
// it. Zero by zero when the text cannot be drawn.
Size MeasureText(const TextStyle& style, const std::string& text) {
  Size size;
  if (MeasureWordblitBox(style.font, text, style.flags, style.wrapWidth,
                         style.lineSpacing, &size.w, &size.h) < 0) {
    return Size();
  }
  return size;
}

// Draws `text` with the top-left corner of its block at (x, y).
void DrawText(SDL_Surface* target, const TextStyle& style,
              const std::string& text, int x, int y) {
  SDL_Rect at = MakeRect(x, y, 0, 0);
  WordblitBox(target, style.font, text, &at, style.fg, style.bg, style.flags,
              style.wrapWidth, style.lineSpacing);
}

// Draws a section's heading at the left margin, its top at y. Returns the
// row where the section's content starts.
int DrawHeading(SDL_Surface* target, const Fonts& fonts,
                const std::string& text, int y) {
  const TextStyle style = {fonts.heading, kHeading, kBackground,
                           WB_BLENDED | WB_TRANSPARENT_BG};
  DrawText(target, style, text, kMargin, y);
  return y + MeasureText(style, text).h + 4;
}

// Draws a sample's caption, each of its lines centred under a column that
// starts at x and is `width` pixels wide, its top at y. Returns its height.
int DrawCaption(SDL_Surface* target, const Fonts& fonts,
                const std::string& text, int x, int width, int y) {
  const TextStyle style = {fonts.caption, kCaption, kBackground,
                           WB_ALIGN_CENTER | WB_BLENDED | WB_TRANSPARENT_BG};
  const Size size = MeasureText(style, text);
  DrawText(target, style, text, x + (width - size.w) / 2, y);
  return size.h;
}

void FillRect(SDL_Surface* target, int x, int y, int w, int h,
              SDL_Color color) {
  SDL_Rect rect = MakeRect(x, y, w, h);
  FillSurface(target, &rect, color);
}

// Fills a rectangle with a vertical gradient from `top` to `bottom`, one
// row at a time.
void FillGradient(SDL_Surface* target, int x, int y, int w, int h,
                  SDL_Color top, SDL_Color bottom) {
  for (int row = 0; row < h; ++row) {
    const auto mix = [&](Uint8 from, Uint8 to) {
      return static_cast<Uint8>(from + (to - from) * row / std::max(h - 1, 1));
    };
    FillRect(target, x, y + row, w, 1,
             MakeColor(mix(top.r, bottom.r), mix(top.g, bottom.g),
                       mix(top.b, bottom.b)));
  }
}

// Where a block `width` pixels wide starts in a space `room` pixels wide, so
// that it sits there as the flags set its lines in it: on the left (the
// default), in the middle or on the right.
int AlignedOffset(int flags, int room, int width) {
  if ((flags & WB_ALIGN_RIGHT) != 0) return room - width;
  if ((flags & WB_ALIGN_CENTER) != 0) return (room - width) / 2;
  return 0;
}

// One sample of a row: a text, how it is drawn, and the caption under its
// panel (none when empty).
struct Sample {
  TextStyle style;
  std::string text;
  std::string caption;
};

enum class Panel { kFlat, kGradient };

void FillPanel(SDL_Surface* target, int x, int y, int w, int h, Panel panel) {
  if (panel == Panel::kGradient) {
    FillGradient(target, x, y, w, h, kGradientTop, kGradientBottom);
  } else {
    FillRect(target, x, y, w, h, kPanel);
  }
}

// Draws the samples side by side in panels of equal width that fill the
// space between the margins, kGap apart, each with its caption under it.
// The panels are as tall as the tallest block needs; each block is centred
// in its panel from top to bottom and aligned in it as its lines are in the
// block. Returns the row below the row.
int DrawSampleRow(SDL_Surface* target, const Fonts& fonts,
                  const std::vector<Sample>& samples, Panel panel, int y) {
  const int count = static_cast<int>(samples.size());
  const int panelWidth =
      (kSceneWidth - 2 * kMargin - (count - 1) * kGap) / count;
  std::vector<Size> sizes;
  int panelHeight = 0;
  for (const Sample& sample : samples) {
    sizes.push_back(MeasureText(sample.style, sample.text));
    panelHeight = std::max(panelHeight, sizes.back().h + 2 * kPadding);
  }

  int bottom = y + panelHeight;
  for (int i = 0; i < count; ++i) {
    const Sample& sample = samples[i];
    const int x = kMargin + i * (panelWidth + kGap);
    FillPanel(target, x, y, panelWidth, panelHeight, panel);
    const int offset = AlignedOffset(sample.style.flags,
                                     panelWidth - 2 * kPadding, sizes[i].w);
    DrawText(target, sample.style, sample.text, x + kPadding + offset,
             y + (panelHeight - sizes[i].h) / 2);
    if (!sample.caption.empty()) {
      const int captionY = y + panelHeight + 3;
      bottom =
          std::max(bottom, captionY + DrawCaption(target, fonts, sample.caption,
                                                  x, panelWidth, captionY));
    }
  }
  return bottom;
}

// ---------------------------------------------------------------------------
// The scene's sections. Each draws below row y and returns the row below
// what it drew.

// The title at the left margin and, on the same line, how to quit at the
// right margin.
int DrawTitle(SDL_Surface* target, const Fonts& fonts, int y) {
  const TextStyle title = {fonts.title, kText, kBackground,
                           WB_BLENDED | WB_TRANSPARENT_BG};
  const TextStyle hint = {fonts.caption, kCaption, kBackground,
                          WB_BLENDED | WB_TRANSPARENT_BG};
  const std::string hintText = "Type into the fields; Escape quits";
  const Size titleSize = MeasureText(title, kTitle);
  const Size hintSize = MeasureText(hint, hintText);
  DrawText(target, title, kTitle, kMargin, y);
  // The hint's bottom on the title's, roughly their baselines.
  DrawText(target, hint, hintText, kSceneWidth - kMargin - hintSize.w,
           y + titleSize.h - hintSize.h - 1);
  return y + titleSize.h;
}

// One paragraph wrapped at kWrapWidth three times, with each alignment. The
// block is only as wide as its widest line, so its panel places it with the
// same alignment as its lines.
int DrawAlignments(SDL_Surface* target, const Fonts& fonts, int y) {
  const std::string paragraph =
      "A paragraph is broken at its spaces so that no line is wider than the "
      "width given, then set on the left, in the middle or on the right.";
  const auto wrapped = [&](int align) {
    return TextStyle{fonts.body, kText, kPanel, align, kWrapWidth};
  };
  y = DrawHeading(
      target, fonts,
      "Alignment, wrapped at " + std::to_string(kWrapWidth) + " pixels", y);
  return DrawSampleRow(
      target, fonts,
      {{wrapped(WB_ALIGN_LEFT), paragraph, "WB_ALIGN_LEFT"},
       {wrapped(WB_ALIGN_CENTER), paragraph, "WB_ALIGN_CENTER"},
       {wrapped(WB_ALIGN_RIGHT), paragraph, "WB_ALIGN_RIGHT"}},
      Panel::kFlat, y);
}

// The same word with each kind of glyph over a gradient, which shows where a
// background is transparent: solid and blended glyphs leave it out, shaded
// glyphs are anti-aliased against a background of their own. (A line of its
// own is the same at every alignment; WB_ALIGN_CENTER centres it in its
// panel.)
int DrawGlyphStyles(SDL_Surface* target, const Fonts& fonts, int y) {
  const std::string word = "Glyphs";
  const auto glyphs = [&](int flags, SDL_Color bg) {
    return TextStyle{fonts.large, kText, bg, WB_ALIGN_CENTER | flags};
  };
  y = DrawHeading(target, fonts,
                  "Glyphs: solid and blended on a transparent background, "
                  "shaded on their own",
                  y);
  return DrawSampleRow(
      target, fonts,
      {{glyphs(WB_TRANSPARENT_BG, kGradientTop), word, "solid (the default)"},
       {glyphs(WB_SHADED, kTag), word, "WB_SHADED"},
       {glyphs(WB_BLENDED | WB_TRANSPARENT_BG, kGradientTop), word,
        "WB_BLENDED"}},
      Panel::kGradient, y);
}

// Three lines at three line spacings: the font's own line skip, six pixels
// more, and three pixels less.
int DrawLineSpacings(SDL_Surface* target, const Fonts& fonts, int y) {
  const std::string lines = "The first line,\nthe second line\nand the third.";
  const auto spaced = [&](int lineSpacing) {
    TextStyle style = {fonts.body, kText, kPanel,
                       WB_ALIGN_CENTER | WB_TRANSPARENT_BG};
    style.lineSpacing = lineSpacing;
    return style;
  };
  y = DrawHeading(target, fonts, "Line spacing", y);
  return DrawSampleRow(target, fonts,
                       {{spaced(0), lines, "lineSpacing 0"},
                        {spaced(6), lines, "lineSpacing 6"},
                        {spaced(-3), lines, "lineSpacing -3"}},
                       Panel::kFlat, y);
}

// UTF-8 text in four languages, two blocks of two lines side by side: the
// Latin script with its accents, then Greek and Cyrillic.
int DrawScripts(SDL_Surface* target, const Fonts& fonts, int y) {
  const TextStyle style = {fonts.body, kText, kPanel,
                           WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG};
  y = DrawHeading(target, fonts, "UTF-8 text (WB_UTF8)", y);
  // The source file is UTF-8, and so are these literals.
  return DrawSampleRow(target, fonts,
                       {{style,
                         "Français : « Déjà l’été ! »\n"
                         "Deutsch: Über die Straße, größer",
                         ""},
                        {style,
                         "Ελληνικά: Καλημέρα κόσμε\n"
                         "Русский: Здравствуй, мир!",
                         ""}},
                       Panel::kFlat, y);
}

// ---------------------------------------------------------------------------
// Layouts: a text laid out once, then drawn a page at a time, part of it
// revealed, or styled.

struct LayoutDeleter {
  void operator()(WordblitLayout* layout) const { FreeWordblitLayout(layout); }
};
using LayoutPtr = std::unique_ptr<WordblitLayout, LayoutDeleter>;

// Says on standard error what could not be done, with SDL's reason.
void Complain(const char* what) {
  std::fprintf(stderr, "Could not %s: %s\n", what, SDL_GetError());
}

// The dialogue's speech, long enough for three pages of four lines.
const char kDialogue[] =
    "Old Tam: So you want the north road. Nobody has taken it since the "
    "bridge came down in the spring floods. There is a ford three miles "
    "upstream, if the river is low, and a ferryman who asks no questions, "
    "if it is not. Either way, take a lantern, a dry coat and some bread, "
    "and tell somebody where you are going. The woods past the ford are "
    "quiet, and quiet is not the same as safe.";
const int kLinesPerPage = 4;
const int kShownPage = 1;  // the second

// The styled line: a coloured speaker's name, bold, italic and underlined
// words, a word in a colour of its own.
const char kStyledMarkup[] =
    "[color=#ffcc5c][b]Mira:[/b][/color] The [i]lantern[/i] went out at the "
    "[u]third[/u] bell, and the [color=#9be38a]gate[/color] is [b]still "
    "open[/b].";
const int kOutlineWidth = 2;
const int kShadowX = 3, kShadowY = 3;

// A page of the dialogue and how it is shown: the page's view, revealed to
// half its text, and the caret where the reveal stands.
struct DialoguePage {
  LayoutPtr layout;
  int pages = 0;
  WordblitView view = {0, 0, SIZE_MAX, 0};
  int top = 0;  // the row of the page's first line in the layout's block
  Size size;    // of the view's block
  SDL_Rect caret = {0, 0, 0, 0};  // in the layout's block
};

// Lays out the dialogue at `width` and finds the shown page, revealed to
// half its bytes. False, with the reason told, when the library refuses.
bool MakeDialoguePage(const Fonts& fonts, int width, DialoguePage* page) {
  page->layout.reset(
      CreateWordblitLayoutN(fonts.body, kDialogue, std::strlen(kDialogue),
                            WB_BLENDED | WB_TRANSPARENT_BG, width, 0));
  if (!page->layout) {
    Complain("lay out the dialogue");
    return false;
  }
  const WordblitLayout* layout = page->layout.get();
  // Room for kLinesPerPage lines and not one more.
  const int pageHeight = kLinesPerPage * TTF_FontLineSkip(fonts.body);
  page->pages = CountWordblitPages(layout, pageHeight);
  WordblitLine first, last;
  if (GetWordblitPage(layout, pageHeight, kShownPage, &page->view) != 0 ||
      GetWordblitLine(layout, page->view.firstLine, &first) != 0 ||
      GetWordblitLine(layout, page->view.firstLine + page->view.lineCount - 1,
                      &last) != 0) {
    Complain("find the dialogue's page");
    return false;
  }
  const size_t end = last.first + last.bytes;
  page->view.reveal = first.first + (end - first.first) / 2;
  if (GetWordblitCaret(layout, page->view.reveal, &page->caret) != 0) {
    Complain("find the dialogue's caret");
    return false;
  }
  page->top = first.y;
  GetWordblitLayoutSize(layout, &page->size.w, nullptr);
  page->size.h = last.y + last.h - first.y;
  return true;
}

// Lays out the styled line at `width`: outlined, with a drop shadow, in
// blended glyphs on a transparent background.
LayoutPtr MakeStyledLine(const Fonts& fonts, int width) {
  WordblitStyle style = {};
  style.outline = kOutlineWidth;
  style.outlineColor = kOutline;
  style.shadowX = kShadowX;
  style.shadowY = kShadowY;
  style.shadowColor = kShadow;
  // The block grows by the outline on each side and by the shadow: the
  // lines are wrapped so that all of it fits the width.
  LayoutPtr layout(CreateWordblitLayoutMarkupN(
      fonts.styled, kStyledMarkup, std::strlen(kStyledMarkup),
      WB_BLENDED | WB_TRANSPARENT_BG, width - 2 * kOutlineWidth - kShadowX, 0,
      &style));
  if (!layout) Complain("lay out the styled line");
  return layout;
}

// A picture to draw text over: the gradient, in squares of two shades.
void FillChecks(SDL_Surface* target, int x, int y, int w, int h) {
  const int side = 12;
  for (int row = 0; row < h; ++row) {
    const auto mix = [&](Uint8 from, Uint8 to, int lift) {
      const int value = from + (to - from) * row / std::max(h - 1, 1) + lift;
      return static_cast<Uint8>(std::min(value, 255));
    };
    for (int column = 0; column < w; column += side) {
      const int lift = (row / side + column / side) % 2 == 0 ? 0 : 28;
      FillRect(target, x + column, y + row, std::min(side, w - column), 1,
               MakeColor(mix(kGradientTop.r, kGradientBottom.r, lift),
                         mix(kGradientTop.g, kGradientBottom.g, lift),
                         mix(kGradientTop.b, kGradientBottom.b, lift)));
    }
  }
}

// Two panels: a page of a dialogue half revealed, with its caret, and a
// styled line from markup, outlined and shadowed over a picture.
int DrawLayouts(SDL_Surface* target, const Fonts& fonts, int y) {
  y = DrawHeading(target, fonts,
                  "Layouts: a page half revealed, with its caret; styled "
                  "text from markup",
                  y);
  const int panelWidth = (kSceneWidth - 2 * kMargin - kGap) / 2;
  const int textWidth = panelWidth - 2 * kPadding;
  DialoguePage page;
  const bool paged = MakeDialoguePage(fonts, textWidth, &page);
  const LayoutPtr styled = MakeStyledLine(fonts, textWidth);
  Size styledSize;
  GetWordblitLayoutSize(styled.get(), &styledSize.w, &styledSize.h);
  const int panelHeight = std::max(page.size.h, styledSize.h) + 2 * kPadding;

  const int left = kMargin, right = kMargin + panelWidth + kGap;
  FillPanel(target, left, y, panelWidth, panelHeight, Panel::kFlat);
  if (paged) {
    const int top = y + (panelHeight - page.size.h) / 2;
    // Blit mode: null comes back either way, and `at` tells what was drawn.
    SDL_Rect at = MakeRect(left + kPadding, top, 0, 0);
    DrawWordblitLayout(target, page.layout.get(), &page.view, &at, kText,
                       kPanel);
    if (at.w == 0) Complain("draw the dialogue");
    // The caret is in the whole layout's block: moved up by the rows above
    // the page.
    FillRect(target, left + kPadding + page.caret.x,
             top + page.caret.y - page.top, 2, page.caret.h, kHeading);
  }
  FillChecks(target, right, y, panelWidth, panelHeight);
  if (styled) {
    SDL_Rect at = MakeRect(right + (panelWidth - styledSize.w) / 2,
                           y + (panelHeight - styledSize.h) / 2, 0, 0);
    DrawWordblitLayout(target, styled.get(), nullptr, &at, kText, kTag);
    if (at.w == 0) Complain("draw the styled line");
  }

  const int captionY = y + panelHeight + 3;
  const std::string pageCaption =
      "GetWordblitPage: page " + std::to_string(kShownPage + 1) + " of " +
      std::to_string(page.pages) +
      ", WordblitView.reveal at\nhalf its text, the caret from "
      "GetWordblitCaret";
  const int pageCaptionHeight =
      DrawCaption(target, fonts, pageCaption, left, panelWidth, captionY);
  const int styledCaptionHeight = DrawCaption(
      target, fonts,
      "CreateWordblitLayoutMarkupN: outline " + std::to_string(kOutlineWidth) +
          ", shadow (" + std::to_string(kShadowX) + ", " +
          std::to_string(kShadowY) +
          "),\nblended on a transparent background over a picture",
      right, panelWidth, captionY);
  return captionY + std::max(pageCaptionHeight, styledCaptionHeight);
}

// Three panels of line breaking: Japanese broken by Unicode's rule, where
// closing punctuation and small kana never start a line; a justified page;
// and a list of names cut to one line each with an ellipsis.
const char kJapanese[] =
    "「ちょっと待って」と彼は言った。ラーメンを食べたあと、城へ向かう。"
    "きょうはとても暑かったので、ジュースを買いました。";
const char kJustified[] =
    "Justified lines fill the width: the spaces between their words share "
    "the room left over, a pixel more to the first ones. The last line of a "
    "paragraph stays as it is.";
const char* const kNames[] = {
    "Sir Bartholomew Fitzwilliam, Keeper of the Keys",
    "Lady Genevieve of the Northern Marches",
    "Old Tom",
    "The Very Reverend Archibald Underhill-Smythe",
};

// The names, each in one line of `width` pixels, one under the other, at
// (x, y); returns the height they take (with `draw` false, only measures).
int DrawNameList(SDL_Surface* target, const Fonts& fonts, int width, int x,
                 int y, bool draw) {
  WordblitStyle oneLine = {};
  oneLine.maxLines = 1;
  int top = 0;
  for (const char* name : kNames) {
    const LayoutPtr layout(CreateWordblitLayoutStyled(fonts.body, name, WB_UTF8,
                                                      width, 0, &oneLine));
    int h = 0;
    if (!layout || GetWordblitLayoutSize(layout.get(), nullptr, &h) < 0) {
      Complain("a name of the list");
      continue;
    }
    if (draw) {
      SDL_Rect at = MakeRect(x, y + top, 0, 0);
      DrawWordblitLayout(target, layout.get(), nullptr, &at, kText, kPanel);
    }
    top += h + 3;
  }
  return top - 3;
}

int DrawLineBreaking(SDL_Surface* target, const Fonts& fonts, int y) {
  y = DrawHeading(target, fonts,
                  "Line breaking: Unicode's rule, justified lines, an ellipsis",
                  y);
  const int panelWidth = (kSceneWidth - 2 * kMargin - 2 * kGap) / 3;
  const int width = panelWidth - 2 * kPadding;
  const int cjkFlags =
      WB_UTF8 | WB_BREAK_UNICODE | WB_BLENDED | WB_TRANSPARENT_BG;
  const int justified = WB_ALIGN_JUSTIFY | WB_BLENDED | WB_TRANSPARENT_BG;
  TTF_Font* cjk = fonts.cjk != nullptr ? fonts.cjk : fonts.body;
  const std::string japanese =
      fonts.cjk != nullptr ? kJapanese : "(fonts-wqy-microhei is missing)";
  Size sizes[3];
  MeasureWordblitBox(cjk, japanese, cjkFlags, width, 0, &sizes[0].w,
                     &sizes[0].h);
  MeasureWordblitBox(fonts.body, kJustified, justified, width, 0, &sizes[1].w,
                     &sizes[1].h);
  sizes[2].h = DrawNameList(target, fonts, width, 0, 0, false);
  const int panelHeight =
      std::max({sizes[0].h, sizes[1].h, sizes[2].h}) + 2 * kPadding;
  const char* const captions[] = {"WB_BREAK_UNICODE: kinsoku",
                                  "WB_ALIGN_JUSTIFY",
                                  "WordblitStyle.maxLines 1"};
  int bottom = y + panelHeight;
  for (int i = 0; i < 3; ++i) {
    const int x = kMargin + i * (panelWidth + kGap);
    FillPanel(target, x, y, panelWidth, panelHeight, Panel::kFlat);
    const int top = y + (panelHeight - sizes[i].h) / 2;
    SDL_Rect at = MakeRect(x + kPadding, top, 0, 0);
    if (i == 0) {
      WordblitBox(target, cjk, japanese, &at, kText, kPanel, cjkFlags, width,
                  0);
    } else if (i == 1) {
      WordblitBox(target, fonts.body, kJustified, &at, kText, kPanel, justified,
                  width, 0);
    } else {
      DrawNameList(target, fonts, width, x + kPadding, top, true);
    }
    const int captionY = y + panelHeight + 3;
    bottom = std::max(bottom, captionY + DrawCaption(target, fonts, captions[i],
                                                     x, panelWidth, captionY));
  }
  return bottom;
}

// Two panels: the name entry, and the message box; the fields are placed
// in them and drawn as they are.
int DrawFields(SDL_Surface* target, const Fonts& fonts, GalleryFields& fields,
               int y) {
  y = DrawHeading(target, fonts,
                  "Edit fields: typed into with SDL's key and mouse events", y);
  const int panelWidth = (kSceneWidth - 2 * kMargin - kGap) / 2;
  const int panelHeight = fields.MessageHeight() + 2 * kPadding;
  const int left = kMargin, right = kMargin + panelWidth + kGap;
  FillPanel(target, left, y, panelWidth, panelHeight, Panel::kFlat);
  FillPanel(target, right, y, panelWidth, panelHeight, Panel::kFlat);
  fields.Place(left + kPadding, y + (panelHeight - fields.NameHeight()) / 2,
               right + kPadding, y + kPadding);
  fields.Draw(target);
  const int captionY = y + panelHeight + 3;
  const int nameCaption =
      DrawCaption(target, fonts,
                  "WordblitField, one line: the last word selected\n"
                  "with Shift+Ctrl+Left, then Enter",
                  left, panelWidth, captionY);
  const int messageCaption =
      DrawCaption(target, fonts,
                  "Three lines, wrapped and scrolled to the caret;\n"
                  "GetWordblitFieldChange says what to update",
                  right, panelWidth, captionY);
  return captionY + std::max(nameCaption, messageCaption);
}

// Draws the whole scene onto `target`, a kSceneWidth x kSceneHeight 32-bit
// surface.
void DrawGallery(SDL_Surface* target, const Fonts& fonts,
                 GalleryFields& fields) {
  FillSurface(target, nullptr, kBackground);
  int y = kTopMargin;
  y = DrawTitle(target, fonts, y) + kSectionGap / 2;
  y = DrawAlignments(target, fonts, y) + kSectionGap;
  y = DrawGlyphStyles(target, fonts, y) + kSectionGap;
  y = DrawLineSpacings(target, fonts, y) + kSectionGap;
  y = DrawScripts(target, fonts, y) + kSectionGap;
  y = DrawLayouts(target, fonts, y) + kSectionGap;
  y = DrawLineBreaking(target, fonts, y) + kSectionGap;
  DrawFields(target, fonts, fields, y);
}

// The fields of the scene, placed by a first drawing and filled by the
// opening keys, and `extra` after them.
void FillFields(SDL_Surface* target, const Fonts& fonts, GalleryFields& fields,
                const std::string& extra) {
  DrawGallery(target, fonts, fields);
  fields.Script(extra);
}

// ---------------------------------------------------------------------------
// Start-up, the two ways to run, and shut-down

void CloseFonts(Fonts* fonts) {
  for (TTF_Font** font :
       {&fonts->title, &fonts->heading, &fonts->caption, &fonts->body,
        &fonts->large, &fonts->styled, &fonts->cjk}) {
    if (*font != nullptr) TTF_CloseFont(*font);
    *font = nullptr;
  }
}

// Opens every size the scene uses. On failure prints one line naming the
// font, closes what did open and returns false.
bool OpenFonts(Fonts* fonts) {
  const struct {
    TTF_Font** font;
    int points;
  } sizes[] = {{&fonts->title, 22},   {&fonts->heading, 13},
               {&fonts->caption, 11}, {&fonts->body, 13},
               {&fonts->large, 30},   {&fonts->styled, 17}};
  for (const auto& size : sizes) {
    *size.font = TTF_OpenFont(kFontPath, size.points);
    if (*size.font == nullptr) {
      std::fprintf(stderr, "Could not open font %s: %s\n", kFontPath,
                   TTF_GetError());
      CloseFonts(fonts);
      return false;
    }
  }
  // The Japanese sample says so when its font is not installed.
  fonts->cjk = TTF_OpenFontIndex(kCjkFontPath, 13, 0);
  return true;
}

// Waits for Escape or a quit event (the window's close button, or SIGTERM
// and SIGINT, which SDL turns into one), handing the other events to the
// fields and updating what they change, and redrawing the window when it
// asks. Returns the exit status.
int WaitForQuit(SDL_Surface* screen, GalleryFields& fields) {
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
      return EXIT_SUCCESS;
    }
    if (event.type == SDL_VIDEOEXPOSE) {
      SDL_UpdateRect(screen, 0, 0, 0, 0);
    } else if (fields.Handle(event)) {
      std::vector<SDL_Rect> changed = fields.Changes();
      fields.Draw(screen);
      SDL_UpdateRects(screen, static_cast<int>(changed.size()), changed.data());
    }
  }
  std::fprintf(stderr, "Could not wait for events: %s\n", SDL_GetError());
  return EXIT_FAILURE;
}

// Shows the scene in the window until the user ends the program.
int ShowGallery(SDL_Surface* screen, const Fonts& fonts) {
  SDL_WM_SetCaption(kTitle, kTitle);
  SDL_EnableUNICODE(1);
  GalleryFields fields(fonts.body, kFieldWidth, kFieldWidth);
  FillFields(screen, fonts, fields, "");
  DrawGallery(screen, fonts, fields);
  SDL_UpdateRect(screen, 0, 0, 0, 0);
  return WaitForQuit(screen, fields);
}

// Draws the scene onto a software surface in the screen's format and saves
// it as a BMP picture.
int SaveGallery(const SDL_Surface* screen, const Fonts& fonts, const char* path,
                const std::string& typed) {
  const SDL_PixelFormat* format = screen->format;
  SDL_Surface* scene = SDL_CreateRGBSurface(
      SDL_SWSURFACE, kSceneWidth, kSceneHeight, format->BitsPerPixel,
      format->Rmask, format->Gmask, format->Bmask, format->Amask);
  if (scene == nullptr) {
    std::fprintf(stderr, "Could not make the scene: %s\n", SDL_GetError());
    return EXIT_FAILURE;
  }
  GalleryFields fields(fonts.body, kFieldWidth, kFieldWidth);
  FillFields(scene, fonts, fields, typed);
  DrawGallery(scene, fonts, fields);
  int status = EXIT_SUCCESS;
  if (SDL_SaveBMP(scene, path) != 0) {
    std::fprintf(stderr, "Could not save %s: %s\n", path, SDL_GetError());
    status = EXIT_FAILURE;
  }
  SDL_FreeSurface(scene);
  return status;
}

// Opens the window, or with `savePath` a screen that stays off-screen, and
// runs the gallery with the fonts open.
int Run(const char* savePath, const std::string& typed) {
  Fonts fonts;
  if (!OpenFonts(&fonts)) return kExitNoFont;

  int status = EXIT_FAILURE;
  SDL_Surface* screen =
      SDL_SetVideoMode(kSceneWidth, kSceneHeight, SCREEN_BPP, SDL_SWSURFACE);
  if (screen == nullptr) {
    std::fprintf(stderr, "Could not set a %dx%dx%d video mode: %s\n",
                 kSceneWidth, kSceneHeight, SCREEN_BPP, SDL_GetError());
  } else if (savePath != nullptr) {
    status = SaveGallery(screen, fonts, savePath, typed);
  } else {
    status = ShowGallery(screen, fonts);
  }
  // The screen belongs to SDL, which frees it in SDL_Quit.
  CloseFonts(&fonts);
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* savePath = nullptr;
  std::string typed;
  if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--save") == 0 &&
      (argc == 3 || std::strcmp(argv[3], "--type") == 0)) {
    savePath = argv[2];
    if (argc == 5) typed = argv[4];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--save FILE.bmp [--type TEXT]]\n",
                 argv[0]);
    return EXIT_FAILURE;
  }
  // Saving needs no window: SDL's dummy driver, unless the user chose one.
  if (savePath != nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Could not start SDL: %s\n", SDL_GetError());
    return EXIT_FAILURE;
  }
  int status = EXIT_FAILURE;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "Could not start SDL_ttf: %s\n", TTF_GetError());
  } else {
    status = Run(savePath, typed);
    TTF_Quit();
  }
  SDL_Quit();
  return status;
}
