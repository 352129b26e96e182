/*
 * Feeds the bytes to TSipHash in blocks of eight, then a closing block of the leftover bytes and
 * the length; the plain hash is the folded one with a fold of zero.
 */
#include "SipHash.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// count bytes (at most eight) as SipHash reads them: the first is the
// lowest.
std::uint64_t LittleEndianAt(const char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = count; i-- > 0;) word = word << 8 | static_cast<unsigned char>(bytes[i]);
  return word;
}

}  // namespace

std::uint64_t SipHash24Folded(const TSipHashKey& key, std::string_view bytes, std::size_t size, unsigned char fold) {
  static_assert(std::endian::native == std::endian::little, "blocks are loaded as SipHash reads them");
  TSipHash hash(key);
  // Copies fold into each byte of a block: 0x20 gives 0x2020202020202020.
  const std::uint64_t folds = fold * kEveryByte;
  const std::size_t whole = size / 8 * 8, tail = size - whole;
  for (std::size_t at = 0; at < whole; at += 8) {
    std::uint64_t block;
    std::memcpy(&block, bytes.data() + at, 8);
    hash.Eat(block | folds);
  }
  std::uint64_t last = 0;
  if (tail != 0) {
    if (whole + 8 <= bytes.size()) {
      std::memcpy(&last, bytes.data() + whole, 8);
    } else if (whole != 0) {
      // The last eight bytes, of which the tail is the high end.
      std::memcpy(&last, bytes.data() + size - 8, 8);
      // With size 11 the tail is 3: bytes 3 to 10 are loaded, and shifting out 40 bits leaves
      // bytes 8 to 10.
      last >>= 8 * (8 - tail);
    } else {
      last = LittleEndianAt(bytes.data(), tail);
    }
    // Clears what was loaded or folded beyond the tail, which keeps the top byte free for the
    // length.
    last = (last | folds) & (~std::uint64_t{0} >> (8 * (8 - tail)));
  }
  hash.Eat(last | std::uint64_t{size & 0xFF} << 56);
  return hash.Finish();
}

std::uint64_t SipHash24(const TSipHashKey& key, std::string_view bytes) {
  return SipHash24Folded(key, bytes, bytes.size(), 0);
}
