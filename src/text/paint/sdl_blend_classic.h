// Classic SDL 1.2.15's blend arithmetic, one type per blitter it picks
// (src/video/SDL_blit_A.c, SDL_blit_N.c, SDL_blit.h); every step is in the
// unsigned arithmetic SDL uses. Internal to sdl_blend.h; see there for the
// rules.
#ifndef WORDBLIT_TEXT_PAINT_SDL_BLEND_CLASSIC_H
#define WORDBLIT_TEXT_PAINT_SDL_BLEND_CLASSIC_H

#include <SDL.h>

#include "text/paint/sdl_blend_shared.h"

namespace wordblit::detail::sdl_blend::classic {

// ALPHA_BLEND: d + (((s - d) * a + 255) >> 8) in unsigned 32-bit. When s < d
// the wrapped product leaves bit 24 set on top of the 8-bit result; the
// packing below keeps or drops it as SDL's does.
inline Uint32 Mix(Uint32 s, Uint32 d, Uint32 a) {
  return (((s - d) * a + 255) >> 8) + d;
}

// BlitRGBtoRGBPixelAlpha, for 32-bit destinations whose R, G and B masks are
// the source's: red and blue in one word, green in another, each
// d + ((s - d) * a >> 8); alpha 0 leaves the pixel, alpha 255 stores the
// colour; the top byte (alpha or padding) is always the destination's.
struct RgbToRgb {
  // Alpha 0 gives d by the formula itself; 255 is chosen without a branch
  // (text's edges mix both, which a branch would mispredict).
  static Uint32 BlendPixel(Uint32 d, Uint32 s) {
    const Uint32 alpha = s >> 24;
    Uint32 d1 = d & 0xff00ff;
    d1 = (d1 + (((s & 0xff00ff) - d1) * alpha >> 8)) & 0xff00ff;
    Uint32 d2 = d & 0xff00;
    d2 = (d2 + (((s & 0xff00) - d2) * alpha >> 8)) & 0xff00;
    const Uint32 top = d & 0xff000000;
    return alpha == 255 ? (s & 0x00ffffff) | top : d1 | d2 | top;
  }
  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    return BlendPixel(d, BlendedPixel(r, g, b, a));
  }
};

// The generic blitters' unpacking (RGBA_FROM_PIXEL: the field shifted up by
// its loss, no bit copying) and packing (PIXEL_FROM_RGBA and ASSEMBLE_RGBA:
// each value shifted down by its loss and up to its place in 32 bits, cut
// to 16 bits for 2-byte pixels; 24-bit pixels store each channel's low byte).
struct Channels {
  ChannelLayout layout;

  Uint32 Unpack(Uint32 pixel, int c) const {
    return layout.Field(pixel, c) << layout.loss[c];
  }
  Uint32 Pack(Uint32 r, Uint32 g, Uint32 b, Uint32 a) const {
    const ChannelLayout& l = layout;
    if (l.bytes == 3) {
      return (r & 0xff) << l.shift[0] | (g & 0xff) << l.shift[1] |
             (b & 0xff) << l.shift[2];
    }
    const Uint32 p =
        (r >> l.loss[0]) << l.shift[0] | (g >> l.loss[1]) << l.shift[1] |
        (b >> l.loss[2]) << l.shift[2] | (a >> l.loss[3]) << l.shift[3];
    return l.bytes == 2 ? (p & 0xffff) : p;
  }
  // BlitNtoNPixelAlpha: alpha 0 leaves the pixel; otherwise each channel is
  // Mix()ed, alpha 255 included, and the destination's alpha is put back.
  Uint32 BlendPixel(Uint32 d, Uint32 sr, Uint32 sg, Uint32 sb,
                    Uint32 sa) const {
    if (sa == 0) return d;
    return Pack(Mix(sr, Unpack(d, 0), sa), Mix(sg, Unpack(d, 1), sa),
                Mix(sb, Unpack(d, 2), sa), Unpack(d, 3));
  }
  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    return BlendPixel(d, r, g, b, a);
  }
};

// BlitNto1PixelAlpha onto a palette: the destination index's colour Mix()ed
// with the source (alpha 0 too), each channel's low byte cut to 3-3-2 bits
// and that index looked up in the map SDL makes (its dither palette's
// colours matched to the destination's with SDL_FindColor).
struct Palette {
  Uint8 colours[256][3] = {};
  Uint8 map[256] = {};

  Uint32 Blend(Uint32 d, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    const Uint8* c = colours[d & 0xff];
    const Uint32 dr = Mix(r, c[0], a) & 0xff;
    const Uint32 dg = Mix(g, c[1], a) & 0xff;
    const Uint32 db = Mix(b, c[2], a) & 0xff;
    return map[(dr >> 5) << 5 | (dg >> 5) << 2 | db >> 6];
  }
};

// BlitNtoNSurfaceAlphaKey, for a keyed block in a format without alpha and a
// surface alpha from 1 to 254: the key leaves the pixel; otherwise both
// pixels are unpacked, Mix()ed with the surface alpha and packed with alpha
// 0 (padding and unused bits clear, apart from a kept bit 24).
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

// A keyed block in a format with alpha: classic SDL takes the per-pixel
// blitter, so the block's own alpha blends it and the surface alpha and the
// key are not looked at. Alpha in the top byte: RgbToRgb.
struct OwnAlphaTop {
  Uint32 Blend(Uint32 d, Uint32 s) const { return RgbToRgb::BlendPixel(d, s); }
};

// Alpha elsewhere: BlitNtoNPixelAlpha on the block's unpacked pixel.
struct OwnAlphaChannels {
  Channels channels;

  Uint32 Blend(Uint32 d, Uint32 s) const {
    const Channels& c = channels;
    return c.BlendPixel(d, c.Unpack(s, 0), c.Unpack(s, 1), c.Unpack(s, 2),
                        c.Unpack(s, 3));
  }
};

}  // namespace wordblit::detail::sdl_blend::classic

#endif
