// What the benchmark programs share: SDL on the dummy video driver, the
// test font, a 640 x 480 screen to blit onto, a small game's window, owned
// layouts, and the sample texts (sample_text.h).
#ifndef WORDBLIT_BENCH_BENCH_SUPPORT_H
#define WORDBLIT_BENCH_BENCH_SUPPORT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/internal/surface_ptr.h"
#include "sample_text.h"
#include "text/wordblit_layout.h"

// Brings up SDL's video subsystem on the dummy driver (unless the caller's
// environment names another), SDL_ttf, a SCREEN_WIDTH x SCREEN_HEIGHT
// software video mode at SCREEN_BPP and the test font at 12 points. Prints
// SDL's error and returns false when any of it fails. Call once, before the
// others.
bool StartSdl();

// The test font at `points` (12 unless told), opened on first use and kept
// open; null after a diagnostic when SDL_ttf cannot open it.
TTF_Font* BenchFont(int points = 12);

// The screen surface StartSdl set up; SDL owns it.
SDL_Surface* BenchScreen();

// Where a printer called with `flags` draws: the screen in blit mode,
// nothing (null) in create mode.
SDL_Surface* DestFor(int flags);

// The window of a small game: a new 320 x 240 software surface of 16 bits,
// R5G6B5, as SDL_SetVideoMode gives one on most 16-bit displays; null after
// a diagnostic when SDL makes none.
wordblit::detail::SurfacePtr NewWindow();

// A scene to draw text over: a new SCREEN_WIDTH x SCREEN_HEIGHT software
// surface of `bits` (16: R5G6B5; else SDL's default masks) painted with
// bands of colour that change every few pixels; null after a diagnostic
// when SDL makes none.
wordblit::detail::SurfacePtr NewScene(int bits);

// The pixel value at (x, y) of a surface of 1 to 4 bytes a pixel, which must
// be inside it. Locks the surface to read.
Uint32 PixelAt(SDL_Surface* surface, int x, int y);

// An owned layout, freed with FreeWordblitLayout.
struct LayoutDeleter {
  void operator()(WordblitLayout* layout) const { FreeWordblitLayout(layout); }
};
using LayoutPtr = std::unique_ptr<WordblitLayout, LayoutDeleter>;

// True when both surfaces have the same size, depth and pixels (each row's
// w pixels; the padding after them is not compared). Locks them to read.
bool SamePixels(SDL_Surface* a, SDL_Surface* b);

// The text cut at each "\n" (the lines a printer draws for it).
std::vector<std::string> SplitLines(const std::string& text);

#endif
