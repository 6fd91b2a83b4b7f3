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

// Returns a new, empty cache whose kept blocks never take more than
// maxBytes: each block counts its pixel bytes (pitch * height) plus
// WB_CACHE_ENTRY_BYTES. The caller frees it with FreeWordblitCache. Returns
// null with the reason in SDL_GetError() when maxBytes is 0 or memory runs
// out.
WordblitCache* CreateWordblitCache(size_t maxBytes);

// Frees the cache and every block it keeps. Null is fine.
void FreeWordblitCache(WordblitCache* cache);

// WordblitBox in blit mode, with the same arguments, drawing the same pixels
// onto dest and writing the same rectangle into location: see
// text/wordblit_box.h. Returns true when the text was drawn; false, with
// the reason in SDL_GetError() and nothing drawn, for WordblitBox's
// refusals, for WB_CREATE_SURFACE (a kept block is never handed out), for a
// null cache or dest, and when SDL cannot make the block or refuses the blit
// (location's w and h are then 0).
//
// A block is kept under everything that changes it: the font (its address
// and what SDL_ttf tells of it: style, outline, hinting, kerning, height,
// ascent, descent, line skip, faces and face names), the text's bytes, fg
// and bg (their `unused` bytes ignored), the flags, wrapWidth, lineSpacing
// and dest's pixel format (depth, channel masks and, with a palette, its
// colours). A call that finds its block (a hit) does no rendering, no
// measuring and no conversion: it looks the block up and blits it. A call that
// does not (a miss) renders the block in dest's format, ready to blit
// (colour-keyed with SDL_RLEACCEL, or with per-pixel alpha, as WordblitBox
// makes it), blits it and keeps it, first dropping the least recently used
// blocks, only as many as it needs to stay within the budget. A block larger
// than the whole budget is drawn and not kept. Only the rows of a block that
// land inside dest's clip rectangle are rendered and kept: a later call
// whose rows landing there are among them is a hit, and one that needs
// others renders the block's rows again (a miss). Empty text draws nothing
// and returns true; it is neither a hit nor a miss.
//
// WordblitCached (C++, below) takes the text as a std::string;
// WordblitCachedN (C and C++) as `length` bytes at `text`, newlines and NULs
// included (null with length 0 is empty text), and also refuses a null text
// of a non-zero length.
bool WordblitCachedN(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                     const char* text, size_t length, SDL_Rect* location,
                     SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                     int lineSpacing);

// Drops every block kept for `font`, and the glyphs the printers keep for it
// (ForgetWordblitFont, text/wordblit_glyphs.h). Call it before
// TTF_CloseFont: a font opened later may get the same address. (Were it
// forgotten, a block would still only be found for a font that SDL_ttf
// describes exactly as the old one, the same face at the same size and
// settings, which draws the same.) Null cache is fine (the glyphs are still
// forgotten); a null font does nothing.
void ForgetWordblitCacheFont(WordblitCache* cache, TTF_Font* font);

// Drops every kept block. The counts of hits, misses and evictions stay.
// Null is fine.
void ClearWordblitCache(WordblitCache* cache);

// What a cache has done and holds: calls that found their block (hits) and
// that did not (misses; refusals are neither), blocks dropped to make room
// (evictions; not those forgotten or cleared), and the blocks kept and the
// bytes they count against the budget.
typedef struct WordblitCacheStats {
  size_t hits;
  size_t misses;
  size_t evictions;
  size_t blocks;
  size_t bytes;
} WordblitCacheStats;

// The cache's figures; all 0 for a null cache.
WordblitCacheStats GetWordblitCacheStats(const WordblitCache* cache);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

bool WordblitCached(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                    const std::string& text, SDL_Rect* location, SDL_Color fg,
                    SDL_Color bg, int flags, int wrapWidth, int lineSpacing);

#endif

#endif
