// The layers over a row of 32-bit pixels composed and blended four at a
// time, as classic SDL's RGB to RGB blitter blends the block's pixels.
#include "text/paint/styled_fours.h"

#if WORDBLIT_BLEND_SIMD

#include <cstring>

#include "text/paint/sdl_blend.h"
#include "text/paint/styled_colours.h"
#include "text/paint/styled_lanes.h"

namespace wordblit::detail {
namespace {

using sdl_blend::classic::RgbToRgb;
using styled_lanes::BitsOf;
using styled_lanes::BlendEach;
using styled_lanes::BlendOne;
using styled_lanes::FourFader;
using styled_lanes::Load4;
using styled_lanes::LoadPixels;
using styled_lanes::OneColour;
using styled_lanes::PairBits;
using styled_lanes::StoreWritten;
using styled_lanes::TwoOver;

__m128i Load16(const Uint8* values) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
}

__m128i Four(Uint32 values) {
  return _mm_cvtsi32_si128(static_cast<int>(values));
}

void BlendPixelAt(Uint8* p, Uint32 pixel) {
  Uint32 d;
  std::memcpy(&d, p, 4);
  d = RgbToRgb::BlendPixel(d, pixel);
  std::memcpy(p, &d, 4);
}

}  // namespace

// The pairs of layers a row's colours make, kept from row to row while the
// colours stay, and the fade.
struct OverRgbSink::Pairs {
  explicit Pairs(Uint8 fade) : fader(fade) {}

  // Made for the colours of the row's layers (shadow, outline, text).
  void For(const SDL_Color (&colours)[kStyledLayers]) {
    const auto same = [](SDL_Color a, SDL_Color b) {
      return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    bool all = made;
    for (int l = 0; l < kStyledLayers; ++l) {
      all = all && same(colour[l], colours[l]);
      colour[l] = colours[l];
    }
    if (all) return;
    made = true;
    textOverOutline = {colour[kTextLayer], colour[kOutlineLayer], fader};
    textOverShadow = {colour[kTextLayer], colour[kShadowLayer], fader};
    outlineOverShadow = {colour[kOutlineLayer], colour[kShadowLayer], fader};
  }

  const FourFader fader;
  bool made = false;
  SDL_Color colour[kStyledLayers] = {};
  TwoOver textOverOutline{{}, {}, fader}, textOverShadow{{}, {}, fader},
      outlineOverShadow{{}, {}, fader};
};

namespace {

using Pairs = OverRgbSink::Pairs;

// One row of the layers onto its pixels, the text layer's values all
// given, the shadow's and outline's where `shadow` and `outline` say; with
// `each`, some layer's owners differ along it and each pixel's colours are
// looked up, else every layer has one colour, those of `pairs`.
template <bool shadow, bool outline, bool each>
class RowComposer {
 public:
  RowComposer(const SDL_Color* colours, const Pairs& pairs,
              const LayerRows& rows)
      : colours_(colours),
        pairs_(pairs),
        fader_(pairs.fader),
        rows_(rows),
        text_(rows.value[kTextLayer]),
        under_(outline ? rows.value[kOutlineLayer] : nullptr),
        shade_(shadow ? rows.value[kShadowLayer] : nullptr) {}

  void Compose(Uint8* p, int count) const {
    int x = 0;
    if constexpr (!each && shadow != outline) {
      // The text over one layer: 16 pixels told apart at once.
      const Uint8* lower = outline ? under_ : shade_;
      const TwoOver& two =
          outline ? pairs_.textOverOutline : pairs_.textOverShadow;
      for (; x + 16 <= count; x += 16) {
        const PairBits b = BitsOf(Load16(text_ + x), Load16(lower + x));
        if (b.empty == 0xFFFF) continue;
        for (int k = 0; k < 16; k += 4) {
          const PairBits nibble = {b.empty >> k, b.topAlone >> k,
                                   b.underAlone >> k, b.mixed >> k,
                                   b.underFull >> k};
          two.Blend(p + 4 * (x + k), Load4(text_ + x + k), Load4(lower + x + k),
                    nibble, fader_);
        }
      }
    }
    for (; x + 4 <= count; x += 4) Group(p + 4 * x, x);
    for (; x < count; ++x) {
      if ((text_[x] | (outline ? under_[x] : 0) | (shadow ? shade_[x] : 0)) ==
          0) {
        continue;
      }
      const Uint32 made = PixelAt(x);
      if ((made >> 24) != 0) BlendPixelAt(p + 4 * x, made);
    }
  }

 private:
  const SDL_Color& ColourAt(int l, int x) const {
    return each ? colours_[rows_.owner[l][x]] : pairs_.colour[l];
  }

  // The four pixels from column x at q: where two layers of one colour
  // each make them, in lanes; else pixel by pixel.
  void Group(Uint8* q, int x) const {
    const Uint32 t = Load4(text_ + x);
    const Uint32 o = outline ? Load4(under_ + x) : 0;
    const Uint32 s = shadow ? Load4(shade_ + x) : 0;
    if ((t | o | s) == 0) return;
    if (!each) {
      // Two layers, the third empty; a full outline hides the shadow.
      const TwoOver* two = nullptr;
      Uint32 top = t, lower = 0;
      if (!shadow || s == 0 || o == 0xFFFFFFFFu) {
        two = &pairs_.textOverOutline;
        lower = o;
      } else if (!outline || o == 0) {
        two = &pairs_.textOverShadow;
        lower = s;
      } else if (t == 0) {
        two = &pairs_.outlineOverShadow;
        top = o;
        lower = s;
      }
      if (two != nullptr) {
        return two->Blend(q, top, lower, BitsOf(Four(top), Four(lower)),
                          fader_);
      }
    }
    // Put together in registers: a store of four lanes read back as one
    // would wait for the stores.
    const __m128i m = _mm_setr_epi32(
        static_cast<int>(PixelAt(x)), static_cast<int>(PixelAt(x + 1)),
        static_cast<int>(PixelAt(x + 2)), static_cast<int>(PixelAt(x + 3)));
    StoreWritten(q, BlendEach(LoadPixels(q), m), _mm_srli_epi32(m, 24));
  }

  // The blended pixel the layers make at column x, bottom to top, as
  // ComposeOver makes it.
  Uint32 PixelAt(int x) const {
    Rgba c = {};
    bool any = false;
    const auto add = [&](int l, Uint8 v) {
      const SDL_Color& k = ColourAt(l, x);
      const Rgba top = {k.r, k.g, k.b, v};
      c = any ? Over(top, c) : top;
      any = true;
    };
    if (shadow && shade_[x] != 0) add(kShadowLayer, shade_[x]);
    if (outline && under_[x] != 0) add(kOutlineLayer, under_[x]);
    if (text_[x] != 0) add(kTextLayer, text_[x]);
    return sdl_blend::BlendedPixel(c.r, c.g, c.b, fader_(c.a));
  }

  const SDL_Color* colours_;
  const Pairs& pairs_;
  const FourFader& fader_;
  const LayerRows& rows_;
  const Uint8* text_;
  const Uint8* under_;
  const Uint8* shade_;
};

template <bool shadow, bool outline>
void ComposeRow(const SDL_Color* colours, const Pairs& pairs,
                const LayerRows& rows, bool each, Uint8* p, int count) {
  if (each) {
    RowComposer<shadow, outline, true>(colours, pairs, rows).Compose(p, count);
  } else {
    RowComposer<shadow, outline, false>(colours, pairs, rows).Compose(p, count);
  }
}

}  // namespace

OverRgbSink::OverRgbSink(const SDL_Color* colours, Uint8 fade)
    : colours_(colours), pairs_(std::make_unique<Pairs>(fade)) {}

OverRgbSink::~OverRgbSink() = default;

void OverRgbSink::Row(Uint8* p, const LayerRows& rows, int count) {
  const bool shadow = rows.value[kShadowLayer] != nullptr;
  const bool outline = rows.value[kOutlineLayer] != nullptr;
  const bool each = !rows.oneOwner[kTextLayer] ||
                    (shadow && !rows.oneOwner[kShadowLayer]) ||
                    (outline && !rows.oneOwner[kOutlineLayer]);
  // The pairs are used only where every layer has one owner along the row:
  // elsewhere a pixel no glyph covers may hold an earlier owner's number.
  if (!each) {
    SDL_Color colours[kStyledLayers] = {};
    for (int l = 0; l < kStyledLayers; ++l) {
      if (rows.value[l] != nullptr) colours[l] = colours_[rows.owner[l][0]];
    }
    pairs_->For(colours);
  }
  const Pairs& f = *pairs_;
  if (shadow && outline) {
    return ComposeRow<true, true>(colours_, f, rows, each, p, count);
  }
  if (shadow) return ComposeRow<true, false>(colours_, f, rows, each, p, count);
  if (outline) {
    return ComposeRow<false, true>(colours_, f, rows, each, p, count);
  }
  ComposeRow<false, false>(colours_, f, rows, each, p, count);
}

void OverRgbSink::Glyph(Uint8* p, std::ptrdiff_t pixelPitch,
                        const Uint8* values, std::size_t valuePitch, int count,
                        int /*readable*/, int rows, Uint32 owner) {
  const SDL_Color c = colours_[owner];
  const OneColour four(c);
  const FourFader& fader = pairs_->fader;
  for (int r = 0; r < rows; ++r, p += pixelPitch, values += valuePitch) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
      const Uint32 v = Load4(values + x);
      if (v != 0) BlendOne(p + 4 * x, four, fader.Lanes(v));
    }
    for (; x < count; ++x) {
      const Uint8 a = fader(values[x]);
      if (a != 0) {
        BlendPixelAt(p + 4 * x, sdl_blend::BlendedPixel(c.r, c.g, c.b, a));
      }
    }
  }
}

}  // namespace wordblit::detail

#endif
