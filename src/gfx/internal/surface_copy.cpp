/*
 * Works out with SDL's clipping arithmetic which part of a block lands in a destination, and
 * writes pixels as whole rows of bytes. Blit first lets SDL accept or refuse the blit, then clips,
 * reports the rectangle to the caller, locks and copies. It compares no formats itself, so
 * IsPlainCopy must already have held for the pair. The fills write one row pixel by pixel and
 * duplicate it downwards.
 */
#include "gfx/internal/surface_copy.h"

#include <cstddef>
#include <cstring>

#include "gfx/internal/pixel_access.h"

namespace wordblit::detail::surface_copy {
namespace {

bool SamePalette(const SDL_Palette* a, const SDL_Palette* b) {
  // Two surfaces without palettes match; a palette on one side only does not.
  if (a == nullptr || b == nullptr) return a == b;
  // The block's colours need only be the first entries of a possibly longer dest palette: its
  // indices then mean the same colours there.
  return a->ncolors <= b->ncolors &&
         std::memcmp(a->colors, b->colors, a->ncolors * sizeof *a->colors) == 0;
}

// One axis of a clip: moves the start past the clip's first edge (and the
// source with it) and cuts the length at the clip's far edge.
void ClipAxis(int clipStart, int clipLength, int* start, int* from,
              int* length) {
  // With a clip of 8 from 10, a start of 4 and a length of 20, before is 6: start becomes 10, from
  // 6 and length 14. Then after is 6 and the length ends at 8. A span wholly outside leaves a
  // length of zero or less, which callers must test.
  const int before = clipStart - *start;
  if (before > 0) {
    *length -= before;
    *start += before;
    *from += before;
  }
  const int after = *start + *length - clipStart - clipLength;
  if (after > 0) *length -= after;
}

}  // namespace

bool WholeBytes(const SDL_PixelFormat* f) {
  return f->BitsPerPixel >= 8 && f->BytesPerPixel >= 1 && f->BytesPerPixel <= 4;
}

Clipped Clip(int w, int h, const SDL_Surface* dest, int x, int y) {
  const SDL_Rect& clip = dest->clip_rect;
  Clipped c{x, y, 0, 0, w, h};
  ClipAxis(clip.x, clip.w, &c.x, &c.fromX, &c.w);
  ClipAxis(clip.y, clip.h, &c.y, &c.fromY, &c.h);
  return c;
}

void ReportClipped(const Clipped& c, SDL_Rect* at) {
  if (at == nullptr) return;
  at->x = static_cast<Sint16>(c.x);
  at->y = static_cast<Sint16>(c.y);
  // A negative size would wrap in Uint16 (-5 would read as 65531), and one empty axis means
  // nothing is drawn, so both sizes become 0.
  const bool drawn = c.w > 0 && c.h > 0;
  at->w = drawn ? static_cast<Uint16>(c.w) : 0;
  at->h = drawn ? static_cast<Uint16>(c.h) : 0;
}

bool BlitAllowed(SDL_Surface* source, SDL_Surface* dest) {
  SDL_Rect nothing = {0, 0, 0, 0};
  SDL_Rect nowhere = {0, 0, 0, 0};
  return SDL_BlitSurface(source, &nothing, dest, &nowhere) == 0;
}

namespace {

// Needs a positive width and height: a negative width would turn into a huge size_t. Dest's pixel
// size serves for both surfaces because their formats match.
void CopyRows(const SDL_Surface* block, SDL_Surface* dest, const Clipped& c) {
  const int bytes = dest->format->BytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(c.w) * bytes;
  const Uint8* from = static_cast<const Uint8*>(block->pixels) +
                      static_cast<std::ptrdiff_t>(c.fromY) * block->pitch +
                      static_cast<std::ptrdiff_t>(c.fromX) * bytes;
  Uint8* to = static_cast<Uint8*>(dest->pixels) +
              static_cast<std::ptrdiff_t>(c.y) * dest->pitch +
              static_cast<std::ptrdiff_t>(c.x) * bytes;
  // Each pointer advances by its own pitch, so padding after a row is neither copied nor
  // overwritten.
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
  FillRect(surface, 0, 0, surface->w, surface->h, pixel);
}

void FillRect(SDL_Surface* surface, int x, int y, int w, int h, Uint32 pixel) {
  if (w <= 0 || h <= 0) return;
  const int bytes = surface->format->BytesPerPixel;
  Uint8* first = static_cast<Uint8*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(x) * bytes;
  pixel_access::WithDepth(surface->format, [&](auto depth) {
    for (int i = 0; i < w; ++i) {
      pixel_access::Store<depth>(first + i * depth, pixel);
    }
  });
  const std::size_t rowBytes = static_cast<std::size_t>(w) * bytes;
  for (int row = 1; row < h; ++row) {
    // Rows are copied by pixel bytes, not by pitch, so pixels right of the rectangle stay
    // untouched.
    std::memcpy(first + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                first, rowBytes);
  }
}

bool IsPlainCopy(const SDL_Surface* block, const SDL_Surface* dest) {
  const SDL_PixelFormat* a = block->format;
  const SDL_PixelFormat* b = dest->format;
  // Only the block's flags matter here: a key would skip pixels and alpha would mix them, and a
  // row copy does neither.
  return (block->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0 &&
         WholeBytes(a) && a->BitsPerPixel == b->BitsPerPixel &&
         a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask &&
         a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask &&
         SamePalette(a->palette, b->palette);
}

int Blit(SDL_Surface* block, SDL_Surface* dest, SDL_Rect* location) {
  if (!BlitAllowed(block, dest)) return -1;
  const Clipped c =
      Clip(block->w, block->h, dest, location != nullptr ? location->x : 0,
           location != nullptr ? location->y : 0);
  ReportClipped(c, location);
  if (c.w <= 0 || c.h <= 0) return 0;
  const bool lock = SDL_MUSTLOCK(dest);
  // The lock is taken before CopyRows reads dest->pixels, which SDL guarantees only while such a
  // surface is locked. Location has already been updated if locking fails.
  if (lock && SDL_LockSurface(dest) != 0) return -1;
  CopyRows(block, dest, c);
  if (lock) SDL_UnlockSurface(dest);
  return 0;
}

}  // namespace wordblit::detail::surface_copy
