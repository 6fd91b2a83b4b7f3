// The surfaces a block is made of and drawn through. Internal to the
// library; not installed.
#ifndef WORDBLIT_TEXT_PAINT_BLOCK_SURFACES_H
#define WORDBLIT_TEXT_PAINT_BLOCK_SURFACES_H

#include <SDL.h>

#include <cstddef>

#include "gfx/internal/surface_ptr.h"

namespace wordblit::detail {

// The masks of TTF_RenderText_Blended's surfaces.
constexpr Uint32 kBlendedR = 0x00FF0000, kBlendedG = 0x0000FF00,
                 kBlendedB = 0x000000FF, kBlendedA = 0xFF000000;

// A software surface of the given size and depth and masks, or null with
// SDL's error set. Sizes SDL 1.2 does not make are refused here, before SDL
// sees them.
SurfacePtr CreateSurface(long long width, long long height, int depth,
                         Uint32 rmask, Uint32 gmask, Uint32 bmask,
                         Uint32 amask);

// A surface in `format`'s depth and channel masks, given what `format` has
// beyond them that decides how pixels are mapped and blitted: a palette
// format's colours, and an opaque blit (no SDL_SRCALPHA) where the masks
// carry alpha.
SurfacePtr CreateBlock(const SDL_PixelFormat* format, long long width,
                       long long height);

// The address of row y of a surface, the offset taken in std::ptrdiff_t:
// y * pitch passes INT_MAX on a tall, wide block.
inline Uint8* RowOf(const SDL_Surface* surface, long long y) {
  return static_cast<Uint8*>(surface->pixels) +
         static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

// SDL 1.2 positions blits with signed 16-bit coordinates, while a surface
// may be up to 65535 rows tall. Lines below row 32767 of a block are blitted
// through a view: a surface over the block's own pixels from row 32768 on,
// made on first use. The block is a plain software surface (not yet RLE
// encoded), so its pixels stay valid without a lock.
class BlitTarget {
 public:
  explicit BlitTarget(SDL_Surface* block) : block_(block) {}
  // Where a line at row *y of the block is blitted, *y made relative to it;
  // null, with SDL's error set, when the view cannot be made.
  SDL_Surface* For(int* y);

 private:
  SDL_Surface* block_;
  SurfacePtr lower_;
};

// SDL's blit of the whole of `from` onto `to` with its top-left at (x, y),
// given only the part of `from` right of and below to's origin, at a place
// that is not negative: the SDL-2-based SDL 1.2 reads past the source of a
// per-pixel-alpha blit that it clips at a negative place (onto 16- and
// 32-bit surfaces with an alpha channel). Returns SDL_BlitSurface's result;
// `drawn`, when given, gets the rectangle SDL reports drawn, the same
// either way.
int BlitWhole(SDL_Surface* from, SDL_Surface* to, int x, int y,
              SDL_Rect* drawn = nullptr);

}  // namespace wordblit::detail

#endif
