// wordblit-gallery: a tour of the text printers in one 1000x524 window, the
// scene drawn with the library in two columns under its title.
//
// The left column is what WordblitBox draws by its flags: one paragraph
// wrapped at the same width three times (left, centred and right-aligned),
// the same word drawn with solid, shaded and blended glyphs, three line
// spacings, and UTF-8 text in four scripts.
//
// The right column is layouts and edit fields: a page of a dialogue
// (CountWordblitPages, GetWordblitPage) drawn revealed to half its text,
// with the caret GetWordblitCaret gives at the reveal, beside a line of
// markup (CreateWordblitLayoutMarkupN: a coloured name, bold, italic and
// underlined words) outlined and shadowed in blended glyphs on a
// transparent background over a picture; line breaking: Japanese broken by
// Unicode's rule with kinsoku, a justified paragraph, and names cut to one
// line each with an ellipsis; and two edit fields, a name entry and a
// three-line message box, filled at start by keys and clicks the gallery
// pushes onto SDL's queue and hands to them, and in the window by the
// user's own.
//
// Each sample has a caption drawn with the library too. MeasureWordblitBox
// and GetWordblitLayoutSize give every block's size before it is drawn,
// which is how the scene is laid out.
//
// Usage:
//   wordblit-gallery              opens the window and waits; keys and the
//                                 mouse go to the fields; Escape, the
//                                 window's close button or SIGTERM ends it
//   wordblit-gallery --save FILE  opens no window: draws the same scene onto
//                                 a 1000x524 surface in the screen's format
//                                 and saves it to FILE as a BMP picture. SDL
//                                 runs on its dummy video driver unless
//                                 SDL_VIDEODRIVER names another one.
//   ... --save FILE --type TEXT   the same, TEXT typed into the message box
//                                 after the opening keys
//
// The font is Fonts/Arial.ttf, relative to the working directory; the
// Japanese sample's is Debian's fonts-wqy-microhei, and says so when it is
// missing.
//
// Exit status: 0 when the window is closed or the picture is saved, 1 when
// SDL fails or the command line is wrong, 2 when the font does not open.
// What the library refuses to lay out or draw is told on standard error,
// and the rest of the scene is drawn.
//
// The files: scene_look.h holds the scene's measures and colours, scene.cpp
// puts the sections in their columns, *_section(s).cpp draw them with
// drawing.cpp's helpers, fields.cpp runs the edit fields, fonts.cpp opens
// the fonts, and show_and_save.cpp shows the window or saves the picture.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gallery/fonts.h"
#include "gallery/scene_look.h"
#include "gallery/show_and_save.h"
#include "gfx/display.h"

namespace {

const int kExitNoFont = 2;  // beside EXIT_SUCCESS and EXIT_FAILURE

// Opens the window, or with `savePath` a screen that stays off-screen, and
// runs the gallery with the fonts open.
int Run(const char* savePath, const std::string& typed) {
  gallery::Fonts fonts;
  if (!gallery::OpenFonts(&fonts)) return kExitNoFont;

  int status = EXIT_FAILURE;
  SDL_Surface* screen = SDL_SetVideoMode(
      gallery::kSceneWidth, gallery::kSceneHeight, SCREEN_BPP, SDL_SWSURFACE);
  if (screen == nullptr) {
    std::fprintf(stderr, "Could not set a %dx%dx%d video mode: %s\n",
                 gallery::kSceneWidth, gallery::kSceneHeight, SCREEN_BPP,
                 SDL_GetError());
  } else if (savePath != nullptr) {
    status = gallery::SaveGallery(screen, fonts, savePath, typed);
  } else {
    status = gallery::ShowGallery(screen, fonts);
  }
  // The screen belongs to SDL, which frees it in SDL_Quit.
  gallery::CloseFonts(&fonts);
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* savePath = nullptr;
  std::string typed;
  if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--save") == 0 &&
      (argc == 3 || std::strcmp(argv[3], "--type") == 0)) {
    savePath = argv[2];
    if (argc == 5) typed = argv[4];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--save FILE.bmp [--type TEXT]]\n",
                 argv[0]);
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
    status = Run(savePath, typed);
    TTF_Quit();
  }
  SDL_Quit();
  return status;
}
