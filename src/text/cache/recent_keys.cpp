/*
 * Notes hashes in small per-set arrays, of which only the first counts_[set] slots mean anything,
 * so Clear need only zero the counts. SeenBefore inserts at the front and Forget closes the gap it
 * makes, which keeps each set ordered by age.
 */
#include "text/cache/recent_keys.h"

#include <cstdint>

namespace wordblit::detail {
namespace {

// The bits that number n sets, n a power of two.
constexpr int BitsFor(std::size_t n) {
  int bits = 0;
  while ((std::size_t{1} << bits) < n) ++bits;
  return bits;
}

}  // namespace

std::size_t RecentKeys::SetOf(std::size_t hash) {
  constexpr int kSetBits = BitsFor(kSets);
  static_assert(std::size_t{1} << kSetBits == kSets, "a power of two");
  // The top bits of a multiplicative mix, whatever the width of size_t.
  const std::uint64_t mixed =
      static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
  // 128 sets take 7 bits, so the shift is 57 and the result lies in 0 to 127.
  return static_cast<std::size_t>(mixed >> (64 - kSetBits));
}

bool RecentKeys::SeenBefore(std::size_t hash) {
  const std::size_t set = SetOf(hash);
  std::size_t* hashes = hashes_[set];
  const std::size_t count = counts_[set];
  bool found = false;
  for (std::size_t i = 0; i < count; ++i) found |= hashes[i] == hash;
  if (found) return true;
  // A full set of 8 keeps 7, so the shift below overwrites the oldest; a set of 3 keeps all 3 and
  // grows to 4.
  const std::size_t kept = count < kWays ? count : kWays - 1;
  for (std::size_t i = kept; i > 0; --i) hashes[i] = hashes[i - 1];
  hashes[0] = hash;
  counts_[set] = static_cast<std::uint8_t>(kept + 1);
  return false;
}

void RecentKeys::Forget(std::size_t hash) {
  const std::size_t set = SetOf(hash);
  std::size_t* hashes = hashes_[set];
  const std::size_t count = counts_[set];
  for (std::size_t i = 0; i < count; ++i) {
    if (hashes[i] != hash) continue;
    for (std::size_t j = i + 1; j < count; ++j) hashes[j - 1] = hashes[j];
    counts_[set] = static_cast<std::uint8_t>(count - 1);
    return;
  }
}

void RecentKeys::Clear() {
  for (std::uint8_t& count : counts_) count = 0;
}

}  // namespace wordblit::detail
