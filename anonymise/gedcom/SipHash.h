#pragma once
// SipHash-2-4, the keyed hash behind renamed identifiers and pseudonyms: with
// a secret key, new for each run, no one can find what was hashed by trying
// names. The state and the hash fed a byte at a time are defined here, so
// that a caller's loop over bytes inlines them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

using TSipHashKey = std::array<std::uint64_t, 2>;

// SipHash-2-4 of bytes under key.
std::uint64_t SipHash24(const TSipHashKey& key, std::string_view bytes);

// SipHash-2-4 of the first size bytes of bytes, each with the bits of fold
// set: a plain word's letters in small letters with a fold of 0x20. The
// bytes after them may be read, not hashed.
std::uint64_t SipHash24Folded(const TSipHashKey& key, std::string_view bytes, std::size_t size, unsigned char fold);

// SipHash-2-4's state.
class TSipHash {
 public:
  explicit TSipHash(const TSipHashKey& key)
      : v0_(key[0] ^ 0x736F6D6570736575), v1_(key[1] ^ 0x646F72616E646F6D), v2_(key[0] ^ 0x6C7967656E657261),
        v3_(key[1] ^ 0x7465646279746573) {}

  void Eat(std::uint64_t m) {
    v3_ ^= m;
    Round();
    Round();
    v0_ ^= m;
  }

  std::uint64_t Finish() {
    v2_ ^= 0xFF;
    for (int i = 0; i < 4; ++i) Round();
    return v0_ ^ v1_ ^ v2_ ^ v3_;
  }

 private:
  static std::uint64_t Rotate(std::uint64_t x, int bits) { return x << bits | x >> (64 - bits); }

  void Round() {
    v0_ += v1_;
    v1_ = Rotate(v1_, 13) ^ v0_;
    v0_ = Rotate(v0_, 32);
    v2_ += v3_;
    v3_ = Rotate(v3_, 16) ^ v2_;
    v0_ += v3_;
    v3_ = Rotate(v3_, 21) ^ v0_;
    v2_ += v1_;
    v1_ = Rotate(v1_, 17) ^ v2_;
    v2_ = Rotate(v2_, 32);
  }

  std::uint64_t v0_, v1_, v2_, v3_;
};

// SipHash-2-4 of bytes given a byte at a time, for words whose folded
// form is not in the value as it stands.
class TSipHashStream {
 public:
  explicit TSipHashStream(const TSipHashKey& key) : hash_(key) {}

  void operator+=(char32_t nextByte) {
    block_ |= std::uint64_t{nextByte & 0xFF} << (8 * (size_ % 8));
    if (++size_ % 8 == 0) {
      hash_.Eat(block_);
      block_ = 0;
    }
  }

  std::uint64_t Finish() {
    hash_.Eat(block_ | std::uint64_t{size_ & 0xFF} << 56);
    return hash_.Finish();
  }

 private:
  TSipHash hash_;
  std::uint64_t block_ = 0;
  std::size_t size_ = 0;
};
