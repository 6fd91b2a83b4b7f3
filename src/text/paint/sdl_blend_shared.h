// What both SDL 1.2 libraries' blends share: a destination format's channel
// layout, the blended block's source pixel, the 16-bit blitters that classic
// SDL and SDL2 have in common, and the two results that take no arithmetic.
// Internal to sdl_blend.h; see there for the rules.
#ifndef WORDBLIT_TEXT_PAINT_SDL_BLEND_SHARED_H
#define WORDBLIT_TEXT_PAINT_SDL_BLEND_SHARED_H

#include <SDL.h>

namespace wordblit::detail::sdl_blend {

// A format's channels as SDL's generic blitters read them, R, G, B, A.
struct ChannelLayout {
  int bytes = 0;
  Uint32 mask[4] = {0, 0, 0, 0};
  Uint32 shift[4] = {0, 0, 0, 0};
  Uint32 loss[4] = {0, 0, 0, 0};

  // The bits of channel `c` in `pixel`, right-aligned.
  Uint32 Field(Uint32 pixel, int c) const {
    return (pixel & mask[c]) >> shift[c];
  }
};

inline ChannelLayout LayoutOf(const SDL_PixelFormat* f) {
  ChannelLayout layout;
  layout.bytes = f->BytesPerPixel;
  const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
  const Uint8 shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
  const Uint8 losses[4] = {f->Rloss, f->Gloss, f->Bloss, f->Aloss};
  for (int c = 0; c < 4; ++c) {
    layout.mask[c] = masks[c];
    layout.shift[c] = shifts[c];
    layout.loss[c] = losses[c];
  }
  return layout;
}

// A pixel of the blended block: TTF_RenderText_Blended's masks.
inline Uint32 BlendedPixel(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return Uint32{a} << 24 | Uint32{r} << 16 | Uint32{g} << 8 | b;
}

// SDL's BlitARGBto565PixelAlpha, the same in SDL 1.2.15 and SDL2 2.26: alpha
// cut to 5 bits; below 8 nothing, from 248 the colour's top bits; between,
// the three channels blended at once in one word, green moved up out of the
// way (G0RAB65565), each step in unsigned 32-bit arithmetic.
struct Packed565 {
  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    Uint32 s = BlendedPixel(r, g, b, a);
    const Uint32 alpha = s >> 27;
    if (alpha == 0) return d;
    if (alpha == 31) {
      return ((s >> 8 & 0xf800) + (s >> 5 & 0x7e0) + (s >> 3 & 0x1f)) & 0xffff;
    }
    s = ((s & 0xfc00) << 11) + (s >> 8 & 0xf800) + (s >> 3 & 0x1f);
    d = (d | d << 16) & 0x07e0f81f;
    d += (s - d) * alpha >> 5;
    d &= 0x07e0f81f;
    return (d | d >> 16) & 0xffff;
  }
};

// BlitARGBto555PixelAlpha, likewise; the unused top bit ends up clear.
struct Packed555 {
  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    Uint32 s = BlendedPixel(r, g, b, a);
    const Uint32 alpha = s >> 27;
    if (alpha == 0) return d;
    if (alpha == 31) {
      return ((s >> 9 & 0x7c00) + (s >> 6 & 0x3e0) + (s >> 3 & 0x1f)) & 0xffff;
    }
    s = ((s & 0xf800) << 10) + (s >> 9 & 0x7c00) + (s >> 3 & 0x1f);
    d = (d | d << 16) & 0x03e07c1f;
    d += (s - d) * alpha >> 5;
    d &= 0x03e07c1f;
    return (d | d >> 16) & 0xffff;
  }
};

// SDL leaves the destination as it is: a surface alpha of 0, or a blit SDL
// refuses ("Blit combination not supported").
struct Unchanged {
  Uint32 Blend(Uint32 d, Uint32 /*source*/) const { return d; }
};

// An opaque colour-keyed copy: pixels equal to the key leave the
// destination; the others are stored with only the bits in `keep`.
struct KeyCopy {
  Uint32 key = 0;
  Uint32 keep = 0;

  Uint32 Blend(Uint32 d, Uint32 s) const { return s == key ? d : s & keep; }
};

// A format this module does not cover: the caller keeps SDL's own blit.
struct NotCovered {
  Uint32 Blend(Uint32 d, Uint8, Uint8, Uint8, Uint8) const { return d; }
  Uint32 Blend(Uint32 d, Uint32) const { return d; }
};

}  // namespace wordblit::detail::sdl_blend

#endif
