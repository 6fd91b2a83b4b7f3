/*
 * Starts SDL and SDL_ttf once for the whole test process, shares opened fonts between tests, and
 * offers helpers that create, read, crop and compare surfaces. Fonts live in one map keyed by
 * point size until an exit routine closes them, so SetUpTestSuite has to run before Font. The
 * surface helpers work on raw pixel values, in whatever format the surface has.
 */
#include "support/sdl_fixture.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>

#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define WORDBLIT_HAVE_VALGRIND_H 1
#endif
#endif

namespace {

// The fonts Font() has opened, by point size. Never destroyed, so that the
// exit routine below can still reach it.
std::map<int, TTF_Font*>& OpenFonts() {
  static auto* fonts = new std::map<int, TTF_Font*>;
  return *fonts;
}

void CloseFonts() {
  for (const auto& entry : OpenFonts()) TTF_CloseFont(entry.second);
  OpenFonts().clear();
}

}  // namespace

void SdlTest::SetUpTestSuite() {
  // The static's initialiser runs once, so later suites reuse its result, and a failed start is
  // reported again in each of them.
  static const bool started = [] {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return false;
    std::atexit(SDL_Quit);
    std::atexit(TTF_Quit);
    std::atexit(CloseFonts);  // runs first: fonts close before TTF_Quit
    return true;
  }();
  ASSERT_TRUE(started) << SDL_GetError();
}

TTF_Font* SdlTest::Font(int points) {
  // Looking up a new size inserts a null entry, and the reference lets the opened font be stored
  // in it. A failed open leaves the entry null, so the next call tries again. The map owns the
  // font: callers must not close it, and settings they change stay for the next user of that size.
  TTF_Font*& font = OpenFonts()[points];
  if (font == nullptr) font = TTF_OpenFont(WORDBLIT_TEST_FONT, points);
  EXPECT_NE(font, nullptr) << TTF_GetError();
  return font;
}

SurfacePtr NewSurface(int w, int h, int bpp, Uint32 rmask, Uint32 gmask,
                      Uint32 bmask, Uint32 amask) {
  return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bpp, rmask, gmask,
                                         bmask, amask));
}

// The coordinates are not checked, so (x, y) must lie inside the surface.
Uint32 ReadPixel(SDL_Surface* surface, int x, int y) {
  SDL_LockSurface(surface);
  // The row's offset in std::ptrdiff_t: y * pitch passes INT_MAX on a tall,
  // wide surface.
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(y) * surface->pitch +
                   x * surface->format->BytesPerPixel;
  // memcpy: the rows of a surface made over caller memory may start at any
  // address.
  Uint32 value = 0;
  switch (surface->format->BytesPerPixel) {
    case 1: value = *p; break;
    case 2: {
      Uint16 unit;
      std::memcpy(&unit, p, sizeof unit);
      value = unit;
      break;
    }
    case 3:
      // The three bytes are joined in the machine's order, so that the value fits the format's
      // masks: 0x11, 0x22, 0x33 give 0x332211 on a little-endian machine.
      value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? (p[0] | p[1] << 8 | p[2] << 16)
                                              : (p[0] << 16 | p[1] << 8 | p[2]);
      break;
    case 4: std::memcpy(&value, p, sizeof value); break;
  }
  SDL_UnlockSurface(surface);
  return value;
}

SurfacePtr CropRows(SDL_Surface* surface, int top, int rows) {
  // For a surface 5 rows high, top 3 with 2 rows is accepted, and 3 rows give null.
  if (top < 0 || rows < 1 || top + rows > surface->h) return nullptr;
  const SDL_PixelFormat* f = surface->format;
  SurfacePtr crop(SDL_CreateRGBSurface(surface->flags & SDL_SRCALPHA,
                                       surface->w, rows, f->BitsPerPixel,
                                       f->Rmask, f->Gmask, f->Bmask, f->Amask));
  if (!crop) return nullptr;
  if ((surface->flags & SDL_SRCCOLORKEY) != 0) {
    // The crop has the same depth and masks, so the key's pixel value carries over unmapped.
    SDL_SetColorKey(crop.get(), SDL_SRCCOLORKEY, f->colorkey);
  }
  SDL_LockSurface(surface);
  for (int y = 0; y < rows; ++y) {
    // Rows are copied one at a time, without their padding, since the two pitches may differ.
    std::memcpy(static_cast<Uint8*>(crop->pixels) +
                    static_cast<std::ptrdiff_t>(y) * crop->pitch,
                static_cast<const Uint8*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(top + y) * surface->pitch,
                static_cast<std::size_t>(surface->w) * f->BytesPerPixel);
  }
  SDL_UnlockSurface(surface);
  return crop;
}

::testing::AssertionResult SurfacesEqual(SDL_Surface* expected,
                                         SDL_Surface* actual) {
  if (expected == nullptr || actual == nullptr) {
    return ::testing::AssertionFailure() << "null surface";
  }
  if (expected->w != actual->w || expected->h != actual->h) {
    return ::testing::AssertionFailure()
           << "size " << actual->w << "x" << actual->h << ", expected "
           << expected->w << "x" << expected->h;
  }
  // Rows are compared whole; the first row that differs is searched pixel by
  // pixel for the message.
  const int rowBytes = expected->w * expected->format->BytesPerPixel;
  for (int y = 0; y < expected->h; ++y) {
    SDL_LockSurface(expected);
    SDL_LockSurface(actual);
    // Surfaces of different pixel sizes skip memcmp and go to the comparison by value below.
    // Masks, palettes and colour keys take no part in the result.
    const bool same =
        expected->format->BytesPerPixel == actual->format->BytesPerPixel &&
        std::memcmp(static_cast<const Uint8*>(expected->pixels) +
                        static_cast<std::ptrdiff_t>(y) * expected->pitch,
                    static_cast<const Uint8*>(actual->pixels) +
                        static_cast<std::ptrdiff_t>(y) * actual->pitch,
                    rowBytes) == 0;
    SDL_UnlockSurface(actual);
    SDL_UnlockSurface(expected);
    if (same) continue;
    for (int x = 0; x < expected->w; ++x) {
      const Uint32 want = ReadPixel(expected, x, y);
      const Uint32 got = ReadPixel(actual, x, y);
      if (want != got) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
               << ", expected 0x" << std::hex << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

std::string CaptureStdout(const std::function<void()>& action) {
  ::testing::internal::CaptureStdout();
  // GoogleTest allows one capture of stdout at a time, so the action must not start another.
  action();
  return ::testing::internal::GetCapturedStdout();
}

// All four settings are written on every call, so none of them is left over from an earlier user
// of a shared font.
void ApplyFontSettings(TTF_Font* font, const FontSettings& settings) {
  TTF_SetFontStyle(font, settings.style);
  TTF_SetFontOutline(font, settings.outline);
  TTF_SetFontHinting(font, settings.hinting);
  TTF_SetFontKerning(font, settings.kerning);
}

bool UnderValgrind() {
#if defined(WORDBLIT_HAVE_VALGRIND_H)
  if (RUNNING_ON_VALGRIND) return true;
#endif
  const char* flag = std::getenv("WORDBLIT_UNDER_VALGRIND");
  // Only the first character counts: "1" gives true, while "0", "01", an empty value or an unset
  // variable gives false.
  return flag != nullptr && *flag != '\0' && *flag != '0';
}
