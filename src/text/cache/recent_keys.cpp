#include "text/cache/recent_keys.h"

#include <cstdint>
#include <cstring>

namespace wordblit::detail {
namespace {

// The bits that number n sets, n a power of two.
constexpr int BitsFor(std::size_t n) {
  int bits = 0;
  while ((std::size_t{1} << bits) < n) ++bits;
  return bits;
}

}  // namespace

RecentKeys::Set& RecentKeys::SetOf(std::size_t hash) {
  constexpr int kSetBits = BitsFor(kSets);
  static_assert(std::size_t{1} << kSetBits == kSets, "a power of two");
  // The top bits of a multiplicative mix, whatever the width of size_t.
  const std::uint64_t mixed =
      static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
  return sets_[mixed >> (64 - kSetBits)];
}

bool RecentKeys::SeenBefore(std::size_t hash) {
  Set& set = SetOf(hash);
  bool found = false;
  for (std::size_t i = 0; i < set.count; ++i) found |= set.hashes[i] == hash;
  if (found) return true;
  const std::size_t kept = set.count < kWays ? set.count : kWays - 1;
  std::memmove(set.hashes + 1, set.hashes, kept * sizeof set.hashes[0]);
  set.hashes[0] = hash;
  set.count = kept + 1;
  return false;
}

void RecentKeys::Forget(std::size_t hash) {
  Set& set = SetOf(hash);
  for (std::size_t i = 0; i < set.count; ++i) {
    if (set.hashes[i] != hash) continue;
    std::memmove(set.hashes + i, set.hashes + i + 1,
                 (set.count - i - 1) * sizeof set.hashes[0]);
    --set.count;
    return;
  }
}

void RecentKeys::Clear() {
  for (Set& set : sets_) set.count = 0;
}

}  // namespace wordblit::detail
