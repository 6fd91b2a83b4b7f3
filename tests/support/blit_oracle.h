// The oracle for text drawn in place: SDL's own blit of the block the text
// is drawn in, onto destinations of every format SDL 1.2 blends onto, on
// the SDL 1.2 library the test runs on.
#ifndef WORDBLIT_TESTS_SUPPORT_BLIT_ORACLE_H
#define WORDBLIT_TESTS_SUPPORT_BLIT_ORACLE_H

#include <SDL.h>

#include <string>
#include <vector>

#include "support/sdl_fixture.h"

// A destination format: depth, channel masks, and for 8 bits a palette.
struct DestFormat {
  const char* name;
  int bpp;
  Uint32 r, g, b, a;
};

// 16-bit 565 and 555 in both orders, 24-bit in both, 32-bit RGB and BGR with
// and without alpha, and an 8-bit palette.
const std::vector<DestFormat>& DestFormats();

// A w x h destination of that format showing a scene: colours (and, with an
// alpha channel, alphas) that change from pixel to pixel, so that every
// blend shows; an 8-bit one has a palette of many colours.
SurfacePtr MakeScene(const DestFormat& format, int w, int h);

// A copy of a surface (pixels, palette), to compare a draw with.
SurfacePtr CopyOf(SDL_Surface* surface);

// SDL's blit of `block` onto dest with its top-left at (x, y), under dest's
// clip rectangle, the block first faded as the library fades it:
//  - a per-pixel-alpha block: each alpha a becomes (a (255 - fade) + 127)
//    / 255;
//  - a colour-keyed block: made translucent with SDL_SetAlpha(block,
//    SDL_SRCALPHA, 255 - fade), or, onto a destination with an alpha
//    channel or a palette (where SDL's blit ignores or refuses that alpha),
//    made a per-pixel-alpha block of its colours at alpha 255 - fade;
//  - an opaque block: as it is (a fade is in its pixels already).
// Only the part of the block that shows is blitted, cut out as a surface of
// its own and blitted onto dest's pixels under it, copied out into a
// surface of that size and put back: so the SDL-2-based SDL 1.2 clips
// nothing, and keeps the destination's alpha channel as classic SDL does
// (docs/reliability.md says what its own clipping does). `block` is not
// changed.
void ReferenceBlit(SDL_Surface* block, SDL_Surface* dest, int x, int y,
                   Uint8 fade = 0);

// Where a test's block goes: a place, and a clip rectangle set on dest
// (w 0: no clip).
struct Placing {
  const char* name;
  int x, y;
  SDL_Rect clip;
};

// Places on and off a w x h destination for a bw x bh block, with clip
// rectangles inside, across and outside the block.
std::vector<Placing> PlacingsFor(int w, int h, int bw, int bh);

#endif
