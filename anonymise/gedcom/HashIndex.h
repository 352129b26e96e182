#pragma once
// Identifiers' hashes looked up in one step: open addressing over a table
// at most half full, so that a lookup costs a probe or two where a search
// of a sorted list cost twenty (make bench). The survey finds the records a
// link names with it, and the copy the protected records a pointer names.
//
// Memory: 12 bytes a slot, and two slots or more a hash.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class THashIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  THashIndex() = default;
  // Each of hashes found as its place in the list (the first, for one that
  // repeats).
  explicit THashIndex(const std::vector<std::uint64_t>& hashes)
      : mask_(std::bit_ceil(2 * hashes.size() + 2) - 1), keys_(mask_ + 1), places_(mask_ + 1, kNone) {
    for (std::uint32_t place = 0; place < hashes.size(); ++place) {
      std::size_t slot = SlotOf(hashes[place]);
      while (places_[slot] != kNone && keys_[slot] != hashes[place]) slot = (slot + 1) & mask_;
      if (places_[slot] != kNone) continue;
      keys_[slot] = hashes[place];
      places_[slot] = place;
    }
  }

  // The place of hash in the list the index was made of, or kNone.
  std::uint32_t Find(std::uint64_t hash) const {
    if (keys_.empty()) return kNone;
    for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & mask_) {
      if (places_[slot] == kNone || keys_[slot] == hash) return places_[slot];
    }
  }
  bool Holds(std::uint64_t hash) const { return Find(hash) != kNone; }

 private:
  // The hashes are FNV-1a's, whose high bits mix best.
  std::size_t SlotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> 32 ^ hash) & mask_; }

  std::size_t mask_ = 0;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> places_;
};
