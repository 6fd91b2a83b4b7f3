/*
 * Stacks the sections by passing a row down each column: every section returns the row below
 * itself, and that plus a gap is where the next one starts. Both columns start from the same row
 * under the title, and the lower of their two ends tells whether the scene fits.
 */
#include "gallery/scene.h"

#include <algorithm>
#include <cstdio>

#include "gallery/scene_look.h"
#include "gallery/sections.h"
#include "gfx/display.h"

namespace gallery {

namespace {

// Draws the scene and places the fields where it draws them. Returns the
// row below the taller column.
int DrawGallery(SDL_Surface* target, const Fonts& fonts,
                GalleryFields& fields) {
  // The scene is drawn twice on one surface, so this fill has to clear the first drawing before
  // the second.
  FillSurface(target, nullptr, kBackground);
  const int top = DrawTitle(target, fonts, kTopMargin) + kSectionGap / 2;

  const Column left = {kMargin, kColumnWidth};
  int y = top;
  y = DrawAlignments(target, fonts, left, y) + kSectionGap;
  y = DrawGlyphStyles(target, fonts, left, y) + kSectionGap;
  y = DrawLineSpacings(target, fonts, left, y) + kSectionGap;
  const int leftBottom = DrawScripts(target, fonts, left, y);

  // With a column width of 465, this one starts at 20 + 465 + 30 = 515 and ends at 980, the right
  // margin.
  const Column right = {kMargin + kColumnWidth + kColumnGap, kColumnWidth};
  y = top;
  y = DrawLayouts(target, fonts, right, y) + kSectionGap;
  y = DrawLineBreaking(target, fonts, right, y) + kSectionGap;
  const int rightBottom = DrawFields(target, fonts, right, fields, y);
  return std::max(leftBottom, rightBottom);
}

}  // namespace

void DrawFilledGallery(SDL_Surface* target, const Fonts& fonts,
                       GalleryFields& fields, const std::string& extra) {
  DrawGallery(target, fonts, fields);
  fields.Script(extra);
  const int bottom = DrawGallery(target, fonts, fields);
  // `bottom` is the row after the last one used, so 524 still fits rows 0 to 523.
  if (bottom > kSceneHeight) {
    std::fprintf(stderr,
                 "The scene's sections need %d rows; the scene has %d, and "
                 "what is below is cut off\n",
                 bottom, kSceneHeight);
  }
}

}  // namespace gallery
