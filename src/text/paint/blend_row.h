// A row of coverage values blended in one colour onto pixels in place, each
// pixel as SDL's blit of the per-pixel-alpha block that holds it blends it:
// four pixels at once where the blender has a four-pixel form.
// Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_BLEND_ROW_H
#define WORDBLIT_TEXT_PAINT_BLEND_ROW_H

#include <SDL.h>

#include <cstring>
#include <type_traits>

#include "gfx/internal/pixel_access.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/sdl_blend.h"
#include "text/paint/sdl_blend_simd.h"

namespace wordblit::detail {

#if WORDBLIT_BLEND_SIMD
namespace blend_row {

// The blender's four-pixel form where there is one (see sdl_blend_simd.h).
template <int depth, typename Blender>
constexpr bool kFourAtOnce =
    (depth == 4 && std::is_same_v<Blender, sdl_blend::classic::RgbToRgb>) ||
    (depth == 2 && std::is_same_v<Blender, sdl_blend::Packed565>);

// Stores the four blended pixels `lanes` holds at p, only those of some
// coverage (a byte of `coverage` each, the first pixel's lowest) where not
// all four have some: a pixel of no coverage is read with its group but
// never written.
template <int depth>
inline void StoreCovered(Uint8* p, __m128i lanes, Uint32 coverage) {
  const bool all = ((coverage - 0x01010101u) & ~coverage & 0x80808080u) == 0;
  alignas(16) Uint8 out[16];
  if constexpr (depth == 4) {
    if (all) return _mm_storeu_si128(reinterpret_cast<__m128i*>(p), lanes);
    _mm_store_si128(reinterpret_cast<__m128i*>(out), lanes);
  } else {
    if (all) return sdl_blend_simd::Narrow16(p, lanes);
    sdl_blend_simd::Narrow16(out, lanes);
  }
  for (int k = 0; k < 4; ++k) {
    if ((coverage >> 8 * k & 0xff) != 0) {
      std::memcpy(p + k * depth, out + k * depth, depth);
    }
  }
}

// The four pixels at p of `coverage` (as StoreCovered takes it), not 0,
// blended at once. The coverage stays in registers: bytes stored and read
// back as a word would stall on the stores.
template <int depth, typename Four>
inline void BlendGroup(const Four& four, Uint8* p, Uint32 coverage,
                       const Fader& fader) {
  Uint32 faded = coverage;
  if (fader.fades()) {
    faded = 0;
    for (int k = 0; k < 32; k += 8) {
      faded |= Uint32{fader(static_cast<Uint8>(coverage >> k))} << k;
    }
  }
  const __m128i d = depth == 4
                        ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p))
                        : sdl_blend_simd::Widen16(p);
  StoreCovered<depth>(p, four.Blend(d, sdl_blend_simd::Lanes(faded)), coverage);
}

// The blender's four-pixel form for colour c.
template <int depth>
using FourOf = std::conditional_t<depth == 4, sdl_blend_simd::RgbToRgb4,
                                  sdl_blend_simd::Packed565x4>;

// The first `count` less its remainder of four pixels, each group with
// some coverage blended at once; returns how many were done.
template <int depth>
inline int BlendFours(const FourOf<depth>& four, Uint8* p, const Uint8* values,
                      int count, const Fader& fader) {
  int x = 0;
  for (; x + 4 <= count; x += 4, values += 4, p += 4 * depth) {
    Uint32 coverage;
    std::memcpy(&coverage, values, 4);
    if (coverage != 0) BlendGroup<depth>(four, p, coverage, fader);
  }
  return x;
}

}  // namespace blend_row
#endif

// `count` coverage values blended in colour c, faded, onto the pixels of
// `depth` bytes from p; pixels of no coverage are left alone unless
// `everyPixel` (a palette, whose blend may change even them). `readable`
// pixels from p may be read (count at least): where four can be, a last
// group of fewer than four is blended as four, the others of no coverage.
template <int depth, typename Blender>
inline void BlendRow(Uint8* p, const Uint8* values, int count, int readable,
                     const Blender& blender, SDL_Color c, const Fader& fader,
                     bool everyPixel) {
  int x = 0;
#if WORDBLIT_BLEND_SIMD
  if constexpr (blend_row::kFourAtOnce<depth, Blender>) {
    const blend_row::FourOf<depth> four(c.r, c.g, c.b);
    x = blend_row::BlendFours<depth>(four, p, values, count, fader);
    if (x < count && x + 4 <= readable) {
      Uint32 last = 0;
      for (int k = 0; x + k < count; ++k)
        last |= Uint32{values[x + k]} << 8 * k;
      if (last != 0)
        blend_row::BlendGroup<depth>(four, p + x * depth, last, fader);
      return;
    }
    p += x * depth;
  }
#endif
  static_cast<void>(readable);
  for (; x < count; ++x, p += depth) {
    const Uint8 a = values[x];
    if (a == 0 && !everyPixel) continue;
    const Uint32 d = pixel_access::Load<depth>(p);
    pixel_access::Store<depth>(p, blender.Blend(d, c.r, c.g, c.b, fader(a)));
  }
}

}  // namespace wordblit::detail

#endif
