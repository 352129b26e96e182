#include "TextEncodings.h"

#include <algorithm>
#include <string>

#include "CodeUnits.h"

namespace text_encodings {
namespace {

using namespace std::string_view_literals;

// ---- The letters ----

// Letters of the scripts with letter case beyond the tables' loops below,
// by group: pairs of a capital and its small letter, small letters with no
// capital of their own in the group, and capitals whose small letter is
// elsewhere (a titlecase letter's, or one of another group), each before
// that small letter.
struct TLetters {
  TGroup group;
  std::u32string_view pairs, smallOnly, capitalOnly = U"";
};

constexpr TLetters kCasedLetters[] = {
    {TGroup::AccentedVowel,
     U"ÀàÁáÂâÃãÄäÅåÆæÈèÉéÊêËëÌìÍíÎîÏïÒòÓóÔôÕõÖöØøÙùÚúÛûÜüÝýŸÿĀā"
     U"ĂăĄąĒēĔĕĖėĘęĚěĨĩĪīĬĭĮįĲĳŌōŎŏŐőŒœŨũŪūŬŭŮůŰűŲųŶŷƠơƯư",
     U"ı"},
    {TGroup::AccentedConsonant,
     U"ÇçÐðÑñÞþĆćĈĉĊċČčĎďĐđĜĝĞğĠġĢģĤĥĦħĴĵĶķĹĺĻļĽľĿŀŁłŃńŅņŇňŊŋŔŕ"
     U"ŖŗŘřŚśŜŝŞşŠšŢţŤťŦŧŴŵŹźŻżŽž",
     U"ßĸŉſƒ"},
    {TGroup::Ordinal,
     U"",
     U"ªº"},
    {TGroup::OtherLatinVowel,
     U"ƆɔƎǝƏəƐɛƖɩƗɨƟɵƢƣƱʊƳƴǍǎǏǐǑǒǓǔǕǖǗǘǙǚǛǜǞǟǠǡǢǣǪǫǬǭǺǻǼǽǾǿȀȁȂȃ"
     U"ȄȅȆȇȈȉȊȋȌȍȎȏȔȕȖȗȢȣȦȧȨȩȪȫȬȭȮȯȰȱȲȳɄʉɆɇɎɏ",
     U"ɐɑɒɘɚɜɝɞɪɶɷʎʏʚ",
     U"Ⱥⱥ"},
    {TGroup::OtherLatinConsonant,
     U"ƁɓƂƃƄƅƇƈƉɖƊɗƋƌƓɠƔɣƘƙƜɯƝɲƤƥƦʀƧƨƩʃƬƭƮʈƲʋƵƶƷʒƸƹƼƽǄǆǇǉǊǌǤǥǦǧ"
     U"ǨǩǮǯǱǳǴǵǶƕǷƿǸǹȐȑȒȓȘșȚțȜȝȞȟȠƞȤȥȻȼȽƚɁɂɃƀɅʌɈɉɊɋɌɍ",
     U"ƍƛƪƫƺƾǰȡȴȵȶȷȸȹȿɀɕɟɡɢɤɥɦɧɫɬɭɮɰɱɳɴɸɹɺɻɼɽɾɿʁʂʄʅʆʇʍʐʑʓʕʖʗʘʙʛ"
     U"ʜʝʞʟʠʡʢʣʤʥʦʧʨʩʪʫʬʭʮʯ",
     U"ǅǆǈǉǋǌǲǳȾⱦƑƒ"},
    {TGroup::AdditionalVowel,
     U"ḀḁḔḕḖḗḘḙḚḛḜḝḬḭḮḯṌṍṎṏṐṑṒṓṲṳṴṵṶṷṸṹṺṻẎẏẠạẢảẤấẦầẨẩẪẫẬậẮắẰằẲẳ"
     U"ẴẵẶặẸẹẺẻẼẽẾếỀềỂểỄễỆệỈỉỊịỌọỎỏỐốỒồỔổỖỗỘộỚớỜờỞởỠỡỢợỤụỦủỨứỪừ"
     U"ỬửỮữỰựỲỳỴỵỶỷỸỹỾỿ",
     U"ẙẚ"},
    {TGroup::AdditionalConsonant,
     U"ḂḃḄḅḆḇḈḉḊḋḌḍḎḏḐḑḒḓḞḟḠḡḢḣḤḥḦḧḨḩḪḫḰḱḲḳḴḵḶḷḸḹḺḻḼḽḾḿṀṁṂṃṄṅṆṇ"
     U"ṈṉṊṋṔṕṖṗṘṙṚṛṜṝṞṟṠṡṢṣṤṥṦṧṨṩṪṫṬṭṮṯṰṱṼṽṾṿẀẁẂẃẄẅẆẇẈẉẊẋẌẍẐẑẒẓ"
     U"ẔẕỺỻỼỽ",
     U"ẖẗẘẛẜẝẟ",
     U"ẞß"},
    {TGroup::AccentedGreek,
     U"ΆάΈέΉήΊίΌόΎύΏώΪϊΫϋ",
     U"ΐΰ"},
    {TGroup::ArchaicGreek,
     U"ͰͱͲͳͶͷͿϳϏϗϘϙϚϛϜϝϞϟϠϡϢϣϤϥϦϧϨϩϪϫϬϭϮϯϷϸϹϲϺϻϽͻϾͼϿͽ",
     U"ϐϑϕϖϰϱϵϼͺ",
     U"ϒϒϓϓϔϔϴθ"},
    {TGroup::PolytonicGreek,
     U"ἈἀἉἁἊἂἋἃἌἄἍἅἎἆἏἇἘἐἙἑἚἒἛἓἜἔἝἕἨἠἩἡἪἢἫἣἬἤἭἥἮἦἯἧἸἰἹἱἺἲἻἳἼἴἽἵ"
     U"ἾἶἿἷὈὀὉὁὊὂὋὃὌὄὍὅὙὑὛὓὝὕὟὗὨὠὩὡὪὢὫὣὬὤὭὥὮὦὯὧᾸᾰᾹᾱᾺὰΆάῈὲΈέῊὴΉή"
     U"ῘῐῙῑῚὶΊίῨῠῩῡῪὺΎύῬῥῸὸΌόῺὼΏώ",
     U"ὐὒὔὖᾀᾁᾂᾃᾄᾅᾆᾇᾐᾑᾒᾓᾔᾕᾖᾗᾠᾡᾢᾣᾤᾥᾦᾧᾲᾳᾴᾶᾷιῂῃῄῆῇῒΐῖῗῢΰῤῦῧῲῳῴῶῷ",
     U"ᾈᾀᾉᾁᾊᾂᾋᾃᾌᾄᾍᾅᾎᾆᾏᾇᾘᾐᾙᾑᾚᾒᾛᾓᾜᾔᾝᾕᾞᾖᾟᾗᾨᾠᾩᾡᾪᾢᾫᾣᾬᾤᾭᾥᾮᾦᾯᾧᾼᾳῌῃῼῳ"},
};

// Letters of scripts without letter case, marks and other digits, by
// block.
struct TCaselessRange {
  TGroup group;
  char32_t first, end;
};

constexpr TCaselessRange kCaselessRanges[] = {
    {TGroup::CombiningMark, 0x300, 0x370}, {TGroup::CombiningMark, 0x483, 0x48A},
    {TGroup::HebrewPoint, 0x591, 0x5BE}, {TGroup::HebrewPoint, 0x5BF, 0x5C0},
    {TGroup::HebrewPoint, 0x5C1, 0x5C3}, {TGroup::HebrewPoint, 0x5C4, 0x5C6},
    {TGroup::HebrewPoint, 0x5C7, 0x5C8}, {TGroup::Hebrew, 0x5D0, 0x5EB},
    {TGroup::Hebrew, 0x5EF, 0x5F3}, {TGroup::ArabicMark, 0x610, 0x61B},
    {TGroup::ArabicExtended, 0x620, 0x621}, {TGroup::Arabic, 0x621, 0x64B},
    {TGroup::ArabicMark, 0x64B, 0x660}, {TGroup::ArabicDigit, 0x660, 0x66A},
    {TGroup::ArabicExtended, 0x66E, 0x670}, {TGroup::ArabicMark, 0x670, 0x671},
    {TGroup::ArabicExtended, 0x671, 0x6D4}, {TGroup::ArabicExtended, 0x6D5, 0x6D6},
    {TGroup::ArabicMark, 0x6D6, 0x6DD}, {TGroup::ArabicMark, 0x6DF, 0x6E5},
    {TGroup::ArabicExtended, 0x6E5, 0x6E7}, {TGroup::ArabicMark, 0x6E7, 0x6E9},
    {TGroup::ArabicMark, 0x6EA, 0x6EE}, {TGroup::ArabicExtended, 0x6EE, 0x6F0},
    {TGroup::ArabicDigit, 0x6F0, 0x6FA}, {TGroup::ArabicExtended, 0x6FA, 0x6FD},
    {TGroup::ArabicExtended, 0x6FF, 0x700}, {TGroup::ArabicExtended, 0x750, 0x780},
    {TGroup::HangulJamo, 0x1100, 0x1200}, {TGroup::Hiragana, 0x3041, 0x3097},
    {TGroup::KanaMark, 0x3099, 0x309B}, {TGroup::KanaMark, 0x309D, 0x309F},
    {TGroup::Hiragana, 0x309F, 0x30A0}, {TGroup::Katakana, 0x30A1, 0x30FB},
    {TGroup::KanaMark, 0x30FC, 0x30FF}, {TGroup::Katakana, 0x30FF, 0x3100},
    {TGroup::HangulJamo, 0x3131, 0x318F}, {TGroup::Katakana, 0x31F0, 0x3200},
    {TGroup::CjkExtension, 0x3400, 0x4DC0}, {TGroup::Cjk, 0x4E00, 0xA000},
    {TGroup::HangulJamo, 0xA960, 0xA97D}, {TGroup::Hangul, 0xAC00, 0xD7A4},
    {TGroup::HangulJamo, 0xD7B0, 0xD7C7}, {TGroup::HangulJamo, 0xD7CB, 0xD7FC},
    {TGroup::CjkExtension, 0xF900, 0xFA6E}, {TGroup::CjkExtension, 0xFA70, 0xFADA},
    {TGroup::CjkSupplementary, 0x20000, 0x2A6E0}, {TGroup::CjkSupplementary, 0x2A700, 0x2B739},
    {TGroup::CjkSupplementary, 0x2B740, 0x2B81E}, {TGroup::CjkSupplementary, 0x2B820, 0x2CEA2},
    {TGroup::CjkSupplementary, 0x2CEB0, 0x2EBE1}, {TGroup::CjkSupplementary, 0x2F800, 0x2FA1E},
    {TGroup::CjkSupplementary, 0x30000, 0x3134B},
};

// Punctuation and symbols beyond ASCII and the tables below, which stay as
// they are: general punctuation, super- and subscripts, currency signs, a
// few letterlike symbols, arrows, mathematical and technical signs, box
// drawing, shapes, dingbats, CJK and kana punctuation and emoji.
struct TRange {
  char32_t first, end;
};

constexpr TRange kSymbols[] = {{0x2000, 0x20D0}, {0x2113, 0x2114}, {0x2116, 0x2118}, {0x2122, 0x2123},
                               {0x2190, 0x2460}, {0x2500, 0x2C00}, {0x3000, 0x3004}, {0x3008, 0x3021},
                               {0x309B, 0x309D}, {0x30A0, 0x30A1}, {0x30FB, 0x30FC}, {0x1F000, 0x1FB00}};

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

// Characters by code point, so that one is classed with one load: every
// character of two bytes in UTF-8 (Latin-1's and Latin Extended's letters
// with a diacritic, IPA's, Greek, Cyrillic, Hebrew and Arabic), and Latin
// Extended Additional's and Greek Extended's.
template <char32_t First, char32_t End>
struct TCharTable {
  static constexpr char32_t kFirst = First, kEnd = End;

  static constexpr bool Holds(char32_t c) { return c >= First && c < End; }
  constexpr TChar& operator[](char32_t c) { return chars[c - First]; }
  constexpr const TChar& operator[](char32_t c) const { return chars[c - First]; }

  std::array<TChar, End - First> chars{};
};

using TTwoByteTable = TCharTable<0x80, 0x800>;
using TExtendedTable = TCharTable<0x1E00, 0x2000>;

template <class Table>
constexpr void PlaceLetters(Table& table, const TLetters& letters) {
  auto place = [&](char32_t c, TChar ch) {
    if (Table::Holds(c)) table[c] = ch;
  };
  for (std::size_t at = 0; at < letters.pairs.size(); ++at) {
    place(letters.pairs[at],
          {.kind = TKind::Letter, .group = letters.group, .capital = at % 2 == 0, .small = letters.pairs[at | 1]});
  }
  for (const char32_t c : letters.smallOnly) place(c, {.kind = TKind::Letter, .group = letters.group, .small = c});
  for (std::size_t at = 0; at < letters.capitalOnly.size(); at += 2) {
    place(letters.capitalOnly[at],
          {.kind = TKind::Letter, .group = letters.group, .capital = true, .small = letters.capitalOnly[at + 1]});
  }
}

// A capital and its small letter offset above it.
constexpr void PlacePair(TTwoByteTable& table, TGroup group, char32_t capital, char32_t offset) {
  table[capital] = {.kind = TKind::Letter, .group = group, .capital = true, .small = capital + offset};
  table[capital + offset] = {.kind = TKind::Letter, .group = group, .small = capital + offset};
}

// kept: the signs among the table's characters.
template <class Table>
constexpr Table CharTable(std::initializer_list<TRange> kept) {
  Table table{};
  for (TChar& ch : table.chars) ch.kind = TKind::Unclassed;
  for (const auto& [first, end] : kept) {
    for (char32_t c = first; c < end; ++c) table[c].kind = TKind::Kept;
  }
  for (const TLetters& letters : kCasedLetters) PlaceLetters(table, letters);
  for (const auto& [group, first, end] : kCaselessRanges) {
    for (char32_t c = first; c < end; ++c) {
      if (Table::Holds(c)) table[c] = {.kind = TKind::Letter, .group = group, .small = c};
    }
  }
  return table;
}

constexpr TTwoByteTable TwoByteTable() {
  // Latin-1's controls, punctuation and symbols, the spacing modifiers
  // (accents and apostrophes in their own right), and Greek's, Cyrillic's,
  // Hebrew's and Arabic's signs.
  TTwoByteTable table = CharTable<TTwoByteTable>(
      {{0x80, 0xC0},   {0xD7, 0xD8},   {0xF7, 0xF8},   {0x2B0, 0x300}, {0x374, 0x376}, {0x37E, 0x37F},
       {0x384, 0x386}, {0x387, 0x388}, {0x3F6, 0x3F7}, {0x482, 0x483}, {0x5BE, 0x5BF}, {0x5C0, 0x5C1},
       {0x5C3, 0x5C4}, {0x5C6, 0x5C7}, {0x5F3, 0x5F5}, {0x600, 0x610}, {0x61B, 0x620}, {0x66A, 0x66E},
       {0x6D4, 0x6D5}, {0x6DD, 0x6DF}, {0x6E9, 0x6EA}, {0x6FD, 0x6FF}});
  table[0xA0].kind = table[0xAD].kind = TKind::Space;
  // Turkish dotted capital I, whose small letter is a plain i.
  table[0x130] = {.kind = TKind::Letter, .group = TGroup::AccentedVowel, .capital = true, .small = U'i'};
  for (char32_t capital = 0x391; capital <= 0x3A9; ++capital) {
    if (capital != 0x3A2) PlacePair(table, TGroup::Greek, capital, 0x20);
  }
  // Final sigma is sigma, and the micro sign mu, to the pseudonym.
  table[0x3C2] = {.kind = TKind::Letter, .group = TGroup::Greek, .small = 0x3C3};
  table[0xB5] = {.kind = TKind::Letter, .group = TGroup::Greek, .small = 0x3BC};
  for (char32_t capital = 0x400; capital < 0x410; ++capital) PlacePair(table, TGroup::Cyrillic, capital, 0x50);
  for (char32_t capital = 0x410; capital < 0x430; ++capital) PlacePair(table, TGroup::Cyrillic, capital, 0x20);
  for (const auto& [first, end] : {TRange{0x460, 0x482}, TRange{0x48A, 0x4C0}, TRange{0x4D0, 0x530}}) {
    for (char32_t capital = first; capital < end; capital += 2) PlacePair(table, TGroup::Cyrillic, capital, 1);
  }
  for (char32_t capital = 0x4C1; capital < 0x4CF; capital += 2) PlacePair(table, TGroup::Cyrillic, capital, 1);
  PlacePair(table, TGroup::Cyrillic, 0x4C0, 0xF);  // palochka
  return table;
}

constexpr TTwoByteTable kTwoByteTable = TwoByteTable();
constexpr TExtendedTable kExtendedTable = CharTable<TExtendedTable>({});

// A character beyond ASCII by its code point.
TChar Classed(char32_t c) {
  if (TTwoByteTable::Holds(c)) return kTwoByteTable[c];
  if (TExtendedTable::Holds(c)) return kExtendedTable[c];
  for (const auto& [group, first, end] : kCaselessRanges) {
    if (c >= first && c < end) return {.kind = TKind::Letter, .group = group, .small = c};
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
    for (char32_t c = TTwoByteTable::kFirst; c < TTwoByteTable::kEnd; ++c) letters.push_back({c, c});
    for (char32_t c = TExtendedTable::kFirst; c < TExtendedTable::kEnd; ++c) letters.push_back({c, c});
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
    // A capital whose small letter is plain (İ, i) or of another group (ẞ,
    // ß) has no pair.
    if (ch.capital && ch.small >= 0x80 && Classed(ch.small).group == ch.group) {
      if (const char32_t small = unitOf(ch.small); small != 0) writable.pairs.push_back({unit, small});
    }
  }
  // The scripts without letter case beyond the tables, a range at a time.
  if (upperHalf == nullptr) {
    for (const auto& [group, first, end] : kCaselessRanges) {
      if (first < TTwoByteTable::kEnd) continue;
      std::vector<char32_t>& smalls = groups[static_cast<std::size_t>(group)].smalls;
      for (char32_t c = first; c < end; ++c) smalls.push_back(c);
    }
  }
  return groups;
}

// Whether bytes from at on start a character of UTF-8 of more than one
// byte, as CharAt reads them; its length, or 0.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const std::size_t length = first >= 0xF8 ? 0 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  char32_t c = first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = c << 6 | (next & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  return c >= kShortest[length] && c < 0x110000 && (c < 0xD800 || c >= 0xE000) ? length : 0;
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

// Built when an encoding is first written, as the tables of UTF-8 and
// UTF-16 hold every CJK character.
const TWritableGroups& WritableIn(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8: {
      static const TWritableGroups groups = WritableGroups(encoding);
      return groups;
    }
    case TTextEncoding::Utf16: {
      static const TWritableGroups groups = WritableGroups(encoding);
      return groups;
    }
    case TTextEncoding::Ansi: {
      static const TWritableGroups groups = WritableGroups(encoding);
      return groups;
    }
    case TTextEncoding::IbmPc: {
      static const TWritableGroups groups = WritableGroups(encoding);
      return groups;
    }
    case TTextEncoding::Ansel: {
      static const TWritableGroups groups = WritableGroups(encoding);
      return groups;
    }
    default: {
      static const TWritableGroups none;
      return none;
    }
  }
}

TTextEncoding SingleByteReadingOf(std::string_view value, TTextEncoding declared) {
  bool severalBytes = false;
  for (std::size_t at = 0; at < value.size();) {
    if (static_cast<unsigned char>(value[at]) < 0x80) {
      ++at;
    } else if (const std::size_t length = Utf8SequenceAt(value, at); length > 0) {
      severalBytes = true;
      at += length;
    } else {
      return declared;
    }
  }
  return severalBytes ? TTextEncoding::Utf8 : declared;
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

template <class Units>
void TFileEncoding::NoteCharacterSet(std::string_view value) {
  declared_ = true;
  if (marked_) return;
  const TUnitView<Units> units(value);
  std::string name;
  for (std::size_t i = 0; i < units.size(); ++i) name += static_cast<char>(std::min<char32_t>(units[i], 127));
  encoding_ = EncodingNamed(name);
}

template void TFileEncoding::NoteCharacterSet<TByteUnits>(std::string_view);
template void TFileEncoding::NoteCharacterSet<TUtf16Units<false>>(std::string_view);
template void TFileEncoding::NoteCharacterSet<TUtf16Units<true>>(std::string_view);
