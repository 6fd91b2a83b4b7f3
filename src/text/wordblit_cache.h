// A cache of rendered text blocks, owned by the caller, for text drawn
// every frame (a score, a timer, a menu, dialogue): a text drawn once is
// drawn as WordblitBox draws it and not kept; from its second sighting on
// its whole block is kept, and later calls with the same text, colours,
// flags, font and destination format only blit it.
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

// WordblitBox in blit mode (text/wordblit_box.h), with the same arguments
// and flags (WB_TABULAR_DIGITS among them): draws the same pixels onto dest
// and writes the same rectangle into location, whether the call hits,
// misses or keeps nothing.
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
//   palette, its colours). Where the block lands and dest's clip rectangle
//   are not part of it.
// - A hit, a call whose key has a kept block: no rendering, no measuring
//   and no conversion; the block is looked up and blitted.
// - A first sighting, a miss whose key the cache has not noted: drawn as
//   WordblitBox draws it (in place where it can, only the rows that land
//   rendered), and nothing kept; the key's hash is noted in a fixed table
//   of 1024 (docs/text.md: a key is still noted when it comes back before
//   about a thousand others are first seen, and always before eight are).
// - A later sighting, a miss whose key is noted: the whole block (every
//   row, whatever lands) is rendered in dest's format, ready to blit
//   (colour-keyed with SDL_RLEACCEL, or with per-pixel alpha, as
//   WordblitBox makes it), blitted and kept, the least recently used
//   blocks dropped first, only as many as it needs to stay within the
//   budget; a block dropped is forgotten. Every later call with the key is
//   a hit, wherever it lands.
// - Never kept, and drawn all the same as WordblitBox draws it: a block
//   larger than the whole budget, one SDL cannot make (16384 pixels wide
//   or 65536 tall: the call fails as WordblitBox's does), one memory cannot
//   hold.
// - Two keys with one hash, or a hash pushed out of the table, only make a
//   block kept a sighting early or late: never a call drawn otherwise.
// - Empty text draws nothing and returns true; it is neither a hit nor a
//   miss.
// C and C++: `length` bytes at `text`, newlines and NULs included (null
// with length 0 is empty text); WordblitCached below takes a std::string.
bool WordblitCachedN(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                     const char* text, size_t length, SDL_Rect* location,
                     SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                     int lineSpacing);

// Drops every block kept for `font`, and the glyphs the printers keep for
// it (ForgetWordblitFont, text/wordblit_glyphs.h); forgets every key seen
// once (they are noted by hash only, whatever their font).
// - Call it before TTF_CloseFont: a font opened later may get the same
//   address. (Were it forgotten, a block would still only be found for a
//   font that SDL_ttf describes exactly as the old one, the same face at
//   the same size and settings, which draws the same.)
// - A null cache is fine (the glyphs are still forgotten); a null font does
//   nothing.
void ForgetWordblitCacheFont(WordblitCache* cache, TTF_Font* font);

// Drops every kept block and forgets every key seen once: the cache draws
// as a new one would. The counts of hits, misses, blocks not kept and
// evictions stay. Null is fine.
void ClearWordblitCache(WordblitCache* cache);

// What a cache has done and holds.
typedef struct WordblitCacheStats {
  size_t hits;       // calls that found their block
  size_t misses;     // calls that did not (refusals are neither)
  size_t notKept;    // misses whose block was not kept: first sightings,
                     // blocks larger than the budget, SDL or memory failing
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
