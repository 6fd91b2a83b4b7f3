#include "gfx/internal/surface_copy.h"

#include <cstddef>
#include <cstring>

#include "gfx/internal/pixel_access.h"

namespace wordblit::detail::surface_copy {
namespace {

bool WholeBytes(const SDL_PixelFormat* f) {
  return f->BitsPerPixel >= 8 && f->BytesPerPixel >= 1 && f->BytesPerPixel <= 4;
}

bool SamePalette(const SDL_Palette* a, const SDL_Palette* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->ncolors <= b->ncolors &&
         std::memcmp(a->colors, b->colors, a->ncolors * sizeof *a->colors) == 0;
}

// The part of a block at (x, y) that lands inside dest's clip rectangle:
// where it goes, where it comes from in the block, and its size. This is
// SDL's own rule for a whole-surface blit, step by step, so that location
// gets what SDL would write into it (x and y moved past the clip's left and
// top edges even when nothing is left).
struct Clipped {
  int x, y;          // in dest
  int fromX, fromY;  // in the block
  int w, h;
};

// One axis of it: moves the start past the clip's first edge (and the
// source with it) and cuts the length at the clip's far edge.
void ClipAxis(int clipStart, int clipLength, int* start, int* from,
              int* length) {
  const int before = clipStart - *start;
  if (before > 0) {
    *length -= before;
    *start += before;
    *from += before;
  }
  const int after = *start + *length - clipStart - clipLength;
  if (after > 0) *length -= after;
}

Clipped Clip(const SDL_Surface* block, const SDL_Surface* dest, int x, int y) {
  const SDL_Rect& clip = dest->clip_rect;
  Clipped c{x, y, 0, 0, block->w, block->h};
  ClipAxis(clip.x, clip.w, &c.x, &c.fromX, &c.w);
  ClipAxis(clip.y, clip.h, &c.y, &c.fromY, &c.h);
  return c;
}

void CopyRows(const SDL_Surface* block, SDL_Surface* dest, const Clipped& c) {
  const int bytes = dest->format->BytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(c.w) * bytes;
  const Uint8* from = static_cast<const Uint8*>(block->pixels) +
                      static_cast<std::ptrdiff_t>(c.fromY) * block->pitch +
                      static_cast<std::ptrdiff_t>(c.fromX) * bytes;
  Uint8* to = static_cast<Uint8*>(dest->pixels) +
              static_cast<std::ptrdiff_t>(c.y) * dest->pitch +
              static_cast<std::ptrdiff_t>(c.x) * bytes;
  for (int row = 0; row < c.h; ++row) {
    std::memcpy(to, from, rowBytes);
    from += block->pitch;
    to += dest->pitch;
  }
}

}  // namespace

void Fill(SDL_Surface* surface, Uint32 pixel) {
  if (!WholeBytes(surface->format) || surface->pixels == nullptr ||
      surface->w <= 0 || surface->h <= 0) {
    SDL_FillRect(surface, nullptr, pixel);
    return;
  }
  Uint8* first = static_cast<Uint8*>(surface->pixels);
  const int bytes = surface->format->BytesPerPixel;
  pixel_access::WithDepth(surface->format, [&](auto depth) {
    for (int x = 0; x < surface->w; ++x) {
      pixel_access::Store<depth>(first + x * depth, pixel);
    }
  });
  const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * bytes;
  for (int y = 1; y < surface->h; ++y) {
    std::memcpy(first + static_cast<std::ptrdiff_t>(y) * surface->pitch, first,
                rowBytes);
  }
}

bool IsPlainCopy(const SDL_Surface* block, const SDL_Surface* dest) {
  const SDL_PixelFormat* a = block->format;
  const SDL_PixelFormat* b = dest->format;
  return (block->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0 &&
         WholeBytes(a) && a->BitsPerPixel == b->BitsPerPixel &&
         a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask &&
         a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask &&
         SamePalette(a->palette, b->palette);
}

int Blit(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location) {
  // SDL refuses a blit when either surface is locked (the SDL-2-based SDL
  // 1.2 does not show its locks in the surface's `locked`): an empty blit
  // asks it, draws nothing and costs next to nothing.
  SDL_Rect nothing = {0, 0, 0, 0};
  SDL_Rect nowhere = {0, 0, 0, 0};
  if (SDL_BlitSurface(block, &nothing, dest, &nowhere) != 0) return -1;
  SDL_Rect whole = {0, 0, 0, 0};
  SDL_Rect* at = location != nullptr ? location : &whole;
  const Clipped c = Clip(block, dest, at->x, at->y);
  at->x = static_cast<Sint16>(c.x);
  at->y = static_cast<Sint16>(c.y);
  if (c.w <= 0 || c.h <= 0) {
    at->w = 0;
    at->h = 0;
    return 0;
  }
  at->w = static_cast<Uint16>(c.w);
  at->h = static_cast<Uint16>(c.h);
  const bool lock = SDL_MUSTLOCK(dest);
  if (lock && SDL_LockSurface(dest) != 0) return -1;
  CopyRows(block, dest, c);
  if (lock) SDL_UnlockSurface(dest);
  return 0;
}

}  // namespace wordblit::detail::surface_copy
