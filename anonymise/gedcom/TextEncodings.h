#pragma once
// How a file's bytes stand for characters, as far as pseudonyms go: the
// character sets a header's CHAR line names, what class each character is
// of (a plain vowel, consonant or digit, a letter of a group beyond ASCII, a
// sign that stays, or one that cannot be placed), how a character is read
// from a value's code units (see CodeUnits.h), and which letters of a group
// each encoding can write.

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

namespace text_encodings {

inline constexpr std::string_view kVowels = "aeiouy";
inline constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";
inline constexpr std::string_view kDigits = "0123456789";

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
inline constexpr std::size_t kGroupCount = static_cast<std::size_t>(TGroup::Hangul) + 1;

enum class TKind : std::uint8_t {
  Kept,       // stays as it is: blanks, punctuation, symbols, controls
  Unclassed,  // becomes "*"
  Vowel,
  Consonant,
  Digit,
  Marked,     // ANSEL: marks, then a plain letter
  Letter,     // beyond ASCII, of a group
};

inline bool IsWordKind(TKind kind) { return kind != TKind::Kept && kind != TKind::Unclassed; }

struct TChar {
  std::size_t units = 1;
  TKind kind = TKind::Kept;
  TGroup group = TGroup::AccentedVowel;  // Letter
  bool capital = false;
  char32_t small = 0;       // the letter in small letters: what the pseudonym depends on
  std::uint32_t marks = 0;  // Marked: its last four marks, a byte each
};

// The character that starts at units[at] in encoding. Defined for the code
// units of CodeUnits.h.
template <class Units>
TChar CharAt(TUnitView<Units> units, std::size_t at, TTextEncoding encoding);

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

// A letter of WritableIn(encoding) in encoding's units.
template <class Out>
void PutWritable(char32_t letter, TTextEncoding encoding, Out& out) {
  if (encoding == TTextEncoding::Utf8) {
    PutUtf8(letter, out);
  } else {
    out += letter;
  }
}

}  // namespace text_encodings
