// What the gallery's sections draw with: text measured and drawn with
// WordblitBox, headings, captions, filled panels and rows of them, all
// placed in a column of the scene.
#ifndef WORDBLIT_GALLERY_DRAWING_H
#define WORDBLIT_GALLERY_DRAWING_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "gallery/fonts.h"
#include "text/wordblit_layout.h"

namespace gallery {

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

// A column of the scene: where it starts and how wide it is.
struct Column {
  int x;
  int width;
};

struct LayoutDeleter {
  void operator()(WordblitLayout* layout) const { FreeWordblitLayout(layout); }
};
using LayoutPtr = std::unique_ptr<WordblitLayout, LayoutDeleter>;

// Says on standard error what could not be done, with SDL's reason.
void Complain(const char* what);

// The size of the block WordblitBox would draw for `text`, without drawing
// it. Zero by zero when the text cannot be drawn.
Size MeasureText(const TextStyle& style, const std::string& text);

// Draws `text` with the top-left corner of its block at (x, y).
void DrawText(SDL_Surface* target, const TextStyle& style,
              const std::string& text, int x, int y);

// Draws a section's heading at the column's left edge, its top at y.
// Returns the row where the section's content starts.
int DrawHeading(SDL_Surface* target, const Fonts& fonts, const Column& column,
                const std::string& text, int y);

// Draws a sample's caption, each of its lines centred under a space that
// starts at x and is `width` pixels wide (and wrapped to it), its top at y.
// Returns its height.
int DrawCaption(SDL_Surface* target, const Fonts& fonts,
                const std::string& text, int x, int width, int y);

void FillRect(SDL_Surface* target, int x, int y, int w, int h, SDL_Color color);

// Fills a rectangle with a vertical gradient from `top` to `bottom`, one
// row at a time.
void FillGradient(SDL_Surface* target, int x, int y, int w, int h,
                  SDL_Color top, SDL_Color bottom);

enum class Panel { kFlat, kGradient };

void FillPanel(SDL_Surface* target, int x, int y, int w, int h, Panel panel);

// The left edge of the i-th of `count` panels of equal width that fill the
// column side by side, kGap apart.
int PanelX(const Column& column, int count, int i);

// Draws one caption under each panel of a row of as many panels as there
// are captions, whose bottom is at row y (an empty caption draws nothing).
// Returns the row below the lowest caption, or y when none is drawn.
int DrawCaptions(SDL_Surface* target, const Fonts& fonts, const Column& column,
                 const std::vector<std::string>& captions, int y);

// One sample of a row: a text, how it is drawn, and the caption under its
// panel (none when empty).
struct Sample {
  TextStyle style;
  std::string text;
  std::string caption;
};

// Draws the samples side by side in panels that fill the column, each with
// its caption under it. The panels are as tall as the tallest block needs;
// each block is centred in its panel from top to bottom and aligned in it
// as its lines are in the block. Returns the row below the row.
int DrawSampleRow(SDL_Surface* target, const Fonts& fonts, const Column& column,
                  const std::vector<Sample>& samples, Panel panel, int y);

}  // namespace gallery

#endif
