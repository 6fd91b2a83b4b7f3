// The layouts' section: a text laid out once, then drawn a page at a time,
// part of it revealed, or styled from markup.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "gallery/scene_look.h"
#include "gallery/sections.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace gallery {

namespace {

// The dialogue's speech, long enough for several pages of four lines.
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

// Draws the page in a flat panel, `panel` on the target, and the caret
// where its reveal stands; with no page, only the panel.
void DrawDialoguePanel(SDL_Surface* target, const DialoguePage* page,
                       const SDL_Rect& panel) {
  FillPanel(target, panel.x, panel.y, panel.w, panel.h, Panel::kFlat);
  if (page == nullptr) return;
  const int top = panel.y + (panel.h - page->size.h) / 2;
  // Blit mode: null comes back either way, and `at` tells what was drawn.
  SDL_Rect at = MakeRect(panel.x + kPadding, top, 0, 0);
  DrawWordblitLayout(target, page->layout.get(), &page->view, &at, kText,
                     kPanel);
  if (at.w == 0) Complain("draw the dialogue");
  // The caret is in the whole layout's block: moved up by the rows above
  // the page.
  FillRect(target, panel.x + kPadding + page->caret.x,
           top + page->caret.y - page->top, 2, page->caret.h, kHeading);
}

// Draws the picture in `panel` and the styled line, if any, centred over
// it; `size` is the line's block's.
void DrawStyledPanel(SDL_Surface* target, const WordblitLayout* styled,
                     Size size, const SDL_Rect& panel) {
  FillChecks(target, panel.x, panel.y, panel.w, panel.h);
  if (styled == nullptr) return;
  SDL_Rect at = MakeRect(panel.x + (panel.w - size.w) / 2,
                         panel.y + (panel.h - size.h) / 2, 0, 0);
  DrawWordblitLayout(target, styled, nullptr, &at, kText, kTag);
  if (at.w == 0) Complain("draw the styled line");
}

}  // namespace

// Two panels: a page of a dialogue half revealed, with its caret, and a
// styled line from markup, outlined and shadowed over a picture.
int DrawLayouts(SDL_Surface* target, const Fonts& fonts, const Column& column,
                int y) {
  y = DrawHeading(target, fonts, column,
                  "Layouts: a page half revealed, with its caret; styled "
                  "text from markup",
                  y);
  const int panelWidth = PanelWidth(column.width, 2);
  const int textWidth = panelWidth - 2 * kPadding;
  DialoguePage page;
  const bool paged = MakeDialoguePage(fonts, textWidth, &page);
  const LayoutPtr styled = MakeStyledLine(fonts, textWidth);
  Size styledSize;
  GetWordblitLayoutSize(styled.get(), &styledSize.w, &styledSize.h);
  const int panelHeight = std::max(page.size.h, styledSize.h) + 2 * kPadding;

  DrawDialoguePanel(target, paged ? &page : nullptr,
                    MakeRect(PanelX(column, 2, 0), y, panelWidth, panelHeight));
  DrawStyledPanel(target, styled.get(), styledSize,
                  MakeRect(PanelX(column, 2, 1), y, panelWidth, panelHeight));
  return DrawCaptions(
      target, fonts, column,
      {"GetWordblitPage: page " + std::to_string(kShownPage + 1) + " of " +
           std::to_string(page.pages) +
           ",\nWordblitView.reveal at half its text,\nthe caret from "
           "GetWordblitCaret",
       "CreateWordblitLayoutMarkupN: outline " + std::to_string(kOutlineWidth) +
           ",\nshadow (" + std::to_string(kShadowX) + ", " +
           std::to_string(kShadowY) +
           "), blended on a transparent\nbackground over a picture"},
      y + panelHeight);
}

}  // namespace gallery
