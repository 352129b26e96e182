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

  // The first CR or LF in [begin, end), or nullptr. This is the hot loop of
  // a run, hence the vector form where the machine has one.
  static const char* FindLineBreak(const char* begin, const char* end) {
    const char* p = begin;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
      if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
#endif
    for (; p < end; ++p) {
      if (*p == '\r' || *p == '\n') return p;
    }
    return nullptr;
  }

  static std::string Encode(std::string_view ascii) { return std::string(ascii); }
};
