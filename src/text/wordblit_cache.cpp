#include "text/wordblit_cache.h"

#include <new>
#include <string>

#include "text/cache/cache.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "text/wordblit_glyphs.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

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

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

WordblitCache* CreateWordblitCache(std::size_t maxBytes) {
  if (maxBytes == 0) {
    SetError("CreateWordblitCache: a budget of 0 bytes keeps nothing");
    return nullptr;
  }
  WordblitCache* cache = new (std::nothrow) WordblitCache(maxBytes);
  if (cache == nullptr) SDL_OutOfMemory();
  return cache;
}

void FreeWordblitCache(WordblitCache* cache) { delete cache; }

bool WordblitCached(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                    const std::string& text, SDL_Rect* location, SDL_Color fg,
                    SDL_Color bg, int flags, int wrapWidth, int lineSpacing) {
  const ErrorTextKeeper error;
  if (!CachedArgumentsValid(cache, dest, font, flags, wrapWidth, lineSpacing)) {
    return false;
  }
  if (text.empty()) {
    ReportNothingDrawn(location);
    return true;
  }
  const bool drawn = cache->Draw(dest, font, text, location, fg, bg, flags,
                                 wrapWidth, lineSpacing);
  if (drawn) error.Succeeded();
  return drawn;
}

bool WordblitCachedN(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                     const char* text, size_t length, SDL_Rect* location,
                     SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                     int lineSpacing) {
  if (!TextGiven("WordblitCachedN", text, length)) return false;
  return GuardedForC(false, [&] {
    return WordblitCached(cache, dest, font, TextOf(text, length), location, fg,
                          bg, flags, wrapWidth, lineSpacing);
  });
}

void ForgetWordblitCacheFont(WordblitCache* cache, TTF_Font* font) {
  ForgetWordblitFont(font);
  if (cache == nullptr || font == nullptr) return;
  cache->kept.ForgetFont(font);
}

void ClearWordblitCache(WordblitCache* cache) {
  if (cache == nullptr) return;
  cache->kept.Clear();
}

WordblitCacheStats GetWordblitCacheStats(const WordblitCache* cache) {
  if (cache == nullptr) return WordblitCacheStats{0, 0, 0, 0, 0};
  return cache->kept.stats();
}
