// Pseudonyms in place of the asterisks: the shape each rule keeps, in every
// encoding a file may be written in, the same pseudonym for the same word
// wherever it stands, and copies of the corpus that differ from the
// asterisk copy in the masked values only.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Pseudonyms.h"
#include "ReferenceAnonymiser.h"
#include "SipHash.h"
#include "TempFolder.h"
#include "TestSupport.h"
#include "ThoroughLineFilter.h"

namespace {

using namespace std::string_literals;

constexpr TPseudonyms::TKey kKey{0x0123456789ABCDEF, 0xFEDCBA9876543210};
constexpr TPseudonyms::TKey kOtherKey{42, 4242};

std::string Pseudonymised(std::string_view input, const TPseudonyms::TKey& key = kKey, std::size_t chunk = 1 << 20) {
  TStringSource source(input, chunk);
  TStringOutput output;
  TRecordingProgress progress;
  AnonymiseStream(source, output, progress, TThoroughLineFilter(TPseudonyms(key)));
  return output.bytes;
}

std::string WithAsterisks(std::string_view input) {
  TStringSource source(input);
  TStringOutput output;
  TRecordingProgress progress;
  AnonymiseStream(source, output, progress, TThoroughLineFilter());
  return output.bytes;
}

std::vector<std::string> SplitLines(std::string_view text, std::string_view lineEnd = "\r\n") {
  std::vector<std::string> lines;
  for (std::size_t end; (end = text.find(lineEnd)) != std::string_view::npos; text.remove_prefix(end + lineEnd.size())) {
    lines.emplace_back(text.substr(0, end));
  }
  return lines;
}

// The value of the first line of copy that starts with prefix.
std::string ValueAfter(std::string_view copy, std::string_view prefix) {
  for (const std::string& line : SplitLines(copy)) {
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  ADD_FAILURE() << "no line " << prefix;
  return {};
}

// ---- A shape, read independently of the filter ----
//
// A letter each character: V v capital and small vowel, C c consonant, d
// digit, A a capital and small Latin letter with a diacritic, G g Greek, R r
// Cyrillic, o an ordinal indicator (ª º); anything else, a masked
// character's "*" too, stands for itself.

char PlainShape(unsigned char c) {
  const std::string_view vowels = "aeiouyAEIOUY";
  if (c >= '0' && c <= '9') return 'd';
  const bool small = c >= 'a' && c <= 'z', capital = c >= 'A' && c <= 'Z';
  if (!small && !capital) return static_cast<char>(c);
  const bool vowel = vowels.find(static_cast<char>(c)) != std::string_view::npos;
  return vowel ? (capital ? 'V' : 'v') : (capital ? 'C' : 'c');
}

// Letters by code point, as Unicode lays them out; 0 for any other.
char LetterShape(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return 'A';
  if (c >= 0xDF && c <= 0xFF && c != 0xF7) return 'a';
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (c >= 0x100 && c <= 0x17F) return (c % 2 == 1) == oddCapitals ? 'A' : 'a';
  if (c == 0x192) return 'a';                                  // ƒ
  if (c == 0x1A0 || c == 0x1AF) return 'A';                    // Ơ Ư
  if (c == 0x1A1 || c == 0x1B0) return 'a';
  if (c == 0xAA || c == 0xBA) return 'o';
  if (c == 0xB5) return 'g';                                   // µ
  if (c == 0x390) return 'g';  // ΐ
  if (c == 0x386 || (c >= 0x388 && c <= 0x3AB)) return 'G';
  if (c >= 0x3AC && c <= 0x3CE) return 'g';
  if (c >= 0x400 && c <= 0x42F) return 'R';
  if (c >= 0x430 && c <= 0x45F) return 'r';
  if (c == 0x4C0) return 'R';
  if (c == 0x4CF) return 'r';
  if (c >= 0x4C1 && c <= 0x4CE) return c % 2 == 1 ? 'R' : 'r';
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x52F)) return c % 2 == 0 ? 'R' : 'r';
  // Latin Extended Additional: Vietnamese, Welsh, Yoruba.
  if ((c >= 0x1E96 && c <= 0x1E9D) || c == 0x1E9F) return 'a';
  if (c >= 0x1E00 && c <= 0x1EFF) return c % 2 == 0 ? 'A' : 'a';
  return 0;
}

std::string ShapeUtf8(std::string_view text) {
  std::string shape;
  for (std::size_t i = 0; i < text.size();) {
    const auto first = static_cast<unsigned char>(text[i]);
    const std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length == 1) {
      shape += PlainShape(first);
      ++i;
      continue;
    }
    char32_t c = first & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    const char letter = LetterShape(c);
    shape += letter != 0 ? std::string(1, letter) : std::string(text.substr(i, length));
    i += length;
  }
  return shape;
}

// Windows-1252: its letters beyond Latin-1's.
std::string ShapeAnsi(std::string_view text) {
  std::string shape;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char letter = byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9F   ? 'A'
                        : byte == 0x83 || byte == 0x9A || byte == 0x9C || byte == 0x9E ? 'a'
                        : byte >= 0xA0                                                 ? LetterShape(byte)
                                                                                       : 0;
    shape += letter != 0 ? letter : byte < 0x80 ? PlainShape(byte) : c;
  }
  return shape;
}

// Code page 437's letters: Latin and Greek.
std::string ShapeIbmPc(std::string_view text) {
  const std::string_view capitals = "\x80\x8E\x8F\x90\x92\x99\x9A\xA5", greekCapitals = "\xE2\xE4\xE8\xE9\xEA",
                         greekSmalls = "\xE0\xE3\xE5\xE6\xE7\xEB\xED\xEE";
  std::string shape;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      shape += PlainShape(byte);
    } else if ((byte <= 0xA5 && (byte < 0x9B || byte > 0x9E)) || byte == 0xE1) {
      shape += capitals.find(c) != std::string_view::npos ? 'A' : 'a';
    } else if (byte == 0xA6 || byte == 0xA7) {
      shape += 'o';
    } else {
      shape += greekCapitals.find(c) != std::string_view::npos ? 'G'
               : greekSmalls.find(c) != std::string_view::npos ? 'g'
                                                                : c;
    }
  }
  return shape;
}

// ANSEL: combining marks before their letter count with it.
std::string ShapeAnsel(std::string_view text) {
  const std::string_view capitals = "\xA1\xA2\xA3\xA4\xA5\xA6\xAC\xAD", smalls = "\xB1\xB2\xB3\xB4\xB5\xB6\xB8\xBA\xBC\xBD\xC7\xCF";
  std::string shape;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0xE0 && byte <= 0xFE) {
      while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0xE0) ++i;
      shape += i < text.size() && text[i] >= 'A' && text[i] <= 'Z' ? 'A' : 'a';
    } else if (capitals.find(text[i]) != std::string_view::npos) {
      shape += 'A';
    } else if (smalls.find(text[i]) != std::string_view::npos) {
      shape += 'a';
    } else {
      shape += byte < 0x80 ? PlainShape(byte) : text[i];
    }
  }
  return shape;
}

std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

std::string ShapeUtf16Le(std::string_view bytes) {
  std::string shape;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char32_t unit = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    const char letter = unit < 0x80 ? PlainShape(static_cast<unsigned char>(unit)) : LetterShape(unit);
    shape += letter != 0 ? std::string(1, letter) : bytes.substr(i, 2);
  }
  return shape;
}

struct TShapeCase {
  const char* name;
  std::string input;   // a whole file
  std::string prefix;  // of the copy's line whose value is looked at
  std::string original;
  std::string (*shapeOf)(std::string_view);
  std::string shape;  // of the original, as the rule keeps it
  friend void PrintTo(const TShapeCase& c, std::ostream* out) { *out << c.name; }
};

std::string File(std::string_view charset, std::string_view line) {
  return "0 HEAD\r\n1 CHAR "s + std::string(charset) + "\r\n0 @I1@ INDI\r\n" + std::string(line) + "\r\n0 TRLR\r\n";
}

// Every ASCII sign that is no letter or digit, between letters and digits.
constexpr const char* kSigns =
    "Ab!Cd\"Ef#Gh$Ij%Kl&Mn'Op(Qr)St*Uv+Wx,Yz-ab.cd/ef:gh;ij<kl=mn>op?qr@st[uv\\wx]yz^AB_CD`EF{GH|IJ}KL~MN\x7F" "0123456789";

std::string ByteRange(int first, int last) {
  std::string bytes;
  for (int byte = first; byte <= last; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

// Bytes with a blank between each two, so that each stands alone.
std::string Spaced(std::string_view bytes) {
  std::string spaced;
  for (const char c : bytes) spaced += spaced.empty() ? std::string(1, c) : std::string{' ', c};
  return spaced;
}

// Windows-1252's bytes beyond ASCII but 0x81, 0x8D, 0x8F, 0x90 and 0x9D,
// which stand for nothing.
const std::string kAnsiAssigned =
    "\x80\x82" + ByteRange(0x83, 0x8C) + "\x8E" + ByteRange(0x91, 0x9C) + ByteRange(0x9E, 0xFF);
// ANSEL's characters of their own, which its combining marks are not.
const std::string kAnselAssigned = ByteRange(0xA1, 0xAE) + ByteRange(0xB0, 0xBA) + ByteRange(0xBC, 0xC8) + "\xCF";

class PseudonymShape : public testing::TestWithParam<TShapeCase> {};

TEST_P(PseudonymShape, KeepsTheShapeAndNothingOfTheOriginal) {
  const TShapeCase& c = GetParam();
  for (const auto& key : {kKey, kOtherKey}) {
    const std::string copy = Pseudonymised(c.input, key, 7);
    const std::string value = ValueAfter(copy, c.prefix);
    EXPECT_EQ(c.shapeOf(value), c.shape) << value;
    // A masked character may have taken more bytes than its "*".
    if (c.shape.find('*') == std::string::npos) {
      EXPECT_EQ(value.size(), c.original.size()) << value;
    }
    EXPECT_NE(value, c.original);
    // The rest of the copy is the asterisk copy's.
    const std::vector<std::string> lines = SplitLines(copy), asterisks = SplitLines(WithAsterisks(c.input));
    ASSERT_EQ(lines.size(), asterisks.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i].starts_with(c.prefix)) {
        EXPECT_EQ(lines[i], asterisks[i]);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PseudonymShape,
    testing::Values(
        TShapeCase{"LetterCaseVowelsAndConsonants", File("UTF-8", "1 NAME Hendrik /VERMEULEN/"), "1 NAME ",
                   "Hendrik /VERMEULEN/", ShapeUtf8, "Cvcccvc /CVCCVVCVC/"},
        TShapeCase{"DigitsAndPunctuationStay", File("ASCII", "1 PHON +31 (0)38-421.12 34"), "1 PHON ",
                   "+31 (0)38-421.12 34", ShapeUtf8, "+dd (d)dd-ddd.dd dd"},
        TShapeCase{"EveryAsciiSignStays", File("ASCII", "1 ADDR "s + kSigns), "1 ADDR ", kSigns, ShapeUtf8,
                   ShapeUtf8(kSigns)},
        TShapeCase{"AnEmailAddressStaysOne", File("ASCII", "1 EMAIL g.bakker@example.nl"), "1 EMAIL ",
                   "g.bakker@example.nl", ShapeUtf8, "c.cvccvc@vcvcccv.cc"},
        TShapeCase{"DiacriticsInUtf8", File("UTF-8", "1 NAME Geneviève /Ærøskøbing/"), "1 NAME ",
                   "Geneviève /Ærøskøbing/", ShapeUtf8, "Cvcvcvacv /Acaccacvcc/"},
        TShapeCase{"DiacriticsAfterAByteOrderMark", "\xEF\xBB\xBF" + File("ANSI", "1 SURN Müller"), "1 SURN ",
                   "Müller", ShapeUtf8, "Caccvc"},
        TShapeCase{"OtherScriptsInUtf8", File("UTF-8", "2 GIVN Σοφία"), "2 GIVN ", "Σοφία", ShapeUtf8, "Ggggg"},
        TShapeCase{"DiacriticsInAnsi", File("ANSI", "1 NAME Genevi\xE8ve /\xC6r\xF8/ \x8A"), "1 NAME ",
                   "Genevi\xE8ve /\xC6r\xF8/ \x8A", ShapeAnsi, "Cvcvcvacv /Aca/ A"},
        TShapeCase{"DiacriticsInIbmPc", File("IBMPC", "1 NAME M\x81ller /\x8Ez\x87/"), "1 NAME ",
                   "M\x81ller /\x8Ez\x87/", ShapeIbmPc, "Caccvc /Aca/"},
        TShapeCase{"DiacriticsInAnsel", File("ANSEL", "1 NAME M\xE8uller /\xA5r\xB2/"), "1 NAME ",
                   "M\xE8uller /\xA5r\xB2/", ShapeAnsel, "Caccvc /Aca/"},
        TShapeCase{"ManyMarksOnOneLetterInAnsel", File("ANSEL", "1 NAME M" + std::string(300, '\xE8') + "uller"),
                   "1 NAME ", "M" + std::string(300, '\xE8') + "uller", ShapeAnsel, "Caccvc"},
        TShapeCase{"BytesAnAsciiFileCannotPlaceAreMasked", File("ASCII", "1 NAME Ren\xE9 /Caf\xC3\xA9/"), "1 NAME ",
                   "Ren\xE9 /Caf\xC3\xA9/", ShapeUtf8, "Cvc* /Cvc**/"},
        TShapeCase{"WithoutACharLineNoByteBeyondAsciiIsPlaced", "0 HEAD\r\n1 NAME Jos\xE9\r\n0 TRLR\r\n", "1 NAME ",
                   "Jos\xE9", ShapeUtf8, "Cvc*"},
        TShapeCase{"PunctuationAndSymbolsBeyondAsciiStay", File("UTF-8", "1 ADDR «Straße» 5 € ✓ – — ’ … © 😀"),
                   "1 ADDR ", "«Straße» 5 € ✓ – — ’ … © 😀", ShapeUtf8, "«Cccvav» d € ✓ – — ’ … © 😀"},
        TShapeCase{"InvalidUtf8IsMasked", File("UTF-8", "1 NAME Caf\xC3( \xFF\x80 \xC1\x8B\xE0\x80\xAF"), "1 NAME ",
                   "Caf\xC3( \xFF\x80 \xC1\x8B\xE0\x80\xAF", ShapeUtf8, "Cvc*( ** *****"},
        // Each range of each table: a letter becomes a letter of its kind and
        // case in as many bytes, any other character stays.
        TShapeCase{"EveryLatinGreekAndCyrillicLetterInUtf8",
                   File("UTF-8", "1 NAME ÀàĲĳƠơƒ ªº µ Άάΐ Σσς ЀЏЖжѐџѠѡҊҋӀӁӂӏӐӑӾӿҐґ"), "1 NAME ",
                   "ÀàĲĳƠơƒ ªº µ Άάΐ Σσς ЀЏЖжѐџѠѡҊҋӀӁӂӏӐӑӾӿҐґ", ShapeUtf8,
                   ShapeUtf8("ÀàĲĳƠơƒ ªº µ Άάΐ Σσς ЀЏЖжѐџѠѡҊҋӀӁӂӏӐӑӾӿҐґ")},
        TShapeCase{"EveryByteOfIbmPc", File("IBMPC", "1 NAME " + Spaced(ByteRange(0x80, 0xFF))), "1 NAME ",
                   Spaced(ByteRange(0x80, 0xFF)), ShapeIbmPc, ShapeIbmPc(Spaced(ByteRange(0x80, 0xFF)))},
        TShapeCase{"EveryAssignedByteOfAnsi", File("ANSI", "1 NAME " + Spaced(kAnsiAssigned)), "1 NAME ",
                   Spaced(kAnsiAssigned), ShapeAnsi, ShapeAnsi(Spaced(kAnsiAssigned))},
        TShapeCase{"AnUnassignedByteOfAnsiIsMasked", File("ANSI", "1 NAME Ab\x81\x8D\x8F\x90\x9D"), "1 NAME ",
                   "Ab\x81\x8D\x8F\x90\x9D", ShapeAnsi, "Vc*****"},
        TShapeCase{"EveryAssignedByteOfAnsel", File("ANSEL", "1 NAME " + Spaced(kAnselAssigned)), "1 NAME ",
                   Spaced(kAnselAssigned), ShapeAnsel, ShapeAnsel(Spaced(kAnselAssigned))},
        TShapeCase{"VietnameseInUtf8", File("UTF-8", "1 NAME Nguyễn Thị /Hầu/"), "1 NAME ", "Nguyễn Thị /Hầu/",
                   ShapeUtf8, "Ccvvac Cca /Cav/"},
        // A CHAR line that names another encoding than the file's: a value
        // that is UTF-8 is read as UTF-8, and in a single-byte encoding a
        // symbol inside a word is a letter of another code page.
        TShapeCase{"Utf8UnderAnsi", File("ANSI", "1 NAME Иван /Смирнов/"), "1 NAME ", "Иван /Смирнов/", ShapeUtf8,
                   "Rrrr /Rrrrrrr/"},
        TShapeCase{"Utf8UnderIbmPc", File("IBMPC", "1 NAME Łukasz /Wałęsa/"), "1 NAME ", "Łukasz /Wałęsa/",
                   ShapeUtf8, "Avcvcc /Cvaacv/"},
        TShapeCase{"Utf8UnderAnsel", File("ANSEL", "1 NAME Dąbrowski"), "1 NAME ", "Dąbrowski", ShapeUtf8,
                   "Caccvcccv"},
        TShapeCase{"Utf8UnderAscii", File("ASCII", "1 NAME José /Núñez/"), "1 NAME ", "José /Núñez/", ShapeUtf8,
                   "Cvca /Caavc/"},
        TShapeCase{"Windows1250UnderAnsi", File("ANSI", "1 NAME \xA3ukasz /Wa\xB3\xEAsa-D\xB9" "browski/"), "1 NAME ",
                   "\xA3ukasz /Wa\xB3\xEAsa-D\xB9" "browski/", ShapeAnsi, "avcvcc /Cvaacv-Caccvcccv/"},
        TShapeCase{"Windows1251UnderAnsi", File("ANSI", "1 NAME \xA8\xEB\xEA\xE8\xED /\xAF\xE2\xE0\xED\xEE\xE2/"),
                   "1 NAME ", "\xA8\xEB\xEA\xE8\xED /\xAF\xE2\xE0\xED\xEE\xE2/", ShapeAnsi, "aaaaa /aaaaaa/"},
        TShapeCase{"Windows1253UnderAnsi", File("ANSI", "1 NAME \xD7\xF1\xDE\xF3\xF4\xEF\xF2"), "1 NAME ",
                   "\xD7\xF1\xDE\xF3\xF4\xEF\xF2", ShapeAnsi, "aaAaaaa"},
        TShapeCase{"Windows1252UnderAnsel", File("ANSEL", "1 NAME \xC0ngel /Andr\xE9/"), "1 NAME ",
                   "\xC0ngel /Andr\xE9/", ShapeAnsel, "accvc /Vccc*/"},
        TShapeCase{"SymbolsTouchingNoLetterStay", File("ANSI", "1 NAME Jan \xB3 \xA3 5\x80 \xAB\x92\xBB"), "1 NAME ",
                   "Jan \xB3 \xA3 5\x80 \xAB\x92\xBB", ShapeAnsi, "Cvc \xB3 \xA3 d\x80 \xAB\x92\xBB"},
        // A no-break space and a soft hyphen are no letter in any code page.
        TShapeCase{"NoBreakSpaceAndSoftHyphenStayBetweenLetters", File("ANSI", "1 NAME Jan\xA0Piet\xAD" "er"), "1 NAME ",
                   "Jan\xA0Piet\xAD" "er", ShapeAnsi, "Cvc\xA0" "Cvvc\xAD" "vc"}),
    [](const testing::TestParamInfo<TShapeCase>& param) { return param.param.name; });

std::string SwappedBytes(std::string bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

TEST(PseudonymShape, Utf16KeepsDiacriticsScriptsAndSymbolsInEitherByteOrder) {
  const struct {
    std::u16string value;
    std::string shape;
  } cases[] = {
      {u"Zoë /Wąs/ Ωμέγα", "Cva /Cac/ Ggggg"},
      {u"ÀàĲĳƠơƒ ªº µ Άάΐ Σσς ЀЏЖжѐџѠѡҊҋӀӁӂӏӐӑӾӿҐґ", "AaAaAaa oo g Ggg Ggg RRRrrrRrRrRRrrRrRrRr"},
      {u"«Jan» – 😀", Utf16Le(u"«") + "Cvc" + Utf16Le(u"»") + " " + Utf16Le(u"–") + " " + Utf16Le(u"😀")},
  };
  for (const auto& c : cases) {
    for (const bool bigEndian : {false, true}) {
      const std::string text = Utf16Le(u"0 HEAD\r\n1 CHAR UNICODE\r\n1 NAME " + c.value + u"\r\n");
      const std::string input = bigEndian ? "\xFE\xFF" + SwappedBytes(text) : "\xFF\xFE" + text;
      const std::string output = Pseudonymised(input, kKey, 5);
      const std::string copy = bigEndian ? SwappedBytes(output) : output;
      const std::string prefix = Utf16Le(u"1 NAME ");
      const std::size_t at = copy.find(prefix) + prefix.size();
      const std::string value = copy.substr(at, copy.find(Utf16Le(u"\r\n"), at) - at);
      EXPECT_EQ(ShapeUtf16Le(value), c.shape) << bigEndian;
      EXPECT_EQ(value.size(), c.value.size() * 2);
      EXPECT_NE(value, Utf16Le(c.value));
    }
  }
}

// Letter case, and the final sigma, change a pseudonym's letter case only.
TEST(Pseudonyms, LetterCaseAndFinalSigmaChangeOnlyTheLetterCase) {
  const std::string copy = Pseudonymised(File("UTF-8", "1 NAME ΠΑΠΑΣ\r\n2 GIVN Παπας\r\n2 SURN Παπασ"));
  const std::string capitals = ValueAfter(copy, "1 NAME "), given = ValueAfter(copy, "2 GIVN ");
  EXPECT_EQ(given, ValueAfter(copy, "2 SURN "));
  // Greek capitals and their small letters as UTF-8: CE 91..A9 and CE B1..BF, CF 80..89.
  std::string small = capitals;
  for (std::size_t i = 2; i + 1 < small.size(); i += 2) {
    const auto second = static_cast<unsigned char>(small[i + 1]);
    small[i] = second + 0x20 >= 0xC0 ? '\xCF' : '\xCE';
    small[i + 1] = static_cast<char>(second + 0x20 >= 0xC0 ? second + 0x20 - 0x40 : second + 0x20);
  }
  EXPECT_EQ(small, given) << capitals;
  EXPECT_EQ(ShapeUtf8(capitals), "GGGGG");
}

TEST(Pseudonyms, TheSameWordGivesTheSamePseudonymWhereverItStands) {
  const std::string copy = Pseudonymised(
      "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Jansen/\n2 GIVN Jan\n2 SURN JANSEN\n0 @I2@ INDI\n1 NAME Piet /jansen/\n"
      "1 ADDR Jansenlaan 1\n0 TRLR\n");
  const std::string name = ValueAfter(copy, "1 NAME "), given = ValueAfter(copy, "2 GIVN ");
  const std::string surname = ValueAfter(copy, "2 SURN ");
  const std::string jan = name.substr(0, 3), jansen = name.substr(5, 6);
  EXPECT_EQ(given, jan);
  std::string capitals = jansen;
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(surname, capitals);
  const std::vector<std::string> lines = SplitLines(copy);
  std::string small = jansen;
  small[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(small[0])));
  EXPECT_EQ(lines[6].substr(lines[6].find('/') + 1, 6), small);
  // Another word gives another pseudonym.
  EXPECT_NE(ValueAfter(copy, "1 ADDR ").substr(0, 6), jansen);
}

// Words shorter than, as long as and longer than the hash's blocks of eight,
// once before more text and once at the value's end.
TEST(Pseudonyms, AWordsPseudonymDoesNotDependOnWhatFollowsIt) {
  for (const std::string word : {"Jo", "Gerritje", "Vermeulen", "Bartholomeusdochter"}) {
    const std::string copy = Pseudonymised("0 HEAD\n0 @I1@ INDI\n1 NAME " + word + " /van der Berg-Smit/\n2 GIVN " +
                                           word + "\n0 TRLR\n");
    EXPECT_EQ(ValueAfter(copy, "1 NAME ").substr(0, word.size()), ValueAfter(copy, "2 GIVN ")) << word;
  }
}

// ---- Nothing read back by its shape ----

// Through both readings of a thorough run, which find who may be alive and
// the words the copy keeps in clear.
std::string PseudonymisedThoroughly(std::string_view input, const TPseudonyms::TKey& key) {
  TStringSource source(input, 5);
  TStringOutput output;
  TRecordingProgress progress;
  AnonymiseThoroughly(source, output, progress, TThoroughLineFilter(TPseudonyms(key)), kRunYear);
  return output.bytes;
}

// The values of the lines of copy that start with prefix.
std::vector<std::string> ValuesAfter(std::string_view copy, std::string_view prefix) {
  std::vector<std::string> values;
  for (const std::string& line : SplitLines(copy)) {
    if (line.starts_with(prefix)) values.push_back(line.substr(prefix.size()));
  }
  return values;
}

// Runs of letters (UTF-8 ones too) and digits.
std::vector<std::string> WordsWithLetters(std::string_view text) {
  std::vector<std::string> words{""};
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || static_cast<unsigned>((byte | 0x20) - 'a') < 26 || byte >= 0x80) {
      words.back() += c;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// A dead man's place stays in clear, and his living granddaughter's, with
// the same words, is masked: matching the shapes of her place and her
// address to the clear place must read nothing back, and her surname, which
// names her province, must not be found in them.
TEST(PseudonymsOfTheLiving, KeepNoShapeOfAPlaceTheCopyKeepsInClear) {
  const std::string input =
      "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /Limburg/\r\n1 BIRT\r\n2 DATE 1850\r\n"
      "2 PLAC Kerkrade, Limburg, Nederland\r\n1 DEAT Y\r\n0 @I2@ INDI\r\n1 NAME Anna /Limburg/\r\n2 SURN Limburg\r\n"
      "1 BIRT\r\n2 DATE 12 MAR 1990\r\n2 PLAC Kerkrade, Limburg, Nederland\r\n1 RESI\r\n"
      "2 ADDR Hoofdstraat 12, Kerkrade\r\n3 CITY Kerkrade\r\n0 TRLR\r\n";
  for (const auto& key : {kKey, kOtherKey}) {
    const std::string copy = PseudonymisedThoroughly(input, key);
    const std::vector<std::string> places = ValuesAfter(copy, "2 PLAC ");
    ASSERT_EQ(places.size(), 2U);
    EXPECT_EQ(places[0], "Kerkrade, Limburg, Nederland");
    const std::string address = ValueAfter(copy, "2 ADDR "), city = ValueAfter(copy, "3 CITY ");
    const std::vector<std::string> placeWords = WordsWithLetters(places[1]), addressWords = WordsWithLetters(address);
    ASSERT_EQ(placeWords.size(), 3U) << places[1];
    ASSERT_EQ(addressWords.size(), 3U) << address;
    // No word keeps the shape of the clear place's word it stands for.
    const std::vector<std::string> clearWords{"Kerkrade", "Limburg", "Nederland"};
    for (std::size_t i = 0; i < clearWords.size(); ++i) {
      EXPECT_NE(ShapeUtf8(placeWords[i]), ShapeUtf8(clearWords[i])) << places[1];
    }
    EXPECT_NE(ShapeUtf8(places[1]), ShapeUtf8(places[0]));
    EXPECT_NE(ShapeUtf8(city), ShapeUtf8("Kerkrade"));
    EXPECT_NE(ShapeUtf8(addressWords[2]), ShapeUtf8("Kerkrade"));
    // A word no value keeps in clear keeps its shape, and the same word its
    // pseudonym.
    EXPECT_EQ(ShapeUtf8(addressWords[0]), ShapeUtf8("Hoofdstraat")) << address;
    EXPECT_EQ(city, placeWords[0]);
    EXPECT_EQ(city, addressWords[2]);
    // Her surname keeps its shape as names do, and is in none of them.
    const std::string name = ValuesAfter(copy, "1 NAME ")[1];
    const std::string surname = name.substr(name.find('/') + 1, 7);
    EXPECT_EQ(ShapeUtf8(surname), "Cvccvcc") << name;
    EXPECT_EQ(ValueAfter(copy, "2 SURN "), surname);
    for (const std::vector<std::string>& words : {placeWords, addressWords}) {
      for (const std::string& word : words) EXPECT_NE(word, surname);
    }
  }
}

// The words of GEDCOM's own that a copy keeps in clear (of dates, of its
// lists, of languages) and the file's own (a place, the exporting program)
// have no shape outside names; a word kept nowhere keeps its shape.
TEST(PseudonymsOfTheLiving, KeepNoShapeOfAnyWordTheCopyKeepsInClear) {
  const std::string input =
      "0 HEAD\r\n1 SOUR Gramps\r\n1 CHAR UTF-8\r\n1 LANG Dutch\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n"
      "1 DEAT Y\r\n2 DATE 9 NOV 1850\r\n2 PLAC Utrecht\r\n0 @I2@ INDI\r\n1 NAME Utrecht /November/\r\n"
      "1 OCCU Bakker in Utrecht, born in November, Dutch, birth, Gramps\r\n0 TRLR\r\n";
  for (const auto& key : {kKey, kOtherKey}) {
    const std::string copy = PseudonymisedThoroughly(input, key);
    const std::vector<std::string> original = WordsWithLetters("Bakker in Utrecht, born in November, Dutch, birth, Gramps");
    const std::vector<std::string> words = WordsWithLetters(ValueAfter(copy, "1 OCCU "));
    ASSERT_EQ(words.size(), original.size()) << ValueAfter(copy, "1 OCCU ");
    for (std::size_t i = 0; i < words.size(); ++i) {
      const bool keptNowhere = original[i] == "Bakker" || original[i] == "born";
      EXPECT_EQ(ShapeUtf8(words[i]) == ShapeUtf8(original[i]), keptNowhere) << original[i] << " -> " << words[i];
    }
    EXPECT_EQ(ShapeUtf8(ValuesAfter(copy, "1 NAME ")[1]), "Vccvccc /Cvcvccvc/");
  }
}

// The header's CHAR line names the encoding of the values before it too:
// ANSEL's copyright sign stays, and its letters are placed.
TEST(PseudonymShape, TheCharLineNamesTheEncodingOfTheValuesBeforeIt) {
  const std::string input =
      "0 HEAD\r\n1 COPR \xC3 1997 H. Eichm\xE8" "ann\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME \xA1ukasz\r\n0 TRLR\r\n";
  for (const auto& key : {kKey, kOtherKey}) {
    const std::string copy = PseudonymisedThoroughly(input, key);
    const std::string copyright = ValueAfter(copy, "1 COPR ");
    EXPECT_EQ(ShapeAnsel(copyright), "\xC3 dddd C. Vvcccacc") << copyright;
    EXPECT_EQ(ShapeAnsel(ValueAfter(copy, "1 NAME ")), "Avcvcc");
  }
}

// Every letter block the README names gives letters of its own script,
// each in as many bytes or units, in UTF-8 and in UTF-16; none becomes "*".
TEST(PseudonymShape, EveryLetterBlockGivesLettersOfItsOwnScript) {
  struct TScript {
    const char* name;
    std::vector<std::pair<char32_t, char32_t>> ranges;
  };
  const TScript scripts[] = {
      {"Latin", {{0xC0, 0x2AF}, {0x1E00, 0x1EFF}}},
      {"marks", {{0x300, 0x36F}}},
      {"Greek", {{0x370, 0x3FF}, {0x1F00, 0x1FFF}}},
      {"Cyrillic", {{0x400, 0x52F}}},
      {"Hebrew", {{0x591, 0x5F4}}},
      {"Arabic", {{0x600, 0x6FF}, {0x750, 0x77F}}},
      {"kana", {{0x3040, 0x30FF}, {0x31F0, 0x31FF}}},
      {"CJK", {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x3134F}}},
      {"Hangul", {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}}},
  };
  auto scriptOf = [&](char32_t c) -> std::string {
    for (const TScript& script : scripts) {
      for (const auto& [first, last] : script.ranges) {
        if (c >= first && c <= last) return script.name;
      }
    }
    return "none";
  };
  // One letter or two of each block, among them Romanian, pinyin, African
  // and Vietnamese ones, polytonic Greek, Persian, the kana's long vowel and
  // a CJK character beyond U+FFFF; an accent written after its letter.
  const std::u32string letters =
      U"é ő Ș ș ǎ ɛ Ɛ ễ Ạ ṣ ω Ϣ ἀ ᾷ ж Ԁ ש שׁ ب پ ٣ あ ア ー 中 㐀 𠀀 한 ᄀ ㄱ e\u0301";
  auto utf8 = [](std::u32string_view text) {
    std::string bytes;
    for (const char32_t c : text) {
      const std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
      constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
      bytes += static_cast<char>(length == 1 ? c : kLead[length] | c >> (6 * (length - 1)));
      for (std::size_t k = length - 1; k-- > 0;) bytes += static_cast<char>(0x80 | (c >> (6 * k) & 0x3F));
    }
    return bytes;
  };
  auto decodeUtf8 = [](std::string_view bytes) {
    std::u32string text;
    for (std::size_t i = 0; i < bytes.size();) {
      const auto first = static_cast<unsigned char>(bytes[i]);
      const std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
      char32_t c = length == 1 ? first : first & (0x7F >> length);
      for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k) c = c << 6 | (bytes[i + k] & 0x3F);
      text += c;
      i += length;
    }
    return text;
  };
  auto utf16 = [](std::u32string_view text) {
    std::u16string units;
    for (const char32_t c : text) {
      if (c >= 0x10000) {
        units += static_cast<char16_t>(0xD800 | (c - 0x10000) >> 10);
        units += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
      } else {
        units += static_cast<char16_t>(c);
      }
    }
    return units;
  };
  const std::string copy = Pseudonymised(File("UTF-8", "1 NAME " + utf8(letters)));
  const std::u32string fromUtf8 = decodeUtf8(ValueAfter(copy, "1 NAME "));
  const std::string wide = Pseudonymised("\xFF\xFE" + Utf16Le(u"0 HEAD\r\n1 NAME " + utf16(letters) + u"\r\n"));
  const std::string prefix = Utf16Le(u"1 NAME ");
  const std::size_t at = wide.find(prefix) + prefix.size();
  const std::string units = wide.substr(at, wide.find(Utf16Le(u"\r\n"), at) - at);
  ASSERT_EQ(units.size(), utf16(letters).size() * 2);
  std::u32string fromUtf16;
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    const char32_t unit = static_cast<unsigned char>(units[i]) | static_cast<unsigned char>(units[i + 1]) << 8;
    if (unit >= 0xDC00 && unit < 0xE000 && !fromUtf16.empty()) {
      fromUtf16.back() = 0x10000 + ((fromUtf16.back() - 0xD800) << 10 | (unit - 0xDC00));
    } else {
      fromUtf16 += unit;
    }
  }
  for (const std::u32string& pseudonym : {fromUtf8, fromUtf16}) {
    ASSERT_EQ(pseudonym.size(), letters.size());
    EXPECT_EQ(utf8(pseudonym).size(), utf8(letters).size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
      if (letters[i] == ' ') continue;
      EXPECT_EQ(scriptOf(pseudonym[i]), scriptOf(letters[i]))
          << "letter " << i << " U+" << std::hex << static_cast<std::uint32_t>(letters[i]);
    }
    EXPECT_NE(pseudonym, letters);
  }
}

TEST(Pseudonyms, AnotherKeyGivesOtherPseudonyms) {
  const std::string input = File("UTF-8", "1 NAME Hendrik Jan /Vermeulen/");
  EXPECT_EQ(Pseudonymised(input), Pseudonymised(input, kKey, 3));
  EXPECT_NE(Pseudonymised(input), Pseudonymised(input, kOtherKey));
}

// SipHash-2-4's reference vectors: key 00 01 ... 0f, messages 00 01 ...
TEST(Pseudonyms, KeyedHashIsSipHash24) {
  const std::array<std::uint64_t, 2> key{0x0706050403020100, 0x0F0E0D0C0B0A0908};
  EXPECT_EQ(SipHash24(key, ""), 0x726FDB47DD0E0E31U);
  EXPECT_EQ(SipHash24(key, "\x00\x01\x02\x03\x04\x05\x06\x07"s), 0x93F5F5799A932462U);
  EXPECT_EQ(SipHash24(key, "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e"s), 0xA129CA6149BE45E5U);
}

// ---- The corpus ----

std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(text) + " ") {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The words of five letters or more of a file's name lines outside the
// header, which names the exporting program: shorter ones a pseudonym may
// well give by coincidence.
std::set<std::string> NameWords(std::string_view text) {
  std::vector<std::string> lines{""};
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  std::set<std::string> names;
  bool header = false;
  for (std::string line : lines) {
    line.erase(0, line.find_first_not_of(" \t\r"));
    if (line.starts_with("0 ")) header = line.starts_with("0 HEAD");
    const std::size_t tag = line.find(' ');
    if (header || tag == std::string::npos) continue;
    const std::string rest = line.substr(tag + 1);
    for (const char* name : {"NAME ", "GIVN ", "SURN "}) {
      if (!rest.starts_with(name)) continue;
      for (const std::string& word : WordsOf(rest.substr(5))) {
        if (word.size() >= 5) names.insert(word);
      }
    }
  }
  return names;
}

TEST(PseudonymCorpus, CopiesDifferFromTheAsteriskCopyInTheMaskedValuesOnly) {
  if (!std::filesystem::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string input = ReadFile(entry.path().string());
    const std::string copy = Pseudonymised(input, kKey, 4096);
    EXPECT_EQ(copy, Pseudonymised(input, kKey, 333));
    EXPECT_NE(copy, Pseudonymised(input, kOtherKey, 4096));

    const std::vector<std::string> asterisks = SplitLines(NarrowOutput(input, WithAsterisks(input)));
    const std::vector<std::string> pseudonyms = SplitLines(NarrowOutput(input, copy));
    ASSERT_EQ(pseudonyms.size(), asterisks.size());
    // No word of a name line is left in a name's or surname's pseudonym.
    const std::set<std::string> names = NameWords(NarrowOutput(input, input));
    for (std::size_t i = 0; i < asterisks.size(); ++i) {
      const std::string& masked = asterisks[i];
      std::size_t value = masked.size();
      for (const std::string_view mask : {" ******", " ++++++ /******/", " (******)", ":******"}) {
        if (masked.ends_with(mask)) value = masked.size() - mask.size() + 1;
      }
      if (value == masked.size()) {
        EXPECT_EQ(pseudonyms[i], masked);
      } else {
        EXPECT_EQ(pseudonyms[i].substr(0, value), masked.substr(0, value));
        EXPECT_GT(pseudonyms[i].size(), value) << masked;
        if (!masked.ends_with("/******/") && masked.find(" SURN ") == std::string::npos) continue;
        for (const std::string& word : WordsOf(pseudonyms[i].substr(value))) {
          EXPECT_FALSE(names.contains(word)) << pseudonyms[i];
        }
      }
    }
  }
}

// The first reading passes most lines over by their level and tag's first
// letters: none whose value the full reading would take words from.
TEST(PseudonymCorpus, TheQuickReadingOfClearWordsPassesOverNoLineTheFullReadingTakes) {
  if (!std::filesystem::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  std::size_t taken = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string input = ReadFile(entry.path().string());
    TStringSource source(input);
    WithUnitsOf(source, kUtf16ClueOf<TThoroughLineFilter>, [&]<class Units>(std::string_view alreadyRead) {
      TLineReader<Units> reader(source, alreadyRead, TThoroughLineFilter::kLineEnds);
      auto check = [&](std::string_view line) {
        TOpenLines lines;
        TOpenLines::TRead read;
        lines.Read<Units>(line, read);
        if (read.rule == TTagRule::NotATag || read.parts.value.empty()) return;
        if (!clear_words::KeepsWordsOfItsOwn(read.rule, read.parts.level)) return;
        ++taken;
        EXPECT_TRUE(clear_words::MayHoldOwnWords<Units>(line)) << NarrowOutput(input, std::string(line));
      };
      TNextLine line;
      for (;;) {
        reader.TakeBufferedLines([&](const TLine& buffered) { check(buffered.text); });
        if (!reader.Next(line)) break;
        check(line.text);
      }
    });
  }
  EXPECT_GT(taken, 0U);
}

}  // namespace
