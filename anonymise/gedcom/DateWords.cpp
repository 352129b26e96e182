/*
 * Joins the Gregorian month names from gedcom_dates::months and the words listed here into one
 * table, which is packed and sorted while the program is compiled. DateWordOf packs the word it is
 * asked about in the same way and finds it by binary search, giving its classes and calendar, or
 * no classes when the table lacks it. TableWords turns the same table back into text. The table is
 * constant, so calls share no state that changes and may come in any order.
 */
#include "DateWords.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomDates.h"
#include "GedcomLine.h"
#include "WordLists.h"

namespace date_words {
namespace {

using word_lists::TPackedWord;

// A word may stand in one row only, so a word with several meanings has its classes joined with |,
// as "DE" has. Rows for months leave calendar at Gregorian, the Hebrew and French ones too: a
// month's calendar shows in its class, not in this field.
struct TEntry {
  std::string_view word;
  std::uint32_t classes;
  TCalendar calendar = TCalendar::Gregorian;
};

// Every word but the Gregorian months, which gedcom_dates::months names.
constexpr TEntry kEntries[] = {
    // GEDCOM's months of its other calendars.
    {"TSH", kHebrewMonth}, {"CSH", kHebrewMonth}, {"KSL", kHebrewMonth}, {"TVT", kHebrewMonth},
    {"SHV", kHebrewMonth}, {"ADR", kHebrewMonth}, {"ADS", kHebrewMonth}, {"NSN", kHebrewMonth},
    {"IYR", kHebrewMonth}, {"SVN", kHebrewMonth}, {"TMZ", kHebrewMonth}, {"AAV", kHebrewMonth},
    {"ELL", kHebrewMonth},
    {"VEND", kFrenchMonth}, {"BRUM", kFrenchMonth}, {"FRIM", kFrenchMonth}, {"NIVO", kFrenchMonth},
    {"PLUV", kFrenchMonth}, {"VENT", kFrenchMonth}, {"GERM", kFrenchMonth}, {"FLOR", kFrenchMonth},
    {"PRAI", kFrenchMonth}, {"MESS", kFrenchMonth}, {"THER", kFrenchMonth}, {"FRUC", kFrenchMonth},
    {"COMP", kFrenchMonth},
    // GEDCOM's words around its dates.
    {"ABT", kQualifier}, {"CAL", kQualifier}, {"EST", kQualifier}, {"BEF", kQualifier}, {"AFT", kAfter},
    {"TO", kTo}, {"INT", kInterpreted}, {"BET", kBetween}, {"AND", kAnd}, {"FROM", kFrom},
    {"B.C.", kEra}, {"BCE", kEra}, {"BC", kLooseEra},
    {"@#DGREGORIAN@", kCalendarEscape, TCalendar::Gregorian}, {"@#DJULIAN@", kCalendarEscape, TCalendar::Julian},
    {"@#DHEBREW@", kCalendarEscape, TCalendar::Hebrew}, {"@#DFRENCH", kFrenchEscape, TCalendar::French},
    {"R@", kFrenchEscapeEnd, TCalendar::French},
    {"GREGORIAN", kCalendarName, TCalendar::Gregorian}, {"JULIAN", kCalendarName, TCalendar::Julian},
    {"HEBREW", kCalendarName, TCalendar::Hebrew}, {"FRENCH_R", kCalendarName, TCalendar::French},
    // The free forms' months, written out or cut short.
    {"JANUARY", kFreeMonth}, {"FEBRUARY", kFreeMonth}, {"MARCH", kFreeMonth}, {"APRIL", kFreeMonth},
    {"JUNE", kFreeMonth}, {"JULY", kFreeMonth}, {"AUGUST", kFreeMonth}, {"SEPTEMBER", kFreeMonth},
    {"OCTOBER", kFreeMonth}, {"NOVEMBER", kFreeMonth}, {"DECEMBER", kFreeMonth}, {"SEPT", kFreeMonth},
    {"JANUARI", kFreeMonth}, {"FEBRUARI", kFreeMonth}, {"MAART", kFreeMonth}, {"MEI", kFreeMonth},
    {"JUNI", kFreeMonth}, {"JULI", kFreeMonth}, {"AUGUSTUS", kFreeMonth}, {"OKTOBER", kFreeMonth},
    {"OKT", kFreeMonth}, {"MRT", kFreeMonth},
    // Their days of the week.
    {"MONDAY", kWeekday}, {"TUESDAY", kWeekday}, {"WEDNESDAY", kWeekday}, {"THURSDAY", kWeekday},
    {"FRIDAY", kWeekday}, {"SATURDAY", kWeekday}, {"SUNDAY", kWeekday}, {"MON", kWeekday}, {"TUE", kWeekday},
    {"TUES", kWeekday}, {"WED", kWeekday}, {"THU", kWeekday}, {"THUR", kWeekday}, {"THURS", kWeekday},
    {"FRI", kWeekday}, {"SAT", kWeekday}, {"SUN", kWeekday}, {"MAANDAG", kWeekday}, {"DINSDAG", kWeekday},
    {"WOENSDAG", kWeekday}, {"DONDERDAG", kWeekday}, {"VRIJDAG", kWeekday}, {"ZATERDAG", kWeekday},
    {"ZONDAG", kWeekday}, {"MA", kWeekday}, {"DI", kWeekday}, {"WO", kWeekday}, {"DO", kWeekday},
    {"VR", kWeekday}, {"ZA", kWeekday}, {"ZO", kWeekday},
    // The words around them ("omstreeks 3 mei 1850", "the 9th of November").
    {"ABOUT", kFiller}, {"CIRCA", kFiller}, {"CA", kFiller}, {"CA.", kFiller}, {"C.", kFiller}, {"C", kFiller},
    {"BEFORE", kFiller}, {"AFTER", kFiller}, {"BETWEEN", kFiller}, {"ESTIMATED", kFiller},
    {"CALCULATED", kFiller}, {"OF", kFiller}, {"THE", kFiller}, {"ON", kFiller}, {"IN", kFiller},
    {"OR", kFiller}, {"AD", kFiller}, {"A.D.", kFiller}, {"CE", kFiller}, {"OMSTREEKS", kFiller},
    {"ONGEVEER", kFiller}, {"ROND", kFiller}, {"RONDOM", kFiller}, {"OMTRENT", kFiller}, {"VOOR", kFiller},
    {"NA", kFiller}, {"TUSSEN", kFiller}, {"EN", kFiller}, {"VAN", kFiller}, {"TOT", kFiller},
    {"GESCHAT", kFiller}, {"BEREKEND", kFiller}, {"OP", kFiller}, {"DEN", kFiller},
    {"DE", kFiller | kOrdinalSuffix}, {"V.CHR.", kFiller}, {"N.CHR.", kFiller},
    // Of times, and the ends of ordinals ("9th", "3e", "21ste").
    {"AM", kClockMark}, {"PM", kClockMark}, {"A.M.", kClockMark}, {"P.M.", kClockMark},
    {"GMT", kTimeZone}, {"UTC", kTimeZone}, {"Z", kTimeZone},
    {"ST", kOrdinalSuffix}, {"ND", kOrdinalSuffix}, {"RD", kOrdinalSuffix}, {"TH", kOrdinalSuffix},
    {"E", kOrdinalSuffix}, {"STE", kOrdinalSuffix},
};

// A row as it is searched: packed is the key of sorting and lookup, word is what a lookup returns.
struct TPackedEntry {
  TPackedWord packed;
  TDateWord word;
};

// Must match the number of rows exactly: a spare one would stay blank and be sorted in among the
// words.
constexpr std::size_t kTableSize = std::size(kEntries) + gedcom_dates::months::kNames.size();

// The table, packed (WordLists.h) and sorted, each word once.
consteval std::array<TPackedEntry, kTableSize> PackedTable() {
  std::array<TPackedEntry, kTableSize> table{};
  std::size_t i = 0;
  // The months are taken from the list of GedcomDates.h, so that the two cannot drift apart.
  for (std::string_view month : gedcom_dates::months::kNames) {
    table[i++] = {word_lists::PackWord(month), {kGregorianMonth}};
  }
  for (const TEntry& entry : kEntries) {
    // A throw reached in a consteval function stops the build, so a bad row never gets into a
    // running program.
    if (entry.word.empty() || entry.word.size() > TPackedWord::kLongest) throw "a word that cannot be packed";
    // DateWordOf returns before its search when a word begins with a digit, so such a row could
    // never be found.
    if (entry.word[0] >= '0' && entry.word[0] <= '9') throw "a word that DateWordOf takes for a number";
    table[i++] = {word_lists::PackWord(entry.word), {entry.classes, entry.calendar}};
  }
  // The binary search needs this very order; kEntries itself may be in any order, grouped for the
  // reader.
  std::sort(table.begin(), table.end(), [](const TPackedEntry& a, const TPackedEntry& b) { return a.packed < b.packed; });
  // After sorting, equal words are neighbours, so comparing each with the one before finds every
  // repeat. A lookup would return just one of two such rows and lose the other's classes.
  for (std::size_t j = 1; j < table.size(); ++j) {
    if (table[j - 1].packed == table[j].packed) throw "a word listed twice";
  }
  return table;
}

constexpr auto kTable = PackedTable();

}  // namespace

// "1850" and "9th" both end at the test for a digit, without a search. The result is a set of
// bits, to be tested with & and not ==: "de" gives kFiller | kOrdinalSuffix, 0x40000 + 0x200000 =
// 0x240000.
template <class Units>
TDateWord DateWordOf(TUnitView<Units> word) {
  // Numbers, most words of dates, are no words of the table.
  if (word.empty() || word[0] - '0' <= 9) return {};
  TPackedWord packed;
  // A word that cannot be packed cannot equal a row, as every row was packed.
  if (!word_lists::PackUnits<Units>(word.bytes(), packed)) return {};
  // For a word not in the table, lower_bound gives the next greater row or the end, so the end is
  // ruled out first and the key then compared.
  const auto found = std::lower_bound(kTable.begin(), kTable.end(), packed,
                                      [](const TPackedEntry& entry, const TPackedWord& p) { return entry.packed < p; });
  return found != kTable.end() && found->packed == packed ? found->word : TDateWord{};
}

// The words come in the order of their packed form, not that of kEntries, and without their
// calendars.
std::vector<std::pair<std::string, std::uint32_t>> TableWords() {
  std::vector<std::pair<std::string, std::uint32_t>> words;
  for (const TPackedEntry& entry : kTable) words.emplace_back(word_lists::UnpackedWord(entry.packed), entry.word.classes);
  return words;
}

// The template's body is visible in this file only, so each kind of code units that callers use
// needs its instantiation here, or linking fails.
template TDateWord DateWordOf<TByteUnits>(TUnitView<TByteUnits>);
template TDateWord DateWordOf<TUtf16Units<false>>(TUnitView<TUtf16Units<false>>);
template TDateWord DateWordOf<TUtf16Units<true>>(TUnitView<TUtf16Units<true>>);

}  // namespace date_words
