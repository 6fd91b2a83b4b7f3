// Opens a 640x480 window, draws three samples with Wordblit (a created
// block centred on the screen, a blit on an opaque background and a
// two-line blit on a transparent background) and waits for a key.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "gfx/display.h"
#include "text/wordblit.h"

namespace {

// "Fonts\\Arial.ttf", written with this platform's path separator.
const char kFontPath[] = "Fonts/Arial.ttf";
const int kExitNoFont = 2;

void StartSdl() {
  if (SDL_Init(SDL_INIT_VIDEO) == -1) {
    std::printf("Could not initialize SDL: %s.\n", SDL_GetError());
    std::exit(-1);
  }
}

SDL_Surface* SetVideoMode() {
  SDL_Surface* screen =
      SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, 0);
  if (screen == nullptr) {
    std::fprintf(stderr, "Couldn't set %ix%ix%i video mode: %s\n", SCREEN_WIDTH,
                 SCREEN_HEIGHT, SCREEN_BPP, SDL_GetError());
    std::exit(1);
  }
  // Not every SDL 1.2 hands out a cleared screen.
  FillSurface(screen, nullptr, COLOR_BLACK);
  return screen;
}

// Registers the shut-down routines (SDL_Quit, then TTF_Quit, so that they
// run in the reverse order), hides the cursor and starts SDL_ttf.
void FinishStartUp() {
  std::atexit(SDL_Quit);
  SDL_ShowCursor(SDL_DISABLE);
  TTF_Init();
  std::atexit(TTF_Quit);
}

// Ends the process, through exit() so that the shut-down routines run, when
// a font did not open.
void RequireFont(const TTF_Font* font) {
  if (font != nullptr) return;
  std::fprintf(stderr, "Could not open font %s: %s\n", kFontPath,
               TTF_GetError());
  std::exit(kExitNoFont);
}

void DrawSamples(SDL_Surface* screen, TTF_Font* large, TTF_Font* small) {
  SDL_Rect rect = MakeRect(0, 0, 0, 0);
  const SDL_Color white = MakeColor(255, 255, 255);
  const SDL_Color blue = MakeColor(0, 0, 255);

  // Kept until the process ends.
  SDL_Surface* title = Wordblit(nullptr, large, "This is Arial, 34 point.",
                                &rect, white, blue, WB_CREATE_SURFACE);
  if (title != nullptr) {
    rect = MakeRect(screen->w / 2 - title->w / 2, screen->h / 2 - title->h / 2,
                    0, 0);
    SDL_BlitSurface(title, nullptr, screen, &rect);
  }

  rect = MakeRect(20, 40, 0, 0);
  Wordblit(screen, small, "An Arial 12 blit in one line !!", &rect, white, blue,
           0);

  rect = MakeRect(300, 400, 0, 0);
  Wordblit(screen, small,
           "An Arial 12 blit, transparent background,\nmultiline...line.",
           &rect, white, blue, WB_TRANSPARENT_BG);
}

// Polls without pause until a key goes down; every other event, the
// window's close button included, is taken from the queue and ignored.
void WaitForKey() {
  SDL_Event event;
  for (;;) {
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_KEYDOWN) return;
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  (void)argc;
  (void)argv;
  StartSdl();
  SDL_Surface* screen = SetVideoMode();
  FinishStartUp();

  TTF_Font* large = TTF_OpenFont(kFontPath, 34);
  TTF_Font* small = TTF_OpenFont(kFontPath, 12);
  RequireFont(large);
  RequireFont(small);

  DrawSamples(screen, large, small);
  SDL_UpdateRect(screen, 0, 0, 0, 0);

  TTF_CloseFont(large);
  TTF_CloseFont(small);

  WaitForKey();
  std::exit(0);
}
