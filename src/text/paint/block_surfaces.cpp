/*
 * Makes the surfaces behind a text block and blits onto them within the coordinate and size limits
 * of SDL 1.2. CreateBlock and the lower view of BlitTarget both pass through MatchFormat, so that
 * colours map and blits copy alike on either. BlitTarget::For returns a surface and changes the
 * row to suit it, so the two results belong together.
 */
#include "text/paint/block_surfaces.h"

#include <algorithm>
#include <cstddef>

#include "gfx/internal/display_values.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// One view is enough: a block of 65535 rows leaves 32767 below this row. Row 40000 becomes row
// 7232 of the view.
constexpr int kViewTop = 32768;

void MatchFormat(SDL_Surface* surface, const SDL_PixelFormat* format) {
  if (format->palette != nullptr && surface->format->palette != nullptr) {
    int count = format->palette->ncolors;
    if (count > surface->format->palette->ncolors) {
      count = surface->format->palette->ncolors;
    }
    SDL_SetColors(surface, format->palette->colors, 0, count);
  }
  // SDL 1.2 sets this flag by itself on a surface made with an alpha mask.
  if ((surface->flags & SDL_SRCALPHA) != 0) {
    SDL_SetAlpha(surface, 0, SDL_ALPHA_OPAQUE);
  }
}

}  // namespace

SurfacePtr CreateSurface(long long width, long long height, int depth,
                         Uint32 rmask, Uint32 gmask, Uint32 bmask,
                         Uint32 amask) {
  // Compared as long long, before the casts below could cut a large value down.
  if (width >= 16384 || height >= 65536) {
    SetError("Text block of %lld x %lld pixels is too large", width, height);
    return nullptr;
  }
  return SurfacePtr(SDL_CreateRGBSurface(0, static_cast<int>(width),
                                         static_cast<int>(height), depth, rmask,
                                         gmask, bmask, amask));
}

SurfacePtr CreateBlock(const SDL_PixelFormat* format, long long width,
                       long long height) {
  SurfacePtr block =
      CreateSurface(width, height, format->BitsPerPixel, format->Rmask,
                    format->Gmask, format->Bmask, format->Amask);
  if (block) MatchFormat(block.get(), format);
  return block;
}

SDL_Surface* BlitTarget::For(int* y) {
  if (*y < kViewTop) return block_;
  if (!lower_) {
    const SDL_PixelFormat* f = block_->format;
    // The view shares the block's pixels and pitch, so what is blitted to it lands in the block,
    // which must outlive it.
    lower_.reset(SDL_CreateRGBSurfaceFrom(RowOf(block_, kViewTop), block_->w,
                                          block_->h - kViewTop, f->BitsPerPixel,
                                          block_->pitch, f->Rmask, f->Gmask,
                                          f->Bmask, f->Amask));
    if (lower_) MatchFormat(lower_.get(), f);
  }
  *y -= kViewTop;
  return lower_.get();
}

int BlitWhole(SDL_Surface* from, SDL_Surface* to, int x, int y,
              SDL_Rect* drawn) {
  const int skipX = std::max(0, -x), skipY = std::max(0, -y);
  SDL_Rect at = RectAt(x, y, 0, 0);
  int result;
  // Where nothing of it lands, SDL copies nothing.
  if ((skipX == 0 && skipY == 0) || skipX >= from->w || skipY >= from->h) {
    result = SDL_BlitSurface(from, nullptr, to, &at);
  } else {
    at = RectAt(x + skipX, y + skipY, 0, 0);
    // Both sizes are above zero, since larger skips took the branch above. With x = -5, the part
    // starts at column 5 and lands at column 0.
    SDL_Rect part = RectAt(skipX, skipY, from->w - skipX, from->h - skipY);
    result = SDL_BlitSurface(from, &part, to, &at);
  }
  if (drawn != nullptr) *drawn = at;
  return result;
}

}  // namespace wordblit::detail
