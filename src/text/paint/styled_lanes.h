// Four pixels at a time of classic SDL's RGB to RGB per-pixel-alpha blend
// (sdl_blend's classic::RgbToRgb) for the styled layers: each lane its own
// blended pixel, and two layers of one colour each composed in the lanes
// where "over" is a plain mix or one layer alone. Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_LANES_H
#define WORDBLIT_TEXT_PAINT_STYLED_LANES_H

#include <SDL.h>

#include <cstring>

#include "text/paint/drawing_mode.h"
#include "text/paint/sdl_blend_simd.h"

#if WORDBLIT_BLEND_SIMD

namespace wordblit::detail::styled_lanes {

inline __m128i LoadPixels(const Uint8* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline Uint32 Load4(const Uint8* values) {
  Uint32 four;
  std::memcpy(&four, values, 4);
  return four;
}

using sdl_blend_simd::BlendRgb;

// RgbToRgb::BlendPixel in each lane, of the lane's own blended pixel s
// (its alpha the top byte).
inline __m128i BlendEach(__m128i d, __m128i s) {
  const __m128i colour = _mm_and_si128(s, _mm_set1_epi32(0xffffff));
  return BlendRgb(d, _mm_and_si128(s, _mm_set1_epi32(0xff00ff)),
                  _mm_and_si128(s, _mm_set1_epi32(0xff00)), colour,
                  _mm_srli_epi32(s, 24));
}

// RgbToRgb::BlendPixel of one colour in every lane, at each lane's alpha.
class OneColour : public sdl_blend_simd::RgbToRgb4 {
 public:
  explicit OneColour(SDL_Color c) : RgbToRgb4(c.r, c.g, c.b) {}
};

// The four pixels `out` at p, but those whose alpha (a lane of `alpha`) is
// 0, which are left as they are.
inline void StoreWritten(Uint8* p, __m128i out, __m128i alpha) {
  const int none = _mm_movemask_ps(
      _mm_castsi128_ps(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())));
  if (none == 0) {
    return _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
  }
  if (none == 0xF) return;
  alignas(16) Uint8 lanes[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), out);
  for (int k = 0; k < 4; ++k) {
    if ((none >> k & 1) == 0) std::memcpy(p + 4 * k, lanes + 4 * k, 4);
  }
}

// Coverage faded, one value or four as 32-bit lanes (fade 0: as it is).
class FourFader {
 public:
  explicit FourFader(Uint8 fade) : fader_(fade), fades_(fade != 0) {}
  Uint8 operator()(Uint8 a) const { return fader_(a); }
  bool fades() const { return fades_; }
  __m128i Lanes(Uint32 four) const {
    if (fades_) {
      Uint8 a[4];
      std::memcpy(a, &four, 4);
      for (Uint8& v : a) v = fader_(v);
      std::memcpy(&four, a, 4);
    }
    return sdl_blend_simd::Lanes(four);
  }

 private:
  Fader fader_;
  bool fades_;
};

// Four pixels of one colour at the lanes' alpha.
inline void BlendOne(Uint8* p, const OneColour& colour, __m128i alpha) {
  StoreWritten(p, colour.Blend(LoadPixels(p), alpha), alpha);
}

// How each of up to 16 pixels' two layers, `top` over `under`, make it, a
// bit a pixel: nothing, the top one alone (the under one empty, or hidden
// by the top one's full coverage), the under one alone (the top one
// empty), or a mix of the two (neither empty nor full); and where the
// under one is full.
struct PairBits {
  int empty, topAlone, underAlone, mixed, underFull;
};

inline PairBits BitsOf(__m128i top, __m128i under) {
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi8(-1);
  const __m128i topEmpty = _mm_cmpeq_epi8(top, zero);
  const __m128i topFull = _mm_cmpeq_epi8(top, ff);
  const __m128i underEmpty = _mm_cmpeq_epi8(under, zero);
  const __m128i underFull = _mm_cmpeq_epi8(under, ff);
  const __m128i ends = _mm_or_si128(_mm_or_si128(topEmpty, topFull),
                                    _mm_or_si128(underEmpty, underFull));
  return {_mm_movemask_epi8(_mm_and_si128(topEmpty, underEmpty)),
          _mm_movemask_epi8(_mm_or_si128(underEmpty, topFull)),
          _mm_movemask_epi8(topEmpty), _mm_movemask_epi8(ends) ^ 0xFFFF,
          _mm_movemask_epi8(underFull)};
}

// Two layers, each of one colour, `top` over `under`, four pixels at a
// time: each lane the blended pixel ComposeOver (styled_sinks.h) makes of
// the two, faded.
class TwoOver {
 public:
  TwoOver(SDL_Color top, SDL_Color under, const FourFader& fader)
      : topColour_(top),
        underColour_(under),
        top_(_mm_set1_epi32(Rgb(top))),
        under_(_mm_set1_epi32(Rgb(under))),
        full_(_mm_set1_epi32(static_cast<int>(Uint32{fader(255)} << 24))) {
    const Uint8 t[3] = {top.r, top.g, top.b},
                u[3] = {under.r, under.g, under.b};
    for (int c = 0; c < 3; ++c) {
      topChannel_[c] = _mm_set1_epi32(t[c]);
      underChannel_[c] = _mm_set1_epi32(u[c]);
      topFloat_[c] = _mm_set1_ps(t[c]);
      underFloat_[c] = _mm_set1_ps(u[c]);
    }
  }

  // The group at p of the coverages `top` and `under`, whose pixels are
  // as the low four of `bits` say.
  [[gnu::always_inline]] void Blend(Uint8* p, Uint32 top, Uint32 under,
                                    const PairBits& bits,
                                    const FourFader& fader) const {
    if ((bits.empty & 0xF) == 0xF) return;
    if ((bits.topAlone & 0xF) == 0xF) {
      return BlendOne(p, topColour_, fader.Lanes(top));
    }
    if ((bits.underAlone & 0xF) == 0xF) {
      return BlendOne(p, underColour_, fader.Lanes(under));
    }
    if (!fader.fades() && ((bits.underAlone | bits.underFull) & 0xF) == 0xF) {
      return BlendOverFull(p, top, under);
    }
    if ((bits.mixed & 0xF) == 0) return BlendEnds(p, top, under, fader);
    BlendMixed(p, top, under, fader);
  }

 private:
  static int Rgb(SDL_Color c) { return c.r << 16 | c.g << 8 | c.b; }

  // Lanes where each coverage is 0 or 255, or the under one is: over an
  // opaque under layer Over's plain mix, else one layer alone.
  void BlendEnds(Uint8* p, Uint32 top, Uint32 under,
                 const FourFader& fader) const {
    const __m128i t = sdl_blend_simd::Lanes(top);
    const __m128i u = sdl_blend_simd::Lanes(under);
    const __m128i ff = _mm_set1_epi32(255);
    const __m128i topOnly = _mm_or_si128(
        _mm_cmpeq_epi32(u, _mm_setzero_si128()), _mm_cmpeq_epi32(t, ff));
    const __m128i mixed = _mm_or_si128(Mix(t), full_);
    const __m128i topAlone =
        _mm_or_si128(_mm_slli_epi32(fader.Lanes(top), 24), top_);
    const __m128i underAlone =
        _mm_or_si128(_mm_slli_epi32(fader.Lanes(under), 24), under_);
    const __m128i s = sdl_blend_simd::Select(
        _mm_cmpeq_epi32(u, ff), mixed,
        sdl_blend_simd::Select(topOnly, topAlone, underAlone));
    StoreWritten(p, BlendEach(LoadPixels(p), s), _mm_srli_epi32(s, 24));
  }

  // Lanes where the under layer is full, or the top one empty, unfaded:
  // over a full under layer the plain mix is opaque, and SDL stores it
  // (the pixel's top byte kept); else the under layer alone.
  void BlendOverFull(Uint8* p, Uint32 top, Uint32 under) const {
    const __m128i t = sdl_blend_simd::Lanes(top);
    const __m128i d = LoadPixels(p);
    const __m128i opaque =
        _mm_or_si128(Mix(t), _mm_and_si128(d, _mm_set1_epi32(~0xffffff)));
    if (under == 0xFFFFFFFFu) {
      return _mm_storeu_si128(reinterpret_cast<__m128i*>(p), opaque);
    }
    const __m128i u = sdl_blend_simd::Lanes(under);
    const __m128i out =
        sdl_blend_simd::Select(_mm_cmpeq_epi32(u, _mm_set1_epi32(255)), opaque,
                               underColour_.Blend(d, u));
    StoreWritten(p, out, u);
  }

  // Over's plain mix of the top colour at coverage t over the opaque under
  // colour, (c t + d (255 - t) + 127) / 255 in each channel: the products
  // fit 16 bits, and n / 255 is (n + 1 + ((n + 1) >> 8)) >> 8 below 65535.
  __m128i Mix(__m128i t) const {
    const __m128i rest = _mm_sub_epi32(_mm_set1_epi32(255), t);
    __m128i rgb = _mm_setzero_si128();
    for (int c = 0; c < 3; ++c) {
      const __m128i n =
          _mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(topChannel_[c], t),
                                      _mm_mullo_epi16(underChannel_[c], rest)),
                        _mm_set1_epi32(128));
      const __m128i q =
          _mm_srli_epi32(_mm_add_epi32(n, _mm_srli_epi32(n, 8)), 8);
      rgb = _mm_or_si128(_mm_slli_epi32(rgb, 8), q);
    }
    return rgb;
  }

  // Any lanes, by Over's rule in full: under the top layer's coverage t,
  // rest = (u (255 - t) + 127) / 255 of the under layer's u shows, alpha
  // a = t + rest, each channel (c t + d rest + a / 2) / a, as Divide gives
  // it (where t or u is 0 or 255 this is what Over's shortcuts give).
  // The quotient k of n / a is (n + 1/2) (1 / a) in floats, cut: that lies
  // within 1/2a of k + 1/2, and the floats are off by less than 2^-15.
  void BlendMixed(Uint8* p, Uint32 top, Uint32 under,
                  const FourFader& fader) const {
    const __m128i t = sdl_blend_simd::Lanes(top);
    const __m128i u = sdl_blend_simd::Lanes(under);
    const __m128i n =
        _mm_add_epi32(_mm_mullo_epi16(u, _mm_sub_epi32(_mm_set1_epi32(255), t)),
                      _mm_set1_epi32(128));
    const __m128i rest =
        _mm_srli_epi32(_mm_add_epi32(n, _mm_srli_epi32(n, 8)), 8);
    const __m128i a = _mm_add_epi32(t, rest);
    const __m128 inverse =
        _mm_div_ps(_mm_set1_ps(1.0f),
                   _mm_cvtepi32_ps(_mm_max_epi16(a, _mm_set1_epi32(1))));
    const __m128 tf = _mm_cvtepi32_ps(t), restf = _mm_cvtepi32_ps(rest);
    const __m128 half =
        _mm_add_ps(_mm_cvtepi32_ps(_mm_srli_epi32(a, 1)), _mm_set1_ps(0.5f));
    const auto channel = [&](int c) {
      const __m128 sum =
          _mm_add_ps(_mm_add_ps(_mm_mul_ps(topFloat_[c], tf),
                                _mm_mul_ps(underFloat_[c], restf)),
                     half);
      return _mm_cvttps_epi32(_mm_mul_ps(sum, inverse));
    };
    // Red and blue in one word, green in another, as BlendRgb takes them.
    const __m128i s1 = _mm_or_si128(_mm_slli_epi32(channel(0), 16), channel(2));
    const __m128i s2 = _mm_slli_epi32(channel(1), 8);
    __m128i faded = a;
    if (fader.fades()) {
      const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, a), a);
      faded = fader.Lanes(static_cast<Uint32>(_mm_cvtsi128_si32(bytes)));
    }
    StoreWritten(
        p, BlendRgb(LoadPixels(p), s1, s2, _mm_or_si128(s1, s2), faded), faded);
  }

  OneColour topColour_, underColour_;
  __m128i top_, under_;  // the colours as blended pixels' RGB
  __m128i full_;         // alpha 255, faded, in the top byte
  __m128i topChannel_[3], underChannel_[3];
  __m128 topFloat_[3], underFloat_[3];
};

}  // namespace wordblit::detail::styled_lanes

#endif

#endif
