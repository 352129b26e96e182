#pragma once
// The block scan written once over a vector type; included only by the
// scanner's source files, each compiled for its own instruction set. Every
// name here is local to the including file, so that no code built for one
// instruction set can be linked in place of another's.
//
// Vector provides: T, kBytes; Load(p); Equal8/Equal16(v, c); And, Or,
// AndNot(a, b) = b & ~a; Swap16(v), the bytes of each 16-bit unit swapped;
// Bits8(v), one bit per byte lane; Bits16(a, b), one bit per 16-bit lane of
// a, then of b.

#include <cstddef>
#include <cstdint>

#include "BlockScan.h"

namespace {

template <class Vector, TUnitKind Kind>
struct TKernel {
  using T = typename Vector::T;
  static constexpr std::size_t kWidth = Kind == TUnitKind::Byte ? 1 : 2;
  static constexpr std::size_t kUnitsPerStep = Vector::kBytes;  // a byte's bit each, or two vectors of 16-bit units

  static T Load(const char* p) {
    const T v = Vector::Load(p);
    if constexpr (Kind == TUnitKind::Utf16BigEndian) return Vector::Swap16(v);
    return v;
  }
  static T Is(T v, char c) {
    if constexpr (Kind == TUnitKind::Byte) return Vector::Equal8(v, c);
    return Vector::Equal16(v, c);
  }

  struct TFlags {
    T lineFeeds, loneCrs, candidates;
  };
  static TFlags FlagsAt(const char* p) {
    const T here = Load(p), before = Load(p - kWidth), after = Load(p + kWidth);
    return {Is(here, '\n'), Vector::AndNot(Is(after, '\n'), Is(here, '\r')),
            Vector::And(Is(here, 'N'), Vector::Or(Vector::Or(Is(after, 'A'), Is(after, 'O')), Is(before, 'O')))};
  }

  // Adds the marks of the kUnitsPerStep units at p, from bit shift on.
  static void MarkStep(const char* p, unsigned shift, TBlockMarks& marks) {
    if constexpr (Kind == TUnitKind::Byte) {
      const TFlags f = FlagsAt(p);
      marks.lineFeeds |= Vector::Bits8(f.lineFeeds) << shift;
      marks.loneCrs |= Vector::Bits8(f.loneCrs) << shift;
      marks.candidates |= Vector::Bits8(f.candidates) << shift;
    } else {
      const TFlags a = FlagsAt(p), b = FlagsAt(p + Vector::kBytes);
      marks.lineFeeds |= Vector::Bits16(a.lineFeeds, b.lineFeeds) << shift;
      marks.loneCrs |= Vector::Bits16(a.loneCrs, b.loneCrs) << shift;
      marks.candidates |= Vector::Bits16(a.candidates, b.candidates) << shift;
    }
  }

  static void Scan(const char* begin, std::size_t blocks, TBlockMarks* marks) {
    for (std::size_t b = 0; b < blocks; ++b) {
      const char* const block = begin + b * kUnitsPerBlock * kWidth;
      TBlockMarks m{};
      for (unsigned unit = 0; unit < kUnitsPerBlock; unit += kUnitsPerStep) MarkStep(block + unit * kWidth, unit, m);
      marks[b] = m;
    }
  }
};

template <class Vector>
TScanBlocks ScannerFor(TUnitKind kind) {
  switch (kind) {
    case TUnitKind::Byte: return TKernel<Vector, TUnitKind::Byte>::Scan;
    case TUnitKind::Utf16LittleEndian: return TKernel<Vector, TUnitKind::Utf16LittleEndian>::Scan;
    case TUnitKind::Utf16BigEndian: return TKernel<Vector, TUnitKind::Utf16BigEndian>::Scan;
  }
  return nullptr;
}

}  // namespace
