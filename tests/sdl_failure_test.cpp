// What the library does when a call fails that ordinary input cannot make
// fail: a surface lock, the view through which the printer draws lines below
// row 32767, and memory. The program is linked with --wrap for those two SDL
// functions and replaces operator new, so that a test can make them fail.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "gfx/collision.h"
#include "gfx/display.h"
#include "support/sdl_fixture.h"
#include "text/text_cache.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"

extern "C" {
int __real_SDL_LockSurface(SDL_Surface* surface);
SDL_Surface* __real_SDL_CreateRGBSurfaceFrom(void* pixels, int width,
                                             int height, int depth, int pitch,
                                             Uint32 rmask, Uint32 gmask,
                                             Uint32 bmask, Uint32 amask);
}

namespace {

// The surface whose locks fail, and whether views over memory and C++
// allocations fail.
SDL_Surface* failingLock = nullptr;
bool failingViews = false;
bool failingNew = false;

}  // namespace

// The program's own operator new and delete, on malloc and free, in every
// form the library and the tests use.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return failingNew ? nullptr : std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  void* p = operator new(size, std::nothrow);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

extern "C" {
int __wrap_SDL_LockSurface(SDL_Surface* surface) {
  if (surface == failingLock) {
    SDL_SetError("lock refused by the test");
    return -1;
  }
  return __real_SDL_LockSurface(surface);
}

SDL_Surface* __wrap_SDL_CreateRGBSurfaceFrom(void* pixels, int width,
                                             int height, int depth, int pitch,
                                             Uint32 rmask, Uint32 gmask,
                                             Uint32 bmask, Uint32 amask) {
  if (failingViews) {
    SDL_SetError("view refused by the test");
    return nullptr;
  }
  return __real_SDL_CreateRGBSurfaceFrom(pixels, width, height, depth, pitch,
                                         rmask, gmask, bmask, amask);
}
}

namespace {

class SdlFailureTest : public SdlTest {
 protected:
  void TearDown() override {
    failingLock = nullptr;
    failingViews = false;
    failingNew = false;
  }
};

// A solid sprite that SDL_MUSTLOCK says must be locked on either SDL 1.2
// library (an asynchronous-blit surface; the dummy driver's lock of it does
// nothing). The flag is taken off again before the surface is freed.
struct MustLockSprite {
  SurfacePtr surface;
  MustLockSprite() : surface(NewSurface(10, 10, 32)) {
    FillSurface(surface.get(), nullptr, COLOR_RED);
    surface->flags |= SDL_ASYNCBLIT;
  }
  ~MustLockSprite() { surface->flags &= ~SDL_ASYNCBLIT; }
  SDL_Surface* get() const { return surface.get(); }
};

TEST_F(SdlFailureTest, ACollisionTestWhoseLockFailsReadsNothing) {
  MustLockSprite a, b;
  ASSERT_TRUE(SDL_MUSTLOCK(a.get()) && SDL_MUSTLOCK(b.get()));
  const SDL_Rect at = MakeRect(0, 0, 10, 10);
  ASSERT_TRUE(PixelCollision(nullptr, &at, a.get(), &at, b.get()));
  for (const bool firstFails : {true, false}) {
    SCOPED_TRACE(firstFails ? "first lock fails" : "second lock fails");
    failingLock = firstFails ? a.get() : b.get();
    EXPECT_FALSE(PixelCollision(nullptr, &at, a.get(), &at, b.get()));
    EXPECT_EQ(a.get()->locked, 0);
    EXPECT_EQ(b.get()->locked, 0);
  }
}

// Eleven-point lines 13 rows apart: 5,000 of them make a block of 65,000
// rows, whose lower half is drawn through a view when SDL blits the lines
// (blended glyphs onto an opaque block, where the lines overlap: here each
// is drawn twice, left and centred).
std::string FiveThousandLines() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "Line " + std::to_string(i) + "\n";
  text.pop_back();
  return text;
}

TEST_F(SdlFailureTest, ATallBlockWhoseViewFailsIsNotDrawnAtAll) {
  TTF_Font* font = Font(11);
  const std::string text = FiveThousandLines();
  const int kOverlapping = WB_BLENDED | WB_ALIGN_LEFT | WB_ALIGN_CENTER;
  const SDL_Color white = COLOR_WHITE, blue = COLOR_BLUE;
  SurfacePtr dest = NewSurface(64, 48, 32);
  FillSurface(dest.get(), nullptr, COLOR_OLIVE);
  const SurfacePtr untouched = NewSurface(64, 48, 32);
  FillSurface(untouched.get(), nullptr, COLOR_OLIVE);

  failingViews = true;
  SDL_Rect location = MakeRect(2, 3, 9, 9);
  EXPECT_EQ(
      Wordblit(dest.get(), font, text, &location, white, blue, kOverlapping),
      nullptr);
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  EXPECT_EQ(location.w, 0);
  EXPECT_EQ(location.h, 0);
  EXPECT_EQ(Wordblit(nullptr, font, text, nullptr, white, blue,
                     WB_CREATE_SURFACE | kOverlapping),
            nullptr);

  failingViews = false;
  const SurfacePtr block(
      Wordblit(nullptr, font, text, nullptr, white, blue, WB_CREATE_SURFACE));
  ASSERT_NE(block, nullptr) << SDL_GetError();
  EXPECT_EQ(block->h, 4999 * TTF_FontLineSkip(font) + TTF_FontHeight(font));
}

// Memory running out inside a C entry point becomes that function's
// refusal, with SDL's error set, and nothing drawn: no exception reaches
// the C caller.
TEST_F(SdlFailureTest, MemoryRunningOutBecomesTheCFormsRefusal) {
  TTF_Font* font = Font(12);
  const SDL_Color white = COLOR_WHITE, blue = COLOR_BLUE;
  const SurfacePtr dest = NewSurface(60, 20, 32);
  const SurfacePtr untouched = NewSurface(60, 20, 32);
  TextCache* cache = CreateTextCache(1 << 20);
  ASSERT_NE(cache, nullptr);
  const char text[] = "Out of memory";
  const size_t length = std::strlen(text);
  SDL_Surface* created = reinterpret_cast<SDL_Surface*>(1);
  SDL_Surface* blitted = reinterpret_cast<SDL_Surface*>(1);
  SDL_Surface* box = reinterpret_cast<SDL_Surface*>(1);
  int measured = 0;
  bool cached = true;

  failingNew = true;
  created = WordblitN(nullptr, font, text, length, nullptr, white, blue,
                      WB_CREATE_SURFACE);
  blitted = WordblitN(dest.get(), font, text, length, nullptr, white, blue, 0);
  box = WordblitBoxN(dest.get(), font, text, length, nullptr, white, blue, 0,
                     30, 0);
  measured =
      MeasureWordblitBoxN(font, text, length, 0, 30, 0, nullptr, nullptr);
  cached = WordblitCachedN(cache, dest.get(), font, text, length, nullptr,
                           white, blue, 0, 30, 0);
  failingNew = false;

  EXPECT_EQ(created, nullptr);
  EXPECT_EQ(blitted, nullptr);
  EXPECT_EQ(box, nullptr);
  EXPECT_EQ(measured, -1);
  EXPECT_FALSE(cached);
  EXPECT_NE(std::strstr(SDL_GetError(), "memory"), nullptr) << SDL_GetError();
  EXPECT_TRUE(SurfacesEqual(untouched.get(), dest.get()));
  FreeTextCache(cache);
}

}  // namespace
