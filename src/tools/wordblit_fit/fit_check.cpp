/*
 * Lays strings out in a box and compares the pages, line widths and line heights they take with
 * what the box allows. One measurement builds a layout, reads its figures and frees it again. The
 * search for a size repeats this for each string at one point size after another, opening the font
 * afresh each time, until a size holds them all.
 */
#include "fit_check.h"

#include <algorithm>

#include "text/wordblit_layout.h"

namespace wordblit_fit {

namespace {

struct LayoutFreer {
  void operator()(WordblitLayout* layout) const { FreeWordblitLayout(layout); }
};
using LayoutPtr = std::unique_ptr<WordblitLayout, LayoutFreer>;

// The widest and tallest of the layout's lines.
void MeasureLines(const WordblitLayout* layout, int lines, Fit* fit) {
  // Only raises the figures in *fit, so they must start from zero, as MeasureFit sees to.
  for (int i = 0; i < lines; ++i) {
    WordblitLine line;
    if (GetWordblitLine(layout, i, &line) != 0) continue;
    fit->widest = std::max(fit->widest, line.w);
    fit->tallest = std::max(fit->tallest, line.h);
  }
}

bool AllFit(TTF_Font* font, const std::vector<FitString>& strings,
            const FitBox& box) {
  for (const FitString& string : strings) {
    Fit fit;
    std::string refused;
    // Stops at the first string that does not fit. A refused layout counts as not fitting and its
    // reason is dropped. An empty list fits.
    if (!MeasureFit(font, string.text, box, &fit, &refused) || !fit.fits)
      return false;
  }
  return true;
}

}  // namespace

FontPtr OpenFont(const std::string& path, int pointSize, std::string* error) {
  FontPtr font(TTF_OpenFont(path.c_str(), pointSize));
  if (!font) {
    *error = "cannot open the font " + path + " at " +
             std::to_string(pointSize) + " pt: " + TTF_GetError();
  }
  return font;
}

bool MeasureFit(TTF_Font* font, const std::string& text, const FitBox& box,
                Fit* fit, std::string* error) {
  LayoutPtr layout(CreateWordblitLayoutN(font, text.data(), text.size(),
                                         WB_UTF8, box.width, box.lineSpacing));
  if (!layout) {
    *error = SDL_GetError();
    return false;
  }
  *fit = Fit();
  fit->lines = GetWordblitLayoutSize(layout.get(), nullptr, nullptr);
  fit->pages = CountWordblitPages(layout.get(), box.height);
  MeasureLines(layout.get(), fit->lines, fit);
  // A width equal to the box's still fits: 200 in a box of 200 is not wide, 201 is.
  fit->wide = fit->widest > box.width;
  fit->tall = fit->tallest > box.height;
  fit->fits = fit->pages <= box.pages && !fit->wide && !fit->tall;
  return true;
}

int LargestFittingSize(const std::string& fontPath, int from,
                       const std::vector<FitString>& strings, const FitBox& box,
                       std::string* error) {
  // Going down one size at a time makes the first fit the largest, without assuming that smaller
  // sizes fit whenever a larger one does. A from below 1 opens no font and gives 0.
  for (int size = from; size >= 1; --size) {
    FontPtr font = OpenFont(fontPath, size, error);
    if (!font) return -1;
    if (AllFit(font.get(), strings, box)) return size;
  }
  return 0;
}

}  // namespace wordblit_fit
