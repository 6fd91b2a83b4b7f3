// Inline per-depth pixel access shared by GetPixel, PutPixel and the
// collision test's scan loops, so that a loop specialised for one depth reads
// pixels exactly as GetPixel does. Internal to the library; not installed.
//
// Pixels are read and written with std::memcpy: a row of a surface made with
// SDL_CreateRGBSurfaceFrom may start at any address (any pitch), and a 16- or
// 32-bit load through a cast pointer would fault on CPUs that want aligned
// loads. On x86 the memcpy compiles to the same single load or store.
#ifndef WORDBLIT_GFX_INTERNAL_PIXEL_ACCESS_H
#define WORDBLIT_GFX_INTERNAL_PIXEL_ACCESS_H

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace wordblit::detail::pixel_access {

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
    Uint16 value;
    std::memcpy(&value, p, sizeof value);
    return value;
  } else if constexpr (Bytes == 3) {
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
      return p[0] | p[1] << 8 | static_cast<Uint32>(p[2]) << 16;
    } else {
      return static_cast<Uint32>(p[0]) << 16 | p[1] << 8 | p[2];
    }
  } else if constexpr (Bytes == 4) {
    Uint32 value;
    std::memcpy(&value, p, sizeof value);
    return value;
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
    const Uint16 value = static_cast<Uint16>(pixel);
    std::memcpy(p, &value, sizeof value);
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
    std::memcpy(p, &pixel, sizeof pixel);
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

// The address of pixel (x, y) for pixels of `Bytes` bytes. The row offset
// is taken in std::ptrdiff_t: y * pitch passes INT_MAX on a tall, wide
// surface.
template <int Bytes>
inline Uint8* Address(const SDL_Surface* surface, int x, int y) {
  return static_cast<Uint8*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch +
         static_cast<std::ptrdiff_t>(x) * Bytes;
}

}  // namespace wordblit::detail::pixel_access

#endif
