// The SDL-2-based SDL 1.2's blend arithmetic: SDL2 2.26's blitters
// (src/video/SDL_blit_A.c, SDL_blit_slow.c, SDL_blit.h), one type per
// blitter, each followed by what sdl12-compat does to a destination with an
// alpha channel (it puts that channel back after SDL2's blit). Internal to
// sdl_blend.h; see there for the rules.
#ifndef WORDBLIT_TEXT_PAINT_SDL_BLEND_COMPAT_H
#define WORDBLIT_TEXT_PAINT_SDL_BLEND_COMPAT_H

#include <SDL.h>

#include "text/paint/sdl_blend_shared.h"

namespace wordblit::detail::sdl_blend::compat {

// sdl12-compat's SDL_UpperBlit: the destination's alpha bits as they were
// before the blit (`amask` 0 for a format without alpha).
inline Uint32 KeepAlpha(Uint32 blended, Uint32 d, Uint32 amask) {
  return (blended & ~amask) | (d & amask);
}

// ALPHA_BLEND_RGB(A): d + (s - d) * a / 255 in int, rounded toward zero.
inline Uint32 Mix(Uint32 s, Uint32 d, Uint32 a) {
  const int step = static_cast<int>(s - d) * static_cast<int>(a) / 255;
  return static_cast<Uint8>(step + static_cast<int>(d));
}

// BlitRGBtoRGBPixelAlphaMMX, for 32-bit destinations whose R, G and B masks
// are the source's: alpha 0 leaves the pixel, alpha 255 stores the source
// pixel whole (top byte 255); otherwise each of the four bytes is
// (s * m >> 8) + (d * (255 - a) >> 8), where m is a, and 255 for the top
// byte, whose s is a (so padding changes too).
struct MmxRgb {
  Uint32 amask = 0;

  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    const Uint32 s = BlendedPixel(r, g, b, a);
    if (a == 0) return d;
    if (a == 255) return KeepAlpha(s, d, amask);
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const Uint32 m = shift == 24 ? 255 : a;
      const Uint32 lane = ((s >> shift & 0xff) * m >> 8) +
                          ((d >> shift & 0xff) * (255u - a) >> 8);
      out |= lane << shift;
    }
    return KeepAlpha(out, d, amask);
  }
};

// BlitRGBtoBGRPixelAlpha, for 32-bit destinations with red and blue
// swapped: alpha 0 leaves the pixel, alpha 255 stores the colour with top
// byte 255; otherwise red and blue in one word, green in another, each
// d + ((s - d) * a >> 8), and top byte a + (top * (255 - a) >> 8).
struct RgbToBgr {
  Uint32 amask = 0;

  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    if (a == 0) return d;
    const Uint32 s1 = Uint32{b} << 16 | r;
    const Uint32 s2 = Uint32{g} << 8;
    if (a == 255) return KeepAlpha(0xff000000 | s1 | s2, d, amask);
    Uint32 d1 = d & 0xff00ff;
    d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
    Uint32 d2 = d & 0xff00;
    d2 = (d2 + ((s2 - d2) * a >> 8)) & 0xff00;
    const Uint32 top = a + ((d >> 24) * (a ^ 0xffu) >> 8);
    return KeepAlpha(d1 | d2 | top << 24, d, amask);
  }
};

// SDL2's unpacking (SDL_expand_byte: a field of n bits becomes
// v * 255 / (2^n - 1); a missing channel reads 255) and packing
// (PIXEL_FROM_RGBA; 24-bit pixels store bytes), as tables made once.
struct Channels {
  ChannelLayout layout;
  Uint8 expand[4][256] = {};

  explicit Channels(const ChannelLayout& l = ChannelLayout());
  Uint32 Unpack(Uint32 pixel, int c) const {
    return expand[c][layout.Field(pixel, c) & 0xff];
  }
  Uint32 Pack(Uint32 r, Uint32 g, Uint32 b, Uint32 a) const {
    const ChannelLayout& l = layout;
    const Uint32 p =
        (r >> l.loss[0]) << l.shift[0] | (g >> l.loss[1]) << l.shift[1] |
        (b >> l.loss[2]) << l.shift[2] | (a >> l.loss[3]) << l.shift[3];
    return l.bytes == 2 ? (p & 0xffff) : p;
  }
  // BlitNtoNPixelAlpha: alpha 0 leaves the pixel; otherwise each channel is
  // Mix()ed and alpha becomes a + da - a * da / 255, which sdl12-compat
  // then replaces with the destination's own.
  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    if (a == 0) return d;
    const Uint32 da = Unpack(d, 3);
    const Uint32 na = static_cast<Uint8>(a + da - a * da / 255);
    return KeepAlpha(Pack(Mix(r, Unpack(d, 0), a), Mix(g, Unpack(d, 1), a),
                          Mix(b, Unpack(d, 2), a), na),
                     d, layout.mask[3]);
  }
};

// BlitNto1PixelAlpha onto a palette, as classic SDL's but with Mix() above.
struct Palette {
  Uint8 colours[256][3] = {};
  Uint8 map[256] = {};

  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    const Uint8* c = colours[d & 0xff];
    const Uint32 dr = Mix(r, c[0], a), dg = Mix(g, c[1], a);
    const Uint32 db = Mix(b, c[2], a);
    return map[(dr >> 5) << 5 | (dg >> 5) << 2 | db >> 6];
  }
};

// BlitNtoNSurfaceAlphaKey, for a keyed block in a format without alpha and a
// surface alpha from 1 to 254: the key leaves the pixel; otherwise both
// pixels are unpacked, Mix()ed with the surface alpha and packed (padding
// and unused bits clear).
struct SurfaceKey {
  Channels channels;
  Uint32 key = 0;
  Uint32 alpha = 0;

  Uint32 Blend(Uint32 d, Uint32 s) const {
    if (s == key) return d;
    const Channels& c = channels;
    return c.Pack(Mix(c.Unpack(s, 0), c.Unpack(d, 0), alpha),
                  Mix(c.Unpack(s, 1), c.Unpack(d, 1), alpha),
                  Mix(c.Unpack(s, 2), c.Unpack(d, 2), alpha), 0);
  }
};

// SDL_Blit_Slow, for a keyed block in a format with alpha (which SDL2 blends
// with the block's own alpha, the surface alpha not being set): the key,
// compared without alpha bits, leaves the pixel; otherwise below alpha 255
// the colour is first multiplied by a / 255, then each channel becomes
// s + (255 - a) * d / 255, and the destination's alpha is put back.
struct SlowKey {
  ChannelLayout layout;
  Uint32 key = 0;

  Uint32 Blend(Uint32 d, Uint32 s) const {
    const Uint32 amask = layout.mask[3];
    if ((s & ~amask) == (key & ~amask)) return d;
    const Uint32 a = layout.Field(s, 3);
    Uint32 out = d & amask;
    for (int c = 0; c < 3; ++c) {
      Uint32 sc = layout.Field(s, c);
      if (a < 255) sc = sc * a / 255;
      const Uint32 dc = sc + (255 - a) * layout.Field(d, c) / 255;
      out |= dc << layout.shift[c];
    }
    return out;
  }
};

}  // namespace wordblit::detail::sdl_blend::compat

#endif
