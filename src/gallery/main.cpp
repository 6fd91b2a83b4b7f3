// wordblit-gallery: a tour of WordblitBox in one 640x480 window. It shows
// one paragraph wrapped at the same width three times (left, centred and
// right-aligned), the same word drawn with solid, shaded and blended glyphs,
// three line spacings, and UTF-8 text in four scripts, each under a caption
// drawn with the library too. MeasureWordblitBox gives every block's size
// before it is drawn, which is how the scene is laid out.
//
// Usage:
//   wordblit-gallery              opens the window and waits; any key, the
//                                 window's close button or SIGTERM ends it
//   wordblit-gallery --save FILE  opens no window: draws the same scene onto
//                                 a 640x480 surface in the screen's format
//                                 and saves it to FILE as a BMP picture. SDL
//                                 runs on its dummy video driver unless
//                                 SDL_VIDEODRIVER names another one.
//
// The font is Fonts/Arial.ttf, relative to the working directory.
//
// Exit status: 0 when the window is closed or the picture is saved, 1 when
// SDL fails or the command line is wrong, 2 when the font does not open.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "text/wordblit_box.h"

namespace {

const char kFontPath[] = "Fonts/Arial.ttf";
const char kTitle[] = "Wordblit gallery";
const int kExitNoFont = 2;  // beside EXIT_SUCCESS and EXIT_FAILURE

// The scene's layout, in pixels.
const int kMargin = 20;      // left and right of the scene
const int kTopMargin = 10;   // above the title
const int kSectionGap = 18;  // between sections
const int kGap = 18;         // between columns
const int kPadding = 6;      // between a panel's edge and its text
const int kWrapWidth = 176;  // fills a panel of a row of three

// The scene's colours.
const SDL_Color kBackground = {28, 32, 44, 0};
const SDL_Color kPanel = {52, 60, 80, 0};
const SDL_Color kText = {236, 236, 236, 0};
const SDL_Color kHeading = {255, 204, 92, 0};
const SDL_Color kCaption = {150, 170, 200, 0};
const SDL_Color kGradientTop = {40, 96, 150, 0};
const SDL_Color kGradientBottom = {130, 44, 100, 0};
const SDL_Color kTag = {20, 24, 34, 0};

// The font sizes the scene uses, all from the same file.
struct Fonts {
  TTF_Font* title = nullptr;    // the scene's title
  TTF_Font* heading = nullptr;  // each section's heading
  TTF_Font* caption = nullptr;  // the small print under a sample
  TTF_Font* body = nullptr;     // the samples' text
  TTF_Font* large = nullptr;    // the glyph styles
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

// Draws a sample's caption centred under a column that starts at x and is
// `width` pixels wide, its top at y.
void DrawCaption(SDL_Surface* target, const Fonts& fonts,
                 const std::string& text, int x, int width, int y) {
  const TextStyle style = {fonts.caption, kCaption, kBackground,
                           WB_BLENDED | WB_TRANSPARENT_BG};
  const Size size = MeasureText(style, text);
  DrawText(target, style, text, x + (width - size.w) / 2, y);
}

// The height of a caption line.
int CaptionHeight(const Fonts& fonts) { return TTF_FontHeight(fonts.caption); }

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
      (SCREEN_WIDTH - 2 * kMargin - (count - 1) * kGap) / count;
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
      DrawCaption(target, fonts, sample.caption, x, panelWidth, captionY);
      bottom = std::max(bottom, captionY + CaptionHeight(fonts));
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
  const std::string hintText = "Press any key to quit";
  const Size titleSize = MeasureText(title, kTitle);
  const Size hintSize = MeasureText(hint, hintText);
  DrawText(target, title, kTitle, kMargin, y);
  // The hint's bottom on the title's, roughly their baselines.
  DrawText(target, hint, hintText, SCREEN_WIDTH - kMargin - hintSize.w,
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

// Draws the whole scene onto `target`, a 640x480 32-bit surface.
void DrawGallery(SDL_Surface* target, const Fonts& fonts) {
  FillSurface(target, nullptr, kBackground);
  int y = kTopMargin;
  y = DrawTitle(target, fonts, y) + kSectionGap / 2;
  y = DrawAlignments(target, fonts, y) + kSectionGap;
  y = DrawGlyphStyles(target, fonts, y) + kSectionGap;
  y = DrawLineSpacings(target, fonts, y) + kSectionGap;
  DrawScripts(target, fonts, y);
}

// ---------------------------------------------------------------------------
// Start-up, the two ways to run, and shut-down

void CloseFonts(Fonts* fonts) {
  for (TTF_Font** font : {&fonts->title, &fonts->heading, &fonts->caption,
                          &fonts->body, &fonts->large}) {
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
  } sizes[] = {{&fonts->title, 22},
               {&fonts->heading, 13},
               {&fonts->caption, 11},
               {&fonts->body, 13},
               {&fonts->large, 30}};
  for (const auto& size : sizes) {
    *size.font = TTF_OpenFont(kFontPath, size.points);
    if (*size.font == nullptr) {
      std::fprintf(stderr, "Could not open font %s: %s\n", kFontPath,
                   TTF_GetError());
      CloseFonts(fonts);
      return false;
    }
  }
  return true;
}

// Waits for a key press or a quit event (the window's close button, or
// SIGTERM and SIGINT, which SDL turns into one), redrawing the window when
// it asks. Returns the exit status.
int WaitForQuit(SDL_Surface* screen) {
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_QUIT: return EXIT_SUCCESS;
      case SDL_VIDEOEXPOSE: SDL_UpdateRect(screen, 0, 0, 0, 0); break;
      default: break;
    }
  }
  std::fprintf(stderr, "Could not wait for events: %s\n", SDL_GetError());
  return EXIT_FAILURE;
}

// Shows the scene in the window until the user ends the program.
int ShowGallery(SDL_Surface* screen, const Fonts& fonts) {
  SDL_WM_SetCaption(kTitle, kTitle);
  DrawGallery(screen, fonts);
  SDL_UpdateRect(screen, 0, 0, 0, 0);
  return WaitForQuit(screen);
}

// Draws the scene onto a software surface in the screen's format and saves
// it as a BMP picture.
int SaveGallery(const SDL_Surface* screen, const Fonts& fonts,
                const char* path) {
  const SDL_PixelFormat* format = screen->format;
  SDL_Surface* scene = SDL_CreateRGBSurface(
      SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, format->BitsPerPixel,
      format->Rmask, format->Gmask, format->Bmask, format->Amask);
  if (scene == nullptr) {
    std::fprintf(stderr, "Could not make the scene: %s\n", SDL_GetError());
    return EXIT_FAILURE;
  }
  DrawGallery(scene, fonts);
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
int Run(const char* savePath) {
  Fonts fonts;
  if (!OpenFonts(&fonts)) return kExitNoFont;

  int status = EXIT_FAILURE;
  SDL_Surface* screen =
      SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, SDL_SWSURFACE);
  if (screen == nullptr) {
    std::fprintf(stderr, "Could not set a %dx%dx%d video mode: %s\n",
                 SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, SDL_GetError());
  } else if (savePath != nullptr) {
    status = SaveGallery(screen, fonts, savePath);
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
  if (argc == 3 && std::strcmp(argv[1], "--save") == 0) {
    savePath = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--save FILE.bmp]\n", argv[0]);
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
    status = Run(savePath);
    TTF_Quit();
  }
  SDL_Quit();
  return status;
}
