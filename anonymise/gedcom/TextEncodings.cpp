#include "TextEncodings.h"

#include <algorithm>
#include <string>

#include "CodeUnits.h"

namespace text_encodings {
namespace {

using namespace std::string_view_literals;

// ---- The letters ----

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

const TUpperHalf* UpperHalfOf(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Ansi: return &kAnsiUpperHalf;
    case TTextEncoding::IbmPc: return &kIbmPcUpperHalf;
    case TTextEncoding::Ansel: return &kAnselUpperHalf;
    default: return nullptr;
  }
}

// ---- Writing ----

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

}  // namespace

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

template TChar CharAt<TByteUnits>(TUnitView<TByteUnits>, std::size_t, TTextEncoding);
template TChar CharAt<TUtf16Units<false>>(TUnitView<TUtf16Units<false>>, std::size_t, TTextEncoding);
template TChar CharAt<TUtf16Units<true>>(TUnitView<TUtf16Units<true>>, std::size_t, TTextEncoding);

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

}  // namespace text_encodings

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
