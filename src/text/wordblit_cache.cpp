/*
 * Draws text blocks through a WordblitCache that the caller creates, passes to each call and
 * frees. Both drawing functions meet in DrawCached, which validates the arguments, settles empty
 * text itself and leaves the rest to the cache's Draw. Results are a bool, so success and failure
 * can be told apart without reading SDL's error. The remaining functions manage the cache's life
 * and contents.
 */
#include "text/wordblit_cache.h"

#include <new>
#include <string>
#include <string_view>

#include "text/cache/cache.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "text/wordblit_glyphs.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// Refusals found in DrawCached carry this name even when the call came through WordblitCachedN;
// only the null-text refusal there names the N function.
const char kCaller[] = "WordblitCached";

// The refusals of WordblitCached, each with SDL's error set.
bool CachedArgumentsValid(const void* cache, const SDL_Surface* dest,
                          TTF_Font* font, int flags, int wrapWidth,
                          int lineSpacing) {
  if (cache == nullptr) {
    SetError("%s: no cache", kCaller);
    return false;
  }
  if (!BoxArgumentsValid(kCaller, font, wrapWidth, lineSpacing)) {
    return false;
  }
  // Refused before dest is looked at, so a null dest is the only disagreement left for
  // CheckDestination to find below.
  if ((flags & WB_CREATE_SURFACE) != 0) {
    SetError("%s: WB_CREATE_SURFACE: kept blocks are not handed out", kCaller);
    return false;
  }
  if (CheckDestination(dest, flags) == DestinationProblem::kNoDestNoCreate) {
    SetError("%s: no dest", kCaller);
    return false;
  }
  return true;
}

// WordblitCached for text of either form.
bool DrawCached(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                std::string_view text, SDL_Rect* location, SDL_Color fg,
                SDL_Color bg, int flags, int wrapWidth, int lineSpacing) {
  const ErrorTextKeeper error;
  if (!CachedArgumentsValid(cache, dest, font, flags, wrapWidth, lineSpacing)) {
    return false;
  }
  // Counts as a successful draw, yet comes after the argument checks: empty text with a null font
  // still fails. The cache is not consulted.
  if (text.empty()) {
    ReportNothingDrawn(location);
    return true;
  }
  const bool drawn = cache->Draw(
      {dest, font, text, location, fg, bg, flags, wrapWidth, lineSpacing});
  if (drawn) error.Succeeded();
  return drawn;
}

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

WordblitCache* CreateWordblitCache(std::size_t maxBytes) {
  if (maxBytes == 0) {
    SetError("CreateWordblitCache: a budget of 0 bytes keeps nothing");
    return nullptr;
  }
  // The nothrow form turns a failed allocation of the object into null, so no exception reaches a
  // C caller from it.
  WordblitCache* cache = new (std::nothrow) WordblitCache(maxBytes);
  if (cache == nullptr) SDL_OutOfMemory();
  return cache;
}

void FreeWordblitCache(WordblitCache* cache) { delete cache; }

bool WordblitCached(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                    const std::string& text, SDL_Rect* location, SDL_Color fg,
                    SDL_Color bg, int flags, int wrapWidth, int lineSpacing) {
  // No guard here: an exception thrown while drawing reaches the C++ caller, whereas
  // WordblitCachedN turns it into false.
  return DrawCached(cache, dest, font, text, location, fg, bg, flags, wrapWidth,
                    lineSpacing);
}

bool WordblitCachedN(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                     const char* text, size_t length, SDL_Rect* location,
                     SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                     int lineSpacing) {
  if (!TextGiven("WordblitCachedN", text, length)) return false;
  // Viewed, not copied: a call that hits or draws a text of any length
  // allocates nothing for it.
  const std::string_view bytes =
      text == nullptr ? std::string_view() : std::string_view(text, length);
  return GuardedForC(false, [&] {
    return DrawCached(cache, dest, font, bytes, location, fg, bg, flags,
                      wrapWidth, lineSpacing);
  });
}

void ForgetWordblitCacheFont(WordblitCache* cache, TTF_Font* font) {
  // Runs before the null checks, so a caller without a cache can still have the font's glyphs
  // forgotten. The cache's own blocks for that font go afterwards.
  ForgetWordblitFont(font);
  if (cache == nullptr || font == nullptr) return;
  cache->ForgetFont(font);
}

void ClearWordblitCache(WordblitCache* cache) {
  if (cache == nullptr) return;
  cache->Clear();
}

WordblitCacheStats GetWordblitCacheStats(const WordblitCache* cache) {
  // A null cache reads as value-initialised statistics, not as an error.
  if (cache == nullptr) return WordblitCacheStats{};
  return cache->Stats();
}
