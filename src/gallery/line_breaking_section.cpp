// The line breaking section: Japanese broken by Unicode's rule, where
// closing punctuation and small kana never start a line; a justified
// paragraph; and a list of names cut to one line each with an ellipsis.
#include <algorithm>
#include <string>

#include "gallery/scene_look.h"
#include "gallery/sections.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace gallery {

namespace {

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
const int kNameGap = 3;  // between the names' lines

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
      Complain("lay out a name of the list");
      continue;
    }
    if (draw) {
      SDL_Rect at = MakeRect(x, y + top, 0, 0);
      DrawWordblitLayout(target, layout.get(), nullptr, &at, kText, kPanel);
    }
    top += h + kNameGap;
  }
  return top - kNameGap;
}

// The Japanese, in its own font when installed (or a line saying it is
// missing), wrapped at `width`.
Sample JapaneseSample(const Fonts& fonts, int width) {
  const int flags = WB_UTF8 | WB_BREAK_UNICODE | WB_BLENDED | WB_TRANSPARENT_BG;
  const char caption[] = "WB_BREAK_UNICODE: kinsoku";
  if (fonts.cjk == nullptr) {
    return {{fonts.body, kText, kPanel, flags, width},
            "(fonts-wqy-microhei is missing)",
            caption};
  }
  return {{fonts.cjk, kText, kPanel, flags, width}, kJapanese, caption};
}

// The justified paragraph, wrapped at `width`.
Sample JustifiedSample(const Fonts& fonts, int width) {
  return {{fonts.body, kText, kPanel,
           WB_ALIGN_JUSTIFY | WB_BLENDED | WB_TRANSPARENT_BG, width},
          kJustified,
          "WB_ALIGN_JUSTIFY"};
}

}  // namespace

// Three panels: the Japanese, the justified paragraph, the names; each
// block at its panel's left, centred from top to bottom.
int DrawLineBreaking(SDL_Surface* target, const Fonts& fonts,
                     const Column& column, int y) {
  y = DrawHeading(target, fonts, column,
                  "Line breaking: Unicode's rule, justified lines, an ellipsis",
                  y);
  const int panelWidth = PanelWidth(column.width, 3);
  const int width = panelWidth - 2 * kPadding;
  const Sample wrapped[] = {JapaneseSample(fonts, width),
                            JustifiedSample(fonts, width)};
  const int heights[] = {MeasureText(wrapped[0].style, wrapped[0].text).h,
                         MeasureText(wrapped[1].style, wrapped[1].text).h,
                         DrawNameList(target, fonts, width, 0, 0, false)};
  const int panelHeight =
      *std::max_element(heights, heights + 3) + 2 * kPadding;

  for (int i = 0; i < 3; ++i) {
    const int x = PanelX(column, 3, i);
    FillPanel(target, x, y, panelWidth, panelHeight, Panel::kFlat);
    const int top = y + (panelHeight - heights[i]) / 2;
    if (i < 2) {
      DrawText(target, wrapped[i].style, wrapped[i].text, x + kPadding, top);
    } else {
      DrawNameList(target, fonts, width, x + kPadding, top, true);
    }
  }
  return DrawCaptions(
      target, fonts, column,
      {wrapped[0].caption, wrapped[1].caption, "WordblitStyle.maxLines 1"},
      y + panelHeight);
}

}  // namespace gallery
