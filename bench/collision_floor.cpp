/*
 * Scans two surfaces for a point where both hold something other than the empty value.
 * CollisionFloor picks a loop once, from the first surface's depth alone, so no depth test runs
 * inside the scan. Each loop finds its rows through Row and compares raw pixel values, without
 * unpacking colours. GetPixelLoop makes the same comparison on what GetPixel returns at each
 * point.
 */
#include "collision_floor.h"

#include "gfx/pixels.h"

namespace {

const Uint8* Row(const SDL_Surface* s, int y) {
  // The pitch counts bytes and can include padding, so the step is made on a byte pointer before
  // any cast to a wider pixel.
  return static_cast<const Uint8*>(s->pixels) + y * s->pitch;
}

bool Floor8(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty) {
  for (int y = 0; y < size; ++y) {
    const Uint8* pa = Row(a, y);
    const Uint8* pb = Row(b, y);
    for (int x = 0; x < size; ++x) {
      // The second surface is read only where the first is not empty.
      if (pa[x] != empty && pb[x] != empty) return true;
    }
  }
  return false;
}

bool Floor16(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty) {
  for (int y = 0; y < size; ++y) {
    const Uint16* pa = reinterpret_cast<const Uint16*>(Row(a, y));
    const Uint16* pb = reinterpret_cast<const Uint16*>(Row(b, y));
    for (int x = 0; x < size; ++x) {
      if (pa[x] != empty && pb[x] != empty) return true;
    }
  }
  return false;
}

// Three bytes a pixel, the value's low byte first (little-endian hosts).
Uint32 Load24(const Uint8* p) {
  // Bytes 11 22 33 (hex) give 0x332211 on a little-endian host and 0x112233 on a big-endian one;
  // the top byte stays zero, so `empty` matches only if its own is zero.
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
    return p[0] | p[1] << 8 | static_cast<Uint32>(p[2]) << 16;
  }
  return static_cast<Uint32>(p[0]) << 16 | p[1] << 8 | p[2];
}

bool Floor24(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty) {
  for (int y = 0; y < size; ++y) {
    const Uint8* pa = Row(a, y);
    const Uint8* pb = Row(b, y);
    for (int x = 0; x < size; ++x) {
      if (Load24(pa + 3 * x) != empty && Load24(pb + 3 * x) != empty) {
        return true;
      }
    }
  }
  return false;
}

bool Floor32(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty) {
  for (int y = 0; y < size; ++y) {
    const Uint32* pa = reinterpret_cast<const Uint32*>(Row(a, y));
    const Uint32* pb = reinterpret_cast<const Uint32*>(Row(b, y));
    for (int x = 0; x < size; ++x) {
      if (pa[x] != empty && pb[x] != empty) return true;
    }
  }
  return false;
}

}  // namespace

bool CollisionFloor(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty) {
  switch (a->format->BytesPerPixel) {
    case 1: return Floor8(a, b, size, empty);
    case 2: return Floor16(a, b, size, empty);
    case 3: return Floor24(a, b, size, empty);
    case 4: return Floor32(a, b, size, empty);
    default: return false;
  }
}

bool GetPixelLoop(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (GetPixel(a, x, y) != empty && GetPixel(b, x, y) != empty) {
        return true;
      }
    }
  }
  return false;
}
