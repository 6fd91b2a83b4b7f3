/*
 * Opens the gallery's fonts into a Fonts and closes them again; the Arial sizes open all together
 * or not at all.
 */
#include "gallery/fonts.h"

#include <cstdio>
#include <initializer_list>

namespace gallery {

namespace {

const char kFontPath[] = "Fonts/Arial.ttf";
// The Japanese sample's font (Debian's fonts-wqy-microhei, a collection).
const char kCjkFontPath[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace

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
      // Closes the sizes opened so far; the rest must still be null, as a new Fonts has them.
      CloseFonts(fonts);
      return false;
    }
  }
  // Left unchecked: null here means the sample's font did not open, and the result is still true.
  fonts->cjk = TTF_OpenFontIndex(kCjkFontPath, 13, 0);
  return true;
}

void CloseFonts(Fonts* fonts) {
  for (TTF_Font** font :
       {&fonts->title, &fonts->heading, &fonts->caption, &fonts->body,
        &fonts->large, &fonts->styled, &fonts->cjk}) {
    // Nulling each pointer afterwards makes a second call harmless.
    if (*font != nullptr) TTF_CloseFont(*font);
    *font = nullptr;
  }
}

}  // namespace gallery
