#pragma once
// The words a thorough copy may keep in clear somewhere, found by the first
// reading of the file (ClearWordReader.h), for pseudonyms (Pseudonyms.h): a
// masked word among them gets, outside names, a pseudonym that keeps none of
// its shape, so that no masked value can be matched to a value kept in clear
// by its shape. A word is held by a hash of its folded form (in small
// letters, as pseudonyms hash it), without a key: the set stays in memory,
// and a word that shares a hash with one of them only loses its shape too.
//
// Memory: a slot of 8 bytes for every distinct word, and as many free.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The hash of a word's folded bytes, fed a byte at a time.
class TWordHash {
 public:
  void operator+=(char32_t nextByte) {
    block_ |= std::uint64_t{nextByte & 0xFF} << (8 * (size_ % 8));
    if (++size_ % 8 == 0) {
      Eat(block_);
      block_ = 0;
    }
  }
  std::uint64_t Finish() {
    Eat(block_ ^ size_);
    return hash_ ^ hash_ >> 29;
  }

  // The hash of the first size bytes of bytes, each with the bits of fold
  // set, as fed a byte at a time. The bytes after them may be read, not
  // hashed.
  static std::uint64_t Of(std::string_view bytes, std::size_t size, unsigned char fold) {
    TWordHash hash;
    const std::uint64_t folds = fold * std::uint64_t{0x0101010101010101};
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
      std::uint64_t block;
      std::memcpy(&block, bytes.data() + at, 8);
      hash.Eat(block | folds);
    }
    if (const std::size_t tail = size - at; tail != 0 && at + 8 <= bytes.size()) {
      std::memcpy(&hash.block_, bytes.data() + at, 8);
      hash.block_ = (hash.block_ | folds) & (~std::uint64_t{0} >> (8 * (8 - tail)));
    } else {
      for (; at < size; ++at) hash.block_ |= std::uint64_t{static_cast<unsigned char>(bytes[at] | fold)} << (8 * (at % 8));
    }
    hash.size_ = size;
    return hash.Finish();
  }

 private:
  void Eat(std::uint64_t block) {
    hash_ = (hash_ ^ block) * 0x9E3779B97F4A7C15;
    hash_ ^= hash_ >> 32;
  }

  std::uint64_t hash_ = 0x243F6A8885A308D3, block_ = 0;
  std::size_t size_ = 0;
};

class TClearWords {
 public:
  // hash: TWordHash's of the word.
  void Add(std::uint64_t hash);
  bool Holds(std::uint64_t hash) const {
    if (slots_.empty()) return false;
    for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
      if (slots_[slot] == (hash | 1)) return true;
      if (slots_[slot] == 0) return false;
    }
  }
  bool Empty() const { return count_ == 0; }

 private:
  // Open addressing: a hash's first slot is given by its bits but the
  // lowest, and a slot holds its hash with the lowest bit set, 0 none.
  std::size_t SlotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> 1) & (slots_.size() - 1); }

  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};
