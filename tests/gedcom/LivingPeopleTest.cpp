// People who may still be alive in a thorough copy: who counts as such, how
// their dates keep only their years, and what becomes of their places and
// their families' wherever in the file these stand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "ThoroughLineFilter.h"

namespace {

using Lines = std::vector<std::string>;

// Ends each line, the last one included, with lineEnd, so that the text is a complete file and no
// case depends on an unfinished last line.
std::string Text(const Lines& lines, std::string_view lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(lineEnd);
  return text;
}

// Runs one complete anonymisation in memory and returns the bytes written. The default filter
// hides with asterisks and is built anew on each call, so no state passes from one copy to the
// next. The default chunk is larger than any input in these tests.
std::string Thorough(const std::string& input, std::size_t chunk = 1 << 20,
                     TThoroughLineFilter filter = TThoroughLineFilter()) {
  TStringSource source(input, chunk);
  TStringOutput output;
  TRecordingProgress progress;
  // kRunYear fixes the year that ages are counted from. With the real clock, the cases that sit
  // exactly on a limit would change their answer at the next New Year. The progress object is only
  // there because the call takes one; nothing here looks at what it recorded.
  AnonymiseThoroughly(source, output, progress, std::move(filter), kRunYear);
  return output.bytes;
}

// ---- Who may be alive ----

struct TAliveCase {
  const char* name;
  Lines person;  // the lines below "0 @I1@ INDI"
  // True also where the file cannot settle the matter: doubt counts as life, so the case with no
  // lines at all expects true.
  bool mayBeAlive;
  friend void PrintTo(const TAliveCase& c, std::ostream* out) { *out << c.name; }
};

class WhoMayBeAlive : public testing::TestWithParam<TAliveCase> {};

// A person's place shows whether the copy takes them for alive.
TEST_P(WhoMayBeAlive, LosesTheirPlaces) {
  // The place comes before the case's lines, so the copy has to decide about it from evidence that
  // follows later in the record. Its RESI has no date and so says nothing about the person's age.
  // The case's lines begin at level 1, and therefore open facts of their own and leave this one as
  // it is.
  Lines input = {"0 HEAD", "0 @I1@ INDI", "1 RESI", "2 PLAC Zwolle"};
  input.insert(input.end(), GetParam().person.begin(), GetParam().person.end());
  input.push_back("0 TRLR");
  const std::string copy = Thorough(Text(input));
  // Compares two truth values, so the test fails in both directions: when a living person's place
  // is kept and when a dead person's place is lost.
  EXPECT_EQ(copy.find("2 PLAC Zwolle") == std::string::npos, GetParam().mayBeAlive) << copy;
}

// Ages count from 2026. A dated death settles the matter after 20 years: 2006 does, 2007 with 19
// years does not. Beside a known birth, an undated death needs that birth to be more than 110
// years back: 1915 gives 111 and is enough, 1916 gives 110 and is not. A birth without a death
// line needs more than 120 years, so 1905 with 121 means dead and 1906 may be alive. Such pairs
// hold a limit from both sides, and a changed limit has to move both years of its pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhoMayBeAlive,
    testing::Values(
        TAliveCase{"NothingKnown", {}, true},
        // A death line, and what it says.
        TAliveCase{"DeathWithoutValue", {"1 DEAT"}, false}, TAliveCase{"DeathSaidYes", {"1 DEAT Y"}, false},
        TAliveCase{"Burial", {"1 BURI"}, false}, TAliveCase{"DeathSaidNo", {"1 DEAT N"}, true},
        TAliveCase{"DeathSaidNoInSmallLetters", {"1 deat n"}, true},
        TAliveCase{"DeathSaidNoWithBlanksAround", {"1 DEAT N "}, true},
        TAliveCase{"DeathInTheFuture", {"1 DEAT", "2 DATE 2090"}, true},
        // A death in the future beside one in the past: which is wrong cannot be told.
        TAliveCase{"DeathsInThePastAndTheFuture", {"1 DEAT", "2 DATE 2090", "1 BURI", "2 DATE 1950"}, true},
        TAliveCase{"DiedLongAgo", {"1 CREM", "2 DATE 2006"}, false},
        TAliveCase{"DiedRecently", {"1 CREM", "2 DATE 2007"}, true},
        TAliveCase{"UndatedDeathOfSomeoneBornWithin110Years", {"1 BIRT", "2 DATE 1916", "1 DEAT Y"}, true},
        TAliveCase{"UndatedDeathOfSomeoneBornLonger", {"1 BIRT", "2 DATE 1915", "1 DEAT Y"}, false},
        TAliveCase{"DeathWhoseDateCannotBeRead", {"1 BIRT", "2 DATE 2010", "1 DEAT", "2 DATE 12 MAR 61"}, true},
        TAliveCase{"DeathBelowAnotherLine", {"1 EVEN", "2 DEAT"}, true},
        // Flags.
        TAliveCase{"Confidential", {"1 RESN confidential", "1 BIRT", "2 DATE 1800", "1 DEAT Y"}, true},
        TAliveCase{"Privacy", {"1 RESN PRIVACY", "1 DEAT", "2 DATE 1900"}, true},
        TAliveCase{"PrivacyInAList", {"1 RESN locked, privacy", "1 DEAT Y"}, true},
        TAliveCase{"LockedIsNoFlag", {"1 RESN locked", "1 DEAT Y"}, false},
        TAliveCase{"PrivacyOfOneFact", {"1 BIRT", "2 DATE 1800", "2 RESN privacy"}, true},
        TAliveCase{"MarkedLiving", {"1 _LIVING Y", "1 DEAT Y"}, true},
        TAliveCase{"MarkedLivingWithATrailingBlank", {"1 _LIVING Y ", "1 DEAT Y"}, true},
        TAliveCase{"MarkedNotLiving", {"1 _LIVING N", "1 DEAT Y"}, false},
        TAliveCase{"EventTypedLvg", {"1 EVEN", "2 TYPE LVG", "1 BIRT", "2 DATE 1800"}, true},
        TAliveCase{"EventTypedLiving", {"1 EVEN", "2 TYPE Living", "1 DEAT Y"}, true},
        TAliveCase{"EventTypedLvgWithATrailingBlank", {"1 EVEN", "2 TYPE LVG ", "1 DEAT Y"}, true},
        // A birth decides alone.
        TAliveCase{"BornMoreThan120YearsAgo", {"1 BIRT", "2 DATE 31 DEC 1905"}, false},
        TAliveCase{"Born120YearsAgo", {"1 BIRT", "2 DATE 1 JAN 1906"}, true},
        TAliveCase{"ChristenedLongAgo", {"1 CHR", "2 DATE 1800"}, false},
        TAliveCase{"BaptisedWithin120Years", {"1 BAPM", "2 DATE 1950", "1 RESI", "2 DATE 1800"}, true},
        TAliveCase{"AboutAnOldYear", {"1 BIRT", "2 DATE ABT 1900"}, false},
        TAliveCase{"BeforeAnOldYear", {"1 BIRT", "2 DATE BEF 1900"}, false},
        TAliveCase{"AfterAnOldYear", {"1 BIRT", "2 DATE AFT 1800"}, true},
        TAliveCase{"BetweenAnOldAndARecentYear", {"1 BIRT", "2 DATE BET 1800 AND 1950"}, true},
        TAliveCase{"InterpretedOldDate", {"1 BIRT", "2 DATE INT 1900 (in the winter)"}, false},
        TAliveCase{"PhraseOnly", {"1 BIRT", "2 DATE (long ago)"}, true},
        TAliveCase{"DateThatCannotBeRead", {"1 BIRT", "2 DATE 9-11-1841"}, true},
        TAliveCase{"TwoDigitsBeforeChrist", {"1 BIRT", "2 DATE 44 B.C."}, false},
        TAliveCase{"FrenchRepublicanYear", {"1 BIRT", "2 DATE @#DFRENCH R@ 1 VEND 11"}, false},
        // 31 December 1905 in the Julian calendar is 13 January 1906.
        TAliveCase{"JulianYearThatEndsLate", {"1 BIRT", "2 DATE @#DJULIAN@ 1905"}, true},
        TAliveCase{"TwoBirthsTheLaterDecides", {"1 BIRT", "2 DATE 1800", "1 BIRT", "2 DATE 1990"}, true},
        // A birth year cut short, which the person's own recent events contradict.
        TAliveCase{"CutBirthYearBesideARecentEvent", {"1 BIRT", "2 DATE 12 MAR 196", "1 RESI", "2 DATE 2015"}, true},
        // Without a birth, the latest of the person's own events.
        TAliveCase{"EventsAllOld", {"1 RESI", "2 DATE FROM 1800 TO 1850", "1 OCCU", "2 DATE 1890"}, false},
        TAliveCase{"EventsOldAndRecent", {"1 RESI", "2 DATE 1800", "1 OCCU", "2 DATE 1990"}, true},
        TAliveCase{"FromAnOldYearOn", {"1 RESI", "2 DATE FROM 1800"}, true},
        TAliveCase{"RangeTheWrongWayRound", {"1 RESI", "2 DATE FROM 1990 TO 1900"}, true},
        TAliveCase{"BetweenTheWrongWayRound", {"1 RESI", "2 DATE BET 1990 AND 1900"}, true},
        TAliveCase{"ProgramsOwnEvent", {"1 _MILT", "2 DATE 1850"}, false},
        TAliveCase{"CutYearBesideARecentOne", {"1 RESI", "2 DATE 1 SEP 197", "1 EDUC", "2 DATE 2015"}, true},
        // No evidence: "61" may mean 1961, and the dates that are no event of the person's.
        TAliveCase{"YearOfTwoDigits", {"1 RESI", "2 DATE 12 MAR 61"}, true},
        TAliveCase{"MonthAndTwoDigits", {"1 RESI", "2 DATE MAR 12"}, true},
        TAliveCase{"NumberOfOneDigit", {"1 RESI", "2 DATE 5"}, true},
        TAliveCase{"OldCitation", {"1 SOUR @S1@", "2 DATA", "3 DATE 1850"}, true},
        TAliveCase{"OldCitationOfTheName", {"1 NAME Jan /Smit/", "2 SOUR @S1@", "3 DATA", "4 DATE 1850"}, true},
        TAliveCase{"OldOrdinance", {"1 BAPL", "2 DATE 1850"}, true},
        TAliveCase{"OnlyTheChangeIsOld", {"1 CHAN", "2 DATE 1 JAN 1900"}, true},
        TAliveCase{"OldDateInANote", {"1 NOTE Born", "2 DATE 1800"}, true},
        TAliveCase{"OldDateDeeperInAnEvent", {"1 RESI", "2 ADDR", "3 DATE 1800"}, true}),
    [](const testing::TestParamInfo<TAliveCase>& param) { return param.param.name; });

// The run's year is the clock's (2026 here), or a later year of the
// header's or a change's date, but no date after the clock's next year.
struct TRunYearCase {
  const char* name;
  Lines header;
  Lines change;  // below the person's CHAN
  bool mayBeAlive;
  friend void PrintTo(const TRunYearCase& c, std::ostream* out) { *out << c.name; }
};

class RunYear : public testing::TestWithParam<TRunYearCase> {};

// Born 121 years before 2027: dead only when the run's year is 2027.
TEST_P(RunYear, ComesFromTheClockOrTheFile) {
  // Birth and place are the same in each case, so the verdict can only differ through the run's
  // year. CHAN is written even when the case has no lines for it, and stands last in the record so
  // that the case's level 2 lines fall under it.
  Lines input = {"0 HEAD"};
  input.insert(input.end(), GetParam().header.begin(), GetParam().header.end());
  input.insert(input.end(), {"0 @I1@ INDI", "1 BIRT", "2 DATE 1906", "2 PLAC Zwolle", "1 CHAN"});
  input.insert(input.end(), GetParam().change.begin(), GetParam().change.end());
  input.push_back("0 TRLR");
  const std::string copy = Thorough(Text(input));
  // With 2026 the age is 2026 - 1906 = 120, which is not over the limit of 120, and the place
  // goes; with 2027 it is 121 and the place stays.
  EXPECT_EQ(copy.find("2 PLAC Zwolle") == std::string::npos, GetParam().mayBeAlive) << copy;
}

// 2027 is accepted from the header and from a change, 2001 is earlier than the clock and alters
// nothing, and 2202 and 9999 are passed over. Were 2202 believed, the age would come to 296 and
// one mistyped date would make this person count as dead.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunYear,
    testing::Values(TRunYearCase{"Clock", {}, {}, true},
                    TRunYearCase{"HeaderDateAfterTheClock", {"1 DATE 2 JAN 2027"}, {}, false},
                    TRunYearCase{"ChangeAfterTheClock", {}, {"2 DATE 2 JAN 2027", "3 TIME 10:04"}, false},
                    TRunYearCase{"HeaderDateBeforeTheClock", {"1 DATE 2 JAN 2001"}, {}, true},
                    TRunYearCase{"HeaderDateFarInTheFuture", {"1 DATE 1 JAN 2202"}, {}, true},
                    TRunYearCase{"ChangeFarInTheFuture", {}, {"2 DATE 31 DEC 9999"}, true}),
    [](const testing::TestParamInfo<TRunYearCase>& param) { return param.param.name; });

// ---- Relatives ----

// A person without dates of their own, @I1@, whom relatives may show to be
// dead; F1 is their parents' family, F2 their own, F3 a child's.
struct TRelativeCase {
  const char* name;
  // Follows the person's own lines, so leading level 1 lines such as "1 FAMC @F1@" still belong to
  // @I1@, up to the first level 0 line.
  Lines records;
  bool mayBeAlive;
  friend void PrintTo(const TRelativeCase& c, std::ostream* out) { *out << c.name; }
};

class RelativesOf : public testing::TestWithParam<TRelativeCase> {};

// The person's first record has a place and no date, so what shows them dead can only come from
// the records after it. Relatives are reached through a family, by its HUSB, WIFE and CHIL lines
// or by a person's own FAMC and FAMS.
TEST_P(RelativesOf, APersonWithoutDates) {
  Lines input = {"0 HEAD", "0 @I1@ INDI", "1 RESI", "2 PLAC Zwolle"};
  input.insert(input.end(), GetParam().records.begin(), GetParam().records.end());
  input.push_back("0 TRLR");
  const std::string copy = Thorough(Text(input));
  EXPECT_EQ(copy.find("2 PLAC Zwolle") == std::string::npos, GetParam().mayBeAlive) << copy;
}

// Each relation has its own limit, counted from 2026, and the year must lie beyond it. Parent over
// 165: 1860 gives 166, 1861 only 165. Own marriage over 110: 1915 against 1916. Spouse over 160:
// 1865 against 1866. Child over 105: 1920 against 1921. Grandchild over 90: 1935 against 1936.
// With a shared identifier, a second @I1@ was born in 1800, which as a spouse's year would be far
// beyond 160; but HUSB names the person's own identifier, so it counts for no spouse and the place
// stays hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelativesOf,
    testing::Values(
        TRelativeCase{"ParentBornMoreThan165YearsAgo",
                      {"0 @F1@ FAM", "1 HUSB @I2@", "1 CHIL @I1@", "0 @I2@ INDI", "1 BIRT", "2 DATE 1860"}, false},
        TRelativeCase{"ParentBorn165YearsAgo",
                      {"0 @F1@ FAM", "1 HUSB @I2@", "1 CHIL @I1@", "0 @I2@ INDI", "1 BIRT", "2 DATE 1861"}, true},
        // Found through the person's FAMC alone, and the parent's FAMS.
        TRelativeCase{"ParentThroughTheirOwnLinks",
                      {"1 FAMC @F1@", "0 @F1@ FAM", "0 @I2@ INDI", "1 FAMS @F1@", "1 BIRT", "2 DATE 1850"}, false},
        TRelativeCase{"ParentsOldEventBesideARecentOne",
                      {"0 @F1@ FAM", "1 WIFE @I2@", "1 CHIL @I1@", "0 @I2@ INDI", "1 RESI", "2 DATE 1800", "1 RESI",
                       "2 DATE 1990"},
                      true},
        TRelativeCase{"OwnFamilyMoreThan110YearsAgo",
                      {"1 FAMS @F2@", "0 @F2@ FAM", "1 MARR", "2 DATE 1915"}, false},
        TRelativeCase{"OwnFamily110YearsAgo", {"1 FAMS @F2@", "0 @F2@ FAM", "1 MARR", "2 DATE 1916"}, true},
        TRelativeCase{"SpouseBornMoreThan160YearsAgo",
                      {"0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 @I2@ INDI", "1 BIRT", "2 DATE 1865"}, false},
        TRelativeCase{"SpouseBorn160YearsAgo",
                      {"0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 @I2@ INDI", "1 BIRT", "2 DATE 1866"}, true},
        TRelativeCase{"ChildBornMoreThan105YearsAgo",
                      {"0 @F2@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @I3@ INDI", "1 BIRT", "2 DATE 1920"}, false},
        TRelativeCase{"ChildBorn105YearsAgo",
                      {"0 @F2@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @I3@ INDI", "1 BIRT", "2 DATE 1921"}, true},
        TRelativeCase{"GrandchildBornMoreThan90YearsAgo",
                      {"0 @F2@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @I3@ INDI", "0 @F3@ FAM", "1 WIFE @I3@",
                       "1 CHIL @I4@", "0 @I4@ INDI", "1 BIRT", "2 DATE 1935"},
                      false},
        TRelativeCase{"GrandchildBorn90YearsAgo",
                      {"0 @F2@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @I3@ INDI", "0 @F3@ FAM", "1 WIFE @I3@",
                       "1 CHIL @I4@", "0 @I4@ INDI", "1 BIRT", "2 DATE 1936"},
                      true},
        // The person's own year is not their spouse's.
        TRelativeCase{"SharedIdentifierIsNoSpouse",
                      {"0 @F2@ FAM", "1 HUSB @I1@", "0 @I1@ INDI", "1 BIRT", "2 DATE 1800"}, true},
        // Linked both ways, by the family's HUSB and the person's FAMS.
        TRelativeCase{"SharedIdentifierIsNoSpouseLinkedBothWays",
                      {"1 FAMS @F2@", "0 @F2@ FAM", "1 HUSB @I1@", "0 @I1@ INDI", "1 BIRT", "2 DATE 1800"}, true},
        TRelativeCase{"RelativesOfAnotherPerson",
                      {"0 @F2@ FAM", "1 HUSB @I5@", "1 CHIL @I3@", "0 @I3@ INDI", "1 BIRT", "2 DATE 1800"}, true}),
    [](const testing::TestParamInfo<TRelativeCase>& param) { return param.param.name; });

// ---- What the copy shows ----

TEST(LivingPeople, FamiliesBeforeTheirPeopleLivingAndDeadMixed) {
  // The families stand before their people, so the facts in them hang on records that come later.
  // @I2@, born in 1902 with a death line, is 124 years back and dead; @I3@ died 36 years before
  // 2026; @I1@, born in 1961, may be alive. F1 therefore has a living spouse and F2 has none. Of
  // the two records that share @I4@, one has a bare death line and the other a birth in 1990, and
  // the living one decides for F6.
  const Lines input = {
      "0 HEAD", "1 DATE 12 MAR 2020", "1 CHAR UTF-8",
      // Spouses who may be alive, and one who is not.
      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 4 JUN 1988", "2 PLAC Kampen",
      // Both spouses dead.
      "0 @F2@ FAM", "1 HUSB @I3@", "1 WIFE @I2@", "1 MARR", "2 DATE 1 MAY 1950", "2 PLAC Urk",
      // Naming no one, whatever their dates say.
      "0 @F3@ FAM", "1 MARR", "2 DATE 1 MAY 1850", "2 PLAC Epe", "0 @F4@ FAM", "1 MARR", "2 DATE 1 MAY 1950",
      "2 PLAC Ede",
      // A spouse the file does not hold, and one whose identifier a dead
      // and a living person share.
      "0 @F5@ FAM", "1 HUSB @I9@", "1 MARR", "2 DATE 1 MAY 1880", "2 PLAC Ommen", "0 @F6@ FAM", "1 WIFE @I4@",
      "1 MARR", "2 DATE 1 MAY 1880", "2 PLAC Hattem",
      "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 BIRT", "2 DATE 12 MAR 1961", "3 TIME 10:04", "2 PLAC Zwolle",
      "3 FORM City", "3 ROMN Zvolle", "3 MAP", "4 LATI N52.5125", "4 LONG E6.0944", "2 SOUR @S1@", "3 DATA",
      "4 DATE 13 MAR 1961", "1 ORDN", "2 DATE ABT 2 FEB 1980", "1 _MILT", "2 DATE FROM 1 JAN 1980 TO 31 DEC 1981",
      "1 _DOB 12 MAR 1961", "1 _UPD 12 MAR 2020 10:04:11 GMT+1.0", "1 _FLAG Y", "1 FAMS @F1@", "1 CHAN",
      "2 DATE 1 JAN 2020",
      "0 @I2@ INDI", "1 BIRT", "2 DATE 3 APR 1902", "2 PLAC Zwolle", "3 MAP", "4 LATI N52.5125", "1 DEAT",
      "0 @I3@ INDI", "1 DEAT", "2 DATE 1 JAN 1990", "2 PLAC Kampen",
      "0 @I4@ INDI", "1 DEAT", "0 @I4@ INDI", "1 BIRT", "2 DATE 1990",
      "0 @S1@ SOUR", "1 DATA", "2 EVEN BIRT", "3 DATE 12 MAR 1961", "3 PLAC Zwolle", "0 TRLR"};
  // F1 keeps only its year, while F2 keeps day and place. F3 loses its day although 1850 is 176
  // years back, because it names no one who could be shown to be dead. In @I1@ the whole MAP goes
  // with both coordinates, while FORM and _FLAG stay. _DOB is cut to its year, but _UPD, which has
  // a time after its date, is masked entirely. The date under CHAN stays exact.
  const Lines expected = {
      "0 HEAD", "1 DATE 12 MAR 2020", "1 CHAR UTF-8",
      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1988", "2 PLAC ******",
      "0 @F2@ FAM", "1 HUSB @I3@", "1 WIFE @I2@", "1 MARR", "2 DATE 1 MAY 1950", "2 PLAC Urk",
      "0 @F3@ FAM", "1 MARR", "2 DATE 1850", "2 PLAC ******", "0 @F4@ FAM", "1 MARR", "2 DATE 1950",
      "2 PLAC ******",
      "0 @F5@ FAM", "1 HUSB @I9@", "1 MARR", "2 DATE 1880", "2 PLAC ******", "0 @F6@ FAM", "1 WIFE @I4@",
      "1 MARR", "2 DATE 1880", "2 PLAC ******",
      "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 BIRT", "2 DATE 1961", "3 TIME ******", "2 PLAC ******",
      "3 FORM City", "3 ROMN ******", "2 SOUR @S1@", "3 DATA", "4 DATE 1961", "1 ORDN", "2 DATE ABT 1980",
      "1 _MILT", "2 DATE FROM 1980 TO 1981", "1 _DOB 1961", "1 _UPD ******", "1 _FLAG Y", "1 FAMS @F1@",
      "1 CHAN", "2 DATE 1 JAN 2020",
      "0 @I2@ INDI", "1 BIRT", "2 DATE 3 APR 1902", "2 PLAC Zwolle", "3 MAP", "4 LATI N52.5125", "1 DEAT",
      "0 @I3@ INDI", "1 DEAT", "2 DATE 1 JAN 1990", "2 PLAC Kampen",
      "0 @I4@ INDI", "1 DEAT", "0 @I4@ INDI", "1 BIRT", "2 DATE 1990",
      "0 @S1@ SOUR", "1 DATA", "2 EVEN BIRT", "3 DATE 12 MAR 1961", "3 PLAC Zwolle", "0 TRLR"};
  // Chunks of 5 bytes break lines, tags and values apart, while the large one holds the whole
  // file. Both must give the same copy, so no decision may hang on how the input is cut.
  for (std::size_t chunk : {std::size_t{5}, std::size_t{1} << 20}) {
    // The input ends its lines with LF and the expected text with CR LF: the copy does not take
    // over the line end it reads.
    EXPECT_EQ(Thorough(Text(input, "\n"), chunk), Text(expected)) << "chunk " << chunk;
  }
}

// What the copy of a living person's records gives away, case by case:
// every way that let a day, a month, a place, a coordinate or an age to the
// day through. None of the secrets may survive, with asterisks or with
// pseudonyms.
struct TGivenAwayCase {
  const char* name;
  Lines records;
  // Looked for as plain substrings anywhere in the copy. Years may stay, so a secret is a day, a
  // month, a place or part of an age, and it must not also occur in a line that is rightly kept.
  std::vector<std::string> secrets;
  friend void PrintTo(const TGivenAwayCase& c, std::ostream* out) { *out << c.name; }
};

class LivingPersonsFacts : public testing::TestWithParam<TGivenAwayCase> {};

TEST_P(LivingPersonsFacts, StayHidden) {
  Lines input = {"0 HEAD", "1 CHAR UTF-8"};
  input.insert(input.end(), GetParam().records.begin(), GetParam().records.end());
  input.push_back("0 TRLR");
  const TSipHashKey pseudonymKey{0x5EED, 0xC0FFEE};
  for (const bool pseudonyms : {false, true}) {
    // The filter is the third parameter, so the call with pseudonyms has to write out the chunk
    // size to reach it.
    const std::string copy =
        pseudonyms ? Thorough(Text(input), 1 << 20, TThoroughLineFilter(TPseudonyms(pseudonymKey)))
                   : Thorough(Text(input));
    for (const std::string& secret : GetParam().secrets) {
      EXPECT_EQ(copy.find(secret), std::string::npos) << secret << (pseudonyms ? " with pseudonyms\n" : "\n") << copy;
    }
  }
}

// Someone born 12 MAR 1961 in Amersfoort, living at Kerkstraat 5, Utrecht.
const Lines kBornIn1961 = {"0 @I1@ INDI", "1 BIRT", "2 DATE 12 MAR 1961", "2 PLAC Amersfoort", "1 RESI",
                           "2 DATE 15 JUN 2015", "2 PLAC Kerkstraat 5, Utrecht"};
// Lists only day and month of the two dates, since 1961 and 2015 may remain. Cases that add lines
// to kBornIn1961 reuse this list: whatever the added lines suggest about age or death, the first
// facts must stay hidden.
const std::vector<std::string> kBornIn1961Secrets = {"12 MAR", "15 JUN", "Amersfoort", "Kerkstraat", "Utrecht"};

// Appends to its own copy of the first list, so the shared constants stay unchanged. Level 1 lines
// added after kBornIn1961 join that person's record. Lines is a vector of strings, so the same
// function also joins two lists of secrets.
Lines With(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Many cases set an old or broken date beside a birth in 1961, 65 years back, which must outweigh
// it. In DeadParentsOfALivingChild the parents died 31 and 25 years ago, past the limit of 20, yet
// the child born in 1990 keeps the family's days hidden. The baptism's witness is dead since 1970,
// but the lines under ASSO point to the living @I1@ and are hidden too. Place records are followed
// from the person to @L1@ and on to @L2@. Where begin() + 1 is used, it leaves out the list's own
// INDI line, as the case writes one itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivingPersonsFacts,
    testing::Values(
        TGivenAwayCase{"OldCitationOfTheirName",
                       With(kBornIn1961, {"1 NAME Jan /Smit/", "2 SOUR @S1@", "3 DATA", "4 DATE 1850"}),
                       kBornIn1961Secrets},
        TGivenAwayCase{"OldTypedEvent",
                       With(kBornIn1961, {"1 EVEN", "2 TYPE Familie kwam naar Utrecht", "2 DATE 1880"}),
                       kBornIn1961Secrets},
        TGivenAwayCase{"OldTitle", With(kBornIn1961, {"1 TITL Baron", "2 DATE 1815"}), kBornIn1961Secrets},
        TGivenAwayCase{"CutAndTwoDigitYears",
                       With(kBornIn1961, {"1 EDUC", "2 DATE 1 JUL 198", "1 OCCU", "2 DATE 12 MAR 61", "1 EVEN",
                                          "2 DATE MAR 12", "1 EVEN", "2 DATE JUN 5"}),
                       kBornIn1961Secrets},
        TGivenAwayCase{"FromLateToEarly", With(kBornIn1961, {"1 RESI", "2 DATE FROM 1990 TO 1900"}),
                       kBornIn1961Secrets},
        TGivenAwayCase{"HusbandWithACutYearAndAnOldWife",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1 JAN 1960", "1 EDUC", "2 DATE 1 SEP 197", "1 FAMS @F1@",
                        "0 @I2@ INDI", "1 BIRT", "2 DATE 1900", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@",
                        "1 WIFE @I2@", "1 MARR", "2 DATE 2 JUN 1985", "2 PLAC Utrecht"},
                       {"1 JAN", "2 JUN", "Utrecht"}},
        TGivenAwayCase{"DeadParentsOfALivingChild",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1940", "1 DEAT", "2 DATE 1995", "0 @I2@ INDI", "1 BIRT",
                        "2 DATE 1942", "1 DEAT", "2 DATE 2001", "0 @I3@ INDI", "1 BIRT", "2 DATE 1990", "0 @F1@ FAM",
                        "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 MARR", "2 DATE 12 JUN 1985", "1 RESI",
                        "2 DATE 15 JUN 2015", "2 PLAC Kerkstraat 5, Utrecht", "1 BIRT", "2 DATE 3 APR 1990"},
                       {"12 JUN", "15 JUN", "Kerkstraat", "3 APR"}},
        TGivenAwayCase{"FamilyOfALivingChildWithoutSpousesAndOneOldDate",
                       {"0 @I3@ INDI", "1 BIRT", "2 DATE 1990", "0 @F1@ FAM", "1 CHIL @I3@", "1 EVEN", "2 DATE 1850",
                        "1 RESI", "2 DATE 15 JUN 2015", "2 PLAC Kerkstraat 5, Utrecht"},
                       {"15 JUN", "Kerkstraat"}},
        TGivenAwayCase{"RecentWidower",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1950", "1 DEAT", "2 DATE 3 MAR 2020", "1 MARR",
                        "2 DATE 2 JUN 1985", "2 PLAC Utrecht", "1 EVEN", "2 TYPE Geboorte dochter", "2 DATE 5 MAY 1990",
                        "1 RESI", "2 PLAC Kerkstraat 5"},
                       {"2 JUN", "5 MAY", "Utrecht", "Kerkstraat"}},
        TGivenAwayCase{"WitnessAtTheirBaptism",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1961", "0 @I2@ INDI", "1 BIRT", "2 DATE 1900", "1 DEAT",
                        "2 DATE 1970", "1 ASSO @I1@", "2 RELA Getuige", "2 DATE 3 MAY 1961", "2 PLAC Utrecht Domkerk",
                        "2 AGE 61y 2m 3d", "2 MAP", "3 LATI N52.0907"},
                       {"3 MAY", "Domkerk", "2m", "N52.0907"}},
        TGivenAwayCase{"DeathSaidNo", With(kBornIn1961, {"1 DEAT N"}), kBornIn1961Secrets},
        TGivenAwayCase{"DeathInTheFuture", With(kBornIn1961, {"1 DEAT", "2 DATE 2090"}), kBornIn1961Secrets},
        TGivenAwayCase{"ChildSaidDead",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 4 OCT 2010", "2 PLAC Utrecht", "1 DEAT Y"}, {"4 OCT", "Utrecht"}},
        TGivenAwayCase{"BurialPlotReserved",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 4 OCT 1970", "1 BURI", "2 PLAC Zorgvlied, vak 5"},
                       {"4 OCT", "Zorgvlied"}},
        TGivenAwayCase{"Confidential", With(kBornIn1961, {"1 RESN confidential", "1 DEAT", "2 DATE 1900"}),
                       kBornIn1961Secrets},
        TGivenAwayCase{"Privacy", With(kBornIn1961, {"1 RESN privacy", "1 DEAT Y"}), kBornIn1961Secrets},
        TGivenAwayCase{"MarkedLiving", With(kBornIn1961, {"1 _LIVING Y", "1 DEAT Y"}), kBornIn1961Secrets},
        TGivenAwayCase{"EventTypedLvg", With(kBornIn1961, {"1 EVEN", "2 TYPE LVG", "1 DEAT Y"}), kBornIn1961Secrets},
        TGivenAwayCase{"BornAbout111YearsAgo",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE ABT 1915", "1 RESI", "2 DATE 12 MAR 2020",
                        "2 PLAC Kerkstraat 5"},
                       {"12 MAR", "Kerkstraat"}},
        TGivenAwayCase{"Born113YearsAgo", {"0 @I1@ INDI", "1 BIRT", "2 DATE 2 FEB 1913", "2 PLAC Utrecht"},
                       {"2 FEB", "Utrecht"}},
        TGivenAwayCase{"AgesToTheDay",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1961", "1 RESI", "2 DATE 2021", "2 AGE 60y 0m 20d",
                        "1 EVEN", "2 AGE < 3m 2d", "1 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I1@", "1 MARR",
                        "2 DATE 1985", "2 WIFE", "3 AGE 24y 2m 21d"},
                       {"0m", "20d", "2m", "21d", "3m"}},
        TGivenAwayCase{"PlaceRecordOfTheirBirthplace",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1961", "2 PLAC Utrecht", "3 _LOC @L1@", "0 @L1@ _LOC",
                        "1 NAME Utrecht", "1 _POST 3511", "1 MAP", "2 LATI N52.091234", "2 LONG E5.123456",
                        "1 _LOC @L2@", "0 @L2@ _LOC", "1 NAME Provincie Utrecht", "1 MAP", "2 LATI N52.08"},
                       {"Utrecht", "3511", "N52.091234", "E5.123456", "N52.08"}},
        TGivenAwayCase{"PlaceRecordOfAWitnessedBaptism",
                       {"0 @I1@ INDI", "1 BIRT", "2 DATE 1961", "0 @I2@ INDI", "1 DEAT", "2 DATE 1970",
                        "1 ASSO @I1@", "2 DATE 3 MAY 1961", "2 PLAC Utrecht Domkerk", "3 _LOC @L1@", "0 @L1@ _LOC",
                        "1 _POST 3512", "1 MAP", "2 LATI N52.0907"},
                       {"3 MAY", "Domkerk", "3512", "N52.0907"}},
        // A date before the record's first fact belongs to no fact, nor
        // to the death line that ended the record before.
        TGivenAwayCase{"DateBeforeTheFirstFactAfterADeath",
                       With({"0 @I9@ INDI", "1 DEAT", "0 @I1@ INDI", "2 DATE 1950"},
                            Lines(kBornIn1961.begin() + 1, kBornIn1961.end())),
                       kBornIn1961Secrets},
        TGivenAwayCase{"FreeFormDates",
                       With(kBornIn1961, {"1 EVEN", "2 DATE Tuesday, 9th November 1990", "1 EVEN", "2 DATE 9-11-1990",
                                          "1 EVEN", "2 DATE omstreeks 3 mei 1990"}),
                       With({"9th", "November", "9-11", "mei"}, {"12 MAR", "Amersfoort"})},
        TGivenAwayCase{"TimesOfDay", With(kBornIn1961, {"1 EVEN", "2 DATE 1990", "3 TIME 10:04"}), {"10:04"}}),
    [](const testing::TestParamInfo<TGivenAwayCase>& param) { return param.param.name; });

// And the dead keep their exact dates and places, which test material needs.
struct TDeadCase {
  const char* name;
  Lines records;
  std::vector<std::string> kept;
  friend void PrintTo(const TDeadCase& c, std::ostream* out) { *out << c.name; }
};

class DeadPersonsFacts : public testing::TestWithParam<TDeadCase> {};

// The counterpart to the cases above: a copy that masked everything would pass there, and it fails
// here.
TEST_P(DeadPersonsFacts, StayAsTheyAre) {
  Lines input = {"0 HEAD"};
  input.insert(input.end(), GetParam().records.begin(), GetParam().records.end());
  input.push_back("0 TRLR");
  const std::string copy = Thorough(Text(input));
  for (const std::string& kept : GetParam().kept) EXPECT_NE(copy.find(kept), std::string::npos) << kept << "\n" << copy;
}

// BornIn1880WithoutDeath is dead by age alone, 146 years against a limit of 120. In MarriageOf1755
// @I2@ has no dates, and counts as dead through a marriage 271 years ago and a spouse born 296
// years ago. In the last case the child's birth in 1880 lies 146 years back, beyond the 105 that
// show a parent dead, so the date and place under the child's ASSO to that parent stay as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeadPersonsFacts,
    testing::Values(
        TDeadCase{"BornIn1880WithoutDeath",
                  {"0 @I1@ INDI", "1 BIRT", "2 DATE 12 MAR 1880", "2 PLAC Zwolle", "3 MAP", "4 LATI N52.5125"},
                  {"2 DATE 12 MAR 1880", "2 PLAC Zwolle", "4 LATI N52.5125"}},
        TDeadCase{"MarriageOf1755",
                  {"0 @I1@ INDI", "1 BIRT", "2 DATE 1730", "1 FAMS @F1@", "0 @I2@ INDI", "1 RESI", "2 PLAC Epe",
                   "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 3 MAY 1755",
                   "2 PLAC Urk"},
                  {"2 PLAC Epe", "2 DATE 3 MAY 1755", "2 PLAC Urk"}},
        TDeadCase{"DeathLineAndA1990Date",
                  {"0 @I1@ INDI", "1 DEAT", "1 RESI", "2 DATE 12 MAR 1990", "2 PLAC Ede"},
                  {"2 DATE 12 MAR 1990", "2 PLAC Ede"}},
        TDeadCase{"ChildrenOfTheDeadBornLongAgo",
                  {"0 @I1@ INDI", "1 RESI", "2 PLAC Epe", "0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@",
                   "0 @I2@ INDI", "1 BIRT", "2 DATE 12 MAR 1880", "1 ASSO @I1@", "2 DATE 4 MAY 1901",
                   "2 PLAC Urk"},
                  {"2 PLAC Epe", "2 DATE 4 MAY 1901", "2 PLAC Urk"}}),
    [](const testing::TestParamInfo<TDeadCase>& param) { return param.param.name; });

// What someone who knows that a year has three or four digits might write
// into a living person's record to keep a day, a month or a word: every such
// date still keeps its years only, or nothing, and the person stays
// protected.
struct TProtectedDateCase {
  const char* name;
  // A line at level 2 becomes a date of the RESI before it; one at level 1 opens a fact of its
  // own. Both members are std::string and not const char*, because some inputs carry a NUL in the
  // middle.
  std::string line, written;
  friend void PrintTo(const TProtectedDateCase& c, std::ostream* out) { *out << c.name; }
};

class ProtectedDates : public testing::TestWithParam<TProtectedDateCase> {};

TEST_P(ProtectedDates, KeepTheirYearsOnly) {
  const TProtectedDateCase& c = GetParam();
  // Compares the complete copy, so a line too many or too few also fails. The masked place shows
  // that the date did not make the person count as dead: "12 MAR 1750/5" leaves 1750 in the copy,
  // 276 years back, and the place is hidden all the same.
  EXPECT_EQ(Thorough(Text({"0 @I1@ INDI", "1 RESI", "2 PLAC Zwolle", c.line, "0 TRLR"})),
            Text({"0 @I1@ INDI", "1 RESI", "2 PLAC ******", c.written, "0 TRLR"}));
}

using namespace std::string_literals;

// A DATE that cannot be read becomes a masked phrase in round brackets, while a program's own tag
// gets bare asterisks. In "0012 MAR 1961" the year is 1961, not 0012. A NUL before a blank still
// leaves the year readable; one before letters does not. The s suffix is needed, as without it the
// string would end at the NUL and the rest would never reach the filter. A digit from 0 to 7
// written directly after \0 would become part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedDates,
    testing::Values(
        TProtectedDateCase{"DayAndMonthWithTwoDigits", "2 DATE 12 MAR 61", "2 DATE (******)"},
        TProtectedDateCase{"MonthAndDay", "2 DATE MAR 12", "2 DATE (******)"},
        TProtectedDateCase{"QualifiedTwoDigits", "2 DATE ABT 85", "2 DATE (******)"},
        TProtectedDateCase{"DualYearOfOneDigit", "2 DATE 12 MAR 1750/5", "2 DATE 1750"},
        TProtectedDateCase{"DayWithLeadingZeros", "2 DATE 0012 MAR 1961", "2 DATE 1961"},
        TProtectedDateCase{"NulAfterTheMonth", "2 DATE 12 MAR\0 1961"s, "2 DATE 1961"},
        TProtectedDateCase{"NameBehindANul", "2 DATE 12 MAR\0Smit 1961"s, "2 DATE (******)"},
        TProtectedDateCase{"ProgramsOwnDateWithTwoDigits", "1 _DOB 12 MAR 61", "1 _DOB ******"},
        TProtectedDateCase{"ProgramsOwnTwoDigits", "1 _DOB 61", "1 _DOB ******"},
        TProtectedDateCase{"ProgramsOwnDualYear", "1 _DOB 1750/5", "1 _DOB ******"}),
    [](const testing::TestParamInfo<TProtectedDateCase>& param) { return param.param.name; });

// A date that cannot be read, and the lines that continue a date or place.
TEST(LivingPeople, DatesThatCannotBeReadAndWhatContinuesThem) {
  // The year 1961 stands on a CONC line below the first date, so that date's own line has no year
  // to keep. The place runs on in the same way, with a street on its CONC line.
  const Lines input = {"0 @I1@ INDI", "1 BIRT", "2 DATE 12 MAR", "3 CONC 1961", "2 PLAC Zwolle,", "3 CONC Dorpsstraat 3",
                       "1 CHR", "2 DATE (summer after the war)", "1 BAPM", "2 DATE INT 12 MAR 1961 (born at home)",
                       "1 _DOB 12 MAR 1961 10:04", "0 TRLR"};
  // Both CONC lines vanish with the values they continue; the second would otherwise give away the
  // street. "12 MAR" and "1961" are not joined, so no year comes out. The INT date keeps its year
  // and its brackets, with the words inside masked. _DOB with a time after the date is masked
  // whole, where the date alone would be cut to its year.
  EXPECT_EQ(Thorough(Text(input)),
            Text({"0 @I1@ INDI", "1 BIRT", "2 DATE (******)", "2 PLAC ******", "1 CHR", "2 DATE (******)", "1 BAPM",
                  "2 DATE INT 1961 (******)", "1 _DOB ******", "0 TRLR"}));
}

TEST(LivingPeople, PseudonymsForTheirPlacesAndWideFiles) {
  const Lines input = {"0 @I1@ INDI", "1 BIRT", "2 DATE 12 MAR 1961", "2 PLAC Zwolle, Overijssel", "0 TRLR"};
  const std::string pseudonyms =
      Thorough(Text(input), 1 << 20, TThoroughLineFilter(TPseudonyms({0x5EED, 0xC0FFEE})));
  // Compares only the fixed beginning, since the pseudonym's text is not written down here. It
  // shows that the date is cut to its year in this mode too, and that the PLAC line itself
  // remains.
  EXPECT_NE(pseudonyms.find("2 DATE 1961\r\n2 PLAC "), std::string::npos) << pseudonyms;
  EXPECT_EQ(pseudonyms.find("Zwolle"), std::string::npos) << pseudonyms;
  // A place that fell back to asterisks would still pass the two checks above; this one tells the
  // modes apart.
  EXPECT_EQ(pseudonyms.find("******"), std::string::npos) << pseudonyms;

  // Turns each byte into a two-byte unit with the zero byte first, which for ASCII text is UTF-16
  // in big-endian order. No byte order mark is added, so the copy has to manage without one.
  auto widen = [](std::string_view bytes) {
    std::string units;
    // The braces matter: they make a string of two characters, whereas round brackets would ask
    // for zero copies of c and give an empty string.
    for (char c : bytes) units += std::string{'\0', c};
    return units;
  };
  // Seven is odd, so chunks end in the middle of two-byte units as well as between them. The copy
  // is expected in the same width and byte order as the input, line ends included.
  EXPECT_EQ(Thorough(widen(Text(input)), 7),
            widen(Text({"0 @I1@ INDI", "1 BIRT", "2 DATE 1961", "2 PLAC ******", "0 TRLR"})));
}

}  // namespace
