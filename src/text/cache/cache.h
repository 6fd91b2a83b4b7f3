// The cache of rendered text blocks: the object behind a WordblitCache
// handle (text/wordblit_cache.h). The interface of src/text/cache. Internal
// to the library; not installed.
#ifndef WORDBLIT_TEXT_CACHE_CACHE_H
#define WORDBLIT_TEXT_CACHE_CACHE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>

#include "text/cache/kept_blocks.h"

struct WordblitCache {
  explicit WordblitCache(std::size_t maxBytes) : kept(maxBytes) {}

  // WordblitCached once its arguments are checked: the block found and
  // blitted, or rendered, blitted and kept.
  bool Draw(SDL_Surface* dest, TTF_Font* font, const std::string& text,
            SDL_Rect* location, SDL_Color fg, SDL_Color bg, int flags,
            int wrapWidth, int lineSpacing);

  wordblit::detail::KeptBlocks kept;
};

#endif
