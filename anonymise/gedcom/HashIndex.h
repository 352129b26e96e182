#pragma once
// Identifiers' hashes looked up in one step: open addressing over a table
// that is at most two thirds full, so that a lookup costs a probe or two
// where a search of a sorted list cost twenty (make bench). The survey finds
// the people and families a link names with it, and the copy the protected
// records a pointer names.
//
// Memory: 14 bytes a hash.

#include <cstddef>
#include <cstdint>
#include <vector>

class THashIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  THashIndex() = default;
  explicit THashIndex(std::vector<std::uint64_t> hashes)
      : hashes_(std::move(hashes)), slots_(hashes_.size() + hashes_.size() / 2 + 1, kNone) {
    for (std::uint32_t place = 0; place < hashes_.size(); ++place) {
      std::size_t slot = SlotOf(hashes_[place]);
      while (slots_[slot] != kNone && hashes_[slots_[slot]] != hashes_[place]) slot = Next(slot);
      if (slots_[slot] == kNone) slots_[slot] = place;
    }
  }

  // The place in the list the index was made of where hash stands first,
  // or kNone.
  std::uint32_t Find(std::uint64_t hash) const {
    if (slots_.empty()) return kNone;
    for (std::size_t slot = SlotOf(hash);; slot = Next(slot)) {
      if (slots_[slot] == kNone || hashes_[slots_[slot]] == hash) return slots_[slot];
    }
  }
  bool Holds(std::uint64_t hash) const { return Find(hash) != kNone; }
  std::uint64_t HashAt(std::uint32_t place) const { return hashes_[place]; }
  std::size_t Size() const { return hashes_.size(); }

 private:
  // The hashes are FNV-1a's, whose high bits mix best.
  std::size_t SlotOf(std::uint64_t hash) const { return static_cast<std::size_t>((hash ^ hash >> 32) % slots_.size()); }
  std::size_t Next(std::size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }

  std::vector<std::uint64_t> hashes_;
  std::vector<std::uint32_t> slots_;  // places in hashes_, kNone where empty
};
