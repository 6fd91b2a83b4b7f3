// The title and the sections of what WordblitBox draws by its flags alone.
#include <string>

#include "gallery/scene_look.h"
#include "gallery/sections.h"
#include "text/wordblit_box.h"

namespace gallery {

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
int DrawAlignments(SDL_Surface* target, const Fonts& fonts,
                   const Column& column, int y) {
  const std::string paragraph =
      "A paragraph is broken at its spaces so that no line is wider than the "
      "width given, then set on the left, in the middle or on the right.";
  const auto wrapped = [&](int align) {
    return TextStyle{fonts.body, kText, kPanel, align, kWrapWidth};
  };
  y = DrawHeading(
      target, fonts, column,
      "Alignment, wrapped at " + std::to_string(kWrapWidth) + " pixels", y);
  return DrawSampleRow(
      target, fonts, column,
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
int DrawGlyphStyles(SDL_Surface* target, const Fonts& fonts,
                    const Column& column, int y) {
  const std::string word = "Glyphs";
  const auto glyphs = [&](int flags, SDL_Color bg) {
    return TextStyle{fonts.large, kText, bg, WB_ALIGN_CENTER | flags};
  };
  y = DrawHeading(target, fonts, column,
                  "Glyphs: solid and blended on a transparent background, "
                  "shaded on their own",
                  y);
  return DrawSampleRow(
      target, fonts, column,
      {{glyphs(WB_TRANSPARENT_BG, kGradientTop), word, "solid (the default)"},
       {glyphs(WB_SHADED, kTag), word, "WB_SHADED"},
       {glyphs(WB_BLENDED | WB_TRANSPARENT_BG, kGradientTop), word,
        "WB_BLENDED"}},
      Panel::kGradient, y);
}

// Three lines at three line spacings: the font's own line skip, six pixels
// more, and three pixels less.
int DrawLineSpacings(SDL_Surface* target, const Fonts& fonts,
                     const Column& column, int y) {
  const std::string lines = "The first line,\nthe second line\nand the third.";
  const auto spaced = [&](int lineSpacing) {
    TextStyle style = {fonts.body, kText, kPanel,
                       WB_ALIGN_CENTER | WB_TRANSPARENT_BG};
    style.lineSpacing = lineSpacing;
    return style;
  };
  y = DrawHeading(target, fonts, column, "Line spacing", y);
  return DrawSampleRow(target, fonts, column,
                       {{spaced(0), lines, "lineSpacing 0"},
                        {spaced(6), lines, "lineSpacing 6"},
                        {spaced(-3), lines, "lineSpacing -3"}},
                       Panel::kFlat, y);
}

// UTF-8 text in four languages, two blocks of two lines side by side: the
// Latin script with its accents, then Greek and Cyrillic.
int DrawScripts(SDL_Surface* target, const Fonts& fonts, const Column& column,
                int y) {
  const TextStyle style = {fonts.body, kText, kPanel,
                           WB_UTF8 | WB_BLENDED | WB_TRANSPARENT_BG};
  y = DrawHeading(target, fonts, column, "UTF-8 text (WB_UTF8)", y);
  // The source file is UTF-8, and so are these literals.
  return DrawSampleRow(target, fonts, column,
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

}  // namespace gallery
