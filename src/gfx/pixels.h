// Single-pixel access to surfaces of any depth, and surface duplication.
// A pixel lives at pixels + y * pitch + x * BytesPerPixel; rows are `pitch`
// bytes apart. A pixel value is a number in the surface's own format (a
// palette index on 8-bit surfaces). Three-byte pixels are stored in the
// host's byte order (SDL_BYTEORDER): little-endian keeps the value's low
// byte first in memory, big-endian keeps bits 16-23 first.
#ifndef WORDBLIT_GFX_PIXELS_H
#define WORDBLIT_GFX_PIXELS_H

#include <SDL.h>

#include <type_traits>

// Returns the pixel value at (x, y): the byte, 16-bit or 32-bit unit there
// for 1-, 2- and 4-byte pixels, the three bytes in host order for 3-byte
// ones, and 0 (with nothing read) for a BytesPerPixel outside 1 to 4.
// Unchecked: the caller keeps 0 <= x < w and 0 <= y < h, and holds the
// surface's lock whenever SDL_MUSTLOCK says it must. Does not lock.
Uint32 GetPixel(const SDL_Surface* surface, int x, int y);

// Stores `pixel` at (x, y): its low 8 bits for 1-byte pixels, its low 16
// bits for 2-byte ones, bits 0-23 in host order for 3-byte ones (bits 24-31
// are dropped), the whole value for 4-byte ones, and nothing for a
// BytesPerPixel outside 1 to 4. Same unchecked contract as GetPixel: the
// caller respects the bounds and the lock. Does not lock.
void PutPixel(SDL_Surface* surface, int x, int y, Uint32 pixel);

// Returns a new surface with the same size, pixel format, flags and pixels,
// made by SDL_ConvertSurface(surface, surface->format, surface->flags); the
// caller frees it with SDL_FreeSurface. Returns null when surface is null
// or SDL cannot make the copy (for instance an 8-bit surface whose palette
// has no colours). The copy's pixels are the source's bytes, also for a
// colour-keyed surface with an alpha channel; both surfaces are locked while
// they are copied where SDL_MUSTLOCK says they must be.
SDL_Surface* CopySurface(SDL_Surface* surface);

// Inline per-depth access shared by GetPixel, PutPixel and the collision
// test's scan loops, so that a loop specialised for one depth reads pixels
// exactly as GetPixel does. Not part of the library's interface.
namespace pixel_access {

// Depth 0 stands for any BytesPerPixel outside 1 to 4: nothing is read or
// written, and a read gives 0.
template <int Bytes>
using Depth = std::integral_constant<int, Bytes>;

template <int Bytes>
inline Uint32 Load(const Uint8* p) {
  static_assert(Bytes >= 0 && Bytes <= 4, "a pixel has 1 to 4 bytes");
  if constexpr (Bytes == 1) {
    return *p;
  } else if constexpr (Bytes == 2) {
    return *reinterpret_cast<const Uint16*>(p);
  } else if constexpr (Bytes == 3) {
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
      return p[0] | p[1] << 8 | static_cast<Uint32>(p[2]) << 16;
    } else {
      return static_cast<Uint32>(p[0]) << 16 | p[1] << 8 | p[2];
    }
  } else if constexpr (Bytes == 4) {
    return *reinterpret_cast<const Uint32*>(p);
  } else {
    static_cast<void>(p);
    return 0;
  }
}

template <int Bytes>
inline void Store(Uint8* p, Uint32 pixel) {
  static_assert(Bytes >= 0 && Bytes <= 4, "a pixel has 1 to 4 bytes");
  if constexpr (Bytes == 1) {
    *p = static_cast<Uint8>(pixel);
  } else if constexpr (Bytes == 2) {
    *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(pixel);
  } else if constexpr (Bytes == 3) {
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
      p[0] = static_cast<Uint8>(pixel);
      p[1] = static_cast<Uint8>(pixel >> 8);
      p[2] = static_cast<Uint8>(pixel >> 16);
    } else {
      p[0] = static_cast<Uint8>(pixel >> 16);
      p[1] = static_cast<Uint8>(pixel >> 8);
      p[2] = static_cast<Uint8>(pixel);
    }
  } else if constexpr (Bytes == 4) {
    *reinterpret_cast<Uint32*>(p) = pixel;
  } else {
    static_cast<void>(p);
    static_cast<void>(pixel);
  }
}

// Calls action(Depth<n>()) with n the format's BytesPerPixel, or n = 0 when
// it is outside 1 to 4, and returns what the action returns. Choosing the
// depth once, outside a loop, lets the loop body be compiled per depth.
template <typename Action>
inline decltype(auto) WithDepth(const SDL_PixelFormat* format,
                                Action&& action) {
  switch (format->BytesPerPixel) {
    case 1: return action(Depth<1>());
    case 2: return action(Depth<2>());
    case 3: return action(Depth<3>());
    case 4: return action(Depth<4>());
    default: return action(Depth<0>());
  }
}

// The address of pixel (x, y) for pixels of `Bytes` bytes.
template <int Bytes>
inline Uint8* Address(const SDL_Surface* surface, int x, int y) {
  return static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * Bytes;
}

}  // namespace pixel_access

#endif
