/*
 * Finds, adds and drops kept blocks while keeping three things in step: the list, the index of
 * iterators into it, and the byte and block counts. Find moves a hit to the front, so that Keep
 * can evict from the back. Eviction and ForgetFont both remove entries through Drop, which updates
 * all three.
 */
#include "text/cache/kept_blocks.h"

#include <iterator>
#include <new>
#include <utility>

namespace wordblit::detail {
namespace {

std::size_t BytesOf(const SDL_Surface* block) {
  return static_cast<std::size_t>(block->pitch) * block->h +
         WB_CACHE_ENTRY_BYTES;
}

}  // namespace

KeptBlock::KeptBlock(const CacheKey& k, std::size_t h, SurfacePtr b,
                     std::size_t n)
    : hash(h),
      text(k.text),
      palette(k.palette),
      key(k),
      block(std::move(b)),
      bytes(n) {
  // The copied key still views the caller's memory, so it is pointed at this entry's own strings.
  key.text = text;
  key.palette = palette;
  key.fontState.OwnNames();
}

KeptBlock* KeptBlocks::Find(const CacheKey& key, std::size_t hash) {
  if (blocks_.empty()) return nullptr;  // nothing to look through
  const auto range = index_.equal_range(hash);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second->key == key) {
      // Splicing relinks the node, so the iterators held in index_ stay valid.
      blocks_.splice(blocks_.begin(), blocks_, it->second);
      return &*it->second;
    }
  }
  return nullptr;
}

void KeptBlocks::Drop(std::list<KeptBlock>::iterator entry) {
  const auto range = index_.equal_range(entry->hash);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == entry) {
      index_.erase(it);
      break;
    }
  }
  stats_.bytes -= entry->bytes;
  --stats_.blocks;
  blocks_.erase(entry);
}

bool KeptBlocks::Keep(const CacheKey& key, std::size_t hash, SurfacePtr block) {
  const std::size_t bytes = BytesOf(block.get());
  if (bytes > maxBytes_) return false;
  // The new block alone fits, so the loop ends at the latest with nothing held: with a budget of
  // 1000, 900 held and 300 coming, it drops until at most 700 remain.
  while (stats_.bytes + bytes > maxBytes_) {
    Drop(std::prev(blocks_.end()));
    ++stats_.evictions;
  }
  try {
    blocks_.emplace_front(key, hash, std::move(block), bytes);
    try {
      index_.emplace(hash, blocks_.begin());
    } catch (const std::bad_alloc&) {
      // An entry missing from the index could never be found, so it is taken out again.
      blocks_.pop_front();
      return false;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  stats_.bytes += bytes;
  ++stats_.blocks;
  return true;
}

void KeptBlocks::ForgetFont(TTF_Font* font) {
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    const auto next = std::next(it);
    if (it->key.font == font) Drop(it);
    it = next;
  }
}

void KeptBlocks::Clear() {
  index_.clear();
  blocks_.clear();
  stats_.blocks = 0;
  stats_.bytes = 0;
}

}  // namespace wordblit::detail
