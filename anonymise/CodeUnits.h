#pragma once
// How the line model and the filter see a file's text: as a sequence of code
// units of a fixed width, compared by value. A single-byte file has 8-bit
// units whatever its character set; no text is ever decoded.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;
constexpr char32_t kEndOfFileMark = 26;  // Ctrl-Z at the start of a line ends the input

// 8-bit code units: every byte is one unit.
struct TByteUnits {
  static constexpr std::size_t kWidth = 1;

  static char32_t At(const char* p) { return static_cast<unsigned char>(*p); }

  // The first unit equal to unit in [begin, end), or nullptr.
  static const char* Find(const char* begin, const char* end, char32_t unit) {
    return static_cast<const char*>(std::memchr(begin, static_cast<int>(unit), static_cast<std::size_t>(end - begin)));
  }

  // Bytes the scan below may read outside [begin, end): one before, and up to
  // a vector's width after.
  static constexpr std::size_t kScanSlackBefore = 1;
  static constexpr std::size_t kScanSlackAfter = 16;

  // The first CR or LF in [begin, end], or nullptr; *end must hold a CR or
  // LF (a sentinel), so a hit at end means none in the range. Sets
  // mayHoldMarker when an "N" before the hit is next to an "A" or "O" (N
  // followed by A or O, or preceded by O), as in every marker of the line
  // filter ("1 NAME", "NOTE", "CONT", "CONC"); a line without one can hold no
  // marker. This is the hot loop of a run, hence the vector form where the
  // machine has one; it reads the slack bytes around the range, whose values
  // do not matter.
  static const char* ScanLine(const char* begin, const char* end, bool& mayHoldMarker) {
    (void)end;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), n = _mm_set1_epi8('N');
    for (const char* p = begin;; p += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned breaks =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
      unsigned ns = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, n)));
      if (breaks != 0) ns &= (1U << __builtin_ctz(breaks)) - 1;
      for (; ns != 0 && !mayHoldMarker; ns &= ns - 1) {
        const char* at = p + __builtin_ctz(ns);
        mayHoldMarker = at[1] == 'A' || at[1] == 'O' || at[-1] == 'O';
      }
      if (breaks != 0) return p + __builtin_ctz(breaks);
    }
#else
    mayHoldMarker = true;
    const char* p = begin;
    while (*p != '\r' && *p != '\n') ++p;
    return p;
#endif
  }

  // Puts the sentinel that ScanLine needs after the last byte of a buffer.
  static void PlaceSentinel(char* end) { *end = '\n'; }

  static std::string Encode(std::string_view ascii) { return std::string(ascii); }
};

// 16-bit code units of a UTF-16 file in the file's byte order. Surrogate
// pairs need no care: every unit the line model and the filter look for is
// below 128, and no half of a pair is.
template <bool BigEndian>
struct TUtf16Units {
  static constexpr std::size_t kWidth = 2;
  static constexpr std::size_t kScanSlackBefore = 0;
  static constexpr std::size_t kScanSlackAfter = 0;

  static char32_t At(const char* p) {
    const auto first = static_cast<unsigned char>(p[0]), second = static_cast<unsigned char>(p[1]);
    return BigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
  }

  static const char* Find(const char* begin, const char* end, char32_t unit) {
    for (const char* p = begin; p < end; p += kWidth) {
      if (At(p) == unit) return p;
    }
    return nullptr;
  }

  // As TByteUnits::ScanLine, but bounded by end instead of a sentinel, and
  // every line is left to the filter's own search.
  static const char* ScanLine(const char* begin, const char* end, bool& mayHoldMarker) {
    mayHoldMarker = true;
    const char* p = begin;
    while (p < end && At(p) != kCarriageReturn && At(p) != kLineFeed) p += kWidth;
    return p;
  }

  static void PlaceSentinel(char*) {}

  static std::string Encode(std::string_view ascii) {
    std::string units;
    for (char c : ascii) {
      units += BigEndian ? '\0' : c;
      units += BigEndian ? c : '\0';
    }
    return units;
  }
};

