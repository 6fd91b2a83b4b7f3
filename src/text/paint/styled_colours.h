// Colours of styled layers composed with the "over" rule, and the pixels
// they become, remembered. Internal to src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_COLOURS_H
#define WORDBLIT_TEXT_PAINT_STYLED_COLOURS_H

#include <SDL.h>

#include <cstddef>

namespace wordblit::detail {

struct Rgba {
  Uint8 r, g, b, a;
};

// c * a / 255, rounded.
inline int Scale(int c, int a) { return (c * a + 127) / 255; }

// n / a for 0 < a < 256 and 0 <= n < 2^17, by a multiplication: with
// m = 2^32 / a + 1 (floor), n m / 2^32 exceeds n / a by less than
// n / 2^32, below the 1 / a a quotient's fraction stays short of 1 by.
struct Reciprocals {
  Uint64 m[256];
  constexpr Reciprocals() : m() {
    for (int a = 1; a < 256; ++a) m[a] = (Uint64{1} << 32) / a + 1;
  }
};
inline constexpr Reciprocals kReciprocals{};
inline int Divide(int n, int a) {
  return static_cast<int>((static_cast<Uint64>(n) * kReciprocals.m[a]) >> 32);
}

// `top` over `under` with the "over" rule, straight (not premultiplied)
// alpha.
inline Rgba Over(Rgba top, Rgba under) {
  if (top.a == 0) return under;
  if (top.a == 255 || under.a == 0) return top;
  if (under.a == 255) {
    // The result is opaque: a plain mix, its division by a constant.
    const int t = top.a, u = 255 - top.a;
    const auto mix = [&](int c, int d) {
      return static_cast<Uint8>((c * t + d * u + 127) / 255);
    };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
  }
  const int rest = Scale(under.a, 255 - top.a);
  const int a = top.a + rest;
  const auto mix = [&](int t, int u) {
    return static_cast<Uint8>(Divide(t * top.a + u * rest + a / 2, a));
  };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b),
          static_cast<Uint8>(a)};
}

// The pixels the band's colours become, remembered: a text has few colours,
// and its glyphs' edges mostly lie over one background.
class PixelCache {
 public:
  // The pixel for `top` fully covering what is below.
  template <typename Make>
  Uint32 Opaque(Rgba top, Make&& make) {
    const Uint32 key = Key(top);
    Entry& e = opaque_[Slot(key)];
    if (!e.used || e.key != key) e = {key, 0, make(), true};
    return e.pixel;
  }
  // The pixel for `top` over the pixel `under`.
  template <typename Make>
  Uint32 Over(Rgba top, Uint32 under, Make&& make) {
    const Uint32 key = Key(top);
    Entry& e = over_[Slot(key ^ (under * 2654435761u))];
    if (!e.used || e.key != key || e.under != under) {
      e = {key, under, make(), true};
    }
    return e.pixel;
  }

 private:
  struct Entry {
    Uint32 key = 0, under = 0, pixel = 0;
    bool used = false;
  };
  static Uint32 Key(Rgba c) {
    return static_cast<Uint32>(c.r) | static_cast<Uint32>(c.g) << 8 |
           static_cast<Uint32>(c.b) << 16 | static_cast<Uint32>(c.a) << 24;
  }
  static std::size_t Slot(Uint32 key) {
    Uint32 h = key * 2654435761u;
    return (h ^ (h >> 15)) & (kSlots - 1);
  }
  static constexpr std::size_t kSlots = 256;
  Entry opaque_[kSlots];
  Entry over_[kSlots];
};

}  // namespace wordblit::detail

#endif
