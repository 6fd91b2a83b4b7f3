// Single-pixel access to surfaces of any depth, and surface duplication.
// A pixel lives at pixels + y * pitch + x * BytesPerPixel; rows are `pitch`
// bytes apart. A pixel value is a number in the surface's own format (a
// palette index on 8-bit surfaces). Three-byte pixels are stored in the
// host's byte order (SDL_BYTEORDER): little-endian keeps the value's low
// byte first in memory, big-endian keeps bits 16-23 first.
#ifndef WORDBLIT_GFX_PIXELS_H
#define WORDBLIT_GFX_PIXELS_H

#include <SDL.h>

#include "../util/c_linkage.h"

WORDBLIT_BEGIN_C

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

WORDBLIT_END_C

#endif
