// How the layers over a pixel become the pixel, for each drawing mode (see
// text/wordblit_style.h), and the sink that goes along a row with a rule.
// Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_SINKS_H
#define WORDBLIT_TEXT_PAINT_STYLED_SINKS_H

#include <SDL.h>

#include <vector>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/keyed_fade.h"
#include "text/paint/styled_colours.h"
#include "text/paint/styled_compose.h"

namespace wordblit::detail {

// A layer's coverage over a pixel and its owner.
struct Sample {
  Uint8 value;
  Uint32 owner;
};

// Goes along a row with `rule`, whose Put<depth>(p, samples, n) makes the
// pixel at p from the n layers that cover it (bottom to top) and whose
// Uncovered<depth>(p) puts a pixel no layer covers.
template <int depth, typename Rule>
class RuleSink final : public StyledRowSink {
 public:
  explicit RuleSink(const Rule& rule, bool every) : rule_(rule) {
    everyPixel = every;
  }

  void Row(Uint8* p, const LayerRows& rows, int count) override {
    const Uint8* text = rows.value[kTextLayer];
    if (rows.value[kShadowLayer] == nullptr &&
        rows.value[kOutlineLayer] == nullptr && text != nullptr) {
      const Uint32* owner = rows.owner[kTextLayer];
      for (int x = 0; x < count; ++x, p += depth) {
        if (text[x] == 0) {
          if (everyPixel) rule_.template Uncovered<depth>(p);
          continue;
        }
        const Sample s = {text[x], owner[x]};
        rule_.template Put<depth>(p, &s, 1);
      }
      return;
    }
    for (int x = 0; x < count; ++x, p += depth) {
      Sample s[kStyledLayers];
      int n = 0;
      for (int l = 0; l < kStyledLayers; ++l) {
        if (rows.value[l] != nullptr && rows.value[l][x] != 0) {
          s[n++] = {rows.value[l][x], rows.owner[l][x]};
        }
      }
      if (n > 0) {
        rule_.template Put<depth>(p, s, n);
      } else if (everyPixel) {
        rule_.template Uncovered<depth>(p);
      }
    }
  }
  void Uncovered(Uint8* p, int count) override {
    for (int x = 0; x < count; ++x, p += depth) {
      rule_.template Uncovered<depth>(p);
    }
  }

 private:
  Rule rule_;
};

// The layers composed with the "over" rule in straight alpha, each owner's
// colour at its layer's coverage, and the alpha faded.
inline Rgba ComposeOver(const std::vector<SDL_Color>& colours,
                        const Fader& fader, const Sample* s, int n) {
  const SDL_Color& c0 = colours[s[0].owner];
  Rgba out = {c0.r, c0.g, c0.b, s[0].value};
  for (int k = 1; k < n; ++k) {
    const SDL_Color& c = colours[s[k].owner];
    out = Over({c.r, c.g, c.b, s[k].value}, out);
  }
  out.a = fader(out.a);
  return out;
}

// Transparent background, into the block: its 32-bit pixel with alpha in
// TTF_RenderText_Blended's masks.
struct AlphaIntoBlock {
  const std::vector<SDL_Color>* colours;
  Fader fader;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    const Rgba c = ComposeOver(*colours, fader, s, n);
    pixel_access::Store<depth>(p, static_cast<Uint32>(c.a) << 24 |
                                      static_cast<Uint32>(c.r) << 16 |
                                      static_cast<Uint32>(c.g) << 8 | c.b);
  }
  template <int depth>
  void Uncovered(Uint8*) const {}
};

// Transparent background, in place: the block's pixel blended onto dest as
// SDL's blit blends it; on a palette every pixel, the uncovered ones fg at
// alpha 0.
template <typename Blender>
struct AlphaOntoDest {
  const std::vector<SDL_Color>* colours;
  Fader fader;
  Blender blender;
  SDL_Color fg;
  bool palette;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    const Rgba c = ComposeOver(*colours, fader, s, n);
    if (c.a == 0 && !palette) return;
    pixel_access::Store<depth>(
        p, blender.Blend(pixel_access::Load<depth>(p), c.r, c.g, c.b, c.a));
  }
  template <int depth>
  void Uncovered(Uint8* p) const {
    pixel_access::Store<depth>(
        p, blender.Blend(pixel_access::Load<depth>(p), fg.r, fg.g, fg.b, 0));
  }
};

// How an opaque or keyed block's composed pixel is written: left out where
// it is the key, and under a keyed fade blended as the faded block's blit
// blends it.
struct OpaqueWrite {
  bool keyed = false;
  Uint32 key = 0;
  const KeyedFade* fade = nullptr;

  template <int depth>
  void Write(Uint8* p, Uint32 pixel) const {
    if (keyed && pixel == key) return;
    if (fade != nullptr)
      pixel = fade->Apply(pixel_access::Load<depth>(p), pixel);
    pixel_access::Store<depth>(p, pixel);
  }
};

// Solid glyphs: the top layer's colour.
struct SolidRule {
  const std::vector<Uint32>* pixels;  // of each owner
  OpaqueWrite write;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    write.Write<depth>(p, (*pixels)[s[n - 1].owner]);
  }
  template <int depth>
  void Uncovered(Uint8*) const {}
};

// Shaded glyphs (and blended ones where SDL's blend is not known): from
// the background, each layer of coverage a in colour c turning d into
// d + a (c - d) / 255, mapped once.
struct ShadedRule {
  const std::vector<SDL_Color>* colours;
  SDL_Color background;
  const SDL_PixelFormat* format;
  PixelCache* cache;
  OpaqueWrite write;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    SDL_Color d = background;
    for (int k = 0; k < n; ++k) {
      const SDL_Color& c = (*colours)[s[k].owner];
      const int a = s[k].value;
      const auto mix = [a](int from, int to) {
        return static_cast<Uint8>(from + a * (to - from) / 255);
      };
      d = {mix(d.r, c.r), mix(d.g, c.g), mix(d.b, c.b), 0};
    }
    const Rgba key = {d.r, d.g, d.b, 0};
    write.Write<depth>(p,
                       cache->Opaque(key, [&] { return MapRgb(format, d); }));
  }
  template <int depth>
  void Uncovered(Uint8*) const {}
};

// Blended glyphs on an opaque or keyed background: from the background's
// pixel, each layer blended as SDL blends a blended piece onto the
// target's format, its coverage faded.
template <typename Blender>
struct BlendedOverRule {
  const std::vector<SDL_Color>* colours;
  Fader fader;
  Blender blender;
  Uint32 background;
  OpaqueWrite write;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    Uint32 pixel = background;
    for (int k = 0; k < n; ++k) {
      const SDL_Color& c = (*colours)[s[k].owner];
      const Uint8 a = fader(s[k].value);
      if (a != 0) pixel = blender.Blend(pixel, c.r, c.g, c.b, a);
    }
    write.Write<depth>(p, pixel);
  }
  template <int depth>
  void Uncovered(Uint8*) const {}
};

}  // namespace wordblit::detail

#endif
