// The gallery's two ways to run once SDL, SDL_ttf and the fonts are up:
// the scene shown in the window until the user ends it, or saved to a BMP
// picture with no window.
#ifndef WORDBLIT_GALLERY_SHOW_AND_SAVE_H
#define WORDBLIT_GALLERY_SHOW_AND_SAVE_H

#include <SDL.h>

#include <string>

#include "gallery/fonts.h"

namespace gallery {

// Draws the scene on `screen`, the window's surface, then hands keys and
// the mouse to the fields, updating what they change, until Escape or a
// quit event (the window's close button, or SIGTERM and SIGINT, which SDL
// turns into one). Returns the exit status: EXIT_FAILURE when SDL stops
// delivering events.
int ShowGallery(SDL_Surface* screen, const Fonts& fonts);

// Draws the scene onto a software surface in `screen`'s format, with
// `typed` typed into the message box after the opening keys, and saves it
// to `path` as a BMP picture. Returns the exit status.
int SaveGallery(const SDL_Surface* screen, const Fonts& fonts, const char* path,
                const std::string& typed);

}  // namespace gallery

#endif
