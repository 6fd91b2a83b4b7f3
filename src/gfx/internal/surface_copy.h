// Fills and copies of whole rows that write exactly the bytes SDL_FillRect
// and an opaque same-format SDL_BlitSurface write. Internal to the library;
// not installed.
//
// Both SDL 1.2 libraries slow down badly on some row lengths: classic SDL
// 1.2.15 copies a row 8 bytes at a time with non-temporal stores and its
// last bytes with ordinary ones, which is slow when a row is not a multiple
// of 8 bytes; SDL2's fill (under the SDL-2-based SDL 1.2) does the same with
// 64-byte units. A plain copy of each row, and a fill from one row, avoid
// both (docs/performance.md has the figures).
#ifndef WORDBLIT_GFX_INTERNAL_SURFACE_COPY_H
#define WORDBLIT_GFX_INTERNAL_SURFACE_COPY_H

#include <SDL.h>

namespace wordblit::detail::surface_copy {

// True for formats whose pixels are whole bytes, 1 to 4 of them.
bool WholeBytes(const SDL_PixelFormat* format);

// The part of a w x h source at (x, y) that lands inside dest's clip
// rectangle: where it goes, where it comes from in the source, and its size.
// This is SDL's own rule for a whole-surface blit, step by step.
struct Clipped {
  int x, y;          // in dest
  int fromX, fromY;  // in the source
  int w, h;
};
Clipped Clip(int w, int h, const SDL_Surface* dest, int x, int y);

// Writes into location what SDL_BlitSurface writes there for that blit: x
// and y moved past the clip rectangle's left and top edges (even when
// nothing is left), and the size drawn, 0 x 0 when nothing is.
void ReportClipped(const Clipped& clipped, SDL_Rect* location);

// False, with SDL's error set, when SDL would refuse to blit `source` onto
// dest (a surface locked already: the SDL-2-based SDL 1.2 does not show its
// locks in `locked`). An empty blit asks it, draws nothing and costs next
// to nothing.
bool BlitAllowed(SDL_Surface* source, SDL_Surface* dest);

// Fills the whole of `surface` with `pixel`, as SDL_FillRect(surface, null,
// pixel) would. The surface must be one the caller has just made (a plain
// software surface, not locked, not RLE encoded): it is not locked.
void Fill(SDL_Surface* surface, Uint32 pixel);

// Fills the w x h rectangle at (x, y) of `surface`, which lies inside it,
// with `pixel`: the bytes SDL_FillRect writes. The caller holds the
// surface's lock where it needs one.
void FillRect(SDL_Surface* surface, int x, int y, int w, int h, Uint32 pixel);

// True when blitting `block` onto `dest` is a plain copy for SDL: no colour
// key, no per-pixel or surface alpha, whole-byte pixels, and the same depth,
// channel masks and palette colours as dest.
bool IsPlainCopy(const SDL_Surface* block, const SDL_Surface* dest);

// SDL_BlitSurface(block, null, dest, location) for a block IsPlainCopy
// accepts: the same clipping (to dest's clip rectangle), the same rectangle
// written back to location, the same bytes in dest, dest locked while it is
// written where SDL_MUSTLOCK says so. Returns 0, or -1 with SDL's error set
// (nothing drawn) when SDL refuses the blit (a surface locked already) or
// dest's lock fails.
int Blit(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location);

}  // namespace wordblit::detail::surface_copy

#endif
