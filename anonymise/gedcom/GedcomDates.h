#pragma once
// Dates and times as the thorough run reads them: one reader, over one table
// of the words of dates (DateWords.h), answers whether a value is a date that
// may be kept, and which years a date of GEDCOM's grammar can fall in.
//
// GEDCOM's grammar (5.5.1 and 7.0), its words in any letter case:
//
//   [ABT|CAL|EST|BEF|AFT|TO] DATE | BET DATE AND DATE | FROM DATE [TO DATE]
//   | INT DATE [(phrase)] | (phrase)
//   DATE = [calendar] [[day] month] year [B.C.|BCE]
//
// The calendar is an escape ("@#DJULIAN@", "@#DFRENCH R@") or GEDCOM 7's name
// ("JULIAN"); only its own months are months. A day is one or two digits. A
// year is three or four digits, so that "12 MAR 61" and "MAR 12" are no
// dates and show no year: "61" may mean 1961. Fewer digits are a year only
// before an era ("44 B.C.") and in the French calendar, whose years ran
// from 1 to 14. A Gregorian year may have the other calendar's year after a
// slash, in two digits ("1750/51").
//
// The free forms that programs and people write ("Tuesday, 9th November
// 1841", "9-11-1841", "omstreeks 3 mei 1850") are dates that may be kept,
// but no reading of their years: none of them is evidence of a year.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CodeUnits.h"

// Whether value is a date that a DATE may keep: it is made of the words and
// numbers of dates only, at least one a digit, in GEDCOM's form or in the
// free forms: numbers joined by "-", "/", ".", ":" or doubted with "?",
// ordinals ("9th", "3e"), and the months, days and words around them in
// English and Dutch, split at commas too. A phrase in brackets is free text
// and is never kept.
template <class Units>
bool IsKeptDate(std::string_view value);

// Whether value is a date as a program keeps its own: a date that GEDCOM's
// grammar reads, in GEDCOM's words and numbers of up to four digits only
// (no "JULIAN", which may be a name), with a time and a time zone after it
// at most ("12 MAR 2020 10:04:11 GMT+1.0"). Numbers alone are no date unless
// the grammar reads them as one: "030 123 4567" is none.
template <class Units>
bool IsProgramsOwnDate(std::string_view value);

// The units of value before the phrase of "INT <date> (<phrase>)" whose
// date may be kept as it stands ("INT 1900 " of "INT 1900 (Jan Smit)"), or 0
// when value is no such date.
template <class Units>
std::size_t KeptDateBeforePhrase(std::string_view value);

// "10:04:11", "10:04 PM", "23:15:00.5 Z".
template <class Units>
bool IsTime(std::string_view value);

// Every word with a letter that a date or time IsKeptDate or IsTime keeps
// may hold, in capitals: the words of dates and days written as ordinals
// ("9TH", "21STE").
std::vector<std::string> WordsOfKeptDates();

// What a date says of its years.
struct TDateReading {
  // A date of GEDCOM's grammar.
  bool readable = false;
  // The last Gregorian year the date can fall in, a year too late rather
  // than too early; none when the date has no end (AFT, FROM alone), is a
  // phrase alone or cannot be read.
  std::optional<int> latestYear;
};

// Reads value as a date of GEDCOM's grammar. Given yearOnly, sets it to the
// same date in ASCII capitals with its days and months left out and a
// phrase's text masked ("INT 12 mar 1961 (born at home)" -> "INT 1961
// (******)"), a valid date again; left empty when the value is no date of
// the grammar.
template <class Units>
TDateReading ReadGedcomDate(std::string_view value, std::string* yearOnly = nullptr);

// The year of a date kept in a free form (IsKeptDate),
// as a date of the grammar: its latest number of three or four digits that
// does not start with 0 ("Tuesday, 9th November 1990" -> "1990"); only one,
// so that no other number of it, a day and month written as one ("0312")
// or a time, shows. False when it holds none. Only what the copy writes: a
// free form is no evidence of a year.
template <class Units>
bool FreeFormYears(std::string_view value, std::string& years);

namespace gedcom_dates {

// A phrase with its text masked: what a date that cannot be read becomes
// where only its years may show.
inline constexpr std::string_view kPhraseMask = "(******)";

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

// Three units at p that spell a Gregorian month in any letter case; false
// for any unit beyond ASCII.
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

// "12 MAR 1901", "MAR 1901" or "1901", the month in any letter case, a
// number of up to four digits last: most dates, kept in either form, found
// without splitting the words. The first step of IsKeptDate, which the
// default run asks of every DATE line it keeps.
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

// IsKeptDate word by word, for the values that IsCommonDate leaves; the
// same answer for those too.
template <class Units>
bool IsKeptByWords(std::string_view value);

// ReadGedcomDate by the grammar alone. ReadGedcomDate reads the values that
// IsCommonDate takes at once and leaves the rest to this, which gives the
// same answer for those too.
template <class Units>
TDateReading ReadByGrammar(std::string_view value, std::string* yearOnly = nullptr);

}  // namespace gedcom_dates

template <class Units>
bool IsKeptDate(std::string_view value) {
  return gedcom_dates::IsCommonDate<Units>(value) || gedcom_dates::IsKeptByWords<Units>(value);
}
