#include "Pseudonyms.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// ---- The letters ----

constexpr std::string_view kVowels = "aeiouy";
constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";
constexpr std::string_view kDigits = "0123456789";

// Letters with a diacritic, as pairs of a capital and its small letter.
constexpr std::u32string_view kAccentedVowels =
    U"ÀàÁáÂâÃãÄäÅåÆæÈèÉéÊêËëÌìÍíÎîÏïÒòÓóÔôÕõÖöØøÙùÚúÛûÜüÝýŸÿĀāĂăĄąĒēĔĕĖėĘęĚěĨĩĪīĬĭĮįŌōŎŏŐőŒœŨũŪūŬŭŮůŰűŲųŶŷ";
constexpr std::u32string_view kAccentedConsonants =
    U"ÇçÐðÑñÞþĆćĈĉĊċČčĎďĐđĜĝĞğĠġĢģĤĥĦħĴĵĶķĹĺĻļĽľĿŀŁłŃńŅņŇňŊŋŔŕŖŗŘřŚśŜŝŞşŠšŢţŤťŦŧŴŵŹźŻżŽž";
// Small letters with no capital of their own.
constexpr std::u32string_view kSmallOnlyVowels = U"ı";
constexpr std::u32string_view kSmallOnlyConsonants = U"ßĸŉſ";

// Letters of other scripts, by block: the small letters, and how far below
// them the capitals stand (0 for a script without letter case).
struct TScript {
  char32_t first;
  char32_t count;
  char32_t capitalOffset;
  char32_t gap;  // a small letter without a capital (Greek's final sigma), or 0
};

constexpr TScript kScripts[] = {
    {0x3B1, 25, 0x20, 0x3C2},  // Greek
    {0x430, 32, 0x20, 0},      // Cyrillic
    {0x5D0, 27, 0, 0},         // Hebrew
    {0x621, 42, 0, 0},         // Arabic
    {0x3041, 86, 0, 0},        // Hiragana
    {0x30A1, 90, 0, 0},        // Katakana
    {0x4E00, 20992, 0, 0},     // CJK ideographs
    {0xAC00, 11172, 0, 0},     // Hangul syllables
};

// ---- The encodings' bytes beyond ASCII ----

// What byte 0x80 + i stands for, 0 for anything that is no letter here.
using TUpperHalf = std::array<char32_t, 128>;

constexpr TUpperHalf AnsiLetters() {
  TUpperHalf letters{};
  letters[0x8A - 0x80] = 0x160;
  letters[0x8C - 0x80] = 0x152;
  letters[0x8E - 0x80] = 0x17D;
  letters[0x9A - 0x80] = 0x161;
  letters[0x9C - 0x80] = 0x153;
  letters[0x9E - 0x80] = 0x17E;
  letters[0x9F - 0x80] = 0x178;
  for (char32_t byte = 0xC0; byte <= 0xFF; ++byte) letters[byte - 0x80] = byte;
  return letters;
}

constexpr TUpperHalf IbmPcLetters() {
  TUpperHalf letters{};
  constexpr std::u32string_view k80ToA5 = U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ\0\0\0\0\0áíóúñÑ";
  for (std::size_t i = 0; i < k80ToA5.size(); ++i) letters[i] = k80ToA5[i];
  letters[0xE1 - 0x80] = U'ß';
  return letters;
}

// ANSEL's letters of their own; its diacritics are the combining marks
// 0xE0 to 0xFE, written before their letter.
constexpr TUpperHalf AnselLetters() {
  TUpperHalf letters{};
  constexpr std::u32string_view kA1ToA6 = U"ŁØĐÞÆŒ", kB1ToB6 = U"łøđþæœ";
  for (std::size_t i = 0; i < 6; ++i) {
    letters[0xA1 - 0x80 + i] = kA1ToA6[i];
    letters[0xB1 - 0x80 + i] = kB1ToB6[i];
  }
  letters[0xB8 - 0x80] = U'ı';
  letters[0xCF - 0x80] = U'ß';
  return letters;
}

constexpr TUpperHalf kAnsiLetters = AnsiLetters(), kIbmPcLetters = IbmPcLetters(), kAnselLetters = AnselLetters();
constexpr bool IsAnselMark(char32_t unit) { return unit >= 0xE0 && unit <= 0xFE; }
// The marks a pseudonym puts on its letters: grave, acute, circumflex,
// tilde, umlaut, caron, cedilla.
constexpr std::u32string_view kAnselMarks = U"\u00E1\u00E2\u00E3\u00E4\u00E8\u00E9\u00F0";

const TUpperHalf* UpperHalfOf(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Ansi: return &kAnsiLetters;
    case TTextEncoding::IbmPc: return &kIbmPcLetters;
    case TTextEncoding::Ansel: return &kAnselLetters;
    default: return nullptr;
  }
}

// ---- Characters ----

enum class TKind : std::uint8_t {
  Kept,         // stays as it is: blanks, punctuation, controls
  Unclassed,    // becomes "*"
  Vowel,
  Consonant,
  Digit,
  AccentedVowel,
  AccentedConsonant,
  Marked,       // ANSEL: marks, then a plain letter
  Script,
};

bool IsWordKind(TKind kind) { return kind != TKind::Kept && kind != TKind::Unclassed; }

struct TChar {
  std::size_t units = 1;
  TKind kind = TKind::Kept;
  bool capital = false;
  char32_t small = 0;       // the letter in small letters: what the pseudonym depends on
  std::uint8_t detail = 0;  // Script: its index in kScripts
  std::uint32_t marks = 0;  // Marked: its last four marks, a byte each
};

TChar Plain(char32_t c) {
  TChar ch;
  const bool capital = c >= 'A' && c <= 'Z';
  const char32_t small = capital ? c + 32 : c;
  if (small >= 'a' && small <= 'z') {
    ch.kind = kVowels.find(static_cast<char>(small)) != std::string_view::npos ? TKind::Vowel : TKind::Consonant;
    ch.capital = capital;
    ch.small = small;
  } else if (c >= '0' && c <= '9') {
    ch.kind = TKind::Digit;
    ch.small = c;
  } else {
    ch.kind = c < 128 ? TKind::Kept : TKind::Unclassed;
  }
  return ch;
}

// The letters with a diacritic from U+00C0 to U+017F, by code point: each
// one's kind, case and small letter, so a letter is classed with one load.
constexpr char32_t kLatinFirst = 0xC0, kLatinEnd = 0x180;

constexpr std::array<TChar, kLatinEnd - kLatinFirst> LatinLetters() {
  std::array<TChar, kLatinEnd - kLatinFirst> letters{};
  for (TChar& ch : letters) ch.kind = TKind::Unclassed;
  for (const auto& [pairs, kind] : {std::pair{kAccentedVowels, TKind::AccentedVowel},
                                   std::pair{kAccentedConsonants, TKind::AccentedConsonant}}) {
    for (std::size_t at = 0; at < pairs.size(); ++at) {
      letters[pairs[at] - kLatinFirst] = {.kind = kind, .capital = at % 2 == 0, .small = pairs[at | 1]};
    }
  }
  for (const auto& [small, kind] : {std::pair{kSmallOnlyVowels, TKind::AccentedVowel},
                                   std::pair{kSmallOnlyConsonants, TKind::AccentedConsonant}}) {
    for (const char32_t c : small) letters[c - kLatinFirst] = {.kind = kind, .small = c};
  }
  return letters;
}

constexpr auto kLatinLetters = LatinLetters();

// A letter beyond ASCII by its code point; Unclassed if it is none this
// knows.
TChar Letter(char32_t c) {
  if (c >= kLatinFirst && c < kLatinEnd) return kLatinLetters[c - kLatinFirst];
  TChar ch;
  ch.kind = TKind::Unclassed;
  for (std::size_t i = 0; i < std::size(kScripts); ++i) {
    const TScript& script = kScripts[i];
    const bool smallLetter = c >= script.first && c < script.first + script.count;
    const bool capital = script.capitalOffset != 0 && c + script.capitalOffset >= script.first &&
                         c + script.capitalOffset < script.first + script.count &&
                         c + script.capitalOffset != script.gap;
    if (smallLetter || capital) {
      ch.kind = TKind::Script;
      ch.capital = capital;
      ch.small = capital ? c + script.capitalOffset : c;
      ch.detail = static_cast<std::uint8_t>(i);
      return ch;
    }
  }
  return ch;
}

// A unit of a value: a byte of a file of bytes, a UTF-16 unit otherwise.
template <class Unit>
char32_t UnitValue(Unit unit) {
  return static_cast<char32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
}

template <class Unit>
class TUnitView {
 public:
  explicit TUnitView(std::basic_string_view<Unit> units) : units_(units) {}
  char32_t operator[](std::size_t at) const { return UnitValue(units_[at]); }
  std::size_t size() const { return units_.size(); }

 private:
  std::basic_string_view<Unit> units_;
};

// The character that starts at units[at] in encoding.
template <class Unit>
TChar CharAt(TUnitView<Unit> units, std::size_t at, TTextEncoding encoding) {
  const char32_t first = units[at];
  if (first < 128) return Plain(first);
  switch (encoding) {
    case TTextEncoding::Utf8: {
      const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
      if (length == 1 || at + length > units.size()) break;
      char32_t c = first & (0x7F >> length);
      for (std::size_t i = 1; i < length; ++i) {
        if ((units[at + i] & 0xC0) != 0x80) return TChar{.units = 1, .kind = TKind::Unclassed};
        c = c << 6 | (units[at + i] & 0x3F);
      }
      TChar ch = Letter(c);
      ch.units = length;
      return ch;
    }
    case TTextEncoding::Utf16:
      if (first >= 0xD800 && first < 0xDC00 && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
          units[at + 1] < 0xE000) {
        return TChar{.units = 2, .kind = TKind::Unclassed};
      }
      return Letter(first);
    case TTextEncoding::Ansel:
      if (IsAnselMark(first)) {
        // Marks count with the plain letter they stand on.
        std::size_t letter = at;
        std::uint32_t marks = 0;
        for (; letter < units.size() && IsAnselMark(units[letter]); ++letter) marks = marks << 8 | units[letter];
        const TChar base = letter < units.size() ? Plain(units[letter]) : TChar{.kind = TKind::Unclassed};
        if (base.kind != TKind::Vowel && base.kind != TKind::Consonant) break;
        return TChar{.units = letter + 1 - at, .kind = TKind::Marked, .capital = base.capital,
                     .small = base.small, .marks = marks};
      }
      [[fallthrough]];
    case TTextEncoding::Ansi:
    case TTextEncoding::IbmPc:
      if (first < 256) {
        if (const char32_t c = (*UpperHalfOf(encoding))[first - 0x80]; c != 0) return Letter(c);
      }
      break;
    default:
      break;
  }
  return TChar{.units = 1, .kind = TKind::Unclassed};
}

// ---- Writing a pseudonym ----

// The pairs of capital and small letter with a diacritic that encoding can
// write, from pairs.
std::vector<std::array<char32_t, 2>> WritablePairs(std::u32string_view pairs, TTextEncoding encoding) {
  std::vector<std::array<char32_t, 2>> writable;
  const TUpperHalf* upperHalf = UpperHalfOf(encoding);
  auto unitOf = [upperHalf](char32_t c) -> char32_t {
    if (upperHalf == nullptr) return c;
    const auto at = std::find(upperHalf->begin(), upperHalf->end(), c);
    return at == upperHalf->end() ? 0 : static_cast<char32_t>(0x80 + (at - upperHalf->begin()));
  };
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const char32_t capital = unitOf(pairs[i]), small = unitOf(pairs[i + 1]);
    if (capital != 0 && small != 0) writable.push_back({capital, small});
  }
  return writable;
}

struct TWritable {
  std::vector<std::array<char32_t, 2>> vowels, consonants;
};

const TWritable& WritableIn(TTextEncoding encoding) {
  static const auto tables = [] {
    std::array<TWritable, 7> all;
    for (const TTextEncoding e : {TTextEncoding::Utf8, TTextEncoding::Ansi, TTextEncoding::IbmPc,
                                  TTextEncoding::Ansel, TTextEncoding::Utf16}) {
      all[static_cast<std::size_t>(e)] = {WritablePairs(kAccentedVowels, e), WritablePairs(kAccentedConsonants, e)};
    }
    return all;
  }();
  return tables[static_cast<std::size_t>(encoding)];
}

// A letter beyond ASCII and below U+10000 as UTF-8, a byte a unit.
template <class Out>
void PutUtf8(char32_t c, Out& out) {
  using Unit = typename Out::value_type;
  if (c >= 0x800) {
    out += static_cast<Unit>(0xE0 | c >> 12);
    out += static_cast<Unit>(0x80 | (c >> 6 & 0x3F));
  } else {
    out += static_cast<Unit>(0xC0 | c >> 6);
  }
  out += static_cast<Unit>(0x80 | (c & 0x3F));
}

// The choices a word's pseudonym is drawn from: a SplitMix64 sequence
// seeded with the word's hash, eight bits a choice.
class TSequence {
 public:
  explicit TSequence(std::uint64_t seed) : state_(seed) {}

  // A number below count, which is at most a few hundred apart from a
  // script's letters; eight bits a choice are enough below that.
  std::size_t Below(std::size_t count) { return Byte() * count >> 8; }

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

  // A number below count, for counts in the thousands (a script's letters).
  std::size_t WideBelow(std::size_t count) {
    return (Byte() << 16 | Byte() << 8 | Byte()) * count >> 24;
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

template <class Out>
void PutLetter(char32_t c, TTextEncoding encoding, Out& out) {
  if (encoding == TTextEncoding::Utf8) {
    PutUtf8(c, out);
  } else {
    out += static_cast<typename Out::value_type>(c);
  }
}

template <class Out>
void PutPseudonym(const TChar& ch, TTextEncoding encoding, TSequence& sequence, Out& out) {
  using Unit = typename Out::value_type;
  switch (ch.kind) {
    case TKind::Marked:
      for (std::size_t i = 1; i < ch.units; ++i) out += static_cast<Unit>(sequence.Pick(kAnselMarks));
      out += static_cast<Unit>(PlainLike(ch, sequence));
      return;
    case TKind::AccentedVowel:
    case TKind::AccentedConsonant: {
      const TWritable& writable = WritableIn(encoding);
      const auto& pairs = ch.kind == TKind::AccentedVowel ? writable.vowels : writable.consonants;
      PutLetter(pairs[sequence.Below(pairs.size())][ch.capital ? 0 : 1], encoding, out);
      return;
    }
    case TKind::Script: {
      const TScript& script = kScripts[ch.detail];
      char32_t c = script.first + static_cast<char32_t>(sequence.WideBelow(script.count));
      if (c == script.gap) c += 1;
      PutLetter(ch.capital ? c - script.capitalOffset : c, encoding, out);
      return;
    }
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
void AppendFolded(const TChar& ch, std::string& folded) {
  for (std::uint32_t marks = ch.marks; marks != 0; marks >>= 8) folded += static_cast<char>(marks & 0xFF);
  if (ch.small < 128) {
    folded += static_cast<char>(ch.small);
  } else {
    PutUtf8(ch.small, folded);
  }
}

// SipHash-2-4's state.
class TSipHash {
 public:
  explicit TSipHash(const std::array<std::uint64_t, 2>& key)
      : v0_(key[0] ^ 0x736F6D6570736575), v1_(key[1] ^ 0x646F72616E646F6D), v2_(key[0] ^ 0x6C7967656E657261),
        v3_(key[1] ^ 0x7465646279746573) {}

  void Eat(std::uint64_t m) {
    v3_ ^= m;
    Round();
    Round();
    v0_ ^= m;
  }

  std::uint64_t Finish() {
    v2_ ^= 0xFF;
    for (int i = 0; i < 4; ++i) Round();
    return v0_ ^ v1_ ^ v2_ ^ v3_;
  }

 private:
  static std::uint64_t Rotate(std::uint64_t x, int bits) { return x << bits | x >> (64 - bits); }

  void Round() {
    v0_ += v1_;
    v1_ = Rotate(v1_, 13) ^ v0_;
    v0_ = Rotate(v0_, 32);
    v2_ += v3_;
    v3_ = Rotate(v3_, 16) ^ v2_;
    v0_ += v3_;
    v3_ = Rotate(v3_, 21) ^ v0_;
    v2_ += v1_;
    v1_ = Rotate(v1_, 17) ^ v2_;
    v2_ = Rotate(v2_, 32);
  }

  std::uint64_t v0_, v1_, v2_, v3_;
};

// count bytes (at most eight) as SipHash reads them: the first is the
// lowest.
std::uint64_t LittleEndianAt(const char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = count; i-- > 0;) word = word << 8 | static_cast<unsigned char>(bytes[i]);
  return word;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// SipHash-2-4 of the first size bytes of bytes, each with the bits of fold
// set: a plain word's letters in small letters with a fold of 0x20. The
// bytes after them may be read, not hashed.
std::uint64_t SipHash24Folded(const std::array<std::uint64_t, 2>& key, std::string_view bytes, std::size_t size,
                              unsigned char fold) {
  static_assert(std::endian::native == std::endian::little, "blocks are loaded as SipHash reads them");
  TSipHash hash(key);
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
      last >>= 8 * (8 - tail);
    } else {
      last = LittleEndianAt(bytes.data(), tail);
    }
    last = (last | folds) & (~std::uint64_t{0} >> (8 * (8 - tail)));
  }
  hash.Eat(last | std::uint64_t{size & 0xFF} << 56);
  return hash.Finish();
}

}  // namespace

std::uint64_t SipHash24(const std::array<std::uint64_t, 2>& key, std::string_view bytes) {
  return SipHash24Folded(key, bytes, bytes.size(), 0);
}

TTextEncoding EncodingNamed(std::string_view value) {
  std::string name;
  for (char c : value) {
    if (c != ' ' && c != '-' && c != '_') name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  if (name == "UTF8") return TTextEncoding::Utf8;
  if (name == "ANSEL") return TTextEncoding::Ansel;
  if (name == "ASCII" || name == "USASCII") return TTextEncoding::Ascii;
  if (name == "ANSI" || name == "IBMWINDOWS" || name == "WINDOWS1252" || name == "CP1252" || name == "ISO88591" ||
      name == "LATIN1") {
    return TTextEncoding::Ansi;
  }
  if (name == "IBMPC" || name == "IBMDOS" || name == "CP437") return TTextEncoding::IbmPc;
  return TTextEncoding::Unknown;
}

// Writes units into a place made for them beforehand.
template <class Unit>
struct TUnitWriter {
  using value_type = Unit;
  Unit* at;
  void operator+=(Unit unit) { *at++ = unit; }
};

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
template <class Unit>
std::size_t PlainWordEnd(std::basic_string_view<Unit> value, std::size_t at) {
  if constexpr (sizeof(Unit) == 1) {
    for (; at + 8 <= value.size(); at += 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, value.data() + at, 8);
      if (const std::uint64_t others = NotPlainWordBytes(bytes); others != 0) {
        return at + static_cast<std::size_t>(std::countr_zero(others)) / 8;
      }
    }
  }
  while (at < value.size() && IsPlainWordUnit(UnitValue(value[at]))) ++at;
  return at;
}

template <class Unit>
void TPseudonyms::Replace(std::basic_string_view<Unit> value, TTextEncoding encoding, std::basic_string<Unit>& out) {
  const TUnitView<Unit> units(value);
  // A pseudonym takes as many units as its value, or fewer where a
  // character of several units becomes "*".
  const std::size_t start = out.size();
  out.resize(start + value.size());
  TUnitWriter<Unit> writer{out.data() + start};
  std::size_t at = 0;
  while (at < value.size()) {
    // The word that starts here, if any, and what its pseudonym depends on:
    // the word in small letters, where a plain letter's small letter is its
    // unit with the 0x20 bit set (and a digit has that bit already).
    if (const char32_t unit = units[at]; unit < 128 && !IsPlainWordUnit(unit)) {
      writer += value[at++];
      continue;
    }
    std::size_t end = PlainWordEnd(value, at);
    if (end == value.size() || units[end] < 128) {
      std::uint64_t hash;
      if constexpr (sizeof(Unit) == 1) {
        hash = SipHash24Folded(key_, value.substr(at), end - at, 0x20);
      } else {
        folded_.clear();
        for (std::size_t i = at; i < end; ++i) folded_ += static_cast<char>(units[i]);
        hash = SipHash24Folded(key_, folded_, folded_.size(), 0x20);
      }
      TSequence sequence(hash);
      Unit* put = writer.at;
      for (; at < end; ++at) *put++ = static_cast<Unit>(PlainPseudonym(units[at], sequence.Byte()));
      writer.at = put;
      continue;
    }
    // A word with letters beyond ASCII, or a character that is no letter.
    folded_.clear();
    for (end = at; end < value.size();) {
      if (const char32_t unit = units[end]; unit < 128) {
        if (!IsPlainWordUnit(unit)) break;
        folded_ += static_cast<char>(unit | 0x20);
        ++end;
      } else {
        const TChar ch = CharAt(units, end, encoding);
        if (!IsWordKind(ch.kind)) break;
        AppendFolded(ch, folded_);
        end += ch.units;
      }
    }
    if (end == at) {
      writer += static_cast<Unit>('*');
      at += CharAt(units, at, encoding).units;
      continue;
    }
    TSequence sequence(SipHash24(key_, folded_));
    while (at < end) {
      if (const char32_t unit = units[at]; unit < 128) {
        writer += static_cast<Unit>(PlainPseudonym(unit, sequence.Byte()));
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

template void TPseudonyms::Replace(std::string_view, TTextEncoding, std::string&);
template void TPseudonyms::Replace(std::u32string_view, TTextEncoding, std::u32string&);
