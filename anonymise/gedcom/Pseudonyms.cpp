#include "Pseudonyms.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "CodeUnits.h"

namespace {

using namespace std::string_view_literals;

// ---- The letters ----

constexpr std::string_view kVowels = "aeiouy";
constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";
constexpr std::string_view kDigits = "0123456789";

// The kinds of letter beyond ASCII a pseudonym keeps: a letter becomes one
// of its group.
enum class TGroup : std::uint8_t {
  AccentedVowel,
  AccentedConsonant,
  Ordinal,  // ª º
  Greek,
  AccentedGreek,
  Cyrillic,
  Hebrew,
  Arabic,
  Hiragana,
  Katakana,
  Cjk,
  Hangul,
};
constexpr std::size_t kGroupCount = static_cast<std::size_t>(TGroup::Hangul) + 1;

// Letters as pairs of a capital and its small letter, and small letters
// with no capital of their own.
struct TLetters {
  TGroup group;
  std::u32string_view pairs, smallOnly;
};

constexpr TLetters kLatinLetters[] = {
    {TGroup::AccentedVowel,
     U"ÀàÁáÂâÃãÄäÅåÆæÈèÉéÊêËëÌìÍíÎîÏïÒòÓóÔôÕõÖöØøÙùÚúÛûÜüÝýŸÿĀāĂăĄąĒēĔĕĖėĘęĚěĨĩĪīĬĭĮįĲĳŌōŎŏŐőŒœŨũŪūŬŭŮůŰűŲųŶŷƠơƯư",
     U"ı"},
    {TGroup::AccentedConsonant,
     U"ÇçÐðÑñÞþĆćĈĉĊċČčĎďĐđĜĝĞğĠġĢģĤĥĦħĴĵĶķĹĺĻļĽľĿŀŁłŃńŅņŇňŊŋŔŕŖŗŘřŚśŜŝŞşŠšŢţŤťŦŧŴŵŹźŻżŽž", U"ßĸŉſƒ"},
    {TGroup::Ordinal, U"", U"ªº"},
    {TGroup::AccentedGreek, U"ΆάΈέΉήΊίΌόΎύΏώΪϊΫϋ", U"ΐΰ"},
};

// Letters of scripts without letter case, by block.
struct TCaselessScript {
  TGroup group;
  char32_t first, end;
};

constexpr TCaselessScript kCaselessScripts[] = {
    {TGroup::Hebrew, 0x5D0, 0x5EB},     {TGroup::Arabic, 0x621, 0x64B},   {TGroup::Hiragana, 0x3041, 0x3097},
    {TGroup::Katakana, 0x30A1, 0x30FB}, {TGroup::Cjk, 0x4E00, 0xA000},    {TGroup::Hangul, 0xAC00, 0xD7A4},
};

// Punctuation and symbols beyond ASCII and the table below, which stay as
// they are: general punctuation, super- and subscripts, currency signs, a
// few letterlike symbols, arrows, mathematical and technical signs, box
// drawing, shapes, dingbats, CJK punctuation and emoji.
struct TRange {
  char32_t first, end;
};

constexpr TRange kSymbols[] = {{0x2000, 0x20D0}, {0x2113, 0x2114}, {0x2116, 0x2118}, {0x2122, 0x2123},
                               {0x2190, 0x2460}, {0x2500, 0x2C00}, {0x3000, 0x3004}, {0x3008, 0x3021},
                               {0x1F000, 0x1FB00}};

// ---- Characters ----

enum class TKind : std::uint8_t {
  Kept,       // stays as it is: blanks, punctuation, symbols, controls
  Unclassed,  // becomes "*"
  Vowel,
  Consonant,
  Digit,
  Marked,     // ANSEL: marks, then a plain letter
  Letter,     // beyond ASCII, of a group
};

bool IsWordKind(TKind kind) { return kind != TKind::Kept && kind != TKind::Unclassed; }

struct TChar {
  std::size_t units = 1;
  TKind kind = TKind::Kept;
  TGroup group = TGroup::AccentedVowel;  // Letter
  bool capital = false;
  char32_t small = 0;       // the letter in small letters: what the pseudonym depends on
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
  }
  return ch;
}

// The characters from U+0080 to U+04FF by code point, so that one is
// classed with one load: Latin-1's and Latin Extended's letters with a
// diacritic, Greek and Cyrillic.
constexpr char32_t kTableFirst = 0x80, kTableEnd = 0x500;
using TCharTable = std::array<TChar, kTableEnd - kTableFirst>;

constexpr void PlaceLetters(TCharTable& table, TGroup group, std::u32string_view pairs, std::u32string_view smallOnly) {
  for (std::size_t at = 0; at < pairs.size(); ++at) {
    table[pairs[at] - kTableFirst] = {.kind = TKind::Letter, .group = group, .capital = at % 2 == 0,
                                      .small = pairs[at | 1]};
  }
  for (const char32_t c : smallOnly) table[c - kTableFirst] = {.kind = TKind::Letter, .group = group, .small = c};
}

// A capital and its small letter offset above it.
constexpr void PlacePair(TCharTable& table, TGroup group, char32_t capital, char32_t offset) {
  table[capital - kTableFirst] = {.kind = TKind::Letter, .group = group, .capital = true, .small = capital + offset};
  table[capital + offset - kTableFirst] = {.kind = TKind::Letter, .group = group, .small = capital + offset};
}

constexpr TCharTable CharTable() {
  TCharTable table{};
  for (TChar& ch : table) ch.kind = TKind::Unclassed;
  // Latin-1's controls, punctuation and symbols, the spacing modifiers
  // (accents and apostrophes in their own right), and Greek's and
  // Cyrillic's signs.
  for (const auto& [first, end] : {TRange{0x80, 0xC0}, TRange{0xD7, 0xD8}, TRange{0xF7, 0xF8}, TRange{0x2B0, 0x300},
                                   TRange{0x374, 0x376}, TRange{0x37E, 0x37F}, TRange{0x384, 0x386},
                                   TRange{0x387, 0x388}, TRange{0x482, 0x483}}) {
    for (char32_t c = first; c < end; ++c) table[c - kTableFirst].kind = TKind::Kept;
  }
  for (const TLetters& letters : kLatinLetters) PlaceLetters(table, letters.group, letters.pairs, letters.smallOnly);
  // Turkish dotted capital I, whose small letter is a plain i.
  table[0x130 - kTableFirst] = {.kind = TKind::Letter, .group = TGroup::AccentedVowel, .capital = true, .small = U'i'};
  for (char32_t capital = 0x391; capital <= 0x3A9; ++capital) {
    if (capital != 0x3A2) PlacePair(table, TGroup::Greek, capital, 0x20);
  }
  // Final sigma is sigma, and the micro sign mu, to the pseudonym.
  table[0x3C2 - kTableFirst] = {.kind = TKind::Letter, .group = TGroup::Greek, .small = 0x3C3};
  table[0xB5 - kTableFirst] = {.kind = TKind::Letter, .group = TGroup::Greek, .small = 0x3BC};
  for (char32_t capital = 0x400; capital < 0x410; ++capital) PlacePair(table, TGroup::Cyrillic, capital, 0x50);
  for (char32_t capital = 0x410; capital < 0x430; ++capital) PlacePair(table, TGroup::Cyrillic, capital, 0x20);
  for (const auto& [first, end] : {TRange{0x460, 0x482}, TRange{0x48A, 0x4C0}, TRange{0x4D0, 0x500}}) {
    for (char32_t capital = first; capital < end; capital += 2) PlacePair(table, TGroup::Cyrillic, capital, 1);
  }
  for (char32_t capital = 0x4C1; capital < 0x4CF; capital += 2) PlacePair(table, TGroup::Cyrillic, capital, 1);
  PlacePair(table, TGroup::Cyrillic, 0x4C0, 0xF);  // palochka
  return table;
}

constexpr TCharTable kCharTable = CharTable();

// A character beyond ASCII by its code point.
TChar Classed(char32_t c) {
  if (c < kTableEnd) return kCharTable[c - kTableFirst];
  for (const TCaselessScript& script : kCaselessScripts) {
    if (c >= script.first && c < script.end) return {.kind = TKind::Letter, .group = script.group, .small = c};
  }
  for (const auto& [first, end] : kSymbols) {
    if (c >= first && c < end) return {};
  }
  return {.kind = TKind::Unclassed};
}

// ---- The encodings' bytes beyond ASCII ----

// What byte 0x80 + i stands for, 0 for a byte that stands for nothing.
using TUpperHalf = std::array<char32_t, 128>;

constexpr TUpperHalf AnsiUpperHalf() {
  TUpperHalf upperHalf{};
  constexpr std::u32string_view k80To9F = U"€\0‚ƒ„…†‡ˆ‰Š‹Œ\0Ž\0\0‘’“”•–—˜™š›œ\0žŸ"sv;
  static_assert(k80To9F.size() == 0x20);
  for (std::size_t i = 0; i < k80To9F.size(); ++i) upperHalf[i] = k80To9F[i];
  for (char32_t byte = 0xA0; byte <= 0xFF; ++byte) upperHalf[byte - 0x80] = byte;
  return upperHalf;
}

constexpr TUpperHalf IbmPcUpperHalf() {
  TUpperHalf upperHalf{};
  constexpr std::u32string_view kAll =
      U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
  static_assert(kAll.size() == upperHalf.size());
  std::copy(kAll.begin(), kAll.end(), upperHalf.begin());
  return upperHalf;
}

// ANSEL's characters of their own, with ß at 0xC7 and, as GEDCOM has it, at 0xCF; its
// diacritics are the combining marks 0xE0 to 0xFE, written before their
// letter.
constexpr TUpperHalf AnselUpperHalf() {
  TUpperHalf upperHalf{};
  constexpr std::u32string_view kA1ToC8 =
      U"ŁØĐÞÆŒʹ·♭®±ƠƯʼ\0ʻłøđþæœʺı£ð\0ơư□■°ℓ℗©♯¿¡ß€"sv;
  static_assert(kA1ToC8.size() == 0xC9 - 0xA1);
  for (std::size_t i = 0; i < kA1ToC8.size(); ++i) upperHalf[0xA1 - 0x80 + i] = kA1ToC8[i];
  upperHalf[0x88 - 0x80] = 0x98;    // non-sorting characters begin
  upperHalf[0x89 - 0x80] = 0x9C;    // and end
  upperHalf[0x8D - 0x80] = 0x200D;  // joiner
  upperHalf[0x8E - 0x80] = 0x200C;  // non-joiner
  upperHalf[0xCF - 0x80] = U'ß';
  return upperHalf;
}

constexpr TUpperHalf kAnsiUpperHalf = AnsiUpperHalf(), kIbmPcUpperHalf = IbmPcUpperHalf(),
                     kAnselUpperHalf = AnselUpperHalf();
constexpr bool IsAnselMark(char32_t unit) { return unit >= 0xE0 && unit <= 0xFE; }
// The marks a pseudonym puts on its letters: grave, acute, circumflex,
// tilde, umlaut, caron, cedilla.
constexpr std::u32string_view kAnselMarks = U"\u00E1\u00E2\u00E3\u00E4\u00E8\u00E9\u00F0";

const TUpperHalf* UpperHalfOf(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Ansi: return &kAnsiUpperHalf;
    case TTextEncoding::IbmPc: return &kIbmPcUpperHalf;
    case TTextEncoding::Ansel: return &kAnselUpperHalf;
    default: return nullptr;
  }
}

// A unit of a value: a byte of a file of bytes, a UTF-16 unit of a UTF-16
// file, in the file's byte order.
template <class Units>
class TUnitView {
 public:
  explicit TUnitView(std::string_view bytes) : bytes_(bytes) {}
  char32_t operator[](std::size_t at) const { return Units::At(bytes_.data() + at * Units::kWidth); }
  std::size_t size() const { return bytes_.size() / Units::kWidth; }

 private:
  std::string_view bytes_;
};

// The character that starts at units[at] in encoding.
template <class Units>
TChar CharAt(TUnitView<Units> units, std::size_t at, TTextEncoding encoding) {
  const char32_t first = units[at];
  if (first < 128) return Plain(first);
  switch (encoding) {
    case TTextEncoding::Utf8: {
      const std::size_t length = first >= 0xF8 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
      if (length == 1 || at + length > units.size()) break;
      char32_t c = first & (0x7F >> length);
      for (std::size_t i = 1; i < length; ++i) {
        if ((units[at + i] & 0xC0) != 0x80) return TChar{.kind = TKind::Unclassed};
        c = c << 6 | (units[at + i] & 0x3F);
      }
      // A character written in more bytes than it needs is no UTF-8.
      constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
      if (c < kShortest[length]) return TChar{.kind = TKind::Unclassed};
      TChar ch = Classed(c);
      ch.units = length;
      return ch;
    }
    case TTextEncoding::Utf16:
      if (first >= 0xD800 && first < 0xE000) {
        const bool pair = first < 0xDC00 && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] < 0xE000;
        if (!pair) break;
        TChar ch = Classed(0x10000 + ((first - 0xD800) << 10 | (units[at + 1] - 0xDC00)));
        ch.units = 2;
        return ch;
      }
      return Classed(first);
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
        if (const char32_t c = (*UpperHalfOf(encoding))[first - 0x80]; c != 0) return Classed(c);
      }
      break;
    default:
      break;
  }
  return TChar{.kind = TKind::Unclassed};
}

// ---- Writing a pseudonym ----

// The letters of a group that an encoding can write, as its units: pairs
// of a capital and its small letter, which keep a word's pseudonym the same
// whatever its letter case, and the capitals and small letters by
// themselves, for a group with no pair in the encoding.
struct TWritable {
  std::vector<std::array<char32_t, 2>> pairs;
  std::vector<char32_t> capitals, smalls;
};
using TWritableGroups = std::array<TWritable, kGroupCount>;

TWritableGroups WritableGroups(TTextEncoding encoding) {
  const TUpperHalf* upperHalf = UpperHalfOf(encoding);
  // Each letter the encoding can write, by code point, and its unit.
  std::vector<std::array<char32_t, 2>> letters;
  if (upperHalf != nullptr) {
    for (std::size_t i = 0; i < upperHalf->size(); ++i) {
      if ((*upperHalf)[i] != 0) letters.push_back({(*upperHalf)[i], static_cast<char32_t>(0x80 + i)});
    }
  } else {
    for (char32_t c = kTableFirst; c < kTableEnd; ++c) letters.push_back({c, c});
    for (const TCaselessScript& script : kCaselessScripts) {
      for (char32_t c = script.first; c < script.end; ++c) letters.push_back({c, c});
    }
  }
  auto unitOf = [upperHalf](char32_t c) -> char32_t {
    if (upperHalf == nullptr) return c;
    const auto at = std::find(upperHalf->begin(), upperHalf->end(), c);
    return at == upperHalf->end() ? 0 : static_cast<char32_t>(0x80 + (at - upperHalf->begin()));
  };
  TWritableGroups groups;
  for (const auto& [c, unit] : letters) {
    const TChar ch = Classed(c);
    if (ch.kind != TKind::Letter) continue;
    TWritable& writable = groups[static_cast<std::size_t>(ch.group)];
    (ch.capital ? writable.capitals : writable.smalls).push_back(unit);
    // A capital whose small letter is plain (İ, i) has no pair.
    if (ch.capital && ch.small >= kTableFirst) {
      if (const char32_t small = unitOf(ch.small); small != 0) writable.pairs.push_back({unit, small});
    }
  }
  return groups;
}

const TWritableGroups& WritableIn(TTextEncoding encoding) {
  static const auto tables = [] {
    std::array<TWritableGroups, 7> all;
    for (const TTextEncoding e : {TTextEncoding::Utf8, TTextEncoding::Ansi, TTextEncoding::IbmPc,
                                  TTextEncoding::Ansel, TTextEncoding::Utf16}) {
      all[static_cast<std::size_t>(e)] = WritableGroups(e);
    }
    return all;
  }();
  return tables[static_cast<std::size_t>(encoding)];
}

// A character beyond ASCII and below U+10000 as UTF-8, a byte a unit.
template <class Out>
void PutUtf8(char32_t c, Out& out) {
  if (c >= 0x800) {
    out += 0xE0 | c >> 12;
    out += 0x80 | (c >> 6 & 0x3F);
  } else {
    out += 0xC0 | c >> 6;
  }
  out += 0x80 | (c & 0x3F);
}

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
  if (encoding == TTextEncoding::Utf8) {
    PutUtf8(c, out);
  } else {
    out += c;
  }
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

// SipHash-2-4 of bytes given a byte at a time, for words whose folded
// form is not in the value as it stands.
class TSipHashStream {
 public:
  explicit TSipHashStream(const std::array<std::uint64_t, 2>& key) : hash_(key) {}

  void operator+=(char32_t byte) {
    block_ |= std::uint64_t{byte & 0xFF} << (8 * (size_ % 8));
    if (++size_ % 8 == 0) {
      hash_.Eat(block_);
      block_ = 0;
    }
  }

  std::uint64_t Finish() {
    hash_.Eat(block_ | std::uint64_t{size_ & 0xFF} << 56);
    return hash_.Finish();
  }

 private:
  TSipHash hash_;
  std::uint64_t block_ = 0;
  std::size_t size_ = 0;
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
