// The keys a cache has seen once and not kept, by their hashes, so that a
// block is kept from the second sighting of its key on. Internal to
// src/text/cache; not installed.
#ifndef WORDBLIT_TEXT_CACHE_RECENT_KEYS_H
#define WORDBLIT_TEXT_CACHE_RECENT_KEYS_H

#include <cstddef>
#include <cstdint>

namespace wordblit::detail {

// A fixed table of kSets sets of kWays hashes each, the set chosen by the
// hash: a full set forgets its oldest hash to note a new one. It holds
// hashes only, so that noting and looking up copy nothing and allocate
// nothing, and costs the same whatever the keys:
// - two keys of one hash make the second's block kept at its first
//   sighting, one sighting early;
// - a hash forgotten makes its key's next sighting a first one again, which
//   puts the keeping off by one sighting.
// Neither ever changes what a call draws: a kept block is found by its
// whole key.
//
// Its size: a text recurring is recognised while fewer than about kSets *
// kWays texts are first seen between its two sightings (in a frame, or in
// the frames between), and always while fewer than kWays are, which covers
// the texts a game changes every frame and the screens it draws text on.
// A set's hashes are 64 bytes with 64-bit hashes, looked through in one go;
// the whole table 8 KiB.
class RecentKeys {
 public:
  static constexpr std::size_t kSets = 128;
  static constexpr std::size_t kWays = 8;

  // True when the hash was noted before; otherwise notes it and gives
  // false.
  bool SeenBefore(std::size_t hash);
  // Forgets the hash (its key's block is kept now); nothing when it is not
  // noted.
  void Forget(std::size_t hash);
  // Forgets every hash.
  void Clear();

 private:
  // The number of the hash's set.
  static std::size_t SetOf(std::size_t hash);

  std::size_t hashes_[kSets][kWays] = {};  // each set's newest first
  std::uint8_t counts_[kSets] = {};
};

}  // namespace wordblit::detail

#endif
