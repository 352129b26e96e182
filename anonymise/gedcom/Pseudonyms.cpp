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
    case TKind::Unread:
      // Of a letter of another code page nothing is known but that it is a
      // letter: one with a diacritic that the encoding writes in a byte.
      PutLetter({.group = sequence.Byte() < 0x60 ? TGroup::AccentedVowel : TGroup::AccentedConsonant}, encoding,
                sequence, out);
      return;
    case TKind::Vowel:  // plain characters are written where they are read
    case TKind::Consonant:
    case TKind::Digit:
    case TKind::Kept:
    case TKind::Space:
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

// Writes units into a place made for them beforehand in out, in the file's
// byte order.
template <class Units>
struct TUnitWriter {
  std::string& out;
  char* at;

  // Makes room for bytes more than the units still to be read take.
  void Grow(std::size_t bytes) {
    const std::size_t offset = static_cast<std::size_t>(at - out.data());
    out.resize(out.size() + bytes);
    at = out.data() + offset;
  }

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

// What starts at a unit of a value that is no plain sign: a word of plain
// letters and digits alone, any other word, or a character that is no part
// of one and stays or becomes "*".
enum class TPieceKind : std::uint8_t { PlainWord, Word, Kept, Unclassed };

struct TPiece {
  TPieceKind kind;
  std::size_t end;
  // A Word's keyed hash and its TWordHash, as asked for; a PlainWord's are
  // PlainWordHash's and PlainWordHashOf's.
  std::uint64_t hash = 0, wordHash = 0;
  bool letter = false;  // a Word holds a letter
};

// The keyed hash of a word of plain letters and digits, in small letters:
// a plain letter's small letter is its unit with the 0x20 bit set, and a
// digit has that bit already.
template <class Units>
std::uint64_t PlainWordHash(const TSipHashKey& key, std::string_view value, TUnitView<Units> units, std::size_t at,
                            std::size_t end) {
  if constexpr (Units::kWidth == 1) {
    return SipHash24Folded(key, value.substr(at), end - at, 0x20);
  } else {
    TSipHashStream folded(key);
    for (std::size_t i = at; i < end; ++i) folded += units[i] | 0x20;
    return folded.Finish();
  }
}

// Its TWordHash, by which it is found among the clear words.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline std::uint64_t PlainWordHashOf(std::string_view value, TUnitView<Units> units, std::size_t at, std::size_t end) {
  if constexpr (Units::kWidth == 1) {
    return TWordHash::Of(value.substr(at), end - at, 0x20);
  } else {
    TWordHash folded;
    for (std::size_t i = at; i < end; ++i) folded += units[i] | 0x20;
    return folded.Finish();
  }
}

// What a word's hashes are asked for: its pseudonym's, its TWordHash (to
// find it among the clear words), or both.
enum class THashes : std::uint8_t { Keyed, Unkeyed, Both };

// A word's folded bytes, hashed as asked.
template <THashes Hashes>
struct TFoldedHashes {
  TSipHashStream keyed;
  TWordHash unkeyed;

  void operator+=(char32_t nextByte) {
    if constexpr (Hashes != THashes::Unkeyed) keyed += nextByte;
    if constexpr (Hashes != THashes::Keyed) unkeyed += nextByte;
  }
};

// Where the units from at on that encoding calls symbols beyond ASCII end.
template <class Units>
std::size_t SymbolsEnd(TUnitView<Units> units, std::size_t at, TTextEncoding encoding) {
  while (at < units.size() && units[at] >= 128 && CharAt(units, at, encoding).kind == TKind::Kept) ++at;
  return at;
}

// A symbol beyond ASCII that a word took in, as a letter of another code
// page.
constexpr TChar Unread(char32_t unit) { return {.kind = TKind::Unread, .small = unit}; }

// The piece that starts at unit at when it is no word of plain letters and
// digits alone. A run of symbols of a single-byte encoding that touches a
// letter, with no blank between, is part of the word; a run that does not
// stays as a whole.
template <THashes Hashes, class Units>
QUILLMASK_NEVER_INLINE TPiece OtherPieceAt(const TSipHashKey& key, TUnitView<Units> units, std::size_t at,
                                           TTextEncoding encoding) {
  TFoldedHashes<Hashes> folded{TSipHashStream(key), {}};
  const bool symbolsMayJoin = HasSymbolsBeyondAscii(encoding);
  std::size_t end = at, joinedUpTo = at;
  bool afterLetter = false, letter = false;
  while (end < units.size()) {
    if (const char32_t unit = units[end]; unit < 128) {
      if (!IsPlainWordUnit(unit)) break;
      folded += unit | 0x20;
      afterLetter = unit >= 'A';
      letter |= afterLetter;
      ++end;
      continue;
    }
    TChar ch = CharAt(units, end, encoding);
    if (ch.kind == TKind::Kept && symbolsMayJoin) {
      if (end >= joinedUpTo) {
        const std::size_t symbolsEnd = SymbolsEnd(units, end, encoding);
        if (!afterLetter && (symbolsEnd == units.size() || !IsLetter(CharAt(units, symbolsEnd, encoding)))) {
          if (end == at) return {.kind = TPieceKind::Kept, .end = symbolsEnd};
          break;
        }
        joinedUpTo = symbolsEnd;
      }
      ch = Unread(units[end]);
    }
    if (!IsWordKind(ch.kind)) break;
    AppendFolded(ch, folded);
    afterLetter = IsLetter(ch);
    letter |= afterLetter;
    end += ch.units;
  }
  if (end == at) {
    const TChar ch = CharAt(units, at, encoding);
    const bool stays = ch.kind == TKind::Kept || ch.kind == TKind::Space;
    return {.kind = stays ? TPieceKind::Kept : TPieceKind::Unclassed, .end = at + ch.units};
  }
  return {.kind = TPieceKind::Word,
          .end = end,
          .hash = Hashes != THashes::Unkeyed ? folded.keyed.Finish() : 0,
          .wordHash = Hashes != THashes::Keyed ? folded.unkeyed.Finish() : 0,
          .letter = letter};
}

// The piece of value that starts at unit at, which is no plain sign.
template <THashes Hashes, class Units>
QUILLMASK_ALWAYS_INLINE inline TPiece PieceAt(const TSipHashKey& key, std::string_view value, TUnitView<Units> units,
                                              std::size_t at, TTextEncoding encoding) {
  const std::size_t end = PlainWordEnd(value, units, at);
  if (end > at && (end == units.size() || units[end] < 128)) return {.kind = TPieceKind::PlainWord, .end = end};
  return OtherPieceAt<Hashes>(key, units, at, encoding);
}

// A character of the word from at to end, which PieceAt found.
template <class Units>
TChar WordCharAt(TUnitView<Units> units, std::size_t at, TTextEncoding encoding) {
  const TChar ch = CharAt(units, at, encoding);
  return ch.kind == TKind::Kept ? Unread(units[at]) : ch;
}

// The pseudonym of a word that keeps its shape.
template <class Units>
void PutWord(TUnitView<Units> units, std::size_t at, std::size_t end, TTextEncoding encoding, std::uint64_t hash,
             TUnitWriter<Units>& writer) {
  TSequence sequence(hash);
  while (at < end) {
    if (const char32_t unit = units[at]; unit < 128) {
      writer += static_cast<unsigned char>(PlainPseudonym(unit, sequence.Byte()));
      ++at;
    } else {
      const TChar ch = WordCharAt(units, at, encoding);
      PutPseudonym(ch, encoding, sequence, writer);
      at += ch.units;
    }
  }
}

// The letters of the script of a word's first letter, in its commonest
// group, that encoding writes; null for a Latin letter, whose pseudonym has
// plain letters.
const TWritable* ScriptOf(const TChar& letter, TTextEncoding encoding) {
  if (letter.kind != TKind::Letter || letter.group <= TGroup::AdditionalConsonant) return nullptr;
  TGroup group = letter.group;
  switch (group) {
    case TGroup::AccentedGreek:
    case TGroup::ArchaicGreek:
    case TGroup::PolytonicGreek: group = TGroup::Greek; break;
    case TGroup::ArabicExtended: group = TGroup::Arabic; break;
    case TGroup::CjkExtension:
    case TGroup::CjkSupplementary: group = TGroup::Cjk; break;
    case TGroup::HangulJamo: group = TGroup::Hangul; break;
    default: break;
  }
  const TWritable& writable = WritableIn(encoding)[static_cast<std::size_t>(group)];
  return writable.pairs.empty() && writable.capitals.empty() && writable.smalls.empty() ? nullptr : &writable;
}

// What a shapeless pseudonym draws from, apart from a word's shape-keeping
// one, which the same hash seeds.
constexpr std::uint64_t kShapelessSeed = 0x6E6F207368617065;
constexpr std::size_t kShortestShapeless = 3, kShapelessLengths = 8;

// The pseudonym of a word that keeps none of its shape: three to ten letters,
// never as many as the word has characters, of the script of its first
// letter, in its letter case (all capitals, a capital first, or none).
template <class Units>
void PutShapeless(TUnitView<Units> units, std::size_t at, std::size_t end, TTextEncoding encoding,
                  std::uint64_t hash, TUnitWriter<Units>& writer) {
  std::size_t characters = 0, letters = 0, capitals = 0;
  TChar first;
  for (std::size_t i = at; i < end; ++characters) {
    if (const char32_t unit = units[i]; unit < 128) {
      // A plain letter's pick is 0 to 3, its lowest bit its case; a digit's 4.
      if (const std::uint8_t shape = kPlainShapes[unit]; shape < 4) {
        if (letters++ == 0) first = {.kind = TKind::Vowel, .capital = (shape & 1) != 0};
        capitals += shape & 1;
      }
      ++i;
      continue;
    }
    const TChar ch = WordCharAt(units, i, encoding);
    if (IsLetter(ch)) {
      if (letters++ == 0) first = ch;
      capitals += ch.capital;
    }
    i += ch.units;
  }
  TSequence sequence(hash ^ kShapelessSeed);
  std::size_t length = kShortestShapeless + sequence.Below(kShapelessLengths);
  if (length == characters) length = length + 1 == kShortestShapeless + kShapelessLengths ? kShortestShapeless : length + 1;
  const bool allCapitals = letters >= 2 && capitals == letters;
  const TWritable* script = ScriptOf(first, encoding);
  writer.Grow(4 * length);  // a character takes at most four bytes
  for (std::size_t k = 0; k < length; ++k) {
    const bool capital = allCapitals || (k == 0 && first.capital);
    if (script == nullptr) {
      const bool vowel = sequence.Byte() < 0x60;
      writer += static_cast<unsigned char>(kPlainPicks[(vowel ? 0 : 2) + capital][sequence.Byte()]);
    } else if (!script->pairs.empty()) {
      PutWritable(script->pairs[sequence.Below(script->pairs.size())][capital ? 0 : 1], encoding, writer);
    } else {
      const std::vector<char32_t>& picks =
          (capital && !script->capitals.empty()) || script->smalls.empty() ? script->capitals : script->smalls;
      PutWritable(picks[sequence.Below(picks.size())], encoding, writer);
    }
  }
}

}  // namespace

template <class Units>
void TPseudonyms::Append(std::string_view value, TTextEncoding declared, TValue kind, std::string& out) const {
  const TUnitView<Units> units(value);
  const TTextEncoding encoding = ReadingOf<Units>(value, declared);
  const bool shapesKept = kind == TValue::Name || clearWords_.Empty();
  // A pseudonym takes as many units as its value, or fewer where a
  // character of several units becomes "*"; a shapeless one makes room of
  // its own.
  const std::size_t start = out.size();
  out.resize(start + units.size() * Units::kWidth);
  TUnitWriter<Units> writer{out, out.data() + start};
  std::size_t at = 0;
  while (at < units.size()) {
    if (const char32_t unit = units[at]; unit < 128 && !IsPlainWordUnit(unit)) {
      writer.Copy(value, at++, 1);
      continue;
    }
    const TPiece piece = shapesKept ? PieceAt<THashes::Keyed>(key_, value, units, at, encoding)
                                    : PieceAt<THashes::Both>(key_, value, units, at, encoding);
    switch (piece.kind) {
      case TPieceKind::Kept: writer.Copy(value, at, piece.end - at); break;
      case TPieceKind::Unclassed: writer += '*'; break;
      case TPieceKind::PlainWord: {
        const std::uint64_t hash = PlainWordHash(key_, value, units, at, piece.end);
        if (!shapesKept && clearWords_.Holds(PlainWordHashOf(value, units, at, piece.end))) {
          PutShapeless(units, at, piece.end, encoding, hash, writer);
        } else {
          TSequence sequence(hash);
          for (std::size_t i = at; i < piece.end; ++i) {
            writer += static_cast<unsigned char>(PlainPseudonym(units[i], sequence.Byte()));
          }
        }
        break;
      }
      case TPieceKind::Word:
        if (!shapesKept && clearWords_.Holds(piece.wordHash)) {
          PutShapeless(units, at, piece.end, encoding, piece.hash, writer);
        } else {
          PutWord(units, at, piece.end, encoding, piece.hash, writer);
        }
        break;
    }
    at = piece.end;
  }
  out.resize(static_cast<std::size_t>(writer.at - out.data()));
}

template <class Units>
void TPseudonyms::NoteClearWords(std::string_view value, TTextEncoding declared, TClearWords& words) const {
  const TUnitView<Units> units(value);
  const TTextEncoding encoding = ReadingOf<Units>(value, declared);
  std::size_t at = 0;
  while (at < units.size()) {
    if (const char32_t unit = units[at]; unit < 128 && !IsPlainWordUnit(unit)) {
      ++at;
      continue;
    }
    const TPiece piece = PieceAt<THashes::Unkeyed>(key_, value, units, at, encoding);
    if (piece.kind == TPieceKind::Word && piece.letter) words.Add(piece.wordHash);
    if (piece.kind == TPieceKind::PlainWord) {
      bool letter = false;
      for (std::size_t i = at; i < piece.end && !letter; ++i) letter = units[i] >= 'A';
      if (letter) words.Add(PlainWordHashOf(value, units, at, piece.end));
    }
    at = piece.end;
  }
}

template void TPseudonyms::Append<TByteUnits>(std::string_view, TTextEncoding, TValue, std::string&) const;
template void TPseudonyms::Append<TUtf16Units<false>>(std::string_view, TTextEncoding, TValue, std::string&) const;
template void TPseudonyms::Append<TUtf16Units<true>>(std::string_view, TTextEncoding, TValue, std::string&) const;
template void TPseudonyms::NoteClearWords<TByteUnits>(std::string_view, TTextEncoding, TClearWords&) const;
template void TPseudonyms::NoteClearWords<TUtf16Units<false>>(std::string_view, TTextEncoding, TClearWords&) const;
template void TPseudonyms::NoteClearWords<TUtf16Units<true>>(std::string_view, TTextEncoding, TClearWords&) const;
