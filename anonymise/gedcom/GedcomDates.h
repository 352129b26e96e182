#pragma once
// Dates in GEDCOM's grammar (5.5.1 and 7.0): read for the latest year they
// can fall in, and written again with only their years. A date's words match
// in any letter case and are written in capitals.
//
//   [ABT|CAL|EST|BEF|AFT|TO|INT] DATE | BET DATE AND DATE | FROM DATE [TO DATE]
//   | INT DATE (phrase) | (phrase)
//   DATE = [calendar] [[day] month] year [B.C.|BCE]
//
// The calendar is an escape ("@#DJULIAN@", "@#DFRENCH R@") or 7.0's name
// ("JULIAN"); its months only are months. A year is one to four digits,
// a Gregorian one with the other calendar's year after a slash ("1750/51"),
// which is written as its first year.
// Any other value, such as a free form ("9-11-1841", "omstreeks 1850"), is
// no date this reads.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "GedcomLine.h"
#include "ValueShapes.h"

// What a date says of its years.
struct TDateReading {
  bool readable = false;
  // The last Gregorian year the date can fall in, a year too late rather
  // than too early; none when the date has no end (AFT, FROM alone), is a
  // phrase alone or cannot be read.
  std::optional<int> latestYear;
};

namespace gedcom_dates {

using value_shapes::TPackedWord;
using value_shapes::TWordList;

inline constexpr std::string_view kPhraseMask = "(******)";

enum class TCalendar : std::uint8_t { Gregorian, Julian, Hebrew, French };

inline constexpr TWordList kGregorianMonths(value_shapes::months::kNames);
inline constexpr TWordList kHebrewMonths(std::array<std::string_view, 13>{
    "TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"});
inline constexpr TWordList kFrenchMonths(std::array<std::string_view, 13>{
    "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"});

// The words of one date, read one after another, each found and packed
// (ValueShapes.h) once; a word too long to pack matches no word of a date.
template <class Units>
class TDateWords {
 public:
  explicit TDateWords(std::string_view value) : value_(value) { Find(0); }

  // The next word, split at blanks, or an empty view at the end.
  std::string_view Peek() const { return word_; }
  const TPackedWord& Packed() const { return packed_; }
  void Skip() { Find(static_cast<std::size_t>(word_.data() + word_.size() - value_.data())); }
  bool AtEnd() const { return word_.empty(); }
  // The rest of the value, from its next word.
  std::string_view Rest() const { return value_.substr(static_cast<std::size_t>(word_.data() - value_.data())); }
  // Takes the next word when it is the given one.
  bool Take(const TPackedWord& word) {
    if (packed_ != word) return false;
    Skip();
    return true;
  }

 private:
  static constexpr std::size_t w = Units::kWidth;
  char32_t At(std::size_t i) const { return Units::At(value_.data() + i); }
  void Find(std::size_t i) {
    while (i < value_.size() && gedcom_line::IsBlank(At(i))) i += w;
    std::size_t end = i;
    while (end < value_.size() && !gedcom_line::IsBlank(At(end))) end += w;
    word_ = value_.substr(i, end - i);
    if (!value_shapes::PackUnits<Units>(word_, packed_)) packed_ = {};
  }
  std::string_view value_;
  std::string_view word_;
  TPackedWord packed_;
};

// The words of dates, packed.
inline constexpr TPackedWord kAbout = value_shapes::PackWord("ABT"), kCalculated = value_shapes::PackWord("CAL"),
                             kEstimated = value_shapes::PackWord("EST"), kBefore = value_shapes::PackWord("BEF"),
                             kAfter = value_shapes::PackWord("AFT"), kBetween = value_shapes::PackWord("BET"),
                             kAnd = value_shapes::PackWord("AND"), kFrom = value_shapes::PackWord("FROM"),
                             kTo = value_shapes::PackWord("TO"), kInterpreted = value_shapes::PackWord("INT"),
                             kBeforeChrist = value_shapes::PackWord("B.C."),
                             kBeforeCommonEra = value_shapes::PackWord("BCE"),
                             kFrenchEscape = value_shapes::PackWord("@#DFRENCH"),
                             kFrenchEscapeEnd = value_shapes::PackWord("R@");

// The calendars' names of one word, as they are written again.
struct TCalendarName {
  std::string_view written;
  TPackedWord packed;
  TCalendar calendar;
};

constexpr TCalendarName CalendarName(std::string_view written, TCalendar calendar) {
  return {written, value_shapes::PackWord(written), calendar};
}

inline constexpr std::array<TCalendarName, 7> kCalendarNames{
    CalendarName("@#DGREGORIAN@", TCalendar::Gregorian), CalendarName("@#DJULIAN@", TCalendar::Julian),
    CalendarName("@#DHEBREW@", TCalendar::Hebrew),       CalendarName("GREGORIAN", TCalendar::Gregorian),
    CalendarName("JULIAN", TCalendar::Julian),           CalendarName("HEBREW", TCalendar::Hebrew),
    CalendarName("FRENCH_R", TCalendar::French)};

// The words that qualify a single date, as they are written again.
struct TQualifier {
  TPackedWord packed;
  std::string_view written;
};

inline constexpr std::array<TQualifier, 5> kQualifiers{
    {{kAbout, "ABT "}, {kCalculated, "CAL "}, {kEstimated, "EST "}, {kBefore, "BEF "}, {kTo, "TO "}}};

// Reads and writes one DATE: the calendar, the years, the era.
template <class Units>
class TDateReader {
 public:
  // Reads a date from words into latestYear and, given one, appends its
  // calendar, year and era to yearOnly. False when no date stands there.
  static bool Read(TDateWords<Units>& words, int& latestYear, std::string* yearOnly) {
    TCalendar calendar = TCalendar::Gregorian;
    std::string_view calendarName;
    if (ReadCalendar(words, calendar, calendarName)) {
      Append(yearOnly, calendarName);
      Append(yearOnly, " ");
    }
    // Day and month, or month, or neither: what stands before the year.
    if (IsDay(words.Peek()) && IsMonth(calendar, NextOf(words).Packed())) {
      words.Skip();
      words.Skip();
    } else if (IsMonth(calendar, words.Packed())) {
      words.Skip();
    }
    std::string_view year = words.Peek();
    int number = 0, later = 0;
    if (!ReadYear(calendar, year, number, later)) return false;
    words.Skip();
    AppendUnits(yearOnly, year);
    if (words.Take(kBeforeChrist) || words.Take(kBeforeCommonEra)) {
      Append(yearOnly, " B.C.");
      latestYear = 1 - number;
      return calendar == TCalendar::Gregorian || calendar == TCalendar::Julian;
    }
    switch (calendar) {
      case TCalendar::Gregorian: latestYear = number + later; break;
      // The year began in March in some places: a year later at most.
      case TCalendar::Julian: latestYear = number + 1; break;
      // Year 5785 ran from autumn 2024 to autumn 2025.
      case TCalendar::Hebrew: latestYear = number - 3760; break;
      // Year 1 ran from September 1792 to September 1793.
      case TCalendar::French: latestYear = number + 1792; break;
    }
    return true;
  }

 private:
  static constexpr std::size_t w = Units::kWidth;

  static TDateWords<Units> NextOf(TDateWords<Units> words) {
    words.Skip();
    return words;
  }

  static bool ReadCalendar(TDateWords<Units>& words, TCalendar& calendar, std::string_view& name) {
    // Calendars start with "@" or a letter, days and years with a digit.
    const std::string_view first = words.Peek();
    if (first.empty() || value_shapes::IsDigit<Units>(first, 0)) return false;
    for (const TCalendarName& candidate : kCalendarNames) {
      if (words.Take(candidate.packed)) {
        calendar = candidate.calendar;
        name = candidate.written;
        return true;
      }
    }
    // The escape of the French calendar is two words: "@#DFRENCH R@".
    if (words.Packed() == kFrenchEscape && NextOf(words).Packed() == kFrenchEscapeEnd) {
      words.Skip();
      words.Skip();
      calendar = TCalendar::French;
      name = "@#DFRENCH R@";
      return true;
    }
    return false;
  }

  static bool IsDay(std::string_view word) { return value_shapes::IsPlainNumber<Units>(word, 2); }

  static bool IsMonth(TCalendar calendar, const TPackedWord& word) {
    switch (calendar) {
      case TCalendar::Gregorian:
      case TCalendar::Julian: return kGregorianMonths.Holds(word);
      case TCalendar::Hebrew: return kHebrewMonths.Holds(word);
      case TCalendar::French: return kFrenchMonths.Holds(word);
    }
    return false;
  }

  // "1961", or in the Gregorian calendar "1750/51", whose later year is
  // one more; word is left with the first year only, as readers take a
  // double year only after a month.
  static bool ReadYear(TCalendar calendar, std::string_view& word, int& number, int& later) {
    std::string_view digits = word;
    later = 0;
    for (std::size_t i = 0; i < word.size(); i += w) {
      if (Units::At(word.data() + i) != '/') continue;
      if (calendar != TCalendar::Gregorian || !value_shapes::IsPlainNumber<Units>(word.substr(i + w), 2)) return false;
      digits = word.substr(0, i);
      later = 1;
      break;
    }
    if (!value_shapes::IsPlainNumber<Units>(digits, 4)) return false;
    word = digits;
    number = 0;
    for (std::size_t i = 0; i < digits.size(); i += w) number = number * 10 + static_cast<int>(Units::At(digits.data() + i) - '0');
    return true;
  }

  static void Append(std::string* to, std::string_view ascii) {
    if (to != nullptr) *to += ascii;
  }
  // Digits, as ASCII.
  static void AppendUnits(std::string* to, std::string_view units) {
    if (to == nullptr) return;
    for (std::size_t i = 0; i < units.size(); i += w) *to += static_cast<char>(Units::At(units.data() + i));
  }
};

// "(...)": a phrase in brackets that runs to the end of the value.
template <class Units>
bool IsPhrase(std::string_view rest) {
  constexpr std::size_t w = Units::kWidth;
  return rest.size() >= 2 * w && Units::At(rest.data()) == '(' && Units::At(rest.data() + rest.size() - w) == ')';
}

}  // namespace gedcom_dates

// Reads value as a date. Given yearOnly, sets it to the same date in ASCII
// with its days and months left out and a phrase's text masked
// ("INT 12 MAR 1961 (born at home)" -> "INT 1961 (******)"), a valid date
// again; left empty when the value is no date this reads.
template <class Units>
TDateReading ReadGedcomDate(std::string_view value, std::string* yearOnly = nullptr) {
  using namespace gedcom_dates;
  if (yearOnly != nullptr) yearOnly->clear();
  TDateWords<Units> words(value);
  TDateReading reading;
  auto fail = [&] {
    if (yearOnly != nullptr) yearOnly->clear();
    return TDateReading{};
  };
  auto word = [&](std::string_view ascii) {
    if (yearOnly != nullptr) *yearOnly += ascii;
  };
  auto date = [&](std::optional<int>* latest) {
    int year = 0;
    if (!TDateReader<Units>::Read(words, year, yearOnly)) return false;
    if (latest != nullptr) *latest = year;
    return true;
  };

  if (IsPhrase<Units>(words.Rest())) {
    word(kPhraseMask);
    return {.readable = true, .latestYear = std::nullopt};
  }
  if (words.Take(kBetween)) {
    word("BET ");
    std::optional<int> from, to;
    if (!date(&from) || !words.Take(kAnd)) return fail();
    word(" AND ");
    if (!date(&to)) return fail();
    reading.latestYear = std::max(*from, *to);
  } else if (words.Take(kFrom)) {
    word("FROM ");
    if (!date(nullptr)) return fail();
    if (words.Take(kTo)) {
      word(" TO ");
      if (!date(&reading.latestYear)) return fail();
    }
  } else if (words.Take(kInterpreted)) {
    word("INT ");
    if (!date(&reading.latestYear)) return fail();
    if (IsPhrase<Units>(words.Rest())) {
      word(" ");
      word(kPhraseMask);
      return {.readable = true, .latestYear = reading.latestYear};
    }
  } else if (words.Take(kAfter)) {
    word("AFT ");
    if (!date(nullptr)) return fail();
  } else {
    for (const TQualifier& qualifier : kQualifiers) {
      if (words.Take(qualifier.packed)) {
        word(qualifier.written);
        break;
      }
    }
    if (!date(&reading.latestYear)) return fail();
  }
  if (!words.AtEnd()) return fail();
  reading.readable = true;
  return reading;
}
