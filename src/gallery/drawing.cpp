/*
 * Measures and draws text through the WordblitBox calls and builds from that the headings,
 * captions, panels and rows of samples that a section stacks down its column. The caller passes
 * the row to start at, and DrawHeading, DrawCaptions and DrawSampleRow give back the row where the
 * next thing can go, while DrawCaption gives back a height. A sample row takes two passes, since
 * no panel can be filled before the tallest block is known. No state is kept between calls.
 */
#include "gallery/drawing.h"

#include <algorithm>
#include <cstdio>

#include "gallery/scene_look.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"

namespace gallery {

namespace {

// Where a block `width` pixels wide starts in a space `room` pixels wide, so
// that it sits there as the flags set its lines in it: on the left (the
// default), in the middle or on the right.
int AlignedOffset(int flags, int room, int width) {
  // Right is tested first, so flags that carry both bits count as right. In a room of 200 a block
  // 150 wide starts at 50 on the right and at 25 in the middle.
  if ((flags & WB_ALIGN_RIGHT) != 0) return room - width;
  if ((flags & WB_ALIGN_CENTER) != 0) return (room - width) / 2;
  return 0;
}

}  // namespace

void Complain(const char* what) {
  std::fprintf(stderr, "Could not %s: %s\n", what, SDL_GetError());
}

Size MeasureText(const TextStyle& style, const std::string& text) {
  Size size;
  if (MeasureWordblitBox(style.font, text, style.flags, style.wrapWidth,
                         style.lineSpacing, &size.w, &size.h) < 0) {
    // A fresh Size, so that a failure gives zero by zero whatever the call left in `size`.
    return Size();
  }
  return size;
}

void DrawText(SDL_Surface* target, const TextStyle& style,
              const std::string& text, int x, int y) {
  SDL_Rect at = MakeRect(x, y, 0, 0);
  WordblitBox(target, style.font, text, &at, style.fg, style.bg, style.flags,
              style.wrapWidth, style.lineSpacing);
}

int DrawHeading(SDL_Surface* target, const Fonts& fonts, const Column& column,
                const std::string& text, int y) {
  const TextStyle style = {fonts.heading, kHeading, kBackground,
                           WB_BLENDED | WB_TRANSPARENT_BG};
  DrawText(target, style, text, column.x, y);
  return y + MeasureText(style, text).h + 4;
}

int DrawCaption(SDL_Surface* target, const Fonts& fonts,
                const std::string& text, int x, int width, int y) {
  const TextStyle style = {fonts.caption, kCaption, kBackground,
                           WB_ALIGN_CENTER | WB_BLENDED | WB_TRANSPARENT_BG,
                           width};
  const Size size = MeasureText(style, text);
  // The flag centres the lines only within their block, which is as wide as the widest of them, so
  // the block itself is centred here: 120 pixels in a width of 200 start at x + 40.
  DrawText(target, style, text, x + (width - size.w) / 2, y);
  return size.h;
}

void FillRect(SDL_Surface* target, int x, int y, int w, int h,
              SDL_Color color) {
  SDL_Rect rect = MakeRect(x, y, w, h);
  FillSurface(target, &rect, color);
}

void FillGradient(SDL_Surface* target, int x, int y, int w, int h,
                  SDL_Color top, SDL_Color bottom) {
  for (int row = 0; row < h; ++row) {
    const auto mix = [&](Uint8 from, Uint8 to) {
      // The sum is done in int, so a channel may fall as well as rise. From 10 to 40 over 4 rows
      // gives 10, 20, 30 and 40; the max keeps a single row from dividing by zero.
      return static_cast<Uint8>(from + (to - from) * row / std::max(h - 1, 1));
    };
    FillRect(target, x, y + row, w, 1,
             MakeColor(mix(top.r, bottom.r), mix(top.g, bottom.g),
                       mix(top.b, bottom.b)));
  }
}

void FillPanel(SDL_Surface* target, int x, int y, int w, int h, Panel panel) {
  if (panel == Panel::kGradient) {
    FillGradient(target, x, y, w, h, kGradientTop, kGradientBottom);
  } else {
    FillRect(target, x, y, w, h, kPanel);
  }
}

int PanelX(const Column& column, int count, int i) {
  return column.x + i * (PanelWidth(column.width, count) + kGap);
}

int DrawCaptions(SDL_Surface* target, const Fonts& fonts, const Column& column,
                 const std::vector<std::string>& captions, int y) {
  const int count = static_cast<int>(captions.size());
  const int panelWidth = PanelWidth(column.width, count);
  const int captionY = y + 3;
  int bottom = y;
  for (int i = 0; i < count; ++i) {
    // The index still advances, so later captions stay under their own panels.
    if (captions[i].empty()) continue;
    const int height =
        DrawCaption(target, fonts, captions[i], PanelX(column, count, i),
                    panelWidth, captionY);
    bottom = std::max(bottom, captionY + height);
  }
  return bottom;
}

int DrawSampleRow(SDL_Surface* target, const Fonts& fonts, const Column& column,
                  const std::vector<Sample>& samples, Panel panel, int y) {
  const int count = static_cast<int>(samples.size());
  const int panelWidth = PanelWidth(column.width, count);
  std::vector<Size> sizes;
  std::vector<std::string> captions;
  int panelHeight = 0;
  for (const Sample& sample : samples) {
    sizes.push_back(MeasureText(sample.style, sample.text));
    captions.push_back(sample.caption);
    panelHeight = std::max(panelHeight, sizes.back().h + 2 * kPadding);
  }

  for (int i = 0; i < count; ++i) {
    const Sample& sample = samples[i];
    const int x = PanelX(column, count, i);
    FillPanel(target, x, y, panelWidth, panelHeight, panel);
    const int offset = AlignedOffset(sample.style.flags,
                                     panelWidth - 2 * kPadding, sizes[i].w);
    // The tallest block gets exactly kPadding above it; one 20 high in a panel of 60 starts 20
    // rows down.
    DrawText(target, sample.style, sample.text, x + kPadding + offset,
             y + (panelHeight - sizes[i].h) / 2);
  }
  return DrawCaptions(target, fonts, column, captions, y + panelHeight);
}

}  // namespace gallery
