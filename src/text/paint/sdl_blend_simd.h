// Four pixels at a time of the blends most text is drawn with (classic SDL
// onto xrgb8888 and argb8888, both libraries onto rgb565), with SSE2 where
// the compiler targets it: lane for lane the arithmetic of sdl_blend.h's
// RgbToRgb and Packed565, so that every byte is theirs. Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_SDL_BLEND_SIMD_H
#define WORDBLIT_TEXT_PAINT_SDL_BLEND_SIMD_H

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#define WORDBLIT_BLEND_SIMD 1
#else
#define WORDBLIT_BLEND_SIMD 0
#endif

#if WORDBLIT_BLEND_SIMD

namespace wordblit::detail::sdl_blend_simd {

// Each lane `mask` picks from `yes`, the others from `no`.
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Four coverage bytes as 32-bit lanes.
inline __m128i Lanes(Uint32 four) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero),
                            zero);
}

// x a in each lane, in C's unsigned 32-bit arithmetic, for a below 2^16
// given as a | a << 16: the low half's whole product and the high half's
// low 16 bits, in 16-bit multiplies (SSE2 has no 32-bit one).
inline __m128i MulSmall(__m128i x, __m128i aa) {
  return _mm_add_epi32(_mm_mullo_epi16(x, aa),
                       _mm_slli_epi32(_mm_mulhi_epu16(x, aa), 16));
}

// classic::RgbToRgb::BlendPixel's arithmetic in each lane, from the
// lane's colour as red and blue, `s1`, and green, `s2`, at alpha a.
inline __m128i BlendRgb(__m128i d, __m128i s1, __m128i s2, __m128i colour,
                        __m128i a) {
  const __m128i m1 = _mm_set1_epi32(0xff00ff), m2 = _mm_set1_epi32(0xff00);
  const __m128i aa = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  const __m128i top = _mm_and_si128(d, _mm_set1_epi32(~0xffffff));
  const auto channels = [&](__m128i s, __m128i mask) {
    const __m128i from = _mm_and_si128(d, mask);
    const __m128i step = MulSmall(_mm_sub_epi32(s, from), aa);
    return _mm_and_si128(_mm_add_epi32(from, _mm_srli_epi32(step, 8)), mask);
  };
  const __m128i blended = _mm_or_si128(channels(s1, m1), channels(s2, m2));
  const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
  return Select(opaque, _mm_or_si128(colour, top), _mm_or_si128(blended, top));
}

// classic::RgbToRgb for colour (r, g, b): d + ((s - d) * a >> 8) on red and
// blue in one word and green in another, the opaque colour at alpha 255,
// the top byte kept.
class RgbToRgb4 {
 public:
  RgbToRgb4(Uint8 r, Uint8 g, Uint8 b) {
    const Uint32 s = Uint32{r} << 16 | Uint32{g} << 8 | b;
    s1_ = _mm_set1_epi32(static_cast<int>(s & 0xff00ff));
    s2_ = _mm_set1_epi32(static_cast<int>(s & 0xff00));
    colour_ = _mm_set1_epi32(static_cast<int>(s));
  }
  __m128i Blend(__m128i d, __m128i a) const {
    return BlendRgb(d, s1_, s2_, colour_, a);
  }

 private:
  __m128i s1_, s2_, colour_;
};

// Packed565 for colour (r, g, b), on four 16-bit pixels in 32-bit lanes:
// alpha cut to 5 bits; below 1 the pixel, at 31 the colour's top bits,
// between the packed 5-bit blend.
class Packed565x4 {
 public:
  Packed565x4(Uint8 r, Uint8 g, Uint8 b) {
    const Uint32 s = Uint32{r} << 16 | Uint32{g} << 8 | b;
    spread_ = _mm_set1_epi32(static_cast<int>(
        ((s & 0xfc00) << 11) + (s >> 8 & 0xf800) + (s >> 3 & 0x1f)));
    colour_ = _mm_set1_epi32(static_cast<int>(
        ((s >> 8 & 0xf800) + (s >> 5 & 0x7e0) + (s >> 3 & 0x1f)) & 0xffff));
  }
  __m128i Blend(__m128i d, __m128i a) const {
    const __m128i mask = _mm_set1_epi32(0x07e0f81f);
    const __m128i alpha = _mm_srli_epi32(a, 3);
    __m128i e = _mm_and_si128(_mm_or_si128(d, _mm_slli_epi32(d, 16)), mask);
    const __m128i aa = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    e = _mm_add_epi32(
        e, _mm_srli_epi32(MulSmall(_mm_sub_epi32(spread_, e), aa), 5));
    e = _mm_and_si128(e, mask);
    const __m128i blended = _mm_and_si128(
        _mm_or_si128(e, _mm_srli_epi32(e, 16)), _mm_set1_epi32(0xffff));
    const __m128i none = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(31));
    return Select(none, d, Select(full, colour_, blended));
  }

 private:
  __m128i spread_, colour_;
};

// Four 16-bit pixels widened to 32-bit lanes, and back.
inline __m128i Widen16(const Uint8* p) {
  return _mm_unpacklo_epi16(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
      _mm_setzero_si128());
}
inline void Narrow16(Uint8* p, __m128i lanes) {
  // The lanes hold 16-bit values: biased into the signed range, packed with
  // signed saturation (which then keeps them), and unbiased.
  const __m128i bias = _mm_set1_epi32(0x8000);
  const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(lanes, bias), bias);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p),
                   _mm_add_epi16(packed, _mm_set1_epi16(-0x8000)));
}

}  // namespace wordblit::detail::sdl_blend_simd

#endif

#endif
