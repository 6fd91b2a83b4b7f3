/*
 * Keeps drawn blocks of text within a byte budget, so that a repeated call blits instead of laying
 * out and drawing again. WordblitCached checks its arguments, makes a key that borrows the
 * caller's data, and looks it up by hash and then by full comparison; on a miss it draws, blits
 * and hands the block over to be kept. The list owns the blocks in order of use, while the index
 * holds iterators into it. List, index and the byte and block counts must change together.
 */
#include "text/text_cache.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gfx/internal/surface_ptr.h"
#include "text/internal/block.h"
#include "text/internal/box_request.h"
#include "text/internal/font_description.h"
#include "text/internal/glyphs/glyph_store.h"
#include "text/internal/layout.h"
#include "text/internal/printer.h"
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
  FontDescription fontState;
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
  // The key borrows the palette's bytes as it does the text, so it is valid only while both stay
  // alive and unchanged. Entry makes the copies that last.
  if (f->palette != nullptr) {
    palette =
        std::string_view(reinterpret_cast<const char*>(f->palette->colors),
                         f->palette->ncolors * sizeof(SDL_Color));
  }
  return {font,
          FontDescription::Of(font),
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
  // The shifted seed makes the order of mixing matter, so the same values in other fields tend to
  // give another hash.
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// May use nothing that Matches does not compare, or equal keys could hash apart and never be
// found. Unequal keys may share a hash; Matches tells them apart.
std::size_t HashOf(const Probe& p) {
  const std::hash<std::string_view> bytes;
  const FontDescription& f = p.fontState;
  std::uint64_t h = bytes(p.text);
  h = Mix(h, reinterpret_cast<std::uintptr_t>(p.font));
  h = Mix(h, std::uint64_t{p.fg} << 32 | p.bg);
  // The casts to Uint32 stop a negative int from being sign-extended over the other half: a
  // wrapWidth of -1 fills the low 32 bits and leaves the flags intact.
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
  // Lets Drop find the block's index item without hashing the key again.
  std::size_t hash;
  std::string text, palette, family, face;
  Probe key;  // its string_views look at the strings above
  SurfacePtr block;
  // The size charged when the block was kept; Drop gives back the same amount.
  std::size_t bytes;

  Entry(const Probe& probe, std::size_t h, SurfacePtr b, std::size_t n)
      : hash(h),
        text(probe.text),
        palette(probe.palette),
        family(probe.fontState.family),
        face(probe.fontState.face),
        key(probe),
        block(std::move(b)),
        bytes(n) {
    // The copied key still looks at the caller's memory, which may be gone after the call. From
    // here on it looks at the entry's own strings.
    key.text = text;
    key.palette = palette;
    key.fontState.family = family;
    key.fontState.face = face;
  }
  // A copy's key would look at the strings of the entry it came from. List nodes stay in place, so
  // the views hold for the entry's life.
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
  // The pitch counts the padding of the rows too. The fixed share on top makes even a tiny block
  // use up budget, which limits how many can pile up.
  return static_cast<std::size_t>(block->pitch) * block->h +
         TEXT_CACHE_ENTRY_BYTES;
}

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
  // The cache owns its blocks and may drop them at a later call, so none can be given to the
  // caller.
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
  TextCacheStats stats{0, 0, 0, 0, 0};

  explicit KeptBlocks(std::size_t budget) : maxBytes(budget) {}

  Entry* Find(const Probe& probe, std::size_t hash) {
    const auto range = index.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second->Matches(probe)) {
        // Splicing relinks the node at the front without copying it, so the iterators in the index
        // stay valid.
        blocks.splice(blocks.begin(), blocks, it->second);
        return &*it->second;
      }
    }
    return nullptr;
  }

  void Drop(std::list<Entry>::iterator entry) {
    // Other blocks may share the hash, so the item is found by its iterator; erasing by hash would
    // lose them too. The entry itself goes last, since its hash and size are read before that.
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
  void Keep(const Probe& probe, std::size_t hash, SurfacePtr block) {
    const std::size_t bytes = BytesOf(block.get());
    // Without this test, an oversized block would push out all the others and still not fit.
    if (bytes > maxBytes) return;
    // Ends at the latest when the list is empty, as the block alone fits the budget. With a budget
    // of 1000 and three blocks of 300, a new one of 350 drops one: 600 + 350 is 950.
    while (stats.bytes + bytes > maxBytes) {
      Drop(std::prev(blocks.end()));
      ++stats.evictions;
    }
    try {
      blocks.emplace_front(probe, hash, std::move(block), bytes);
      try {
        index.emplace(hash, blocks.begin());
      } catch (const std::bad_alloc&) {
        // Takes the block back out, because one without an index item could never be found. The
        // counts are raised further down, after both insertions succeed, so they need no undoing.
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
struct TextCache {
  KeptBlocks kept;
};

TextCache* CreateTextCache(std::size_t maxBytes) {
  if (maxBytes == 0) {
    SetError("CreateTextCache: a budget of 0 bytes keeps nothing");
    return nullptr;
  }
  TextCache* cache = new (std::nothrow) TextCache{KeptBlocks(maxBytes)};
  if (cache == nullptr) SDL_OutOfMemory();
  return cache;
}

void FreeTextCache(TextCache* cache) { delete cache; }

bool WordblitCached(TextCache* cache, SDL_Surface* dest, TTF_Font* font,
                    const std::string& text, SDL_Rect* location, SDL_Color fg,
                    SDL_Color bg, int flags, int wrapWidth, int lineSpacing) {
  if (!CachedArgumentsValid(cache, dest, font, flags, wrapWidth, lineSpacing)) {
    return false;
  }
  const Probe probe =
      ProbeFor(dest, font, text, fg, bg, flags, wrapWidth, lineSpacing);
  const std::size_t hash = HashOf(probe);
  if (Entry* kept = cache->kept.Find(probe, hash)) {
    ++cache->kept.stats.hits;
    return BlitBlock(kept->block.get(), dest, location);
  }
  // Counted before drawing, so texts that draw nothing, failed draws and blocks too large to keep
  // are misses as well.
  ++cache->kept.stats.misses;
  const GlyphCall call(font);
  const Layout layout = LinesOfBox(font, call.glyphs(), text, flags, wrapWidth,
                                   LineStep(font, lineSpacing));
  // Nothing to draw counts as success. No block is kept, so the same call is laid out again next
  // time.
  if (layout.lines.empty()) {
    ReportNothingDrawn(location);
    return true;
  }
  SurfacePtr block =
      DrawBlock(font, layout, Excerpt(), Rows{0, layout.Height()}, dest->format,
                BoxPen(fg, bg, flags));
  if (!block) {
    ReportNothingDrawn(location);
    return false;
  }
  // Must come before Keep, which takes the block over and may free it at once if it exceeds the
  // budget.
  const bool drawn = BlitBlock(block.get(), dest, location);
  cache->kept.Keep(probe, hash, std::move(block));
  return drawn;
}

bool WordblitCachedN(TextCache* cache, SDL_Surface* dest, TTF_Font* font,
                     const char* text, size_t length, SDL_Rect* location,
                     SDL_Color fg, SDL_Color bg, int flags, int wrapWidth,
                     int lineSpacing) {
  if (!TextGiven("WordblitCachedN", text, length)) return false;
  return GuardedForC(false, [&] {
    // Shares WordblitCached's lookup, so a block kept through either function serves both.
    return WordblitCached(cache, dest, font, TextOf(text, length), location, fg,
                          bg, flags, wrapWidth, lineSpacing);
  });
}

void TextCacheForgetFont(TextCache* cache, TTF_Font* font) {
  // Runs even without a cache.
  WordblitForgetFont(font);
  if (cache == nullptr || font == nullptr) return;
  for (auto it = cache->kept.blocks.begin(); it != cache->kept.blocks.end();) {
    // Taken first, because Drop destroys the entry that `it` points to. Keys hold the font's
    // address, which a font opened later may get again. Blocks dropped here do not count as
    // evictions.
    const auto next = std::next(it);
    if (it->key.font == font) cache->kept.Drop(it);
    it = next;
  }
}

void TextCacheClear(TextCache* cache) {
  if (cache == nullptr) return;
  // The index goes first, as its iterators point into the list. Hits, misses and evictions keep
  // their totals.
  cache->kept.index.clear();
  cache->kept.blocks.clear();
  cache->kept.stats.blocks = 0;
  cache->kept.stats.bytes = 0;
}

TextCacheStats GetTextCacheStats(const TextCache* cache) {
  if (cache == nullptr) return TextCacheStats{0, 0, 0, 0, 0};
  return cache->kept.stats;
}
