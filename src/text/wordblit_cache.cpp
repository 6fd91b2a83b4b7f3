#include "text/wordblit_cache.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gfx/internal/surface_copy.h"
#include "gfx/internal/surface_ptr.h"
#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "text/wordblit_glyphs.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

const char kCaller[] = "WordblitCached";

// A call's key, looking at the caller's text, font and format, so that a
// lookup copies nothing.
struct Probe {
  TTF_Font* font;
  FontIdentity fontState;
  std::string_view text;
  Uint32 fg, bg;  // r, g, b: `unused` plays no part
  int flags, wrapWidth, lineSpacing;
  Uint8 depth;
  Uint32 masks[4];
  std::string_view palette;  // the colours' bytes, empty without a palette
};

Uint32 Rgb(SDL_Color c) { return c.r << 16 | c.g << 8 | c.b; }

Probe ProbeFor(SDL_Surface* dest, TTF_Font* font, const std::string& text,
               SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
               int lineSpacing) {
  const SDL_PixelFormat* f = dest->format;
  std::string_view palette;
  if (f->palette != nullptr) {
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

// Mixed in 64 bits whatever the size of size_t (many SDL 1.2 handhelds are
// 32-bit).
std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::size_t HashOf(const Probe& p) {
  const std::hash<std::string_view> bytes;
  const FontIdentity& f = p.fontState;
  std::uint64_t h = bytes(p.text);
  h = Mix(h, reinterpret_cast<std::uintptr_t>(p.font));
  h = Mix(h, std::uint64_t{p.fg} << 32 | p.bg);
  h = Mix(h, std::uint64_t{static_cast<Uint32>(p.flags)} << 32 |
                 static_cast<Uint32>(p.wrapWidth));
  h = Mix(h, std::uint64_t{static_cast<Uint32>(p.lineSpacing)} << 8 | p.depth);
  h = Mix(h, std::uint64_t{p.masks[0]} << 32 | p.masks[1]);
  h = Mix(h, std::uint64_t{p.masks[2]} << 32 | p.masks[3]);
  h = Mix(h, f.Hash());
  if (!p.palette.empty()) h = Mix(h, bytes(p.palette));
  return static_cast<std::size_t>(h);
}

// A kept block and the key it is kept under, with the key's strings owned.
struct Entry {
  std::size_t hash;
  std::string text, palette, family, face;
  Probe key;  // its string_views look at the strings above
  // The block's rows from `top` (all of them, or those that landed on the
  // destination when it was drawn), of a whole block of width x height.
  SurfacePtr block;
  Rows rows;
  int width, height;
  std::size_t bytes;

  Entry(const Probe& probe, std::size_t h, SurfacePtr b, Rows r, int w,
        int wholeHeight, std::size_t n)
      : hash(h),
        text(probe.text),
        palette(probe.palette),
        family(probe.fontState.family),
        face(probe.fontState.face),
        key(probe),
        block(std::move(b)),
        rows(r),
        width(w),
        height(wholeHeight),
        bytes(n) {
    key.text = text;
    key.palette = palette;
    key.fontState.family = family;
    key.fontState.face = face;
  }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  bool Matches(const Probe& p) const {
    return key.font == p.font && key.text == p.text && key.fg == p.fg &&
           key.bg == p.bg && key.flags == p.flags &&
           key.wrapWidth == p.wrapWidth && key.lineSpacing == p.lineSpacing &&
           key.depth == p.depth &&
           std::memcmp(key.masks, p.masks, sizeof key.masks) == 0 &&
           key.palette == p.palette && key.fontState == p.fontState;
  }
};

std::size_t BytesOf(const SDL_Surface* block) {
  return static_cast<std::size_t>(block->pitch) * block->h +
         WB_CACHE_ENTRY_BYTES;
}

// Where a whole block of width x height lands when blitted onto dest at
// location: only the rows that land inside dest's clip rectangle are drawn
// and kept, and a kept block whose rows hold those is blitted again.
class Landing {
 public:
  Landing(SDL_Surface* dest, SDL_Rect* location, int width, int height)
      : dest_(dest),
        location_(location),
        width_(width),
        height_(height),
        top_(location != nullptr ? location->y : 0),
        clipped_(surface_copy::Clip(
            width, height, dest, location != nullptr ? location->x : 0, top_)) {
  }

  bool Shows() const { return clipped_.w > 0 && clipped_.h > 0; }

  // The rows to draw: those that land (all, when all do; all, too, when
  // they begin lower in dest than SDL's 16-bit coordinates reach).
  Rows RowsToDraw() const {
    if (clipped_.h == height_ || top_ + clipped_.fromY > 32767) {
      return Rows{0, height_};
    }
    return Rows{clipped_.fromY, clipped_.h};
  }

  // True when `rows` hold every row that lands.
  bool Inside(Rows rows) const {
    return !Shows() || (clipped_.fromY >= rows.top &&
                        clipped_.fromY + clipped_.h <= rows.top + rows.count);
  }

  // Blits `block`, the whole block's `rows`, as the whole block's blit would
  // land (location set as it would set it). With nothing landing, only asks
  // SDL whether it would refuse the blit. False when SDL refuses it.
  bool Blit(SDL_Surface* block, Rows rows) const {
    if (!Shows()) {
      if (!surface_copy::BlitAllowed(dest_, dest_)) {
        ReportNothingDrawn(location_);
        return false;
      }
      surface_copy::ReportClipped(clipped_, location_);
      return true;
    }
    if (rows.top == 0 && rows.count == height_) {
      return BlitBlock(block, dest_, location_);
    }
    return BlitPartOfBlock(block, rows.top, width_, height_, dest_, location_);
  }

 private:
  SDL_Surface* dest_;
  SDL_Rect* location_;
  int width_, height_;
  int top_;
  surface_copy::Clipped clipped_;
};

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

// The blocks in least-recently-used order (the most recent first) and an
// index from a key's hash to the blocks with that hash.
struct KeptBlocks {
  std::size_t maxBytes;
  std::list<Entry> blocks;
  std::unordered_multimap<std::size_t, std::list<Entry>::iterator> index;
  WordblitCacheStats stats{0, 0, 0, 0, 0};

  explicit KeptBlocks(std::size_t budget) : maxBytes(budget) {}

  Entry* Find(const Probe& probe, std::size_t hash) {
    const auto range = index.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second->Matches(probe)) {
        blocks.splice(blocks.begin(), blocks, it->second);
        return &*it->second;
      }
    }
    return nullptr;
  }

  void Drop(std::list<Entry>::iterator entry) {
    const auto range = index.equal_range(entry->hash);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second == entry) {
        index.erase(it);
        break;
      }
    }
    stats.bytes -= entry->bytes;
    --stats.blocks;
    blocks.erase(entry);
  }

  // Keeps the block unless it is larger than the whole budget, after
  // dropping the least recently used blocks it needs the room of. Memory
  // running out only means the block is not kept.
  void Keep(const Probe& probe, std::size_t hash, SurfacePtr block, Rows rows,
            int width, int height) {
    const std::size_t bytes = BytesOf(block.get());
    if (bytes > maxBytes) return;
    while (stats.bytes + bytes > maxBytes) {
      Drop(std::prev(blocks.end()));
      ++stats.evictions;
    }
    try {
      blocks.emplace_front(probe, hash, std::move(block), rows, width, height,
                           bytes);

      try {
        index.emplace(hash, blocks.begin());
      } catch (const std::bad_alloc&) {
        blocks.pop_front();
        return;
      }
    } catch (const std::bad_alloc&) {
      return;
    }
    stats.bytes += bytes;
    ++stats.blocks;
  }
};

}  // namespace
}  // namespace wordblit::detail

using namespace wordblit::detail;

// A cache is its kept blocks; all it does lives with them.
struct WordblitCache {
  KeptBlocks kept;
};

WordblitCache* CreateWordblitCache(std::size_t maxBytes) {
  if (maxBytes == 0) {
    SetError("CreateWordblitCache: a budget of 0 bytes keeps nothing");
    return nullptr;
  }
  WordblitCache* cache = new (std::nothrow) WordblitCache{KeptBlocks(maxBytes)};
  if (cache == nullptr) SDL_OutOfMemory();
  return cache;
}

void FreeWordblitCache(WordblitCache* cache) { delete cache; }

bool WordblitCached(WordblitCache* cache, SDL_Surface* dest, TTF_Font* font,
                    const std::string& text, SDL_Rect* location, SDL_Color fg,
                    SDL_Color bg, int flags, int wrapWidth, int lineSpacing) {
  if (!CachedArgumentsValid(cache, dest, font, flags, wrapWidth, lineSpacing)) {
    return false;
  }
  if (text.empty()) {
    ReportNothingDrawn(location);
    return true;
  }
  const Probe probe =
      ProbeFor(dest, font, text, fg, bg, flags, wrapWidth, lineSpacing);
  const std::size_t hash = HashOf(probe);
  if (Entry* kept = cache->kept.Find(probe, hash)) {
    const Landing landing(dest, location, kept->width, kept->height);
    if (landing.Inside(kept->rows)) {
      ++cache->kept.stats.hits;
      return landing.Blit(kept->block.get(), kept->rows);
    }
    // The rows kept are not those that land now: drawn again.
    cache->kept.Drop(cache->kept.blocks.begin());
  }
  ++cache->kept.stats.misses;
  const CallGlyphSet call(font);
  const LineSet lineSet = LinesOfBox(font, call.glyphs(), text, flags,
                                     wrapWidth, LineStep(font, lineSpacing));
  const long long height = lineSet.Height();
  if (!SdlMakesSurfaceOf(lineSet.width, height)) {
    ReportNothingDrawn(location);
    return false;
  }
  const Landing landing(dest, location, lineSet.width,
                        static_cast<int>(height));
  if (!landing.Shows()) return landing.Blit(nullptr, Rows{});
  const Rows rows = landing.RowsToDraw();
  SurfacePtr block = RenderBlock(font, lineSet, ShownLines(), rows,
                                 dest->format, BoxDrawingMode(fg, bg, flags));
  if (!block) {
    ReportNothingDrawn(location);
    return false;
  }
  const bool drawn = landing.Blit(block.get(), rows);
  cache->kept.Keep(probe, hash, std::move(block), rows, lineSet.width,
                   static_cast<int>(height));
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
  for (auto it = cache->kept.blocks.begin(); it != cache->kept.blocks.end();) {
    const auto next = std::next(it);
    if (it->key.font == font) cache->kept.Drop(it);
    it = next;
  }
}

void ClearWordblitCache(WordblitCache* cache) {
  if (cache == nullptr) return;
  cache->kept.index.clear();
  cache->kept.blocks.clear();
  cache->kept.stats.blocks = 0;
  cache->kept.stats.bytes = 0;
}

WordblitCacheStats GetWordblitCacheStats(const WordblitCache* cache) {
  if (cache == nullptr) return WordblitCacheStats{0, 0, 0, 0, 0};
  return cache->kept.stats;
}
