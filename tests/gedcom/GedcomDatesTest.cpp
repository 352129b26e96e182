// Dates as the thorough run reads them: which values may be kept, as a
// program's own and in a DATE, and what a date of GEDCOM's grammar
// says of its years, in every kind of code unit.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomDates.h"
#include "GedcomLine.h"
#include "TempFolder.h"

namespace {

struct TDateCase {
  const char* value;
  bool keptAsProgramsOwn;  // in GEDCOM's form only, read by the grammar
  bool keptInADate;        // in the free forms too
  const char* yearOnly;  // "" when the value is no date of GEDCOM's grammar
  std::optional<int> latestYear;
  friend void PrintTo(const TDateCase& c, std::ostream* out) { *out << '"' << c.value << '"'; }
};

const TDateCase kDateCases[] = {
    // The common dates.
    {"12 MAR 1901", true, true, "1901", 1901},
    {"mar 1901", true, true, "1901", 1901},
    {"1901", true, true, "1901", 1901},
    {"850", true, true, "850", 850},
    // A year is three or four digits: "61" may mean 1961, so a day and a
    // month with two digits, or two digits alone, show no year; they are
    // kept as they were in the free forms, but GEDCOM's form keeps only what
    // the grammar reads.
    {"12 MAR 61", false, true, "", std::nullopt},
    {"MAR 12", false, true, "", std::nullopt},
    {"61", false, true, "", std::nullopt},
    {"ABT 85", false, true, "", std::nullopt},
    {"BET 99 AND 100", false, true, "", std::nullopt},
    {"12 1901", false, true, "", std::nullopt},
    {"12 MAR", false, true, "", std::nullopt},
    {"12 MAR 19001", false, true, "", std::nullopt},
    // Qualifiers, ranges and periods.
    {"ABT 12 MAR 1961", true, true, "ABT 1961", 1961},
    {"cal 1961", true, true, "CAL 1961", 1961},
    {"EST 1 jan 1961", true, true, "EST 1961", 1961},
    {"BEF 3 MAR 1961", true, true, "BEF 1961", 1961},
    {"AFT 3 MAR 1961", true, true, "AFT 1961", std::nullopt},
    {"bet 1 jan 1960 and 5 may 1961", true, true, "BET 1960 AND 1961", 1961},
    {"BET 1961 AND 1960", true, true, "BET 1961 AND 1960", 1961},
    {"FROM MAR 1980 TO 1990", true, true, "FROM 1980 TO 1990", 1990},
    {"FROM 1990 TO 1900", true, true, "FROM 1990 TO 1900", 1990},
    {"FROM 12 MAR 1980", true, true, "FROM 1980", std::nullopt},
    {"TO 1990", true, true, "TO 1990", 1990},
    {"BET 1960", false, true, "", std::nullopt},
    {"1960 1961", false, true, "", std::nullopt},
    // Phrases are read, never kept: their text is free.
    {"INT 12 MAR 1961 (born at home)", false, false, "INT 1961 (******)", 1961},
    {"(summer after the war)", false, false, "(******)", std::nullopt},
    {"INT 1961", true, true, "INT 1961", 1961},
    // Eras: fewer than three digits are a year before one; "BC" is kept
    // in the free forms but read by no grammar.
    {"44 B.C.", true, true, "44 B.C.", -43},
    {"12 MAR 44 BCE", true, true, "44 B.C.", -43},
    {"ABT 1002 BC", false, true, "", std::nullopt},
    {"@#DHEBREW@ 44 B.C.", false, true, "", std::nullopt},
    // Dual years, in the Gregorian calendar only, the later year in two
    // digits.
    {"30 JAN 1750/51", true, true, "1750", 1751},
    {"@#DGREGORIAN@ 30 JAN 1750/51", true, true, "@#DGREGORIAN@ 1750", 1751},
    {"1750/5", false, true, "", std::nullopt},
    {"@#DJULIAN@ 1750/51", false, true, "", std::nullopt},
    // Calendars, by escape and by GEDCOM 7's names, which are read but not
    // kept.
    {"@#DGREGORIAN@ 31 DEC 1997", true, true, "@#DGREGORIAN@ 1997", 1997},
    {"@#DJULIAN@ 3 MAR 1961", true, true, "@#DJULIAN@ 1961", 1962},
    {"@#DHEBREW@ 1 TSH 5785", true, true, "@#DHEBREW@ 5785", 2025},
    {"FROM @#DHEBREW@ 25 SVN 5757 TO @#DHEBREW@ 26 IYR 5757", true, true, "FROM @#DHEBREW@ 5757 TO @#DHEBREW@ 5757",
     1997},
    {"@#DFRENCH R@ 1 VEND 11", true, true, "@#DFRENCH R@ 11", 1803},
    {"JULIAN 3 MAR 1961", false, false, "JULIAN 1961", 1962},
    {"french_r vend 11", false, false, "FRENCH_R 11", 1803},
    {"@#DHEBREW@ 1 MAR 5785", false, true, "", std::nullopt},
    {"@#DFRENCH R@ 11 B.C.", false, true, "", std::nullopt},
    {"@#DROMAN@ 1961", false, false, "", std::nullopt},
    // A program's own date, with its time and zone; a time comes after a
    // date, and a zone after a time.
    {"12 MAR 2020 10:04:11 GMT+1.0", true, true, "", std::nullopt},
    {"12 MAR 2020 10:04:11.25 Z", true, true, "", std::nullopt},
    {"ABT @#DJULIAN@ 1700 10:04", true, true, "", std::nullopt},
    {"10:04:11", false, true, "", std::nullopt},
    {"10:04 12 MAR 2020", false, true, "", std::nullopt},
    {"12 MAR 2020 GMT+1.0", false, true, "", std::nullopt},
    {"12 MAR 2020 10:04 GMT Z", false, true, "", std::nullopt},
    {"12 1901 10:04", false, true, "", std::nullopt},
    // Numbers in groups, as telephone and other numbers are written, are
    // no date of the grammar: kept only where any numbers are.
    {"030 123 4567", false, true, "", std::nullopt},
    {"123 45 6789", false, true, "", std::nullopt},
    {"06 12 34 56 78", false, true, "", std::nullopt},
    {"0612 3456", false, true, "", std::nullopt},
    {"1900 1234", false, true, "", std::nullopt},
    // The free forms: kept, no year read.
    {"Tuesday, 9th November 1841", false, true, "", std::nullopt},
    {"9-11-1841", false, true, "", std::nullopt},
    {"1841-11-09", false, true, "", std::nullopt},
    {"9.11.1841", false, true, "", std::nullopt},
    {"1322?", false, true, "", std::nullopt},
    {"omstreeks 3 mei 1850", false, true, "", std::nullopt},
    {"zondag de 3de Mei 1850", false, true, "", std::nullopt},
    {"abt. 1066 or 1094", false, true, "", std::nullopt},
    {"Nov. 1841", false, true, "", std::nullopt},
    {"12,MAR 1900", false, true, "", std::nullopt},
    {"the 21ste of July 1850 A.D.", false, true, "", std::nullopt},
    // No dates: free text, no digit, a word that is none of a date's.
    {"12 MAR 1900 in Zwolle", false, false, "", std::nullopt},
    {"12 MAR 1961 at noon", false, false, "", std::nullopt},
    {"Jan", false, false, "", std::nullopt},
    {"ABT", false, false, "", std::nullopt},
    {"12 MAX 1900", false, false, "", std::nullopt},
    {"123rd July 1850", false, false, "", std::nullopt},
    {"", false, false, "", std::nullopt},
};

template <class Units>
void ExpectReadAsTheCaseSays(const TDateCase& c) {
  const std::string value = Units::Encode(c.value);
  EXPECT_EQ(IsProgramsOwnDate<Units>(value), c.keptAsProgramsOwn);
  EXPECT_EQ(IsKeptDate<Units>(value), c.keptInADate);
  std::string yearOnly = "left over";
  const TDateReading reading = ReadGedcomDate<Units>(value, &yearOnly);
  EXPECT_EQ(reading.readable, *c.yearOnly != '\0');
  EXPECT_EQ(reading.latestYear, c.latestYear);
  EXPECT_EQ(yearOnly, c.yearOnly);
}

class Dates : public testing::TestWithParam<TDateCase> {};

TEST_P(Dates, AreKeptAndReadAsTheirFormSays) {
  SCOPED_TRACE("bytes");
  ExpectReadAsTheCaseSays<TByteUnits>(GetParam());
}

TEST_P(Dates, ReadAlikeInUtf16) {
  {
    SCOPED_TRACE("UTF-16LE");
    ExpectReadAsTheCaseSays<TUtf16Units<false>>(GetParam());
  }
  SCOPED_TRACE("UTF-16BE");
  ExpectReadAsTheCaseSays<TUtf16Units<true>>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, Dates, testing::ValuesIn(kDateCases));

// A letter beyond ASCII is no letter of a date's word, whatever its low
// byte: U+014E ends "JA" with the bits of "N".
TEST(Dates, NoUnitBeyondAsciiSpellsAMonth) {
  std::string value;
  for (char32_t unit : std::u32string_view(U"12 JA\u014E 1900")) TUtf16Units<false>::Put(value, unit);
  EXPECT_FALSE(IsKeptDate<TUtf16Units<false>>(value));
  EXPECT_FALSE(ReadGedcomDate<TUtf16Units<false>>(value).readable);
  EXPECT_FALSE(IsKeptDate<TByteUnits>("12 M\xc3\xa4R 1900"));
}

// A NUL after a word's letters is read as every list reads its words
// (WordLists.h): as nothing, so that such a date is kept as it always was.
TEST(Dates, NulAfterAWordIsNoPartOfIt) {
  using namespace std::string_view_literals;
  EXPECT_TRUE(IsKeptDate<TByteUnits>("12 MAR\0 1901"sv));
  EXPECT_TRUE(IsProgramsOwnDate<TByteUnits>("ABT\0 1901"sv));
  EXPECT_TRUE(IsTime<TByteUnits>("10:04 Z\0"sv));
  EXPECT_FALSE(IsKeptDate<TByteUnits>("12 M\0AR 1901"sv));
}

TEST(Times, AreClockTimesWithTheirMarksAndZones) {
  for (const char* time : {"10:04", "10:04:11", "10:04 PM", "10:04 p.m.", "23:15:00.5 Z", "10:04:11 GMT+2.0"}) {
    EXPECT_TRUE(IsTime<TByteUnits>(time)) << time;
    EXPECT_TRUE(IsTime<TUtf16Units<true>>(TUtf16Units<true>::Encode(time))) << time;
  }
  for (const char* other : {"", "PM", "10", "lunch", "10:04 at noon", "100:04", "10:04:11:12", "10:04:11.1234567"}) {
    EXPECT_FALSE(IsTime<TByteUnits>(other)) << other;
  }
}

// The common dates are answered at once; the reading word by word, which
// answers all others, must give the same answer for them.
TEST(DatesInTheCorpus, CommonDatesReadAsByTheirWords) {
  if (!std::filesystem::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  int common = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    const std::string text = ReadFile(entry.path());
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
      TGedcomLine parts;
      const std::string_view line(text.data() + start, end - start);
      start = end + 1;
      if (!ParseGedcomLine<TByteUnits>(line, parts) || !gedcom_dates::IsCommonDate<TByteUnits>(parts.value)) continue;
      ++common;
      SCOPED_TRACE(std::string(parts.value));
      EXPECT_TRUE(gedcom_dates::IsKeptByWords<TByteUnits>(parts.value));
      std::string fast, byWords;
      const TDateReading reading = ReadGedcomDate<TByteUnits>(parts.value, &fast);
      const TDateReading byGrammar = gedcom_dates::ReadByGrammar<TByteUnits>(parts.value, &byWords);
      EXPECT_EQ(reading.readable, byGrammar.readable);
      EXPECT_EQ(reading.latestYear, byGrammar.latestYear);
      EXPECT_EQ(fast, byWords);
    }
  }
  EXPECT_GT(common, 0);
}

}  // namespace
