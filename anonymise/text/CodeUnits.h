#pragma once
// How the line model and the filter see a file's text: as a sequence of code
// units of a fixed width, compared by value. A single-byte file has 8-bit
// units whatever its character set; no text is ever decoded.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "UnitKind.h"

// For the per-line steps of a run, which the compiler would otherwise keep
// out of line where they are called from two places, and for their rare
// branches, kept out of line so that the steps stay small.
#if defined(__GNUC__)
#define QUILLMASK_ALWAYS_INLINE __attribute__((always_inline))
#define QUILLMASK_NEVER_INLINE __attribute__((noinline))
#else
#define QUILLMASK_ALWAYS_INLINE
#define QUILLMASK_NEVER_INLINE
#endif

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;
constexpr char32_t kEndOfFileMark = 26;  // Ctrl-Z at the start of a line ends the input

// 8-bit code units: every byte is one unit.
struct TByteUnits {
  static constexpr std::size_t kWidth = 1;
  static constexpr TUnitKind kKind = TUnitKind::Byte;
  static constexpr std::string_view kCrLf = "\r\n";

  static char32_t At(const char* p) { return static_cast<unsigned char>(*p); }

  // The first unit equal to unit in [begin, end), or nullptr.
  static const char* Find(const char* begin, const char* end, char32_t unit) {
    return static_cast<const char*>(std::memchr(begin, static_cast<int>(unit), static_cast<std::size_t>(end - begin)));
  }

  // The first CR or LF in [begin, end), or end.
  static const char* FindLineBreak(const char* begin, const char* end) {
    while (begin < end && *begin != '\r' && *begin != '\n') ++begin;
    return begin;
  }

  static std::string Encode(std::string_view ascii) { return std::string(ascii); }

  static void Put(std::string& out, char32_t unit) { out += static_cast<char>(unit); }

  // The four units at p, the first in the lowest byte; a unit beyond ASCII
  // keeps its top bit.
  static std::uint32_t FourUnits(const char* p) {
    static_assert(std::endian::native == std::endian::little, "one load gives the first unit the lowest byte");
    std::uint32_t four;
    std::memcpy(&four, p, sizeof four);
    return four;
  }
};

// 16-bit code units of a UTF-16 file in the file's byte order. Surrogate
// pairs need no care: every unit the line model and the filter look for is
// below 128, and no half of a pair is.
template <bool BigEndian>
struct TUtf16Units {
  static constexpr std::size_t kWidth = 2;
  static constexpr TUnitKind kKind = BigEndian ? TUnitKind::Utf16BigEndian : TUnitKind::Utf16LittleEndian;
  static constexpr std::string_view kCrLf = BigEndian ? std::string_view("\0\r\0\n", 4) : std::string_view("\r\0\n\0", 4);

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

  static const char* FindLineBreak(const char* begin, const char* end) {
    while (begin < end && At(begin) != kCarriageReturn && At(begin) != kLineFeed) begin += kWidth;
    return begin;
  }

  // The four units at p, one byte each, the first in the lowest; a unit
  // beyond ASCII becomes 0x80.
  static std::uint32_t FourUnits(const char* p) {
    std::uint32_t four = 0;
    for (int i = 3; i >= 0; --i) {
      const char32_t unit = At(p + i * kWidth);
      four = four << 8 | (unit < 128 ? unit : 0x80);
    }
    return four;
  }

  static void Put(std::string& out, char32_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xff);
    out += BigEndian ? high : low;
    out += BigEndian ? low : high;
  }

  static std::string Encode(std::string_view ascii) {
    std::string units;
    for (char c : ascii) {
      units += BigEndian ? '\0' : c;
      units += BigEndian ? c : '\0';
    }
    return units;
  }
};
