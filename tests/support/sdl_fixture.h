// Shared test support: SDL on the dummy driver, the test font at any size,
// owned surfaces, an independent pixel reader and surface comparison.
#ifndef WORDBLIT_TESTS_SDL_FIXTURE_H
#define WORDBLIT_TESTS_SDL_FIXTURE_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gfx/internal/surface_ptr.h"

using wordblit::detail::SurfacePtr;

// Brings up SDL's video subsystem and SDL_ttf once for the whole program and
// hands out the test font (Liberation Sans, installed as Fonts/Arial.ttf).
class SdlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // The test font at `points`, opened on first use and kept open.
  static TTF_Font* Font(int points);
};

// A zero-filled software surface; masks 0 let SDL choose its defaults.
SurfacePtr NewSurface(int w, int h, int bpp, Uint32 rmask = 0, Uint32 gmask = 0,
                      Uint32 bmask = 0, Uint32 amask = 0);

// The raw pixel value at (x, y), read under the surface's lock. Written
// apart from the library's own pixel access so that tests do not trust it.
Uint32 ReadPixel(SDL_Surface* surface, int x, int y);

// Rows [top, top + rows) of `surface`, byte for byte, in a surface of its
// format, flags (SDL_SRCALPHA) and colour key; null when they lie outside
// it.
SurfacePtr CropRows(SDL_Surface* surface, int top, int rows);

// Pixel-for-pixel equality of two surfaces of the same format; the failure
// message names the first differing pixel.
::testing::AssertionResult SurfacesEqual(SDL_Surface* expected,
                                         SDL_Surface* actual);

// The settings of a font that change its glyphs or where they go, named
// for a test's trace.
struct FontSettings {
  const char* name;
  int style, outline, hinting, kerning;
};

// Puts the font in the settings.
void ApplyFontSettings(TTF_Font* font, const FontSettings& settings);

// What `action` writes to standard output.
std::string CaptureStdout(const std::function<void()>& action);

// True when the program runs under valgrind: RUNNING_ON_VALGRIND where
// <valgrind/valgrind.h> is installed, else the environment variable
// WORDBLIT_UNDER_VALGRIND, which scripts/reliability's valgrind stage sets.
// For the few tests that valgrind would make unbearably slow, or that count
// on the allocator handing freed addresses back (valgrind holds them back).
bool UnderValgrind();

#endif
