// The scanner every processor of the platform runs, and the choice of the
// fastest one.

#include "BlockScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "BlockScanKernel.h"

namespace {

// Produces the same three marks in one of two ways: with SSE2 this struct lends the shared kernel
// its 16-byte operations, and without it a scalar loop tests each unit against its two neighbours.
// BlockScanner tries the AVX2 scanner first and falls back to the baseline, so its caller need not
// know the vector width. With SSE2 a block takes four steps, of one vector for bytes and of two
// for UTF-16.
struct TSse2 {
  using T = __m128i;
  static constexpr std::size_t kBytes = 16;
  static T Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static T Equal8(T v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
  static T Equal16(T v, char c) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(c)); }
  static T And(T a, T b) { return _mm_and_si128(a, b); }
  static T Or(T a, T b) { return _mm_or_si128(a, b); }
  static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
  static T Swap16(T v) { return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)); }
  static std::uint64_t Bits8(T v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
  // Signed saturation turns a lane of all ones (-1) into 0xff and leaves zero as 0. There is only
  // one 128-bit half, so the lanes of a already precede those of b.
  static std::uint64_t Bits16(T a, T b) { return Bits8(_mm_packs_epi16(a, b)); }
};

}  // namespace

TScanBlocks BaselineBlockScanner(TUnitKind kind) { return ScannerFor<TSse2>(kind); }

#else

namespace {

template <TUnitKind Kind>
void ScanUnitByUnit(const char* begin, std::size_t blocks, TBlockMarks* marks) {
  constexpr std::size_t w = Kind == TUnitKind::Byte ? 1 : 2;
  auto at = [](const char* p) -> unsigned {
    const auto first = static_cast<unsigned char>(p[0]);
    if constexpr (Kind == TUnitKind::Byte) return first;
    const auto second = static_cast<unsigned char>(p[1]);
    return Kind == TUnitKind::Utf16BigEndian ? first << 8 | second : second << 8 | first;
  };
  for (std::size_t b = 0; b < blocks; ++b) {
    TBlockMarks m{};
    for (std::size_t i = 0; i < kUnitsPerBlock; ++i) {
      const char* p = begin + (b * kUnitsPerBlock + i) * w;
      const unsigned here = at(p), before = at(p - w), after = at(p + w);
      m.lineFeeds |= std::uint64_t{here == '\n'} << i;
      // A CR LF at units 5 and 6 sets only bit 6 of lineFeeds. A CR at unit 63 is judged by the
      // unit after the block.
      m.loneCrs |= std::uint64_t{here == '\r' && after != '\n'} << i;
      m.candidates |= std::uint64_t{here == 'N' && (after == 'A' || after == 'O' || before == 'O')} << i;
    }
    marks[b] = m;
  }
}

}  // namespace

TScanBlocks BaselineBlockScanner(TUnitKind kind) {
  switch (kind) {
    case TUnitKind::Byte: return ScanUnitByUnit<TUnitKind::Byte>;
    case TUnitKind::Utf16LittleEndian: return ScanUnitByUnit<TUnitKind::Utf16LittleEndian>;
    case TUnitKind::Utf16BigEndian: return ScanUnitByUnit<TUnitKind::Utf16BigEndian>;
  }
  return nullptr;
}

#endif

TScanBlocks Avx2BlockScanner(TUnitKind kind) {
#if defined(__x86_64__) || defined(__i386__)
  // Even on a processor with AVX2 this can give nullptr, when the build had none; BlockScanner
  // then takes the baseline.
  if (__builtin_cpu_supports("avx2")) return Avx2BlockScannerUnchecked(kind);
#endif
  return nullptr;
}

TScanBlocks BlockScanner(TUnitKind kind) {
  if (const TScanBlocks wide = Avx2BlockScanner(kind)) return wide;
  return BaselineBlockScanner(kind);
}
