#include "Pseudonyms.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CodeUnits.h"

namespace {

using namespace text_encodings;

// The marks a pseudonym puts on ANSEL's letters: grave, acute, circumflex,
// tilde, umlaut, caron, cedilla.
constexpr std::u32string_view kAnselMarks = U"\u00E1\u00E2\u00E3\u00E4\u00E8\u00E9\u00F0";

// The choices a word's pseudonym is drawn from: a SplitMix64 sequence
// seeded with the word's hash, eight bits a choice.
class TSequence {
 public:
  explicit TSequence(std::uint64_t seed) : state_(seed) {}

  // A number below count: eight bits are enough for a few hundred letters,
  // a script's thousands take twenty-four.
  std::size_t Below(std::size_t count) {
    if (count <= 256) return Byte() * count >> 8;
    return (Byte() << 16 | Byte() << 8 | Byte()) * count >> 24;
  }

  // Eight bits.
  std::size_t Byte() {
    // Seven bytes a draw, below a bit that marks them used up.
    if (bits_ < 0x100) {
      std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
      z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
      z = (z ^ z >> 27) * 0x94D049BB133111EB;
      bits_ = (z ^ z >> 31) >> 8 | std::uint64_t{1} << 56;
    }
    const auto byte = static_cast<std::size_t>(bits_ & 0xFF);
    bits_ >>= 8;
    return byte;
  }

  char32_t Pick(std::u32string_view letters) { return letters[Below(letters.size())]; }

 private:
  std::uint64_t state_;
  std::uint64_t bits_ = 0;
};

// What a plain letter or digit may become, by the eight bits drawn for it:
// a letter of its kind and case, or a digit.
using TPlainPicks = std::array<char, 256>;

constexpr TPlainPicks PicksFrom(std::string_view letters, int capital) {
  TPlainPicks picks{};
  for (std::size_t byte = 0; byte < 256; ++byte) picks[byte] = static_cast<char>(letters[byte * letters.size() >> 8] - capital);
  return picks;
}

constexpr TPlainPicks kPlainPicks[] = {PicksFrom(kVowels, 0), PicksFrom(kVowels, 32), PicksFrom(kConsonants, 0),
                                       PicksFrom(kConsonants, 32), PicksFrom(kDigits, 0)};

// Which of kPlainPicks a plain character takes, by the character; kStays
// for one that is no letter or digit.
constexpr std::uint8_t kStays = 0xFF;

constexpr std::array<std::uint8_t, 128> PlainShapes() {
  std::array<std::uint8_t, 128> shapes{};
  for (int c = 0; c < 128; ++c) {
    const bool capital = c >= 'A' && c <= 'Z';
    const char small = static_cast<char>(capital ? c + 32 : c);
    shapes[static_cast<std::size_t>(c)] = kVowels.find(small) != std::string_view::npos       ? 0 + capital
                                          : kConsonants.find(small) != std::string_view::npos ? 2 + capital
                                          : kDigits.find(small) != std::string_view::npos     ? 4
                                                                                               : kStays;
  }
  return shapes;
}

constexpr auto kPlainShapes = PlainShapes();

constexpr bool IsPlainWordUnit(char32_t unit) { return unit < 128 && kPlainShapes[unit] != kStays; }

// The pseudonym of a plain letter or digit, by eight bits drawn for it.
char PlainPseudonym(char32_t unit, std::size_t byte) { return kPlainPicks[kPlainShapes[unit]][byte]; }

// A plain letter of ch's kind and case.
inline char32_t PlainLike(const TChar& ch, TSequence& sequence) {
  return static_cast<unsigned char>(PlainPseudonym(ch.capital ? ch.small - 32 : ch.small, sequence.Byte()));
}

// A letter of ch's group and case that encoding can write.
template <class Out>
void PutLetter(const TChar& ch, TTextEncoding encoding, TSequence& sequence, Out& out) {
  const TWritable& writable = WritableIn(encoding)[static_cast<std::size_t>(ch.group)];
  char32_t c;
  if (!writable.pairs.empty()) {
    c = writable.pairs[sequence.Below(writable.pairs.size())][ch.capital ? 0 : 1];
  } else {
    const std::vector<char32_t>& letters = ch.capital ? writable.capitals : writable.smalls;
    c = letters[sequence.Below(letters.size())];
  }
  PutWritable(c, encoding, out);
}

template <class Out>
void PutPseudonym(const TChar& ch, TTextEncoding encoding, TSequence& sequence, Out& out) {
  switch (ch.kind) {
    case TKind::Marked:
      for (std::size_t i = 1; i < ch.units; ++i) out += sequence.Pick(kAnselMarks);
      out += PlainLike(ch, sequence);
      return;
    case TKind::Letter:
      PutLetter(ch, encoding, sequence, out);
      return;
    case TKind::Vowel:  // plain characters are written where they are read
    case TKind::Consonant:
    case TKind::Digit:
    case TKind::Kept:
    case TKind::Unclassed:
      return;
  }
}

// What a word's pseudonym depends on, a character at a time: the character
// in small letters as UTF-8, after the marks of an ANSEL letter.
template <class Folded>
void AppendFolded(const TChar& ch, Folded& folded) {
  for (std::uint32_t marks = ch.marks; marks != 0; marks >>= 8) folded += marks & 0xFF;
  if (ch.small < 128) {
    folded += ch.small;
  } else {
    PutUtf8(ch.small, folded);
  }
}

// Writes units into a place made for them beforehand, in the file's byte
// order.
template <class Units>
struct TUnitWriter {
  char* at;

  void operator+=(char32_t unit) {
    if constexpr (Units::kWidth == 1) {
      *at++ = static_cast<char>(unit);
    } else {
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      const bool bigEndian = Units::kKind == TUnitKind::Utf16BigEndian;
      *at++ = bigEndian ? high : low;
      *at++ = bigEndian ? low : high;
    }
  }

  // count units of value as they are, from unit from.
  void Copy(std::string_view value, std::size_t from, std::size_t count) {
    std::memcpy(at, value.data() + from * Units::kWidth, count * Units::kWidth);
    at += count * Units::kWidth;
  }
};

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// The bytes of eight that are no plain letter or digit, as their high bits.
constexpr std::uint64_t NotPlainWordBytes(std::uint64_t bytes) {
  constexpr std::uint64_t kHigh = 0x80 * kEveryByte;
  // Sums of seven bits and a constant below 0x80 carry into no other byte.
  const std::uint64_t low = bytes & ~kHigh, small = low | 0x20 * kEveryByte;
  const std::uint64_t letter = (small + (0x80 - 'a') * kEveryByte) & ~(small + (0x80 - 'z' - 1) * kEveryByte);
  const std::uint64_t digit = (low + (0x80 - '0') * kEveryByte) & ~(low + (0x80 - '9' - 1) * kEveryByte);
  return ~((letter | digit) & ~bytes) & kHigh;
}

constexpr bool ClassesEachByteAsAloneInEveryPlace() {
  for (std::uint64_t byte = 0; byte < 256; ++byte) {
    for (int place = 0; place < 64; place += 8) {
      const std::uint64_t others = NotPlainWordBytes(byte << place | ('a' * kEveryByte & ~(0xFFull << place)));
      if (others != (IsPlainWordUnit(static_cast<char32_t>(byte)) ? 0 : 0x80ull << place)) return false;
    }
  }
  return true;
}
static_assert(ClassesEachByteAsAloneInEveryPlace());

// Where the run of plain letters and digits that starts at at ends: for
// bytes eight at a time.
template <class Units>
std::size_t PlainWordEnd(std::string_view value, TUnitView<Units> units, std::size_t at) {
  if constexpr (Units::kWidth == 1) {
    for (; at + 8 <= value.size(); at += 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, value.data() + at, 8);
      if (const std::uint64_t others = NotPlainWordBytes(bytes); others != 0) {
        return at + static_cast<std::size_t>(std::countr_zero(others)) / 8;
      }
    }
  }
  while (at < units.size() && IsPlainWordUnit(units[at])) ++at;
  return at;
}

}  // namespace

template <class Units>
void TPseudonyms::Append(std::string_view value, TTextEncoding encoding, std::string& out) {
  const TUnitView<Units> units(value);
  // A pseudonym takes as many units as its value, or fewer where a
  // character of several units becomes "*".
  const std::size_t start = out.size();
  out.resize(start + units.size() * Units::kWidth);
  TUnitWriter<Units> writer{out.data() + start};
  std::size_t at = 0;
  while (at < units.size()) {
    // The word that starts here, if any, and what its pseudonym depends on:
    // the word in small letters, where a plain letter's small letter is its
    // unit with the 0x20 bit set (and a digit has that bit already).
    if (const char32_t unit = units[at]; unit < 128 && !IsPlainWordUnit(unit)) {
      writer.Copy(value, at++, 1);
      continue;
    }
    std::size_t end = PlainWordEnd(value, units, at);
    if (end == units.size() || units[end] < 128) {
      std::uint64_t hash;
      if constexpr (Units::kWidth == 1) {
        hash = SipHash24Folded(key_, value.substr(at), end - at, 0x20);
      } else {
        TSipHashStream folded(key_);
        for (std::size_t i = at; i < end; ++i) folded += units[i] | 0x20;
        hash = folded.Finish();
      }
      TSequence sequence(hash);
      for (; at < end; ++at) writer += static_cast<unsigned char>(PlainPseudonym(units[at], sequence.Byte()));
      continue;
    }
    // A word with letters beyond ASCII, or a character that is no letter.
    TSipHashStream folded(key_);
    for (end = at; end < units.size();) {
      if (const char32_t unit = units[end]; unit < 128) {
        if (!IsPlainWordUnit(unit)) break;
        folded += unit | 0x20;
        ++end;
      } else {
        const TChar ch = CharAt(units, end, encoding);
        if (!IsWordKind(ch.kind)) break;
        AppendFolded(ch, folded);
        end += ch.units;
      }
    }
    if (end == at) {
      const TChar ch = CharAt(units, at, encoding);
      if (ch.kind == TKind::Kept) {
        writer.Copy(value, at, ch.units);
      } else {
        writer += '*';
      }
      at += ch.units;
      continue;
    }
    TSequence sequence(folded.Finish());
    while (at < end) {
      if (const char32_t unit = units[at]; unit < 128) {
        writer += static_cast<unsigned char>(PlainPseudonym(unit, sequence.Byte()));
        ++at;
      } else {
        const TChar ch = CharAt(units, at, encoding);
        PutPseudonym(ch, encoding, sequence, writer);
        at += ch.units;
      }
    }
  }
  out.resize(static_cast<std::size_t>(writer.at - out.data()));
}

template void TPseudonyms::Append<TByteUnits>(std::string_view, TTextEncoding, std::string&);
template void TPseudonyms::Append<TUtf16Units<false>>(std::string_view, TTextEncoding, std::string&);
template void TPseudonyms::Append<TUtf16Units<true>>(std::string_view, TTextEncoding, std::string&);
