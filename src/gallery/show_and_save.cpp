/*
 * Runs the scene in one of two ways, both building the fields and filling the scene through
 * DrawFilledGallery. The window then loops on SDL's events, redrawing only the fields; the saved
 * picture gets a surface of its own and ends once it is written.
 */
#include "gallery/show_and_save.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gallery/fields.h"
#include "gallery/scene.h"
#include "gallery/scene_look.h"

namespace gallery {

namespace {

// Waits for Escape or a quit event, handing the other events to the fields
// and updating what they change, and redrawing the window when it asks.
// Returns the exit status.
int WaitForQuit(SDL_Surface* screen, GalleryFields& fields) {
  SDL_Event event;
  // SDL_WaitEvent returns 0 only on an error, so leaving the loop this way is a failure.
  while (SDL_WaitEvent(&event)) {
    // Tested before the fields see the event, so Escape never reaches them here.
    if (event.type == SDL_QUIT ||
        (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
      return EXIT_SUCCESS;
    }
    if (event.type == SDL_VIDEOEXPOSE) {
      // Four zeros mean the whole screen; the surface still holds the scene, so nothing is drawn
      // again.
      SDL_UpdateRect(screen, 0, 0, 0, 0);
    } else if (fields.Handle(event)) {
      // The rectangles are taken before Draw and shown after it, when the surface holds the new
      // pixels.
      std::vector<SDL_Rect> changed = fields.Changes();
      fields.Draw(screen);
      SDL_UpdateRects(screen, static_cast<int>(changed.size()), changed.data());
    }
  }
  std::fprintf(stderr, "Could not wait for events: %s\n", SDL_GetError());
  return EXIT_FAILURE;
}

}  // namespace

int ShowGallery(SDL_Surface* screen, const Fonts& fonts) {
  SDL_WM_SetCaption(kTitle, kTitle);
  // SDL 1.2 leaves a key's `unicode` value unset until this is on.
  SDL_EnableUNICODE(1);
  GalleryFields fields(fonts.body, kFieldWidth, kFieldWidth);
  DrawFilledGallery(screen, fonts, fields, "");
  SDL_UpdateRect(screen, 0, 0, 0, 0);
  return WaitForQuit(screen, fields);
}

int SaveGallery(const SDL_Surface* screen, const Fonts& fonts, const char* path,
                const std::string& typed) {
  const SDL_PixelFormat* format = screen->format;
  // Taking the screen's depth and masks makes colours map to the same pixel values as in the
  // window.
  SDL_Surface* scene = SDL_CreateRGBSurface(
      SDL_SWSURFACE, kSceneWidth, kSceneHeight, format->BitsPerPixel,
      format->Rmask, format->Gmask, format->Bmask, format->Amask);
  if (scene == nullptr) {
    std::fprintf(stderr, "Could not make the scene: %s\n", SDL_GetError());
    return EXIT_FAILURE;
  }
  GalleryFields fields(fonts.body, kFieldWidth, kFieldWidth);
  DrawFilledGallery(scene, fonts, fields, typed);
  int status = EXIT_SUCCESS;
  if (SDL_SaveBMP(scene, path) != 0) {
    std::fprintf(stderr, "Could not save %s: %s\n", path, SDL_GetError());
    status = EXIT_FAILURE;
  }
  // Reached whether or not the save worked, since this surface, unlike the screen, is the
  // function's own to free.
  SDL_FreeSurface(scene);
  return status;
}

}  // namespace gallery
