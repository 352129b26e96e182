// The scanner for processors with AVX2. This file alone is compiled with
// AVX2 enabled (see CMakeLists.txt); nothing in it runs before
// Avx2BlockScanner has asked the processor.

#include "BlockScan.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "BlockScanKernel.h"

namespace {

struct TAvx2 {
  using T = __m256i;
  static constexpr std::size_t kBytes = 32;
  static T Load(const char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static T Equal8(T v, char c) { return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c)); }
  static T Equal16(T v, char c) { return _mm256_cmpeq_epi16(v, _mm256_set1_epi16(c)); }
  static T And(T a, T b) { return _mm256_and_si256(a, b); }
  static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
  static T Swap16(T v) { return _mm256_or_si256(_mm256_slli_epi16(v, 8), _mm256_srli_epi16(v, 8)); }
  static std::uint64_t Bits8(T v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
  // Packing works within each 128-bit half; the permutation puts the four
  // quarters back in order.
  static std::uint64_t Bits16(T a, T b) { return Bits8(_mm256_permute4x64_epi64(_mm256_packs_epi16(a, b), 0xd8)); }
};

}  // namespace

TScanBlocks Avx2BlockScannerUnchecked(TUnitKind kind) { return ScannerFor<TAvx2>(kind); }

#else

TScanBlocks Avx2BlockScannerUnchecked(TUnitKind) { return nullptr; }

#endif
