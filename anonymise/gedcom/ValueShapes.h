#pragma once
// What a safe value looks like: the shapes the thorough filter keeps a value
// in (a date, a time, an age, a coordinate, a word of a short list, ...).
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

// A digit, or a separator or doubt of a number in a date or time.
constexpr bool IsNumberUnit(char32_t unit) {
  return unit - '0' <= 9 || unit == '-' || unit == '/' || unit == '.' || unit == ':' || unit == '?';
}

// Digits joined by the separators of dates and times, or doubted:
// "1841-11-09", "9-11-1841", "12.03.1900", "10:04:11", "1900/01", "1322?".
template <class Units>
bool IsNumberWord(std::string_view word) {
  constexpr std::size_t w = Units::kWidth;
  bool digit = false;
  for (std::size_t i = 0; i < word.size(); i += w) {
    const char32_t unit = Units::At(word.data() + i);
    if (!IsNumberUnit(unit)) return false;
    digit = digit || unit - '0' <= 9;
  }
  return digit;
}

inline constexpr TWordList kOrdinalSuffixes(std::array<std::string_view, 7>{"ST", "ND", "RD", "TH", "E", "STE", "DE"});

// "1st", "9th", "3e", "21ste": a day written as an ordinal.
template <class Units>
bool IsOrdinal(std::string_view word) {
  const std::size_t units = word.size() / Units::kWidth;
  std::size_t digits = 0;
  while (digits < units && IsDigit<Units>(word, digits)) ++digits;
  return digits > 0 && digits <= 2 && IsWordOf<Units>(kOrdinalSuffixes, word.substr(digits * Units::kWidth));
}

inline constexpr TWordList kTimeZones(std::array<std::string_view, 3>{"GMT", "UTC", "Z"});

// "GMT+2.0", "UTC-5", "GMT": a time zone as programs add it to a time.
template <class Units>
bool IsTimeZone(std::string_view word) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t name = std::min<std::size_t>(word.size() / w, 3);
  if (!IsWordOf<Units>(kTimeZones, word.substr(0, name * w))) return IsWordOf<Units>(kTimeZones, word);
  const std::string_view offset = word.substr(name * w);
  if (offset.empty()) return true;
  const char32_t sign = Units::At(offset.data());
  return (sign == '+' || sign == '-') && IsNumberWord<Units>(offset.substr(w));
}

// "10:04", "10:04:11", "10:04:11.25": hours, minutes and seconds.
template <class Units>
bool IsClockTime(std::string_view word) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = word.size() / w;
  std::size_t i = 0, parts = 0;
  for (;;) {
    const std::size_t start = i;
    while (i < units && IsDigit<Units>(word, i)) ++i;
    if (i == start || i - start > 2) return false;
    ++parts;
    if (i == units) return parts >= 2;
    const char32_t separator = Units::At(word.data() + i * w);
    if (separator == '.' && parts == 3) return IsPlainNumber<Units>(word.substr((i + 1) * w), 6);
    if (separator != ':' || parts == 3) return false;
    ++i;
  }
}

// The words of dates in GEDCOM's syntax: months of its calendars, the
// words that qualify a date, the eras and the calendar escapes.
inline constexpr TWordList kGedcomDateWords(std::array<std::string_view, 56>{
    "JAN",  "FEB",  "MAR",  "APR",  "MAY",  "JUN",  "JUL",  "AUG",  "SEP",  "OCT",  "NOV",
    "DEC",  "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS",
    "THER", "FRUC", "COMP", "TSH",  "CSH",  "KSL",  "TVT",  "SHV",  "ADR",  "ADS",  "NSN",
    "IYR",  "SVN",  "TMZ",  "AAV",  "ELL",  "ABT",  "CAL",  "EST",  "BEF",  "AFT",  "BET",
    "AND",  "FROM", "TO",   "INT",  "BC",   "B.C.", "BCE",  "@#DGREGORIAN@", "@#DJULIAN@", "@#DHEBREW@",
    "@#DFRENCH", "R@"});

// The words of dates as programs and people write them besides: months and
// days in English and Dutch, written out or cut short, and the words around
// them ("Tuesday, 9th November 1841", "omstreeks 3 mei 1850").
inline constexpr TWordList kDateWords(std::array<std::string_view, 94>{
    "JANUARY",   "FEBRUARY", "MARCH",     "APRIL",    "JUNE",      "JULY",      "AUGUST",   "SEPTEMBER",
    "OCTOBER",   "NOVEMBER", "DECEMBER",  "SEPT",     "JANUARI",   "FEBRUARI",  "MAART",    "MEI",
    "JUNI",      "JULI",     "AUGUSTUS",  "OKTOBER",  "OKT",       "MRT",       "MONDAY",   "TUESDAY",
    "WEDNESDAY", "THURSDAY", "FRIDAY",    "SATURDAY", "SUNDAY",    "MON",       "TUE",      "TUES",
    "WED",       "THU",      "THUR",      "THURS",    "FRI",       "SAT",       "SUN",      "MAANDAG",
    "DINSDAG",   "WOENSDAG", "DONDERDAG", "VRIJDAG",  "ZATERDAG",  "ZONDAG",    "MA",       "DI",
    "WO",        "DO",       "VR",        "ZA",       "ZO",        "ABOUT",     "CIRCA",    "CA",
    "CA.",       "C.",       "C",         "BEFORE",   "AFTER",     "BETWEEN",   "ESTIMATED", "CALCULATED",
    "OF",        "THE",      "ON",        "IN",       "OR",        "AD",        "A.D.",      "CE",
    "AM",        "PM",       "A.M.",      "P.M.",     "OMSTREEKS", "ONGEVEER",  "ROND",      "RONDOM",
    "OMTRENT",   "VOOR",     "NA",        "TUSSEN",   "EN",        "VAN",       "TOT",       "GESCHAT",
    "BEREKEND",  "OP",       "DEN",       "DE",       "V.CHR.",    "N.CHR."});

// "1850", or a year with its other calendar's year after it ("1750/51").
template <class Units>
bool IsYear(std::string_view word) {
  constexpr std::size_t w = Units::kWidth;
  for (std::size_t i = 0; i < word.size(); i += w) {
    if (Units::At(word.data() + i) == '/') {
      return IsPlainNumber<Units>(word.substr(0, i), 4) && IsPlainNumber<Units>(word.substr(i + w), 2);
    }
  }
  return IsPlainNumber<Units>(word, 4);
}

// The Gregorian months, named once for every reading of dates; and as
// Units::FourUnits reads three units (the first in the lowest byte), each in
// its own slot of a table of 16 by a multiplier found when the program is
// built, so that a month is found with one multiplication and one comparison.
namespace months {

inline constexpr std::array<std::string_view, 12> kNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr std::uint32_t Key(std::string_view name) {
  return static_cast<std::uint32_t>(name[0]) | static_cast<std::uint32_t>(name[1]) << 8 |
         static_cast<std::uint32_t>(name[2]) << 16;
}

constexpr std::size_t SlotOf(std::uint32_t key, std::uint32_t multiplier) { return (key * multiplier) >> 28; }

constexpr std::uint32_t FindMultiplier() {
  for (std::uint32_t multiplier = 0x9E3779B1;; multiplier += 2) {
    std::array<bool, 16> taken{};
    bool clash = false;
    for (std::string_view name : kNames) {
      const std::size_t slot = SlotOf(Key(name), multiplier);
      clash = clash || taken[slot];
      taken[slot] = true;
    }
    if (!clash) return multiplier;
  }
}

inline constexpr std::uint32_t kMultiplier = FindMultiplier();

constexpr auto Slots() {
  std::array<std::uint32_t, 16> slots{};
  for (std::string_view name : kNames) slots[SlotOf(Key(name), kMultiplier)] = Key(name);
  return slots;
}

inline constexpr auto kSlots = Slots();

}  // namespace months

inline constexpr auto kGregorianMonthTags = [] {
  std::array<std::uint64_t, months::kNames.size()> tags{};
  for (std::size_t i = 0; i < tags.size(); ++i) tags[i] = PackedTag(months::kNames[i]);
  return tags;
}();

// "JAN" to "DEC", in any letter case: the months of most dates, found
// without the list.
template <class Units>
bool IsGregorianMonth(std::string_view word) {
  constexpr std::size_t w = Units::kWidth;
  if (word.size() != 3 * w) return false;
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < 3; ++i) packed = packed << 8 | gedcom_line::Capital(Units::At(word.data() + i * w));
  bool month = false;
  for (std::uint64_t candidate : kGregorianMonthTags) month |= packed == candidate;
  return month;
}

// A word of a date in GEDCOM's syntax, or of the free forms but for their
// numbers, which IsDate tells apart as it splits the words.
template <class Units>
bool IsDateWordIn(std::string_view word, bool freeForms) {
  if (!freeForms && IsYear<Units>(word)) return true;
  if (IsGregorianMonth<Units>(word) || IsWordOf<Units>(kGedcomDateWords, word)) return true;
  if (!freeForms) return IsClockTime<Units>(word) || IsTimeZone<Units>(word);
  // A full stop or comma after a word is no part of it ("Nov.", "9th,").
  constexpr std::size_t w = Units::kWidth;
  std::string_view bare = word;
  const char32_t last = Units::At(bare.data() + bare.size() - w);
  if (bare.size() > w && (last == '.' || last == ',')) bare.remove_suffix(w);
  return IsOrdinal<Units>(bare) || IsWordOf<Units>(kDateWords, word) || IsWordOf<Units>(kDateWords, bare) ||
         IsWordOf<Units>(kGedcomDateWords, bare) || IsTimeZone<Units>(word);
}

// Three units at p that spell a month in any letter case; false for any
// unit beyond ASCII, which IsGregorianMonth may still take.
template <class Units>
bool IsAsciiMonth(const char* p) {
  const std::uint32_t three = Units::FourUnits(p) & 0xffffff;
  if ((three & 0x808080) != 0) return false;
  // Per byte, no carry below 128: the top bit of three + 0x1f is set from
  // "a" on, that of three + 0x05 from past "z" on.
  const std::uint32_t small = (three + 0x1f1f1f) & ~(three + 0x050505) & 0x808080;
  const std::uint32_t capitals = three - (small >> 2);
  return months::kSlots[months::SlotOf(capitals, months::kMultiplier)] == capitals;
}

// "12 MAR 1901", "MAR 1901" or "1901", the month in any letter case: most
// dates, every word of them one that IsDate takes in either of its forms,
// found without splitting the words.
template <class Units>
bool IsCommonDate(std::string_view value) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = value.size() / w;
  auto at = [&](std::size_t i) { return Units::At(value.data() + i * w); };
  auto isDigit = [&](std::size_t i) { return at(i) - U'0' <= 9; };
  if (units == 0) return false;
  std::size_t i = 0;
  if (isDigit(0)) {
    if (units > 1 && at(1) == ' ') {
      i = 2;
    } else if (units > 2 && isDigit(1) && at(2) == ' ') {
      i = 3;
    }
  }
  if (i + 4 <= units && at(i + 3) == ' ') {
    if (!IsAsciiMonth<Units>(value.data() + i * w)) return false;
    i += 4;
  }
  if (i == units || units - i > 4) return false;
  for (; i < units; ++i) {
    if (!isDigit(i)) return false;
  }
  return true;
}

// IsDate word by word.
template <class Units>
bool IsDateByWords(std::string_view value, bool freeForms) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = value.size() / w;
  auto at = [&](std::size_t i) { return Units::At(value.data() + i * w); };
  auto splits = [&](char32_t unit) { return gedcom_line::IsBlank(unit) || (freeForms && unit == ','); };
  bool digit = false;
  for (std::size_t i = 0; i < units;) {
    if (splits(at(i))) {
      ++i;
      continue;
    }
    // Most words are numbers, told apart as they are split off.
    const std::size_t start = i;
    bool number = true, digits = false;
    for (; i < units && !splits(at(i)); ++i) {
      const char32_t unit = at(i);
      digits = digits || unit - '0' <= 9;
      number = number && IsNumberUnit(unit);
    }
    digit = digit || digits;
    const std::string_view word = value.substr(start * w, (i - start) * w);
    if (number && digits && freeForms) continue;
    if (!IsDateWordIn<Units>(word, freeForms)) return false;
  }
  return digit;
}

// A date made of the words of dates only, with at least one digit. Strict,
// it is a date of GEDCOM's syntax (a program's own date may add a time and
// a time zone: "12 MAR 2020 10:04:11 GMT+1.0"); free forms admit the words
// of IsDateWordIn. A phrase in brackets is free text and fits neither.
template <class Units>
bool IsDate(std::string_view value, bool freeForms) {
  return IsCommonDate<Units>(value) || IsDateByWords<Units>(value, freeForms);
}

inline constexpr TWordList kClockMarks(std::array<std::string_view, 4>{"AM", "PM", "A.M.", "P.M."});

// "10:04:11", "10:04 PM", "23:15:00.5 Z".
template <class Units>
bool IsTime(std::string_view value) {
  bool clock = false;
  return EveryWord<Units>(value, false,
                          [&](std::string_view word) {
                            const bool isClock = IsClockTime<Units>(word);
                            clock = clock || isClock;
                            return isClock || IsWordOf<Units>(kClockMarks, word) || IsTimeZone<Units>(word);
                          }) &&
         clock;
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
