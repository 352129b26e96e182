#pragma once
// The words of dates and times, each with its classes: the one table that
// every reading of dates (GedcomDates.h) looks words up in. Words are packed
// and match as the words of every other list do (WordLists.h): in any letter
// case; a word longer than 16 units, or with a unit beyond ASCII, is none of
// them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "UnitView.h"

namespace date_words {

enum class TCalendar : std::uint8_t { Gregorian, Julian, Hebrew, French };

// The classes of a word, a bit each; a word may have several ("DE", a
// Dutch word around dates, ends the ordinal "3de").
enum TClass : std::uint32_t {
  // GEDCOM's words.
  kGregorianMonth = 1u << 0,  // JAN .. DEC, the Julian calendar's too
  kHebrewMonth = 1u << 1,     // TSH .. ELL
  kFrenchMonth = 1u << 2,     // VEND .. COMP
  kQualifier = 1u << 3,       // ABT, CAL, EST, BEF: a date near its year or before it
  kAfter = 1u << 4,           // AFT
  kTo = 1u << 5,
  kInterpreted = 1u << 6,  // INT
  kBetween = 1u << 7,      // BET
  kAnd = 1u << 8,
  kFrom = 1u << 9,
  kEra = 1u << 10,             // B.C., BCE
  kLooseEra = 1u << 11,        // BC: as many write it, but no part of the grammar
  kCalendarEscape = 1u << 12,  // @#DGREGORIAN@, @#DJULIAN@, @#DHEBREW@
  kFrenchEscape = 1u << 13,    // @#DFRENCH, which R@ ends: "@#DFRENCH R@"
  kFrenchEscapeEnd = 1u << 14,
  // GEDCOM 7's calendars: GREGORIAN, JULIAN, HEBREW, FRENCH_R.
  kCalendarName = 1u << 15,
  // The free forms' words, in English and Dutch.
  kFreeMonth = 1u << 16,  // "November", "mei", "Sept"
  kWeekday = 1u << 17,    // "Tuesday", "di"
  kFiller = 1u << 18,     // "about", "omstreeks", "the", "A.D."
  kClockMark = 1u << 19,  // AM, PM, A.M., P.M.
  // Of times and ordinals.
  kTimeZone = 1u << 20,       // GMT, UTC, Z
  kOrdinalSuffix = 1u << 21,  // ST, ND, RD, TH, E, STE, DE
};

// The words that a date in GEDCOM's syntax may be kept with.
inline constexpr std::uint32_t kGedcomWords = kGregorianMonth | kHebrewMonth | kFrenchMonth | kQualifier | kAfter |
                                              kTo | kInterpreted | kBetween | kAnd | kFrom | kEra | kLooseEra |
                                              kCalendarEscape | kFrenchEscape | kFrenchEscapeEnd;
// The words that a free form may be kept with besides.
inline constexpr std::uint32_t kFreeWords = kFreeMonth | kWeekday | kFiller | kClockMark;

struct TDateWord {
  std::uint32_t classes = 0;  // TClass bits; none for a word not in the table
  TCalendar calendar = TCalendar::Gregorian;  // of a calendar's escape or name
};

// What word is, by the table.
template <class Units>
TDateWord DateWordOf(TUnitView<Units> word);

// Every word of the table, in capitals, with its classes.
std::vector<std::pair<std::string, std::uint32_t>> TableWords();

}  // namespace date_words
