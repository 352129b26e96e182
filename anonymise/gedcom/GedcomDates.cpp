// The one reader of dates: TWords (WordLists.h) splits a value into its
// words, DateWordOf (DateWords.h) tells what each word of the table is and
// the shapes below what a number is; IsKeptByWords asks of every word
// whether a date may be kept with it, TGrammarReader reads the words by
// GEDCOM's grammar, and IsProgramsOwnDate asks both.

#include "GedcomDates.h"

#include <algorithm>
#include <cstddef>

#include "DateWords.h"
#include "Digits.h"
#include "GedcomLine.h"
#include "UnitView.h"
#include "WordLists.h"

namespace {

using namespace date_words;
using namespace digit_shapes;
using word_lists::TWords;

// ---- The shapes of numbers ----

template <class Units>
int NumberOf(TUnitView<Units> digits) {
  int number = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) number = number * 10 + static_cast<int>(digits[i] - '0');
  return number;
}

// A year of the grammar: three or four digits; fewer before an era ("44
// B.C.") and in the French calendar, whose years ran from 1 to 14.
constexpr bool IsYear(std::size_t digits, bool era, TCalendar calendar) {
  return digits > 0 && digits <= 4 && (digits >= 3 || era || calendar == TCalendar::French);
}

template <class Units>
bool HasDigit(TUnitView<Units> word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (IsDigit(word[i])) return true;
  }
  return false;
}

// A digit, or a separator or doubt of a number in a date or time.
constexpr bool IsNumberUnit(char32_t unit) {
  return IsDigit(unit) || unit == '-' || unit == '/' || unit == '.' || unit == ':' || unit == '?';
}

// Digits joined by the separators of dates and times, or doubted:
// "1841-11-09", "9-11-1841", "12.03.1900", "10:04:11", "1900/01", "1322?".
template <class Units>
bool IsNumberWord(TUnitView<Units> word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!IsNumberUnit(word[i])) return false;
  }
  return HasDigit(word);
}

// A number that a date kept in GEDCOM's form may hold: up to four digits,
// and after a slash up to two ("1750/51").
template <class Units>
bool IsKeptNumber(TUnitView<Units> word) {
  const std::size_t digits = LeadingDigits(word);
  if (digits == 0 || digits > 4) return false;
  return digits == word.size() || (word[digits] == '/' && IsDigits(word.substr(digits + 1), 2));
}

// "1st", "9th", "3e", "21ste": a day written as an ordinal.
template <class Units>
bool IsOrdinal(TUnitView<Units> word) {
  const std::size_t digits = LeadingDigits(word);
  return digits > 0 && digits <= 2 && (DateWordOf(word.substr(digits)).classes & kOrdinalSuffix);
}

// "10:04", "10:04:11", "10:04:11.25": hours, minutes and seconds.
template <class Units>
bool IsClockTime(TUnitView<Units> word) {
  std::size_t i = 0, parts = 0;
  for (;;) {
    const std::size_t start = i;
    while (i < word.size() && IsDigit(word[i])) ++i;
    if (i == start || i - start > 2) return false;
    ++parts;
    if (i == word.size()) return parts >= 2;
    if (word[i] == '.' && parts == 3) return IsDigits(word.substr(i + 1), 6);
    if (word[i] != ':' || parts == 3) return false;
    ++i;
  }
}

// "GMT+2.0", "UTC-5", "Z": a time zone as programs add it to a time.
template <class Units>
bool IsTimeZone(TUnitView<Units> word) {
  if (DateWordOf(word).classes & kTimeZone) return true;
  if (word.size() < 5 || !(DateWordOf(word.substr(0, 3)).classes & kTimeZone)) return false;
  return (word[3] == '+' || word[3] == '-') && IsNumberWord(word.substr(4));
}

// ---- Dates that may be kept ----

// A word that a free form may be kept with.
template <class Units>
bool IsKeptWord(TUnitView<Units> word) {
  if (IsNumberWord(word)) return true;
  // A full stop after a word is no part of it ("Nov.", "9th.").
  const TUnitView<Units> bare = word.size() > 1 && word[word.size() - 1] == '.' ? word.substr(0, word.size() - 1) : word;
  const std::uint32_t classes = DateWordOf(word).classes | (bare.size() < word.size() ? DateWordOf(bare).classes : 0);
  return (classes & (kGedcomWords | kFreeWords)) || IsOrdinal(bare) || IsTimeZone(word);
}

// ---- Dates of GEDCOM's grammar ----

// Reads one value by the grammar, and writes it with its years only.
template <class Units>
class TGrammarReader {
 public:
  TGrammarReader(std::string_view value, std::string* yearOnly)
      : words_(TUnitView<Units>(value), false), next_(DateWordOf(words_.Peek())), yearOnly_(yearOnly) {}

  TDateReading Read() {
    TDateReading reading;
    if (IsPhrase(words_.Rest())) {
      Write(gedcom_dates::kPhraseMask);
      return {.readable = true, .latestYear = std::nullopt};
    }
    const std::uint32_t first = next_.classes;
    if (first & kBetween) {
      WriteWord();
      std::optional<int> from, to;
      if (!Date(&from) || !(next_.classes & kAnd)) return {};
      Write(" ");
      WriteWord();
      if (!Date(&to)) return {};
      reading.latestYear = std::max(*from, *to);
    } else if (first & kFrom) {
      // A range written the wrong way round ("FROM 1990 TO 1900") ends at
      // its later year, too.
      WriteWord();
      std::optional<int> from, to;
      if (!Date(&from)) return {};
      if (next_.classes & kTo) {
        Write(" ");
        WriteWord();
        if (!Date(&to)) return {};
        reading.latestYear = std::max(*from, *to);
      }
    } else if (first & kInterpreted) {
      WriteWord();
      if (!Date(&reading.latestYear)) return {};
      if (IsPhrase(words_.Rest())) {
        Write(" ");
        Write(gedcom_dates::kPhraseMask);
        return {.readable = true, .latestYear = reading.latestYear};
      }
    } else if (first & kAfter) {
      WriteWord();
      if (!Date(nullptr)) return {};
    } else {
      if (first & (kQualifier | kTo)) WriteWord();
      if (!Date(&reading.latestYear)) return {};
    }
    if (!words_.AtEnd()) return {};
    reading.readable = true;
    return reading;
  }

 private:
  // "(...)": a phrase in brackets that runs to the end of the value.
  static bool IsPhrase(TUnitView<Units> rest) {
    return rest.size() >= 2 && rest[0] == '(' && rest[rest.size() - 1] == ')';
  }

  static bool IsMonth(TCalendar calendar, const TDateWord& word) {
    switch (calendar) {
      case TCalendar::Gregorian:
      case TCalendar::Julian: return word.classes & kGregorianMonth;
      case TCalendar::Hebrew: return word.classes & kHebrewMonth;
      case TCalendar::French: return word.classes & kFrenchMonth;
    }
    return false;
  }

  // One DATE: its latest year, if latest is given, and its calendar, year
  // and era written. False when no date stands there.
  bool Date(std::optional<int>* latest) {
    TCalendar calendar = TCalendar::Gregorian;
    if (next_.classes & (kCalendarEscape | kCalendarName)) {
      calendar = next_.calendar;
      WriteWord();
    } else if ((next_.classes & kFrenchEscape) && (DateWordOf(words_.Next().Peek()).classes & kFrenchEscapeEnd)) {
      calendar = TCalendar::French;
      WriteWord();
      WriteWord();
    }
    // Day and month, or month, or neither: what stands before the year.
    if (IsDigits(words_.Peek(), 2) && IsMonth(calendar, DateWordOf(words_.Next().Peek()))) {
      Skip();
      Skip();
    } else if (IsMonth(calendar, next_)) {
      Skip();
    }
    // "1961", or in the Gregorian calendar "1750/51", whose later year is one
    // more; written as its first year.
    const TUnitView<Units> word = words_.Peek();
    const std::size_t digits = LeadingDigits(word);
    const bool dual = digits < word.size();
    if (dual && (calendar != TCalendar::Gregorian || word[digits] != '/' || word.size() != digits + 3 ||
                 !IsDigits(word.substr(digits + 1), 2))) {
      return false;
    }
    Skip();
    const bool era = next_.classes & kEra;
    if (era) Skip();
    if (!IsYear(digits, era, calendar)) return false;
    if (era && calendar != TCalendar::Gregorian && calendar != TCalendar::Julian) return false;
    const TUnitView<Units> year = word.substr(0, digits);
    WriteUnits(year);
    if (era) Write(" B.C.");
    if (latest != nullptr) *latest = LatestYear(calendar, NumberOf(year), dual, era);
    return true;
  }

  static int LatestYear(TCalendar calendar, int year, bool dual, bool era) {
    if (era) return 1 - year;
    switch (calendar) {
      case TCalendar::Gregorian: return year + (dual ? 1 : 0);
      // The year began in March in some places: a year later at most.
      case TCalendar::Julian: return year + 1;
      // Year 5785 ran from autumn 2024 to autumn 2025.
      case TCalendar::Hebrew: return year - 3760;
      // Year 1 ran from September 1792 to September 1793.
      case TCalendar::French: return year + 1792;
    }
    return year;
  }

  void Skip() {
    words_.Skip();
    next_ = DateWordOf(words_.Peek());
  }
  // Writes the next word, a word of the table, in capitals, and a space
  // after it; and takes it.
  void WriteWord() {
    WriteUnits(words_.Peek());
    Write(" ");
    Skip();
  }
  void WriteUnits(TUnitView<Units> ascii) {
    if (yearOnly_ == nullptr) return;
    for (std::size_t i = 0; i < ascii.size(); ++i) *yearOnly_ += static_cast<char>(gedcom_line::Capital(ascii[i]));
  }
  void Write(std::string_view ascii) {
    if (yearOnly_ != nullptr) *yearOnly_ += ascii;
  }

  TWords<Units> words_;
  TDateWord next_;  // what the next word is
  std::string* yearOnly_;
};

// A common date (IsCommonDate) read at once, as the grammar reads it:
// "12 MAR 1901", "MAR 1901" and "1901" when their year has three or four
// digits; a day without a month ("12 1901") is none.
template <class Units>
TDateReading ReadCommonDate(TUnitView<Units> value, std::string* yearOnly) {
  std::size_t start = value.size();
  while (value[start - 1] != ' ') {
    if (--start == 0) break;
  }
  const bool dayWithoutMonth = start > 0 && start <= 3 && IsDigit(value[0]);
  const TUnitView<Units> year = value.substr(start);
  if (dayWithoutMonth || !IsYear(year.size(), false, TCalendar::Gregorian)) return {};
  if (yearOnly != nullptr) {
    for (std::size_t i = 0; i < year.size(); ++i) *yearOnly += static_cast<char>(year[i]);
  }
  return {.readable = true, .latestYear = NumberOf(year)};
}

}  // namespace

namespace gedcom_dates {

template <class Units>
bool IsKeptByWords(std::string_view value) {
  bool digit = false;
  for (TWords<Units> words(TUnitView<Units>(value), true); !words.AtEnd(); words.Skip()) {
    const TUnitView<Units> word = words.Peek();
    if (!IsKeptWord(word)) return false;
    digit = digit || HasDigit(word);
  }
  return digit;
}

}  // namespace gedcom_dates

template <class Units>
bool IsTime(std::string_view value) {
  bool clock = false;
  for (TWords<Units> words(TUnitView<Units>(value), false); !words.AtEnd(); words.Skip()) {
    const TUnitView<Units> word = words.Peek();
    const bool isClock = IsClockTime(word);
    clock = clock || isClock;
    if (!isClock && !(DateWordOf(word).classes & kClockMark) && !IsTimeZone(word)) return false;
  }
  return clock;
}

namespace gedcom_dates {

template <class Units>
TDateReading ReadByGrammar(std::string_view value, std::string* yearOnly) {
  if (yearOnly != nullptr) yearOnly->clear();
  const TDateReading reading = TGrammarReader<Units>(value, yearOnly).Read();
  if (!reading.readable && yearOnly != nullptr) yearOnly->clear();
  return reading;
}

}  // namespace gedcom_dates

template <class Units>
bool FreeFormYears(std::string_view value, std::string& years) {
  years.clear();
  if (!IsKeptDate<Units>(value)) return false;
  const TUnitView<Units> units(value);
  std::optional<int> latest;
  for (std::size_t i = 0; i < units.size();) {
    const std::size_t digits = LeadingDigits(units.substr(i));
    if (digits == 0) {
      ++i;
      continue;
    }
    // "0012" is a day written long, no year.
    if (IsYear(digits, false, TCalendar::Gregorian) && units[i] != '0') {
      latest = std::max(latest.value_or(0), NumberOf(units.substr(i, digits)));
    }
    i += digits;
  }
  if (!latest) return false;
  years = std::to_string(*latest);
  return true;
}

template <class Units>
TDateReading ReadGedcomDate(std::string_view value, std::string* yearOnly) {
  if (!gedcom_dates::IsCommonDate<Units>(value)) return gedcom_dates::ReadByGrammar<Units>(value, yearOnly);
  if (yearOnly != nullptr) yearOnly->clear();
  return ReadCommonDate(TUnitView<Units>(value), yearOnly);
}

// The ordinals as IsOrdinal reads them: one or two digits and a suffix.
std::vector<std::string> WordsOfKeptDates() {
  std::vector<std::string> words;
  for (const auto& [word, classes] : date_words::TableWords()) {
    words.push_back(word);
    if (!(classes & date_words::kOrdinalSuffix)) continue;
    for (const char* digits = "0123456789"; const char first : std::string_view(digits, 10)) {
      words.push_back(first + word);
      for (const char second : std::string_view(digits, 10)) words.push_back(std::string{first, second} + word);
    }
  }
  return words;
}

// The date before a program's time and zone: its words those of GEDCOM's
// dates, read by the grammar; after it a clock time, and a zone after that,
// at most.
template <class Units>
bool IsProgramsOwnDate(std::string_view bytes) {
  const TUnitView<Units> value(bytes);
  std::size_t dateEnd = 0;
  bool clock = false, zone = false;
  for (TWords<Units> words(value, false); !words.AtEnd(); words.Skip()) {
    const TUnitView<Units> word = words.Peek();
    if (zone) return false;
    if (clock) {
      zone = IsTimeZone(word);
      if (!zone) return false;
    } else if (IsClockTime(word)) {
      clock = true;
    } else if (IsKeptNumber(word) || (DateWordOf(word).classes & kGedcomWords)) {
      dateEnd = static_cast<std::size_t>(word.bytes().data() - value.bytes().data()) + word.bytes().size();
    } else {
      return false;
    }
  }
  return dateEnd > 0 && ReadGedcomDate<Units>(bytes.substr(0, dateEnd)).readable;
}

// Only "INT <date>" reads with a phrase after a date, and no word of a date
// holds a bracket.
template <class Units>
std::size_t KeptDateBeforePhrase(std::string_view value) {
  const TUnitView<Units> units(value);
  std::size_t bracket = 0;
  while (bracket < units.size() && units[bracket] != '(') ++bracket;
  if (bracket == 0 || bracket == units.size() || !ReadGedcomDate<Units>(value).readable) return 0;
  return IsKeptDate<Units>(units.substr(0, bracket).bytes()) ? bracket : 0;
}

template bool gedcom_dates::IsKeptByWords<TByteUnits>(std::string_view);
template bool gedcom_dates::IsKeptByWords<TUtf16Units<false>>(std::string_view);
template bool gedcom_dates::IsKeptByWords<TUtf16Units<true>>(std::string_view);
template bool IsProgramsOwnDate<TByteUnits>(std::string_view);
template bool IsProgramsOwnDate<TUtf16Units<false>>(std::string_view);
template bool IsProgramsOwnDate<TUtf16Units<true>>(std::string_view);
template TDateReading gedcom_dates::ReadByGrammar<TByteUnits>(std::string_view, std::string*);
template TDateReading gedcom_dates::ReadByGrammar<TUtf16Units<false>>(std::string_view, std::string*);
template TDateReading gedcom_dates::ReadByGrammar<TUtf16Units<true>>(std::string_view, std::string*);
template bool FreeFormYears<TByteUnits>(std::string_view, std::string&);
template bool FreeFormYears<TUtf16Units<false>>(std::string_view, std::string&);
template bool FreeFormYears<TUtf16Units<true>>(std::string_view, std::string&);
template bool IsTime<TByteUnits>(std::string_view);
template bool IsTime<TUtf16Units<false>>(std::string_view);
template bool IsTime<TUtf16Units<true>>(std::string_view);
template TDateReading ReadGedcomDate<TByteUnits>(std::string_view, std::string*);
template TDateReading ReadGedcomDate<TUtf16Units<false>>(std::string_view, std::string*);
template TDateReading ReadGedcomDate<TUtf16Units<true>>(std::string_view, std::string*);
template std::size_t KeptDateBeforePhrase<TByteUnits>(std::string_view);
template std::size_t KeptDateBeforePhrase<TUtf16Units<false>>(std::string_view);
template std::size_t KeptDateBeforePhrase<TUtf16Units<true>>(std::string_view);
