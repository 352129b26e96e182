// Every block scanner the processor can run against the definition of the
// marks, unit by unit, in each unit kind: the differential tests only reach
// the scanner the run chooses.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BlockScan.h"

namespace {

struct TKindCase {
  TUnitKind kind;
  std::size_t width;
  bool bigEndian;
};

std::string Encode(const std::vector<unsigned>& units, const TKindCase& c) {
  std::string bytes;
  for (unsigned u : units) {
    const auto high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xff);
    if (c.width == 1) {
      bytes += low;
    } else {
      bytes += c.bigEndian ? high : low;
      bytes += c.bigEndian ? low : high;
    }
  }
  return bytes;
}

// Marks of the block whose first unit is units[first], from the definitions.
TBlockMarks Expected(const std::vector<unsigned>& units, std::size_t first) {
  TBlockMarks marks{};
  for (std::size_t i = 0; i < kUnitsPerBlock; ++i) {
    const unsigned here = units[first + i], before = units[first + i - 1], after = units[first + i + 1];
    marks.lineFeeds |= std::uint64_t{here == '\n'} << i;
    marks.loneCrs |= std::uint64_t{here == '\r' && after != '\n'} << i;
    marks.candidates |= std::uint64_t{here == 'N' && (after == 'A' || after == 'O' || before == 'O')} << i;
  }
  return marks;
}

TEST(BlockScan, EveryScannerMarksAsDefined) {
  // Units that look alike in one byte order or in one byte of a unit, too.
  const std::vector<unsigned> alphabet = {'\n', '\r', 'N', 'A', 'O', 'x', 0x0a0d, 0x0d0a, 0x4e00, 0x0a00, 0x4f4e, 0xff0a};
  const TKindCase kinds[] = {{TUnitKind::Byte, 1, false},
                             {TUnitKind::Utf16LittleEndian, 2, false},
                             {TUnitKind::Utf16BigEndian, 2, true}};
  std::mt19937 random(64);
  for (const TKindCase& kind : kinds) {
    for (const TScanBlocks scan : {BaselineBlockScanner(kind.kind), Avx2BlockScanner(kind.kind)}) {
      if (scan == nullptr) continue;  // no AVX2 here
      for (int round = 0; round < 300; ++round) {
        const std::size_t blocks = 1 + random() % 4;
        // A unit before the blocks and one after them, which the scanner reads too.
        std::vector<unsigned> units(blocks * kUnitsPerBlock + 2);
        for (unsigned& u : units) {
          u = alphabet[random() % alphabet.size()];
          if (kind.width == 1) u &= 0xff;
        }
        const std::string bytes = Encode(units, kind);
        std::vector<TBlockMarks> marks(blocks);
        scan(bytes.data() + kind.width, blocks, marks.data());
        for (std::size_t b = 0; b < blocks; ++b) {
          const TBlockMarks expected = Expected(units, 1 + b * kUnitsPerBlock);
          SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind.kind) << ", round " << round << ", block " << b);
          ASSERT_EQ(marks[b].lineFeeds, expected.lineFeeds);
          ASSERT_EQ(marks[b].loneCrs, expected.loneCrs);
          ASSERT_EQ(marks[b].candidates, expected.candidates);
        }
      }
    }
  }
}

}  // namespace
