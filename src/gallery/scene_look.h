// The gallery scene's measures and colours: its size, the two columns its
// sections stand in, the spacing between and inside panels, and the
// palette every section draws with.
#ifndef WORDBLIT_GALLERY_SCENE_LOOK_H
#define WORDBLIT_GALLERY_SCENE_LOOK_H

#include <SDL.h>

namespace gallery {

// The scene's title, and the window's.
inline constexpr char kTitle[] = "Wordblit gallery";

// The window, and the surface --save draws on: as tall as the taller column
// needs, to fit a 768-row screen under a title bar. (tests/e2e/gallery_e2e.sh
// and scripts/demo look for a window of this size.)
inline constexpr int kSceneWidth = 1000;
inline constexpr int kSceneHeight = 524;

// The scene's layout, in pixels.
inline constexpr int kMargin = 20;      // left and right of the scene
inline constexpr int kTopMargin = 10;   // above the title
inline constexpr int kSectionGap = 15;  // between sections of a column
inline constexpr int kColumnGap = 30;   // between the two columns
inline constexpr int kGap = 12;         // between the panels of a row
inline constexpr int kPadding = 6;      // between a panel's edge and its text

// The sections stand in two columns of this width: the left one holds
// what WordblitBox draws, the right one the layouts and the fields.
inline constexpr int kColumnWidth =
    (kSceneWidth - 2 * kMargin - kColumnGap) / 2;

// The width of each of `count` panels side by side, kGap apart, that fill
// a column `columnWidth` pixels wide.
constexpr int PanelWidth(int columnWidth, int count) {
  return (columnWidth - (count - 1) * kGap) / count;
}

// The paragraph's wrap width fills a panel of a row of three; the fields
// fill a panel of a row of two.
inline constexpr int kWrapWidth = PanelWidth(kColumnWidth, 3) - 2 * kPadding;
inline constexpr int kFieldWidth = PanelWidth(kColumnWidth, 2) - 2 * kPadding;

// The scene's colours.
inline constexpr SDL_Color kBackground = {28, 32, 44, 0};
inline constexpr SDL_Color kPanel = {52, 60, 80, 0};
inline constexpr SDL_Color kText = {236, 236, 236, 0};
inline constexpr SDL_Color kHeading = {255, 204, 92, 0};
inline constexpr SDL_Color kCaption = {150, 170, 200, 0};
inline constexpr SDL_Color kGradientTop = {40, 96, 150, 0};
inline constexpr SDL_Color kGradientBottom = {130, 44, 100, 0};
inline constexpr SDL_Color kTag = {20, 24, 34, 0};
inline constexpr SDL_Color kOutline = {16, 84, 104, 0};
inline constexpr SDL_Color kShadow = {0, 0, 0, 0};

}  // namespace gallery

#endif
