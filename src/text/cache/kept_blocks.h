// The blocks a cache keeps, in least-recently-used order, within a budget.
// Internal to src/text/cache; not installed.
#ifndef WORDBLIT_TEXT_CACHE_KEPT_BLOCKS_H
#define WORDBLIT_TEXT_CACHE_KEPT_BLOCKS_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "gfx/internal/surface_ptr.h"
#include "text/cache/cache_key.h"
#include "text/wordblit_cache.h"

namespace wordblit::detail {

// A kept block, whole (every row of the text's block), and the key it is
// kept under, with the key's strings owned.
struct KeptBlock {
  std::size_t hash;
  std::string text, palette;
  CacheKey key;  // its views look at the strings above and its own names
  SurfacePtr block;
  std::size_t bytes;

  KeptBlock(const CacheKey& k, std::size_t h, SurfacePtr b, std::size_t n);
  KeptBlock(const KeptBlock&) = delete;
  KeptBlock& operator=(const KeptBlock&) = delete;
};

// The blocks, the most recently used first, and an index from a key's hash
// to the blocks with that hash.
class KeptBlocks {
 public:
  explicit KeptBlocks(std::size_t budget) : maxBytes_(budget) {}

  // The block kept under the key, made the most recently used; null when
  // there is none.
  KeptBlock* Find(const CacheKey& key, std::size_t hash);
  // False when a block of at least `bytes` pixel bytes could never be kept:
  // it is larger than the whole budget.
  bool MightHold(unsigned long long bytes) const {
    return bytes <= maxBytes_ && maxBytes_ - bytes >= WB_CACHE_ENTRY_BYTES;
  }
  // Keeps the block and gives true unless it is larger than the whole
  // budget, after dropping the least recently used blocks it needs the room
  // of. Memory running out only means the block is not kept (false).
  bool Keep(const CacheKey& key, std::size_t hash, SurfacePtr block);
  // Drops every block kept for the font.
  void ForgetFont(TTF_Font* font);
  // Drops every block; the counts stay.
  void Clear();

  // The cache's figures: the blocks, their bytes and the evictions counted
  // here, the hits, misses and blocks not kept by the cache.
  WordblitCacheStats& stats() { return stats_; }
  const WordblitCacheStats& stats() const { return stats_; }

 private:
  void Drop(std::list<KeptBlock>::iterator entry);

  std::size_t maxBytes_;
  std::list<KeptBlock> blocks_;
  std::unordered_multimap<std::size_t, std::list<KeptBlock>::iterator> index_;
  WordblitCacheStats stats_{};
};

}  // namespace wordblit::detail

#endif
