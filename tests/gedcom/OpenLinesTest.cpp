// The tree both thorough readings share: which lines go with a removed note
// or a gone value, what a line stands below, and which record it is in.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "CodeUnits.h"
#include "OpenLines.h"

namespace {

// What a reading that masks every value sees of each line: "-" for a line
// that is gone or no GEDCOM line, otherwise the record's number, and "N"
// after it for a note, which is removed with the lines below it.
std::string Places(const std::vector<std::string>& lines) {
  TOpenLines tree;
  std::string seen;
  for (const std::string& line : lines) {
    if (!seen.empty()) seen += ' ';
    if (tree.Ended()) {
      seen += "end";
      continue;
    }
    TOpenLines::TRead read;
    tree.Read<TByteUnits>(line, read);
    if (read.rule == TTagRule::NotATag) {
      tree.TakeOtherLine<TByteUnits>(read.gedcom);
      seen += '-';
      continue;
    }
    const TOpenLines::TPlace place = tree.Enter(read.parts, read.rule);
    if (place.gone) {
      seen += '-';
      continue;
    }
    seen += std::to_string(tree.Record());
    if (read.rule == TTagRule::Note) {
      tree.Remove(read.parts.level);
      seen += 'N';
    } else {
      tree.Open(read.parts.level, TOpen::Gone);
    }
  }
  return seen;
}

struct TPlacesCase {
  const char* what;
  std::vector<std::string> lines;
  const char* places;
};

// As the test's name shows it, the same in every build.
void PrintTo(const TPlacesCase& c, std::ostream* out) { *out << c.what; }

class OpenLinesPlaces : public testing::TestWithParam<TPlacesCase> {};

TEST_P(OpenLinesPlaces, AsBothReadingsSeeThem) { EXPECT_EQ(Places(GetParam().lines), GetParam().places); }

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLinesPlaces,
    testing::Values(
        TPlacesCase{"records counted from 0", {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 SEX M", "0 TRLR"}, "0 0 1 1 -"},
        TPlacesCase{"an identifier may hold blanks", {"0 @I 1@ INDI", "1 SEX M", "0 @F 1@ FAM"}, "0 0 1"},
        TPlacesCase{"a note takes its lines along",
                    {"0 @I1@ INDI", "1 NOTE text", "2 CONT more", "3 DEEPER x", "1 SEX M"},
                    "0 0N - - 0"},
        TPlacesCase{"a note record ends at the next record", {"0 @N1@ NOTE text", "1 CONC more", "0 @I1@ INDI"}, "0N - 1"},
        TPlacesCase{"a continuation goes with a gone value", {"0 @I1@ INDI", "1 OCCU x", "1 CONC y", "2 CONT z"}, "0 0 - -"},
        TPlacesCase{"a level-0 continuation begins no record", {"0 @I1@ INDI", "0 CONT x", "0 @I2@ INDI"}, "0 - 1"},
        TPlacesCase{"a line with a level that is no GEDCOM line takes the deeper lines along",
                    {"0 @I1@ INDI", "1 BIRT", "1 garbage here ~", "2 DATE 1900", "1 SEX M"},
                    "0 0 - - 0"},
        TPlacesCase{"a later byte order mark is junk, read past too",
                    {"\xef\xbb\xbf" "0 HEAD", "\xef\xbb\xbf" "0 @I1@ INDI"},
                    "0 1"},
        TPlacesCase{"a trailer is no record, and records go on after it",
                    {"0 @I1@ INDI", "1 SEX M", "0 TRLR", "0 @I2@ INDI", "0 TRLR", "", " ", "0 @I3@ INDI"},
                    "0 0 - 1 - - - 2"},
        TPlacesCase{"a line after the trailer that begins no record ends the file",
                    {"0 HEAD", "0 TRLR", "", "Kees Bos", "0 @I1@ INDI", "1 NAME x"},
                    "0 - - - end end"},
        TPlacesCase{"a line below the trailer ends the file", {"0 HEAD", "0 TRLR", "1 _X x", "0 @I1@ INDI"},
                    "0 - - end"},
        TPlacesCase{"a continuation after the trailer ends the file", {"0 HEAD", "0 TRLR", "0 CONT x", "0 @I1@ INDI"},
                    "0 - - end"}),
    [](const testing::TestParamInfo<TPlacesCase>& param) {
      std::string name;
      for (const char c : std::string(param.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// The kinds of line the rules ask about reach the lines below; a level
// that skips some stands below the last open line, but right below none of
// the header's lines, which stand at their levels.
TEST(OpenLines, GiveTheLinesBelowWhatTheyStandUnder) {
  TOpenLines tree;
  auto enter = [&](const std::string& line, TOpen open) {
    TOpenLines::TRead read;
    tree.Read<TByteUnits>(line, read);
    const TOpenLines::TPlace place = tree.Enter(read.parts, read.rule);
    tree.Open(read.parts.level, open);
    return place;
  };
  enter("0 HEAD", TOpen::UnderHead);
  EXPECT_TRUE(Has(enter("1 SOUR x", TOpen::UnderProgram | TOpen::UnderPlace).parent, TOpen::UnderHead));
  const TOpenLines::TPlace name = enter("2 NAME y", TOpen::UnderPlace);
  EXPECT_TRUE(Has(name.parent, TOpen::UnderProgram));
  EXPECT_FALSE(Has(name.parent, TOpen::UnderHead));
  const TOpenLines::TPlace skipped = enter("5 VERS z", TOpen::None);
  EXPECT_TRUE(Has(skipped.parent, TOpen::UnderPlace));
  EXPECT_FALSE(Has(skipped.parent, TOpen::UnderProgram));
  enter("1 GEDC", TOpen::UnderGedcom);
  EXPECT_FALSE(Has(enter("3 VERS z", TOpen::None).parent, TOpen::UnderGedcom));
  EXPECT_TRUE(Has(enter("2 FORM f", TOpen::UnderGedcomForm).parent, TOpen::UnderGedcom));
  EXPECT_FALSE(Has(enter("4 VERS z", TOpen::None).parent, TOpen::UnderGedcomForm));
  enter("2 FORM f", TOpen::UnderGedcomForm);
  EXPECT_TRUE(Has(enter("3 VERS 5.5.5", TOpen::None).parent, TOpen::UnderGedcomForm));
  EXPECT_EQ(enter("0 @I1@ INDI", TOpen::None).parent, TOpen::None);
}

}  // namespace
