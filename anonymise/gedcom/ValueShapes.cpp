/*
 * Tests whether a value has the shape of an age, count, coordinate, media type, language, tag
 * definition or plain identifier, and cuts an age down to its years. Each test reads its value in
 * place through a TUnitView and answers only yes or no, so the order in which they are called does
 * not matter. Tests of whole words go through the packed lists; values of several words are split
 * at blanks only, never at commas. AgeInYears alone writes text, and counts on a value that IsAge
 * has accepted. The templates are defined here, not in the header, so each must be instantiated at
 * the end for every kind of code unit.
 */
#include "ValueShapes.h"

#include <array>

#include "CodeUnits.h"
#include "Digits.h"
#include "GedcomLine.h"
#include "UnitView.h"
#include "WordLists.h"

namespace value_shapes {
namespace {

using namespace digit_shapes;
using word_lists::EveryWord;
using word_lists::IsWordOf;
using word_lists::TWordList;

// Words may stand in any order, as TWordList sorts them. The array's size must equal the number of
// words: a spare element would be packed as the empty word, which would then match an empty value.
constexpr TWordList kAgeWords(std::array<std::string_view, 3>{"CHILD", "INFANT", "STILLBORN"});

// The registered top-level media types.
constexpr TWordList kMediaTypes(std::array<std::string_view, 9>{
    "APPLICATION", "AUDIO", "FONT", "IMAGE", "MESSAGE", "MODEL", "MULTIPART", "TEXT", "VIDEO"});

// The languages GEDCOM 5.5.1 names.
constexpr TWordList kLanguages(std::array<std::string_view, 91>{
    "AFRIKAANS", "ALBANIAN", "AMHARIC", "ANGLO-SAXON", "ARABIC", "ARMENIAN", "ASSAMESE", "BELORUSIAN", "BENGALI",
    "BRAJ", "BULGARIAN", "BURMESE", "CANTONESE", "CATALAN", "CATALAN_SPN", "CHURCH-SLAVIC", "CZECH", "DANISH",
    "DOGRI", "DUTCH", "ENGLISH", "ESPERANTO", "ESTONIAN", "FAROESE", "FINNISH", "FRENCH", "GEORGIAN", "GERMAN",
    "GREEK", "GUJARATI", "HAWAIIAN", "HEBREW", "HINDI", "HUNGARIAN", "ICELANDIC", "INDONESIAN", "ITALIAN",
    "JAPANESE", "KANNADA", "KHMER", "KONKANI", "KOREAN", "LAHNDA", "LAO", "LATVIAN", "LITHUANIAN", "MACEDONIAN",
    "MAITHILI", "MALAYALAM", "MANDRIN", "MANIPURI", "MARATHI", "MEWARI", "NAVAHO", "NEPALI", "NORWEGIAN", "ORIYA",
    "PAHARI", "PALI", "PANJABI", "PERSIAN", "POLISH", "PORTUGUESE", "PRAKRIT", "PUSTO", "RAJASTHANI", "ROMANIAN",
    "RUSSIAN", "SANSKRIT", "SERB", "SERBO_CROA", "SLOVAK", "SLOVENE", "SPANISH", "SWEDISH", "TAGALOG", "TAMIL",
    "TELUGU", "THAI", "TIBETAN", "TURKISH", "UKRAINIAN", "URDU", "VIETNAMESE", "WENDIC", "YIDDISH", "LATIN",
    "FRISIAN", "FLEMISH", "WELSH", "IRISH"});

constexpr TWordList kVoidIdentifier(std::array<std::string_view, 1>{"VOID"});

// A unit that may stand in a media type or a language tag.
bool IsCodeUnit(char32_t unit) { return gedcom_line::IsTagUnit(unit) || unit == '-' || unit == '.' || unit == '+'; }

template <class Units>
bool IsCode(TUnitView<Units> text) {
  // A media type with nothing after its slash, such as "image/", is refused here.
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsCodeUnit(text[i])) return false;
  }
  return true;
}

// "en", "nl-NL", "zh-Hant": a language tag, its first part two or three
// small letters (as tags are written, and as names are not) and each other
// part a short code.
template <class Units>
bool IsLanguageTag(TUnitView<Units> value) {
  std::size_t part = 0, length = 0;
  for (std::size_t i = 0; i <= value.size(); ++i) {
    // One step past the end, an imagined hyphen closes the last part, so its length is checked
    // like the others'. "nl-NL" closes parts of 2 and 2 units and passes; "en-" ends in a part of
    // length 0 and fails, as does an empty value.
    const char32_t unit = i < value.size() ? value[i] : '-';
    if (unit == '-') {
      if (part == 0 ? length < 2 || length > 3 : length < 1 || length > 8) return false;
      ++part;
      length = 0;
    } else if ((part == 0 && unit - 'a' < 26) || (part > 0 && unit < 128 && gedcom_line::IsTagUnit(unit) && unit != '_')) {
      // In the test of the first part, a unit below 'a' wraps round to a large unsigned number, so
      // one comparison checks both ends of the range.
      ++length;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

template <class Units>
bool IsPlainNumber(std::string_view value, std::size_t maxDigits) {
  return IsDigits(TUnitView<Units>(value), maxDigits);
}

template <class Units>
bool IsSmallCount(std::string_view value) {
  return IsPlainNumber<Units>(value, 3);
}

template <class Units>
bool IsAge(std::string_view value) {
  return EveryWord<Units>(value, false, [](std::string_view bytes) {
    TUnitView<Units> word(bytes);
    // EveryWord hands out no empty word, so word[0] exists. The sign may be joined to its number,
    // as in ">70", or be a word of its own, as in "< 8y", which leaves nothing here.
    if (word[0] == '<' || word[0] == '>') word = word.substr(1);
    if (word.empty()) return true;
    if (IsWordOf<Units>(kAgeWords, word.bytes())) return true;
    const std::size_t digits = LeadingDigits(word);
    if (digits == 0 || digits > 3) return false;
    if (digits == word.size()) return true;
    const char32_t unit = gedcom_line::Capital(word[digits]);
    // The unit letter must end the word: "8y" passes, "8yr" does not.
    return digits + 1 == word.size() && (unit == 'Y' || unit == 'M' || unit == 'W' || unit == 'D');
  });
}

template <class Units>
void AgeInYears(std::string_view age, std::string& years) {
  // The age is read after this, so it must not be a view into years.
  years.clear();
  std::string bound, kept;
  for (word_lists::TWords<Units> words(TUnitView<Units>(age), false); !words.AtEnd(); words.Skip()) {
    TUnitView<Units> word = words.Peek();
    if (word[0] == '<' || word[0] == '>') {
      if (bound.empty()) bound = static_cast<char>(word[0]);
      word = word.substr(1);
    }
    const std::size_t digits = LeadingDigits(word);
    // A bare number counts as years, so "45" becomes "45y".
    const bool inYears = digits > 0 && (digits == word.size() || gedcom_line::Capital(word[digits]) == 'Y');
    // Drops months, weeks, days and a sign standing alone. "< 8y 3m 2d" sets bound to "<", keeps
    // "8y", skips the other two words and gives "< 8y".
    if (!inYears && (digits > 0 || word.empty())) continue;
    if (!kept.empty()) kept += ' ';
    // The casts to char lose nothing, as a word that IsAge accepts is all ASCII.
    for (std::size_t i = 0; i < (inYears ? digits : word.size()); ++i) kept += static_cast<char>(word[i]);
    if (inYears) kept += 'y';
  }
  if (kept.empty()) kept = "0y";
  years = bound.empty() ? kept : bound + " " + kept;
}

template <class Units>
bool IsCoordinate(std::string_view value) {
  TUnitView<Units> units(value);
  if (units.empty()) return false;
  const char32_t first = gedcom_line::Capital(units[0]);
  if (first == 'N' || first == 'S' || first == 'E' || first == 'W' || first == '+' || first == '-') {
    units = units.substr(1);
  }
  // A letter or sign without a number leaves no digits and fails here.
  const std::size_t digits = LeadingDigits(units);
  if (digits == 0 || digits > 3) return false;
  if (digits == units.size()) return true;
  // A point needs 1 to 12 digits after it: "52.5" passes, "52." does not.
  return units[digits] == '.' && IsPlainNumber<Units>(units.substr(digits + 1).bytes(), 12);
}

template <class Units>
bool IsMediaType(std::string_view value) {
  const TUnitView<Units> units(value);
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The first slash decides. IsCode admits no slash, so a value with a second one is refused.
    if (units[i] == '/') return IsWordOf<Units>(kMediaTypes, units.substr(0, i).bytes()) && IsCode(units.substr(i + 1));
  }
  return false;
}

template <class Units>
bool IsLanguage(std::string_view value) {
  return IsWordOf<Units>(kLanguages, value) || IsLanguageTag(TUnitView<Units>(value));
}

template <class Units>
bool IsTagDefinition(std::string_view value) {
  int words = 0;
  bool extensionTag = false, address = false;
  // The callback always returns true, so that every word is counted and a third one is noticed;
  // the result of EveryWord is not needed, since a value without words leaves the count at 0.
  EveryWord<Units>(value, false, [&](std::string_view bytes) {
    const TUnitView<Units> word(bytes);
    if (words++ == 0) {
      extensionTag = word[0] == '_' && IsCode(word);
    } else {
      for (std::size_t i = 0; i < word.size(); ++i) address = address || word[i] == ':';
    }
    return true;
  });
  return words == 2 && extensionTag && address;
}

template <class Units>
bool IsPlainIdentifier(std::string_view pointer) {
  const TUnitView<Units> units(pointer);
  // The pointer must have its two delimiters and at least one unit between them, or the length and
  // inner[0] would reach outside it.
  const TUnitView<Units> inner = units.substr(1, units.size() - 2);
  const char32_t first = gedcom_line::Capital(inner[0]);
  const bool letter = first >= 'A' && first <= 'Z';
  // "@I1@" loses its letter and leaves "1". "@VOID@" would leave "OID", so the word is compared
  // whole.
  return IsPlainNumber<Units>(inner.substr(letter ? 1 : 0).bytes(), 12) || IsWordOf<Units>(kVoidIdentifier, inner.bytes());
}

#define QUILLMASK_VALUE_SHAPES_FOR(Units)                                   \
  template bool IsPlainNumber<Units>(std::string_view, std::size_t);        \
  template bool IsSmallCount<Units>(std::string_view);                      \
  template bool IsAge<Units>(std::string_view);                             \
  template void AgeInYears<Units>(std::string_view, std::string&);          \
  template bool IsCoordinate<Units>(std::string_view);                      \
  template bool IsMediaType<Units>(std::string_view);                       \
  template bool IsLanguage<Units>(std::string_view);                        \
  template bool IsTagDefinition<Units>(std::string_view);                   \
  template bool IsPlainIdentifier<Units>(std::string_view);
QUILLMASK_VALUE_SHAPES_FOR(TByteUnits)
QUILLMASK_VALUE_SHAPES_FOR(TUtf16Units<false>)
QUILLMASK_VALUE_SHAPES_FOR(TUtf16Units<true>)
#undef QUILLMASK_VALUE_SHAPES_FOR

}  // namespace value_shapes
