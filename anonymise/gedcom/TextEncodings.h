#pragma once
// How a file's bytes stand for characters, as far as pseudonyms go: the
// character sets a header's CHAR line names, what a file's own marks say of
// its encoding and in which encoding a value is read, what class each
// character is of (a plain vowel, consonant or digit, a letter of a group
// beyond ASCII, a sign that stays, or one that cannot be placed), how a
// character is read from a value's code units (see CodeUnits.h), and which
// letters of a group each encoding can write.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "UnitView.h"

// How a file's bytes stand for characters.
enum class TTextEncoding : std::uint8_t {
  Unknown,  // no byte beyond ASCII is placed in a class
  Ascii,
  Utf8,
  Ansi,   // Windows-1252 (and ISO 8859-1's letters)
  IbmPc,  // code page 437
  Ansel,  // combining diacritics before their letter
  Utf16,
};

// The encoding a header's CHAR value names ("ANSEL", "UTF-8", "ANSI", ...);
// Unknown for any other.
TTextEncoding EncodingNamed(std::string_view value);

// What a file says of how its values are written: UTF-16 by its code
// units, UTF-8 by its byte order mark, or else its header's CHAR line.
class TFileEncoding {
 public:
  void NoteByteOrderMark() {
    encoding_ = TTextEncoding::Utf8;
    marked_ = declared_ = true;
  }
  // The header's CHAR value, in the file's code units (CodeUnits.h); a byte
  // order mark overrules it.
  template <class Units>
  void NoteCharacterSet(std::string_view value);
  // The encoding that a first reading found the header's CHAR line to name,
  // for the values before that line too.
  void DeclareAhead(TTextEncoding declared) { encoding_ = declared; }

  template <class Units>
  TTextEncoding Of() const {
    return Units::kWidth == 2 ? TTextEncoding::Utf16 : encoding_;
  }
  // Whether a byte order mark or a CHAR line said it yet.
  bool Declared() const { return declared_; }

 private:
  TTextEncoding encoding_ = TTextEncoding::Unknown;
  bool marked_ = false;
  bool declared_ = false;
};

namespace text_encodings {

// ReadingOf for a file of bytes declared other than UTF-8.
TTextEncoding SingleByteReadingOf(std::string_view value, TTextEncoding declared);

}  // namespace text_encodings

// The encoding a value of a file in declared is read in: a value of a file
// declared single-byte (or not declared) that is valid UTF-8 with a
// character of several bytes is UTF-8, as a file's CHAR line is often older
// than its text; any other value is read as declared.
template <class Units>
TTextEncoding ReadingOf(std::string_view value, TTextEncoding declared) {
  if (Units::kWidth == 2 || declared == TTextEncoding::Utf8) return declared;
  return text_encodings::SingleByteReadingOf(value, declared);
}

namespace text_encodings {

inline constexpr std::string_view kVowels = "aeiouy";
inline constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";
inline constexpr std::string_view kDigits = "0123456789";

// The kinds of letter beyond ASCII a pseudonym keeps: a letter becomes one
// of its group, which takes as many units in every encoding that writes it
// and looks like it.
enum class TGroup : std::uint8_t {
  AccentedVowel,  // Latin-1's and Latin Extended-A's
  AccentedConsonant,
  Ordinal,              // ª º
  OtherLatinVowel,      // Latin Extended-B's and IPA's
  OtherLatinConsonant,
  AdditionalVowel,      // Latin Extended Additional's: Vietnamese, Welsh, Yoruba, ...
  AdditionalConsonant,
  Greek,
  AccentedGreek,
  ArchaicGreek,         // and Coptic
  PolytonicGreek,       // Greek Extended's
  Cyrillic,
  Hebrew,
  Arabic,
  ArabicExtended,       // Persian's, Urdu's, ...
  Hiragana,
  Katakana,
  Cjk,
  CjkExtension,         // Extension A and the compatibility ideographs
  CjkSupplementary,     // beyond U+FFFF
  Hangul,
  HangulJamo,
  // Marks that go with the letter before them, and digits of other
  // scripts: in a word as its letters are, but no letter of it.
  CombiningMark,
  HebrewPoint,
  ArabicMark,
  KanaMark,
  ArabicDigit,
};
inline constexpr std::size_t kGroupCount = static_cast<std::size_t>(TGroup::ArabicDigit) + 1;

constexpr bool IsMarkOrDigit(TGroup group) { return group >= TGroup::CombiningMark; }

enum class TKind : std::uint8_t {
  Kept,       // stays as it is: blanks, punctuation, symbols, controls
  Space,      // stays, and is no letter of any code page: the no-break space, the soft hyphen
  Unclassed,  // becomes "*"
  Vowel,
  Consonant,
  Digit,
  Marked,     // ANSEL: marks, then a plain letter
  Letter,     // beyond ASCII, of a group
  Unread,     // a symbol of a single-byte encoding inside a word: a letter of another code page
};

inline bool IsWordKind(TKind kind) { return kind != TKind::Kept && kind != TKind::Space && kind != TKind::Unclassed; }

struct TChar {
  std::size_t units = 1;
  TKind kind = TKind::Kept;
  TGroup group = TGroup::AccentedVowel;  // Letter
  bool capital = false;
  char32_t small = 0;       // the letter in small letters: what the pseudonym depends on
  std::uint32_t marks = 0;  // Marked: its last four marks, a byte each
};

// A letter of a word, which a word needs to be more than digits, marks and
// signs.
inline bool IsLetter(const TChar& ch) {
  return ch.kind == TKind::Vowel || ch.kind == TKind::Consonant || ch.kind == TKind::Marked ||
         ch.kind == TKind::Unread || (ch.kind == TKind::Letter && !IsMarkOrDigit(ch.group));
}

// The character that starts at units[at] in encoding. Defined for the code
// units of CodeUnits.h.
template <class Units>
TChar CharAt(TUnitView<Units> units, std::size_t at, TTextEncoding encoding);

// Whether encoding has symbols of its own beyond ASCII, which in a word
// stand for letters of another code page: the single-byte encodings that
// name their upper half.
constexpr bool HasSymbolsBeyondAscii(TTextEncoding encoding) {
  return encoding == TTextEncoding::Ansi || encoding == TTextEncoding::IbmPc || encoding == TTextEncoding::Ansel;
}

// The letters of a group that an encoding can write, as its units: pairs
// of a capital and its small letter, which keep a word's pseudonym the same
// whatever its letter case, and the capitals and small letters by
// themselves, for a group with no pair in the encoding.
struct TWritable {
  std::vector<std::array<char32_t, 2>> pairs;
  std::vector<char32_t> capitals, smalls;
};
using TWritableGroups = std::array<TWritable, kGroupCount>;

// The letters encoding can write, by group: none in Unknown and Ascii, which
// read no letter beyond ASCII.
const TWritableGroups& WritableIn(TTextEncoding encoding);

// A character beyond ASCII as UTF-8, a byte a unit.
template <class Out>
void PutUtf8(char32_t c, Out& out) {
  if (c >= 0x10000) {
    out += 0xF0 | c >> 18;
    out += 0x80 | (c >> 12 & 0x3F);
    out += 0x80 | (c >> 6 & 0x3F);
  } else if (c >= 0x800) {
    out += 0xE0 | c >> 12;
    out += 0x80 | (c >> 6 & 0x3F);
  } else {
    out += 0xC0 | c >> 6;
  }
  out += 0x80 | (c & 0x3F);
}

// A letter of WritableIn(encoding) in encoding's units.
template <class Out>
void PutWritable(char32_t letter, TTextEncoding encoding, Out& out) {
  if (encoding == TTextEncoding::Utf8) {
    PutUtf8(letter, out);
  } else if (letter >= 0x10000) {
    out += 0xD800 | (letter - 0x10000) >> 10;
    out += 0xDC00 | (letter & 0x3FF);
  } else {
    out += letter;
  }
}

}  // namespace text_encodings
