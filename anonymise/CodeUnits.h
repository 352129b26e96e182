#pragma once
// How the line model and the filter see a file's text: as a sequence of code
// units of a fixed width, compared by value. A single-byte file has 8-bit
// units whatever its character set; no text is ever decoded.

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// For the per-line steps of a run, which the compiler would otherwise keep
// out of line where they are called from two places.
#if defined(__GNUC__)
#define QUILLMASK_ALWAYS_INLINE __attribute__((always_inline))
#else
#define QUILLMASK_ALWAYS_INLINE
#endif

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;
constexpr char32_t kEndOfFileMark = 26;  // Ctrl-Z at the start of a line ends the input

// 8-bit code units: every byte is one unit.
struct TByteUnits {
  static constexpr std::size_t kWidth = 1;
  // Bytes the scanner below may read outside the range it walks: one
  // before, and up to a vector's width after.
  static constexpr std::size_t kScanSlackBefore = 1;
  static constexpr std::size_t kScanSlackAfter = 16;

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

  // Walks the LF bytes of [begin, end) in order, a vector's width at a time:
  // the hot loop of a run. *end must hold a sentinel LF (see PlaceSentinel),
  // and the slack bytes around the range must be readable; their values do
  // not matter.
  class TLineFeedScanner {
   public:
    TLineFeedScanner(const char* begin, const char*) : block_(begin - kBlock) {}

    // The next LF; end when there is none before it. Between the previous LF
    // and this one: mayHoldMarker becomes true at an "N" directly followed
    // by "A" or "O" or directly preceded by "O", as in every marker of the
    // line filter ("1 NAME", "NOTE", "CONT", "CONC"), so a line without one
    // can hold no marker; strayCr becomes true at a CR not directly followed
    // by LF.
    const char* Next(bool& mayHoldMarker, bool& strayCr) {
      while (lineFeeds_ == 0) {
        mayHoldMarker = mayHoldMarker || candidates_ != 0;
        strayCr = strayCr || strayCrs_ != 0;
        block_ += kBlock;
        LoadBlock();
      }
      const int at = std::countr_zero(lineFeeds_);
      const unsigned upToLineFeed = (2U << at) - 1;
      mayHoldMarker = mayHoldMarker || (candidates_ & upToLineFeed) != 0;
      strayCr = strayCr || (strayCrs_ & upToLineFeed) != 0;
      candidates_ &= ~upToLineFeed;
      strayCrs_ &= ~upToLineFeed;
      lineFeeds_ &= lineFeeds_ - 1;
      return block_ + at;
    }

   private:
    static constexpr int kBlock = 16;

    void LoadBlock() {
#if defined(__SSE2__)
      auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
      auto is = [](__m128i block, char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
      auto bits = [](__m128i mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); };
      const __m128i here = load(block_), before = load(block_ - 1), after = load(block_ + 1);
      lineFeeds_ = bits(is(here, '\n'));
      strayCrs_ = bits(_mm_andnot_si128(is(after, '\n'), is(here, '\r')));
      candidates_ = bits(_mm_and_si128(is(here, 'N'), _mm_or_si128(_mm_or_si128(is(after, 'A'), is(after, 'O')), is(before, 'O'))));
#else
      lineFeeds_ = strayCrs_ = candidates_ = 0;
      for (int i = 0; i < kBlock; ++i) {
        const char* p = block_ + i;
        lineFeeds_ |= unsigned(*p == '\n') << i;
        strayCrs_ |= unsigned(*p == '\r' && p[1] != '\n') << i;
        candidates_ |= unsigned(*p == 'N' && (p[1] == 'A' || p[1] == 'O' || p[-1] == 'O')) << i;
      }
#endif
    }

    const char* block_;
    unsigned lineFeeds_ = 0;
    unsigned strayCrs_ = 0;
    unsigned candidates_ = 0;
  };

  // Puts the sentinel that TLineFeedScanner needs after the last byte of a buffer.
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

  static const char* FindLineBreak(const char* begin, const char* end) {
    while (begin < end && At(begin) != kCarriageReturn && At(begin) != kLineFeed) begin += kWidth;
    return begin;
  }

  // As TByteUnits::TLineFeedScanner, without a sentinel, one unit at a time;
  // every line is left to the filter's own search.
  class TLineFeedScanner {
   public:
    TLineFeedScanner(const char* begin, const char* end) : next_(begin), end_(end) {}
    const char* Next(bool& mayHoldMarker, bool& strayCr) {
      mayHoldMarker = true;
      for (; next_ < end_ && At(next_) != kLineFeed; next_ += kWidth) {
        if (At(next_) == kCarriageReturn && (next_ + kWidth >= end_ || At(next_ + kWidth) != kLineFeed)) strayCr = true;
      }
      const char* hit = next_;
      if (next_ < end_) next_ += kWidth;
      return hit;
    }

   private:
    const char* next_;
    const char* end_;
  };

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
