// The cache of rendered text blocks: the object behind a WordblitCache
// handle (text/wordblit_cache.h). The interface of src/text/cache. Internal
// to the library; not installed.
#ifndef WORDBLIT_TEXT_CACHE_CACHE_H
#define WORDBLIT_TEXT_CACHE_CACHE_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string_view>

#include "gfx/internal/surface_ptr.h"
#include "text/cache/cache_key.h"
#include "text/cache/kept_blocks.h"
#include "text/cache/recent_keys.h"
#include "text/lines/lines.h"
#include "text/wordblit_cache.h"

namespace wordblit::detail {

// A cached call's arguments, checked, its text not empty.
struct CachedCall {
  SDL_Surface* dest;
  TTF_Font* font;
  std::string_view text;
  SDL_Rect* location;
  SDL_Color fg, bg;
  int flags, wrapWidth, lineSpacing;
};

}  // namespace wordblit::detail

struct WordblitCache {
 public:
  explicit WordblitCache(std::size_t maxBytes) : kept_(maxBytes) {}

  // WordblitCached once its arguments are checked: a hit draws its kept
  // block; a first sighting draws as WordblitBox does and keeps nothing; a
  // later sighting renders the whole block, blits it and keeps it.
  bool Draw(const wordblit::detail::CachedCall& call);
  // Drops the font's kept blocks and forgets every key seen once (they are
  // known by their hashes only).
  void ForgetFont(TTF_Font* font);
  // Drops every kept block and forgets every key seen once; the counts
  // stay.
  void Clear();
  const WordblitCacheStats& Stats() const { return kept_.stats(); }

 private:
  using CachedCall = wordblit::detail::CachedCall;

  bool DrawHit(const CachedCall& call, const wordblit::detail::CacheKey& key,
               SDL_Surface* block);
  bool DrawUnkept(const CachedCall& call,
                  const wordblit::detail::CacheKey& key);
  bool DrawAndKeep(const CachedCall& call,
                   const wordblit::detail::CacheKey& key, std::size_t hash);
  // Lays the call's text out into lines_.
  void LayOut(const CachedCall& call, wordblit::detail::GlyphSet* glyphs);
  // Draws lines_ as WordblitBox draws them; true when drawn.
  bool DrawLines(const CachedCall& call);
  // lines_'s whole block, to keep; null when it is not to be kept.
  wordblit::detail::SurfacePtr WholeBlock(const CachedCall& call);
  // Gives up lines_'s room when a long text made it large.
  void TrimLines();

  wordblit::detail::KeptBlocks kept_;
  wordblit::detail::RecentKeys recent_;
  // The lines of the call at hand, their room kept from call to call.
  wordblit::detail::LineSet lines_;
};

#endif
