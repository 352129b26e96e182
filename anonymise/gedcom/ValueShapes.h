#pragma once
// What a safe value looks like: the shapes the thorough filter keeps a value
// in (an age, a coordinate, a word of a short list, ...; dates and times are
// GedcomDates.h's).
// Every test reads code units (see CodeUnits.h) and compares ASCII only, so a
// value with a letter beyond ASCII fits no shape but a place's.

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "GedcomLine.h"

namespace value_shapes {

// Every list stands at namespace scope: as the static of a function
// template, MinGW put one in a writable section in one object file and in a
// read-only one in another, and the two copies failed to link.

// A word of at most 16 ASCII units in capitals, packed eight bits a unit
// into two numbers, the first unit highest: words compare as numbers, in
// the order of their letters.
struct TPackedWord {
  static constexpr std::size_t kLongest = 16;
  std::uint64_t high = 0, low = 0;
  friend constexpr auto operator<=>(const TPackedWord&, const TPackedWord&) = default;
};

constexpr TPackedWord PackWord(std::string_view ascii) {
  TPackedWord packed;
  for (std::size_t i = 0; i < TPackedWord::kLongest; ++i) {
    const auto unit = static_cast<std::uint64_t>(i < ascii.size() ? gedcom_line::Capital(static_cast<unsigned char>(ascii[i])) : 0);
    (i < 8 ? packed.high : packed.low) |= unit << (8 * (7 - i % 8));
  }
  return packed;
}

// False for a word that is longer than TPackedWord::kLongest or holds a unit
// beyond ASCII.
template <class Units>
bool PackUnits(std::string_view word, TPackedWord& packed) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = word.size() / w;
  if (units > TPackedWord::kLongest) return false;
  packed = {};
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t unit = Units::At(word.data() + i * w);
    if (unit >= 128) return false;
    (i < 8 ? packed.high : packed.low) |= std::uint64_t{gedcom_line::Capital(unit)} << (8 * (7 - i % 8));
  }
  return true;
}

// Calls onWord(word) for each word of value, split at blanks and, with
// commas, at commas too. False when onWord says so for a word, or when value
// has no word.
template <class Units, class OnWord>
bool EveryWord(std::string_view value, bool commas, OnWord&& onWord) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = value.size() / w;
  auto splits = [&](std::size_t i) {
    const char32_t unit = Units::At(value.data() + i * w);
    return gedcom_line::IsBlank(unit) || (commas && unit == ',');
  };
  bool any = false;
  for (std::size_t i = 0; i < units;) {
    if (splits(i)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < units && !splits(i)) ++i;
    if (!onWord(value.substr(start * w, (i - start) * w))) return false;
    any = true;
  }
  return any;
}

// A list of words, packed and sorted when it is made.
template <std::size_t N>
struct TWordList {
  std::array<TPackedWord, N> words;
  consteval explicit TWordList(std::array<std::string_view, N> list) : words() {
    for (std::size_t i = 0; i < N; ++i) {
      if (list[i].size() > TPackedWord::kLongest) throw "a word too long to be packed";
      words[i] = PackWord(list[i]);
    }
    std::sort(words.begin(), words.end());
  }
  bool Holds(const TPackedWord& word) const { return std::binary_search(words.begin(), words.end(), word); }
};

template <class Units, std::size_t N>
bool IsWordOf(const TWordList<N>& list, std::string_view word) {
  TPackedWord packed;
  return PackUnits<Units>(word, packed) && list.Holds(packed);
}

// Every word of value, split at blanks and commas, is one of list.
template <class Units, std::size_t N>
bool IsListOf(const TWordList<N>& list, std::string_view value) {
  return EveryWord<Units>(value, true, [&](std::string_view word) { return IsWordOf<Units>(list, word); });
}

template <class Units>
bool IsDigit(std::string_view text, std::size_t i) {
  const char32_t unit = Units::At(text.data() + i * Units::kWidth);
  return unit >= '0' && unit <= '9';
}

// One to maxDigits digits and nothing else.
template <class Units>
bool IsPlainNumber(std::string_view value, std::size_t maxDigits) {
  const std::size_t units = value.size() / Units::kWidth;
  if (units == 0 || units > maxDigits) return false;
  for (std::size_t i = 0; i < units; ++i) {
    if (!IsDigit<Units>(value, i)) return false;
  }
  return true;
}

// A count as programs write one for themselves: at most three digits, no
// sign, blank or separator, so that no telephone number or identifier fits.
template <class Units>
bool IsSmallCount(std::string_view value) {
  return IsPlainNumber<Units>(value, 3);
}

inline constexpr TWordList kAgeWords(std::array<std::string_view, 3>{"CHILD", "INFANT", "STILLBORN"});

// "42y", "< 8y 3m 2d", ">70", "CHILD", "45": an age in GEDCOM's syntax.
template <class Units>
bool IsAge(std::string_view value) {
  constexpr std::size_t w = Units::kWidth;
  return EveryWord<Units>(value, false, [&](std::string_view word) {
    const char32_t first = Units::At(word.data());
    if (first == '<' || first == '>') word.remove_prefix(w);
    if (word.empty()) return true;
    if (IsWordOf<Units>(kAgeWords, word)) return true;
    const std::size_t units = word.size() / w;
    std::size_t digits = 0;
    while (digits < units && IsDigit<Units>(word, digits)) ++digits;
    if (digits == 0 || digits > 3) return false;
    if (digits == units) return true;
    const char32_t unit = gedcom_line::Capital(Units::At(word.data() + digits * w));
    return digits + 1 == units && (unit == 'Y' || unit == 'M' || unit == 'W' || unit == 'D');
  });
}

// "N52.5123", "W4.25", "-4.25": a latitude or longitude.
template <class Units>
bool IsCoordinate(std::string_view value) {
  constexpr std::size_t w = Units::kWidth;
  if (value.empty()) return false;
  const char32_t first = gedcom_line::Capital(Units::At(value.data()));
  if (first == 'N' || first == 'S' || first == 'E' || first == 'W' || first == '+' || first == '-') {
    value.remove_prefix(w);
  }
  const std::size_t units = value.size() / w;
  std::size_t i = 0;
  while (i < units && IsDigit<Units>(value, i)) ++i;
  if (i == 0 || i > 3) return false;
  if (i == units) return true;
  return Units::At(value.data() + i * w) == '.' && IsPlainNumber<Units>(value.substr((i + 1) * w), 12);
}

// A unit that may stand in a media type or a language tag.
inline bool IsCodeUnit(char32_t unit) {
  return gedcom_line::IsTagUnit(unit) || unit == '-' || unit == '.' || unit == '+';
}

template <class Units>
bool IsCode(std::string_view text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size(); i += Units::kWidth) {
    if (!IsCodeUnit(Units::At(text.data() + i))) return false;
  }
  return true;
}

// The registered top-level media types.
inline constexpr TWordList kMediaTypes(std::array<std::string_view, 9>{
    "APPLICATION", "AUDIO", "FONT", "IMAGE", "MESSAGE", "MODEL", "MULTIPART", "TEXT", "VIDEO"});

// "text/plain", "image/jpeg": a registered top-level type and a subtype.
template <class Units>
bool IsMediaType(std::string_view value) {
  constexpr std::size_t w = Units::kWidth;
  for (std::size_t i = 0; i < value.size(); i += w) {
    if (Units::At(value.data() + i) == '/') {
      return IsWordOf<Units>(kMediaTypes, value.substr(0, i)) && IsCode<Units>(value.substr(i + w));
    }
  }
  return false;
}

// "en", "nl-NL", "zh-Hant": a language tag, its first part two or three
// small letters (as tags are written, and as names are not) and each other
// part a short code.
template <class Units>
bool IsLanguageTag(std::string_view value) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = value.size() / w;
  std::size_t part = 0, length = 0;
  for (std::size_t i = 0; i <= units; ++i) {
    const char32_t unit = i < units ? Units::At(value.data() + i * w) : '-';
    if (unit == '-') {
      if (part == 0 ? length < 2 || length > 3 : length < 1 || length > 8) return false;
      ++part;
      length = 0;
    } else if ((part == 0 && unit - 'a' < 26) || (part > 0 && unit < 128 && gedcom_line::IsTagUnit(unit) && unit != '_')) {
      ++length;
    } else {
      return false;
    }
  }
  return true;
}

// The languages GEDCOM 5.5.1 names.
inline constexpr TWordList kLanguages(std::array<std::string_view, 91>{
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

// A language GEDCOM 5.5.1 names ("English", "Serbo_Croa"), or a language tag.
template <class Units>
bool IsLanguage(std::string_view value) {
  return IsWordOf<Units>(kLanguages, value) || IsLanguageTag<Units>(value);
}

// "_SKYPEID http://xmlns.com/foaf/0.1/skypeID": an extension tag and the
// address that defines it.
template <class Units>
bool IsTagDefinition(std::string_view value) {
  int words = 0;
  bool extensionTag = false, address = false;
  EveryWord<Units>(value, false, [&](std::string_view word) {
    if (words++ == 0) {
      extensionTag = Units::At(word.data()) == '_' && IsCode<Units>(word);
    } else {
      for (std::size_t i = 0; i < word.size(); i += Units::kWidth) address = address || Units::At(word.data() + i) == ':';
    }
    return true;
  });
  return words == 2 && extensionTag && address;
}

// "@I1@", but no calendar escape ("@#DJULIAN@").
template <class Units>
bool IsPointerValue(std::string_view value) {
  return gedcom_line::IsPointer<Units>(value) && Units::At(value.data() + Units::kWidth) != '#';
}

inline constexpr TWordList kVoidIdentifier(std::array<std::string_view, 1>{"VOID"});

// A record's identifier as programs number them, which says nothing but
// the number: "@I1@", "@f23@", "@123@", and GEDCOM 7's "@VOID@".
template <class Units>
bool IsPlainIdentifier(std::string_view pointer) {
  constexpr std::size_t w = Units::kWidth;
  const std::string_view inner = pointer.substr(w, pointer.size() - 2 * w);
  const char32_t first = gedcom_line::Capital(Units::At(inner.data()));
  const bool letter = first >= 'A' && first <= 'Z';
  return IsPlainNumber<Units>(inner.substr(letter ? w : 0), 12) || IsWordOf<Units>(kVoidIdentifier, inner);
}

}  // namespace value_shapes
