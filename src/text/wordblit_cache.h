// A cache of rendered text blocks, owned by the caller, for text that is
// drawn again and again (a score, a menu, dialogue redrawn every frame): the
// first call with a text renders its block and keeps it; later calls with
// the same text, colours, flags, font and destination format only blit it.
//
// Single-threaded, like SDL 1.2: use a cache, and the fonts and surfaces
// given to it, from one thread at a time.
#ifndef WORDBLIT_TEXT_WORDBLIT_CACHE_H
#define WORDBLIT_TEXT_WORDBLIT_CACHE_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"
#include "wordblit_box.h"

WORDBLIT_BEGIN_C

typedef struct WordblitCache WordblitCache;  // opaque

// What each kept block costs beyond its pixels in a cache's budget.
#define WB_CACHE_ENTRY_BYTES 256

// Returns a new, empty cache; the caller frees it with FreeWordblitCache.
// - Its kept blocks never take more than maxBytes, each counting its pixel
//   bytes (pitch * height) plus WB_CACHE_ENTRY_BYTES.
// - Null, the reason in SDL_GetError(), when maxBytes is 0 or memory runs
//   out.
WordblitCache* CreateWordblitCache(size_t maxBytes);

// Frees the cache and every block it keeps. Null is fine.
void FreeWordblitCache(WordblitCache* cache);

// WordblitBox in blit mode (text/wordblit_box.h), with the same arguments:
// draws the same pixels onto dest and writes the same rectangle into
// location, keeping the block.
// - Returns true when the text was drawn, leaving SDL_GetError() as it
//   found it.
// - False, the reason in SDL_GetError() and nothing drawn: WordblitBox's
//   refusals, WB_CREATE_SURFACE (a kept block is never handed out), a null
//   cache or dest, a null text with a non-zero length (WordblitCachedN),
//   and SDL unable to make the block or refusing the blit (location's w and
//   h then 0).
// - The key, everything that changes a block: the font (its address and
//   what SDL_ttf tells of it: style, outline, hinting, kerning, height,
//   ascent, descent, line skip, faces and face names), the text's bytes, fg
//   and bg (their `unused` bytes ignored), the flags, wrapWidth,
//   lineSpacing, and dest's pixel format (depth, channel masks and, with a
//   palette, its colours).
// - Only the rows of a block that land inside dest's clip rectangle are
//   rendered and kept. A later call whose landing rows are among them is a
//   hit; one that needs other rows (the same text drawn unclipped, say)
//   renders the block's rows again, a miss.
// - A hit does no rendering, no measuring and no conversion: it looks the
//   block up and blits it.
// - A miss renders the block in dest's format, ready to blit (colour-keyed
//   with SDL_RLEACCEL, or with per-pixel alpha, as WordblitBox makes it),
//   blits it and keeps it, first dropping the least recently used blocks,
//   only as many as it needs to stay within the budget.
// - A block larger than the whole budget is drawn and not kept.
// - Empty text draws nothing and returns true; it is neither a hit nor a
//   miss.
// C and C++: `length` bytes at `text`, newlines and NULs included (null
// with length 0 is empty text); WordblitCached below takes a std::string.
bool WordblitCachedN(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                     const char* text, size_t length, SDL_Rect* location,
                     SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                     int lineSpacing);

// Drops every block kept for `font`, and the glyphs the printers keep for
// it (ForgetWordblitFont, text/wordblit_glyphs.h).
// - Call it before TTF_CloseFont: a font opened later may get the same
//   address. (Were it forgotten, a block would still only be found for a
//   font that SDL_ttf describes exactly as the old one, the same face at
//   the same size and settings, which draws the same.)
// - A null cache is fine (the glyphs are still forgotten); a null font does
//   nothing.
void ForgetWordblitCacheFont(WordblitCache* cache, TTF_Font* font);

// Drops every kept block; the counts of hits, misses and evictions stay.
// Null is fine.
void ClearWordblitCache(WordblitCache* cache);

// What a cache has done and holds.
typedef struct WordblitCacheStats {
  size_t hits;       // calls that found their block
  size_t misses;     // calls that did not (refusals are neither)
  size_t evictions;  // blocks dropped to make room, not those forgotten
                     // or cleared
  size_t blocks;     // blocks kept
  size_t bytes;      // what they count against the budget
} WordblitCacheStats;

// The cache's figures; all 0 for a null cache.
WordblitCacheStats GetWordblitCacheStats(const WordblitCache* cache);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

// WordblitCachedN for a std::string.
bool WordblitCached(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                    const std::string& text, SDL_Rect* location, SDL_Color fg,
                    SDL_Color bg, int flags, int wrapWidth, int lineSpacing);

#endif

#endif
