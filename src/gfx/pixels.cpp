#include "gfx/pixels.h"

#include <cassert>
#include <cstddef>
#include <cstring>

#include "gfx/internal/pixel_access.h"

namespace pixel_access = wordblit::detail::pixel_access;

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

// Copies the pixel bytes of `from` into `to`, a surface of the same size and
// format, row by row (each surface at its own pitch), under their locks where
// SDL_MUSTLOCK says they need them.
void CopyPixels(SDL_Surface* from, SDL_Surface* to) {
  const bool lockFrom = SDL_MUSTLOCK(from) && SDL_LockSurface(from) == 0;
  const bool lockTo = SDL_MUSTLOCK(to) && SDL_LockSurface(to) == 0;
  if (from->pixels != nullptr && to->pixels != nullptr) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(from->w) * from->format->BytesPerPixel;
    for (int y = 0; y < from->h; ++y) {
      std::memcpy(static_cast<Uint8*>(to->pixels) +
                      static_cast<std::ptrdiff_t>(y) * to->pitch,
                  static_cast<const Uint8*>(from->pixels) +
                      static_cast<std::ptrdiff_t>(y) * from->pitch,
                  rowBytes);
    }
  }
  if (lockTo) SDL_UnlockSurface(to);
  if (lockFrom) SDL_UnlockSurface(from);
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
  SDL_Surface* copy =
      SDL_ConvertSurface(surface, surface->format, surface->flags);
  // The SDL-2-based SDL 1.2 converts a colour-keyed surface that has an
  // alpha channel by clearing the alpha of its keyed pixels; classic SDL
  // keeps them. Copying the bytes makes the pixels the same on both.
  if (copy != nullptr) CopyPixels(surface, copy);
  return copy;
}
