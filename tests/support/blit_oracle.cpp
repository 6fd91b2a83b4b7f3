/*
 * Gives the styled-text tests the picture SDL itself makes of a block, along with the destinations
 * and placings to try it on. ReferenceBlit does the clipping by hand, cuts out the part of the
 * block that shows with the fade turned into alpha, and copies the pixels beneath it to a scratch
 * surface of the destination's format. SDL blits the one onto the other at 0, 0, and the result is
 * copied back byte for byte. The destination is thus only read and written by plain copies.
 */
#include "support/blit_oracle.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies rows [y, y + h) and columns [x, x + w) of `from` into the top-left
// of `to`, byte for byte (both of one depth; neither locked or RLE).
void CopyPixels(SDL_Surface* from, int x, int y, int w, int h, SDL_Surface* to,
                int tx, int ty) {
  // There is no clipping here: both rectangles must lie within their surfaces. Rows go one at a
  // time since the two pitches can differ, as with a narrow part cut from a wide block.
  const int bytes = from->format->BytesPerPixel;
  const bool lockFrom = SDL_MUSTLOCK(from), lockTo = SDL_MUSTLOCK(to);
  if (lockFrom) SDL_LockSurface(from);
  if (lockTo) SDL_LockSurface(to);
  for (int row = 0; row < h; ++row) {
    std::memcpy(
        static_cast<Uint8*>(to->pixels) + (ty + row) * to->pitch + tx * bytes,
        static_cast<const Uint8*>(from->pixels) + (y + row) * from->pitch +
            x * bytes,
        static_cast<std::size_t>(w) * bytes);
  }
  if (lockTo) SDL_UnlockSurface(to);
  if (lockFrom) SDL_UnlockSurface(from);
}

// A surface of w x h in the format of `like` (and its palette).
SurfacePtr SurfaceLike(const SDL_Surface* like, int w, int h) {
  const SDL_PixelFormat* f = like->format;
  SurfacePtr made =
      NewSurface(w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (f->palette != nullptr) {
    SDL_SetColors(made.get(), f->palette->colors, 0, f->palette->ncolors);
  }
  // SDL 1.2 turns SDL_SRCALPHA on for surfaces made with an alpha mask. Cleared here, it is on
  // only where VisiblePart sets it again.
  SDL_SetAlpha(made.get(), 0, SDL_ALPHA_OPAQUE);
  return made;
}

bool PerPixelAlpha(const SDL_Surface* block) {
  return (block->flags & SDL_SRCALPHA) != 0 && block->format->Amask != 0;
}

// The per-pixel-alpha block of a keyed block's colours: the key at alpha 0,
// every other pixel at `alpha`.
SurfacePtr AsAlphaBlock(SDL_Surface* keyed, Uint8 alpha) {
  SurfacePtr out = NewSurface(keyed->w, keyed->h, 32, 0x00FF0000, 0x0000FF00,
                              0x000000FF, 0xFF000000);
  // The key is compared as a raw pixel value, before conversion to RGB, so another palette index
  // of the same colour still shows.
  const Uint32 key = keyed->format->colorkey;
  for (int y = 0; y < keyed->h; ++y) {
    for (int x = 0; x < keyed->w; ++x) {
      const Uint32 pixel = ReadPixel(keyed, x, y);
      Uint8 r, g, b;
      SDL_GetRGB(pixel, keyed->format, &r, &g, &b);
      SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
      SDL_FillRect(out.get(), &at,
                   SDL_MapRGBA(out->format, r, g, b, pixel == key ? 0 : alpha));
    }
  }
  SDL_SetAlpha(out.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
  return out;
}

// The part of the block that shows, as a block of its own, faded.
SurfacePtr VisiblePart(SDL_Surface* block, int sx, int sy, int w, int h,
                       const SDL_PixelFormat* dest, Uint8 fade) {
  SurfacePtr part = SurfaceLike(block, w, h);
  CopyPixels(block, sx, sy, w, h, part.get(), 0, 0);
  if (PerPixelAlpha(block)) {
    // This needs 32-bit pixels with alpha in the top byte. Alpha is scaled with rounding: 200 at
    // fade 127 gives (200 * 128 + 127) / 255 = 100, and fade 0 leaves it as it was.
    for (int y = 0; y < h; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(
          static_cast<Uint8*>(part->pixels) + y * part->pitch);
      for (int x = 0; x < w; ++x) {
        const Uint32 a = row[x] >> 24;
        row[x] = (row[x] & 0x00FFFFFF) | ((a * (255 - fade) + 127) / 255) << 24;
      }
    }
    SDL_SetAlpha(part.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return part;
  }
  // A block with neither alpha nor key ignores `fade`. For a keyed one the key has to be set
  // again, as SurfaceLike carries over only format and palette.
  if ((block->flags & SDL_SRCCOLORKEY) == 0) return part;
  SDL_SetColorKey(part.get(), SDL_SRCCOLORKEY, block->format->colorkey);
  if (fade == 0) return part;
  if (dest->Amask != 0) {
    return AsAlphaBlock(part.get(), static_cast<Uint8>(255 - fade));
  }
  SDL_SetAlpha(part.get(), SDL_SRCALPHA, static_cast<Uint8>(255 - fade));
  return part;
}

}  // namespace

const std::vector<DestFormat>& DestFormats() {
  static const std::vector<DestFormat> formats = {
      {"rgb565", 16, 0xF800, 0x07E0, 0x001F, 0},
      {"bgr565", 16, 0x001F, 0x07E0, 0xF800, 0},
      {"rgb555", 15, 0x7C00, 0x03E0, 0x001F, 0},
      {"bgr555", 15, 0x001F, 0x03E0, 0x7C00, 0},
      {"rgb888", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
      {"bgr888", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
      {"xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
      {"xbgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0},
      {"argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
      {"abgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
      {"palette8", 8, 0, 0, 0, 0},
  };
  return formats;
}

SurfacePtr MakeScene(const DestFormat& f, int w, int h) {
  SurfacePtr dest = NewSurface(w, h, f.bpp, f.r, f.g, f.b, f.a);
  if (f.bpp == 8) {
    SDL_Color colors[256];
    // Scattered colours, none where SDL's 3-3-2 dither table would put it,
    // so that a blend's mapping back to the palette shows.
    for (int i = 0; i < 256; ++i) {
      // The casts wrap at 256: entry 10 is (125, 245, 22). Odd multipliers give each channel 256
      // different values, so no two entries are alike.
      colors[i] = {static_cast<Uint8>(i * 37 + 11),
                   static_cast<Uint8>(i * 101 + 3),
                   static_cast<Uint8>(i * 59 + 200), 0};
    }
    // The palette must be in place before the fills below, because SDL_MapRGBA picks the nearest
    // entry from it.
    SDL_SetColors(dest.get(), colors, 0, 256);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
      SDL_FillRect(dest.get(), &at,
                   SDL_MapRGBA(dest->format, static_cast<Uint8>(x * 7 + y),
                               static_cast<Uint8>(y * 11 + 40),
                               static_cast<Uint8>((x ^ y) * 5),
                               static_cast<Uint8>(x * 13 + y * 3)));
    }
  }
  return dest;
}

SurfacePtr CopyOf(SDL_Surface* surface) {
  SurfacePtr copy = SurfaceLike(surface, surface->w, surface->h);
  CopyPixels(surface, 0, 0, surface->w, surface->h, copy.get(), 0, 0);
  return copy;
}

namespace {

// Onto a palette, where SDL refuses a keyed block's surface alpha, each of
// the block's pixels but the key's blended on its own, as SDL blits a
// per-pixel-alpha pixel of its colour at alpha 255 - fade.
void BlendKeyedPixels(SDL_Surface* part, SDL_Surface* under, Uint8 fade) {
  const SurfacePtr alpha = AsAlphaBlock(part, static_cast<Uint8>(255 - fade));
  const Uint32 key = part->format->colorkey;
  for (int y = 0; y < part->h; ++y) {
    for (int x = 0; x < part->w; ++x) {
      if (ReadPixel(part, x, y) == key) continue;
      SDL_Rect from = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
      // Made afresh for each pixel, since SDL writes the clipped rectangle back into it.
      SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
      SDL_BlitSurface(alpha.get(), &from, under, &at);
    }
  }
}

}  // namespace

void ReferenceBlit(SDL_Surface* block, SDL_Surface* dest, int x, int y,
                   Uint8 fade) {
  // At 255 nothing of a keyed or alpha block shows. An opaque block goes on, its fade being in its
  // pixels already.
  if (fade == 255 && (block->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) != 0) {
    return;
  }
  const SDL_Rect& clip = dest->clip_rect;
  // SDL keeps clip_rect within the surface, so the intersection also keeps CopyPixels in bounds. A
  // block 60 wide at x = -6 on an unclipped surface 90 wide gives x0 = 0 and x1 = 54: 54 columns,
  // read from the block's column 6.
  const int x0 = std::max(x, static_cast<int>(clip.x));
  const int y0 = std::max(y, static_cast<int>(clip.y));
  const int x1 = std::min(x + block->w, clip.x + clip.w);
  const int y1 = std::min(y + block->h, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  const int w = x1 - x0, h = y1 - y0;
  SurfacePtr part =
      VisiblePart(block, x0 - x, y0 - y, w, h, dest->format, fade);
  SurfacePtr under = SurfaceLike(dest, w, h);
  CopyPixels(dest, x0, y0, w, h, under.get(), 0, 0);
  const bool keyedOntoPalette = fade != 0 && dest->format->BytesPerPixel == 1 &&
                                (part->flags & SDL_SRCCOLORKEY) != 0 &&
                                !PerPixelAlpha(part.get());
  if (keyedOntoPalette) {
    BlendKeyedPixels(part.get(), under.get(), fade);
  } else {
    SDL_Rect at = {0, 0, 0, 0};
    SDL_BlitSurface(part.get(), nullptr, under.get(), &at);
  }
  CopyPixels(under.get(), 0, 0, w, h, dest, x0, y0);
}

std::vector<Placing> PlacingsFor(int w, int h, int bw, int bh) {
  const SDL_Rect none = {0, 0, 0, 0};
  // A clip of width 0 stands for no clip, hence the max with 1 for tiny blocks. For a 60 x 30
  // block, the clip across the text starts at row 13 and hides its top 10 rows, and the one
  // outside starts at column 64, past the text's end at 62.
  return {
      {"inside", 5, 4, none},
      {"negative", -6, -4, none},
      {"off the right and bottom", w - bw / 2, h - bh / 2, none},
      {"clip inside the text",
       7,
       6,
       {static_cast<Sint16>(9), static_cast<Sint16>(8),
        static_cast<Uint16>(std::max(1, bw / 2)),
        static_cast<Uint16>(std::max(1, bh / 2))}},
      {"clip across the text",
       3,
       3,
       {0, static_cast<Sint16>(3 + bh / 3), static_cast<Uint16>(w),
        static_cast<Uint16>(bh)}},
      {"clip outside the text",
       2,
       2,
       {static_cast<Sint16>(bw + 4), 0, static_cast<Uint16>(4),
        static_cast<Uint16>(4)}},
  };
}
