// What a cached block is kept under: everything of a call that changes the
// block. Internal to src/text/cache; not installed.
#ifndef WORDBLIT_TEXT_CACHE_CACHE_KEY_H
#define WORDBLIT_TEXT_CACHE_CACHE_KEY_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "text/glyphs/glyphs.h"

namespace wordblit::detail {

// A call's key. It views the caller's text and dest's palette, so that a
// lookup copies nothing; a kept key views copies its entry owns.
struct CacheKey {
  TTF_Font* font;
  FontIdentity fontState;
  std::string_view text;
  Uint32 fg, bg;  // r, g, b: `unused` plays no part
  int flags, wrapWidth, lineSpacing;
  Uint8 depth;
  Uint32 masks[4];
  std::string_view palette;  // the colours' bytes, empty without a palette

  bool operator==(const CacheKey& o) const;
};

CacheKey KeyOf(SDL_Surface* dest, TTF_Font* font, std::string_view text,
               SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
               int lineSpacing);

// Mixed in 64 bits whatever the size of size_t (many SDL 1.2 handhelds are
// 32-bit). The font's settings are compared, not hashed: a text in one font
// at two settings has one hash, which only costs a comparison.
std::size_t HashOf(const CacheKey& key);

}  // namespace wordblit::detail

#endif
