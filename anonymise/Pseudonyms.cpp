#include "Pseudonyms.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

// ---- The letters ----

constexpr std::u32string_view kVowels = U"aeiouy";
constexpr std::u32string_view kConsonants = U"bcdfghjklmnpqrstvwxz";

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
  bool vowel = false;       // of a plain letter, also under ANSEL's marks
  char32_t small = 0;       // the letter in small letters: what the pseudonym depends on
  std::uint8_t detail = 0;  // Marked: the number of marks; Script: its index in kScripts
  std::uint32_t marks = 0;  // Marked: the marks, a byte each
};

TChar Plain(char32_t c) {
  TChar ch;
  const bool capital = c >= 'A' && c <= 'Z';
  const char32_t small = capital ? c + 32 : c;
  if (small >= 'a' && small <= 'z') {
    ch.vowel = kVowels.find(small) != std::u32string_view::npos;
    ch.kind = ch.vowel ? TKind::Vowel : TKind::Consonant;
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

// A letter beyond ASCII by its code point; Unclassed if it is none this
// knows.
TChar Letter(char32_t c) {
  TChar ch;
  ch.kind = TKind::Unclassed;
  for (const auto& [pairs, kind] : {std::pair{kAccentedVowels, TKind::AccentedVowel},
                                   std::pair{kAccentedConsonants, TKind::AccentedConsonant}}) {
    if (const std::size_t at = pairs.find(c); at != std::u32string_view::npos) {
      ch.kind = kind;
      ch.capital = at % 2 == 0;
      ch.small = pairs[at | 1];
      return ch;
    }
  }
  for (const auto& [small, kind] : {std::pair{kSmallOnlyVowels, TKind::AccentedVowel},
                                   std::pair{kSmallOnlyConsonants, TKind::AccentedConsonant}}) {
    if (small.find(c) != std::u32string_view::npos) {
      ch.kind = kind;
      ch.small = c;
      return ch;
    }
  }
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
        return TChar{.units = letter + 1 - at, .kind = TKind::Marked, .capital = base.capital, .vowel = base.vowel,
                     .small = base.small, .detail = static_cast<std::uint8_t>(letter - at), .marks = marks};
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
// seeded with the word's hash, sixteen bits a choice.
class TSequence {
 public:
  explicit TSequence(std::uint64_t seed) : state_(seed) {}

  // A number below count, which is at most a few hundred apart from a
  // script's letters; eight bits a choice are enough below that.
  std::size_t Below(std::size_t count) {
    if (left_ == 0) {
      std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
      z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
      z = (z ^ z >> 27) * 0x94D049BB133111EB;
      bits_ = z ^ z >> 31;
      left_ = 8;
    }
    const std::size_t choice = static_cast<std::size_t>(((bits_ & 0xFF) * count) >> 8);
    bits_ >>= 8;
    --left_;
    return choice;
  }

  // A number below count, for counts in the thousands (a script's letters).
  std::size_t WideBelow(std::size_t count) {
    return (Below(256) << 16 | Below(256) << 8 | Below(256)) * count >> 24;
  }

  char32_t Pick(std::u32string_view letters) { return letters[Below(letters.size())]; }

 private:
  std::uint64_t state_;
  std::uint64_t bits_ = 0;
  int left_ = 0;
};

// A plain letter of ch's kind and case, or a digit.
inline char32_t PlainLike(const TChar& ch, TSequence& sequence) {
  if (ch.kind == TKind::Digit) return static_cast<char32_t>('0' + sequence.Below(10));
  const char32_t small = ch.vowel ? kVowels[sequence.Below(kVowels.size())] : kConsonants[sequence.Below(kConsonants.size())];
  return ch.capital ? small - 32 : small;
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
    case TKind::Vowel:
    case TKind::Consonant:
    case TKind::Digit:
      out += static_cast<Unit>(PlainLike(ch, sequence));
      return;
    case TKind::Marked:
      for (std::size_t i = 0; i < ch.detail; ++i) out += static_cast<Unit>(sequence.Pick(kAnselMarks));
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
    case TKind::Kept:
    case TKind::Unclassed:
      return;
  }
}

// What a word's pseudonym depends on, a character at a time: the character
// in small letters as UTF-8, after the marks of an ANSEL letter.
template <class Hash>
void PutFolded(const TChar& ch, Hash& hash) {
  for (std::uint32_t marks = ch.marks; marks != 0; marks >>= 8) hash.Add(static_cast<unsigned char>(marks & 0xFF));
  std::string utf8;
  PutUtf8(ch.small, utf8);
  for (const char byte : utf8) hash.Add(static_cast<unsigned char>(byte));
}

// SipHash-2-4, fed a byte at a time.
class TSipHash {
 public:
  explicit TSipHash(const std::array<std::uint64_t, 2>& key)
      : v0_(key[0] ^ 0x736F6D6570736575), v1_(key[1] ^ 0x646F72616E646F6D), v2_(key[0] ^ 0x6C7967656E657261),
        v3_(key[1] ^ 0x7465646279746573) {}

  void Add(unsigned char byte) {
    block_ |= std::uint64_t{byte} << shift_;
    ++length_;
    shift_ += 8;
    if (shift_ == 64) {
      Eat(block_);
      block_ = 0;
      shift_ = 0;
    }
  }

  std::uint64_t Finish() {
    Eat(block_ | std::uint64_t{length_ & 0xFF} << 56);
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

  void Eat(std::uint64_t m) {
    v3_ ^= m;
    Round();
    Round();
    v0_ ^= m;
  }

  std::uint64_t v0_, v1_, v2_, v3_;
  std::uint64_t block_ = 0;
  std::uint64_t length_ = 0;
  unsigned shift_ = 0;
};

}  // namespace

std::uint64_t SipHash24(const std::array<std::uint64_t, 2>& key, std::string_view bytes) {
  TSipHash hash(key);
  for (const char byte : bytes) hash.Add(static_cast<unsigned char>(byte));
  return hash.Finish();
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

// A plain character's part in a pseudonym, looked up by the character.
struct TPlainShape {
  std::uint8_t alphabet;  // 0: none, it stays; else its index in kAlphabets
  std::uint8_t capital;   // how far the capital stands below its small letter
};

constexpr std::u32string_view kAlphabets[] = {U"", kVowels, kConsonants, U"0123456789"};

constexpr auto PlainShapes() {
  std::array<TPlainShape, 128> shapes{};
  for (char32_t c = 0; c < 128; ++c) {
    const char32_t small = c >= 'A' && c <= 'Z' ? c + 32 : c;
    const auto capital = static_cast<std::uint8_t>(small != c ? 32 : 0);
    for (std::uint8_t alphabet = 1; alphabet < std::size(kAlphabets); ++alphabet) {
      if (kAlphabets[alphabet].find(small) != std::u32string_view::npos) shapes[c] = {alphabet, capital};
    }
  }
  return shapes;
}

constexpr auto kPlainShapes = PlainShapes();

template <class Unit>
void TPseudonyms::Replace(std::basic_string_view<Unit> value, TTextEncoding encoding, std::basic_string<Unit>& out) {
  const TUnitView<Unit> units(value);
  std::size_t at = 0;
  while (at < value.size()) {
    // The word that starts here, if any, and what its pseudonym depends on:
    // a plain letter in small letters (a digit as it is) is its unit with
    // the 0x20 bit set.
    TSipHash hash(key_);
    std::size_t end = at;
    while (end < value.size()) {
      if (const char32_t unit = units[end]; unit < 128) {
        if (kPlainShapes[unit].alphabet == 0) break;
        hash.Add(static_cast<unsigned char>(unit | 0x20));
        ++end;
      } else {
        const TChar ch = CharAt(units, end, encoding);
        if (!IsWordKind(ch.kind)) break;
        PutFolded(ch, hash);
        end += ch.units;
      }
    }
    if (end == at) {
      if (units[at] < 128) {
        out += value[at++];
      } else {
        out += static_cast<Unit>('*');
        at += CharAt(units, at, encoding).units;
      }
      continue;
    }
    // A pseudonym takes as many units as its word.
    TSequence sequence(hash.Finish());
    std::size_t put = out.size();
    out.resize(put + (end - at));
    while (at < end) {
      if (const char32_t unit = units[at]; unit < 128) {
        const TPlainShape shape = kPlainShapes[unit];
        const std::u32string_view alphabet = kAlphabets[shape.alphabet];
        out[put++] = static_cast<Unit>(alphabet[sequence.Below(alphabet.size())] - shape.capital);
        ++at;
      } else {
        const TChar ch = CharAt(units, at, encoding);
        std::basic_string<Unit> letter;
        PutPseudonym(ch, encoding, sequence, letter);
        std::copy(letter.begin(), letter.end(), out.begin() + static_cast<std::ptrdiff_t>(put));
        put += letter.size();
        at += ch.units;
      }
    }
  }
}

template void TPseudonyms::Replace(std::string_view, TTextEncoding, std::string&);
template void TPseudonyms::Replace(std::u32string_view, TTextEncoding, std::u32string&);
