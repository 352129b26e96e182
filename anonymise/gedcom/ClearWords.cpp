#include "ClearWords.h"

// At most half the slots are taken, so that a search ends soon at a free one.
void TClearWords::Add(std::uint64_t hash) {
  if (Holds(hash)) return;
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    count_ = 0;
    for (const std::uint64_t taken : old) {
      if (taken != 0) Add(taken);
    }
  }
  std::size_t slot = SlotOf(hash);
  while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
  slots_[slot] = hash | 1;
  ++count_;
}
