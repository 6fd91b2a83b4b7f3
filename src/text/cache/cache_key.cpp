/*
 * Builds the key that identifies one cached text drawing, and compares and hashes such keys. KeyOf
 * gathers the call's arguments, the font's state and dest's pixel format, so a block is reused
 * only where all of them match. HashOf narrows the search and operator== decides.
 */
#include "text/cache/cache_key.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace wordblit::detail {
namespace {

// Drops `unused`, so colours differing only there share a key; (255, 0, 128) packs to 0xFF0080.
Uint32 Rgb(SDL_Color c) { return c.r << 16 | c.g << 8 | c.b; }

std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
  // The shifts of seed make argument order matter, and the added constant keeps Mix(0, 0) from
  // being 0.
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

CacheKey KeyOf(SDL_Surface* dest, TTF_Font* font, std::string_view text,
               SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
               int lineSpacing) {
  const SDL_PixelFormat* f = dest->format;
  std::string_view palette;
  if (f->palette != nullptr) {
    // Views the colour table as raw bytes without copying it; 256 colours give 1024 bytes.
    palette =
        std::string_view(reinterpret_cast<const char*>(f->palette->colors),
                         f->palette->ncolors * sizeof(SDL_Color));
  }
  return {font,
          FontIdentity::Of(font),
          text,
          Rgb(fg),
          Rgb(bg),
          flags,
          wrapWidth,
          lineSpacing,
          f->BitsPerPixel,
          {f->Rmask, f->Gmask, f->Bmask, f->Amask},
          palette};
}

bool CacheKey::operator==(const CacheKey& o) const {
  return font == o.font && text == o.text && fg == o.fg && bg == o.bg &&
         flags == o.flags && wrapWidth == o.wrapWidth &&
         lineSpacing == o.lineSpacing && depth == o.depth &&
         std::memcmp(masks, o.masks, sizeof masks) == 0 &&
         palette == o.palette && fontState == o.fontState;
}

// fontState is left out: keys differing only there collide, and operator== separates them.
std::size_t HashOf(const CacheKey& p) {
  const std::hash<std::string_view> bytes;
  // Four lanes mixed apart, then together: a shorter chain of steps that
  // each wait for the last.
  const std::uint64_t text = bytes(p.text);
  const std::uint64_t look = Mix(reinterpret_cast<std::uintptr_t>(p.font),
                                 std::uint64_t{p.fg} << 32 | p.bg);
  // Casting to Uint32 first stops a negative wrapWidth from sign-extending over the flags. Spacing
  // 2 at depth 32 packs to 2 * 256 + 32 = 544.
  const std::uint64_t box =
      Mix(std::uint64_t{static_cast<Uint32>(p.flags)} << 32 |
              static_cast<Uint32>(p.wrapWidth),
          std::uint64_t{static_cast<Uint32>(p.lineSpacing)} << 8 | p.depth);
  const std::uint64_t format =
      Mix(std::uint64_t{p.masks[0]} << 32 | p.masks[1],
          std::uint64_t{p.masks[2]} << 32 | p.masks[3]);
  std::uint64_t h = Mix(Mix(text, look), Mix(box, format));
  if (!p.palette.empty()) h = Mix(h, bytes(p.palette));
  return static_cast<std::size_t>(h);
}

}  // namespace wordblit::detail
