// How the layers over a pixel become the pixel, for each drawing mode (see
// text/wordblit_style.h), and the sink that goes along a row with a rule.
// Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_SINKS_H
#define WORDBLIT_TEXT_PAINT_STYLED_SINKS_H

#include <SDL.h>

#include <vector>

#include "gfx/internal/display_values.h"
#include "gfx/internal/pixel_access.h"
#include "text/paint/blend_row.h"
#include "text/paint/drawing_mode.h"
#include "text/paint/keyed_fade.h"
#include "text/paint/styled_colours.h"
#include "text/paint/styled_compose.h"

// The sink's loops are flattened: the rule and SDL's blend inlined into
// them. Under the address sanitizer flattening the many rules and depths
// makes this code take minutes to compile, and the loops it checks are the
// same unflattened.
#if defined(__SANITIZE_ADDRESS__)
#define WORDBLIT_FLATTEN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORDBLIT_FLATTEN
#endif
#endif
#ifndef WORDBLIT_FLATTEN
#define WORDBLIT_FLATTEN [[gnu::flatten]]
#endif

namespace wordblit::detail {

// A layer's coverage over a pixel and its owner.
struct Sample {
  Uint8 value;
  Uint32 owner;
};

// Goes along a row with `rule`, whose Put<depth>(p, samples, n) makes the
// pixel at p from the n layers that cover it (bottom to top), whose
// Uncovered<depth>(p) puts a pixel no layer covers, and whose Covers(v)
// says whether a top layer of value v makes the pixel whatever lies below;
// Run<depth>(p, values, count, readable, owner) puts a row of one owner's
// values that nothing else covers (see PutEach).
template <int depth, typename Rule>
class RuleSink final : public StyledRowSink {
 public:
  explicit RuleSink(const Rule& rule, bool every) : rule_(rule) {
    everyPixel = every;
  }

  WORDBLIT_FLATTEN void Row(Uint8* p, const LayerRows& rows,
                            int count) override {
    const bool shadow = rows.value[kShadowLayer] != nullptr;
    const bool outline = rows.value[kOutlineLayer] != nullptr;
    if (shadow && outline) return RowOf<true, true>(p, rows, count);
    if (shadow) return RowOf<true, false>(p, rows, count);
    if (outline) return RowOf<false, true>(p, rows, count);
    RowOf<false, false>(p, rows, count);
  }
  WORDBLIT_FLATTEN void Glyph(Uint8* p, std::ptrdiff_t pixelPitch,
                              const Uint8* values, std::size_t valuePitch,
                              int count, int readable, int rows,
                              Uint32 owner) override {
    for (int r = 0; r < rows; ++r, p += pixelPitch, values += valuePitch) {
      rule_.template Run<depth>(p, values, count, readable, owner);
    }
  }
  WORDBLIT_FLATTEN void Uncovered(Uint8* p, int count) override {
    for (int x = 0; x < count; ++x, p += depth) {
      rule_.template Uncovered<depth>(p);
    }
  }

 private:
  // A row whose text layer's values are all given, and the shadow's and
  // outline's where `shadow` and `outline` say.
  template <bool shadow, bool outline>
  void RowOf(Uint8* p, const LayerRows& rows, int count) {
    const Rule rule = rule_;  // a copy the pixels written cannot alias
    const Uint8* text = rows.value[kTextLayer];
    const Uint8* under = rows.value[outline ? kOutlineLayer : kTextLayer];
    const Uint8* shade = rows.value[shadow ? kShadowLayer : kTextLayer];
    for (int x = 0; x < count; ++x, p += depth) {
      const Uint8 t = text[x];
      const Uint8 o = outline ? under[x] : 0;
      const Uint8 s = shadow ? shade[x] : 0;
      if ((t | o | s) == 0) {
        if (everyPixel) rule.template Uncovered<depth>(p);
        continue;
      }
      if ((!shadow && !outline) || rule.Covers(t)) {
        // The text alone, or over layers its value hides.
        const Sample top = {t, rows.owner[kTextLayer][x]};
        rule.template Put<depth>(p, &top, 1);
        continue;
      }
      Sample samples[kStyledLayers] = {};
      int n = 0;
      if (s != 0) samples[n++] = {s, rows.owner[kShadowLayer][x]};
      if (o != 0) samples[n++] = {o, rows.owner[kOutlineLayer][x]};
      if (t != 0) samples[n++] = {t, rows.owner[kTextLayer][x]};
      rule.template Put<depth>(p, samples, n);
    }
  }

  Rule rule_;
};

// A row of one owner's values put pixel by pixel with the rule's Put.
template <int depth, typename Rule>
void PutEach(const Rule& rule, Uint8* p, const Uint8* values, int count,
             Uint32 owner) {
  for (int x = 0; x < count; ++x, p += depth) {
    if (values[x] == 0) continue;
    const Sample s = {values[x], owner};
    rule.template Put<depth>(p, &s, 1);
  }
}

// The layers composed with the "over" rule in straight alpha, each owner's
// colour at its layer's coverage, and the alpha faded.
inline Rgba ComposeOver(const SDL_Color* colours, const Fader& fader,
                        const Sample* s, int n) {
  const SDL_Color& c0 = colours[s[0].owner];
  Rgba out = {c0.r, c0.g, c0.b, s[0].value};
  if (n == 1) {
    out.a = fader(out.a);
    return out;
  }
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
  const SDL_Color* colours;  // of each owner
  Fader fader;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    const Rgba c = ComposeOver(colours, fader, s, n);
    pixel_access::Store<depth>(p, static_cast<Uint32>(c.a) << 24 |
                                      static_cast<Uint32>(c.r) << 16 |
                                      static_cast<Uint32>(c.g) << 8 | c.b);
  }
  template <int depth>
  void Uncovered(Uint8*) const {}
  bool Covers(Uint8 v) const { return v == 255; }
  template <int depth>
  void Run(Uint8* p, const Uint8* values, int count, int /*readable*/,
           Uint32 owner) const {
    PutEach<depth>(*this, p, values, count, owner);
  }
};

// Transparent background, in place: the block's pixel blended onto dest as
// SDL's blit blends it; on a palette every pixel, the uncovered ones fg at
// alpha 0.
template <typename Blender>
struct AlphaOntoDest {
  const SDL_Color* colours;  // of each owner
  Fader fader;
  Blender blender;
  SDL_Color fg;
  bool palette;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    const Rgba c = ComposeOver(colours, fader, s, n);
    if (c.a == 0 && !palette) return;
    pixel_access::Store<depth>(
        p, blender.Blend(pixel_access::Load<depth>(p), c.r, c.g, c.b, c.a));
  }
  template <int depth>
  void Uncovered(Uint8* p) const {
    pixel_access::Store<depth>(
        p, blender.Blend(pixel_access::Load<depth>(p), fg.r, fg.g, fg.b, 0));
  }
  bool Covers(Uint8 v) const { return v == 255; }
  // One owner's colour, looked up once for the row.
  template <int depth>
  void Run(Uint8* p, const Uint8* values, int count, int readable,
           Uint32 owner) const {
    BlendRow<depth>(p, values, count, readable, blender, colours[owner], fader,
                    palette);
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
  const Uint32* pixels;  // of each owner
  OpaqueWrite write;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    write.Write<depth>(p, pixels[s[n - 1].owner]);
  }
  template <int depth>
  void Uncovered(Uint8*) const {}
  bool Covers(Uint8 v) const { return v != 0; }
  template <int depth>
  void Run(Uint8* p, const Uint8* values, int count, int /*readable*/,
           Uint32 owner) const {
    const Uint32 pixel = pixels[owner];
    for (int x = 0; x < count; ++x, p += depth) {
      if (values[x] != 0) write.Write<depth>(p, pixel);
    }
  }
};

// Shaded glyphs (and blended ones where SDL's blend is not known): from
// the background, each layer of coverage a in colour c turning d into
// d + a (c - d) / 255, mapped once.
struct ShadedRule {
  const SDL_Color* colours;  // of each owner
  SDL_Color background;
  const SDL_PixelFormat* format;
  PixelCache* cache;
  OpaqueWrite write;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    SDL_Color d = background;
    for (int k = 0; k < n; ++k) {
      const SDL_Color& c = colours[s[k].owner];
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
  // Coverage 255 turns any d into c.
  bool Covers(Uint8 v) const { return v == 255; }
  template <int depth>
  void Run(Uint8* p, const Uint8* values, int count, int /*readable*/,
           Uint32 owner) const {
    PutEach<depth>(*this, p, values, count, owner);
  }
};

// Blended glyphs on an opaque or keyed background: from the background's
// pixel, each layer blended as SDL blends a blended piece onto the
// target's format, its coverage faded.
template <typename Blender>
struct BlendedOverRule {
  const SDL_Color* colours;  // of each owner
  Fader fader;
  Blender blender;
  Uint32 background;
  OpaqueWrite write;

  template <int depth>
  void Put(Uint8* p, const Sample* s, int n) const {
    Uint32 pixel = background;
    for (int k = 0; k < n; ++k) {
      const SDL_Color& c = colours[s[k].owner];
      const Uint8 a = fader(s[k].value);
      if (a != 0) pixel = blender.Blend(pixel, c.r, c.g, c.b, a);
    }
    write.Write<depth>(p, pixel);
  }
  template <int depth>
  void Uncovered(Uint8*) const {}
  // SDL's blend at 255 need not give the colour whatever lies below.
  bool Covers(Uint8) const { return false; }
  template <int depth>
  void Run(Uint8* p, const Uint8* values, int count, int /*readable*/,
           Uint32 owner) const {
    PutEach<depth>(*this, p, values, count, owner);
  }
};

}  // namespace wordblit::detail

#endif
