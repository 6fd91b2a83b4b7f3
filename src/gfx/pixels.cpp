#include "gfx/pixels.h"

#include <cassert>

namespace {

// Debug builds stop on a call that breaks the unchecked contract; release
// builds do not look.
void AssertInside(const SDL_Surface* surface, int x, int y) {
  assert(surface != nullptr && surface->pixels != nullptr);
  assert(x >= 0 && x < surface->w && y >= 0 && y < surface->h);
  static_cast<void>(surface);
  static_cast<void>(x);
  static_cast<void>(y);
}

}  // namespace

Uint32 GetPixel(const SDL_Surface* surface, int x, int y) {
  AssertInside(surface, x, y);
  return pixel_access::WithDepth(surface->format, [&](auto depth) {
    return pixel_access::Load<depth>(
        pixel_access::Address<depth>(surface, x, y));
  });
}

void PutPixel(SDL_Surface* surface, int x, int y, Uint32 pixel) {
  AssertInside(surface, x, y);
  pixel_access::WithDepth(surface->format, [&](auto depth) {
    pixel_access::Store<depth>(pixel_access::Address<depth>(surface, x, y),
                               pixel);
  });
}

SDL_Surface* CopySurface(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  return SDL_ConvertSurface(surface, surface->format, surface->flags);
}
