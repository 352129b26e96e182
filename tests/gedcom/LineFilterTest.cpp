/*
 * Feeds whole lists of GEDCOM lines through TGedcomLineFilter and compares what would be written
 * with what the rules ask for. A table of named cases gives input and expected output; one
 * parameterised test sends each case through a helper that turns the filter's verdicts into lines.
 * A verdict can depend on earlier lines, since a note stays open for the continuation lines below
 * it, so the order of the lines in a case is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GedcomLineFilter.h"

namespace {

using Lines = std::vector<std::string>;
// Stands for a Replace verdict whatever the line said, its level included: "11 NAME deep" and a
// line of over 5000 characters both come out as this text.
const std::string kMasked = "   1 NAME ++++++/*** ******/";

Lines Filter(const Lines& lines) {
  // One filter serves the whole list, as it has to remember an open note; a new one per call keeps
  // a case from starting inside another's note.
  TGedcomLineFilter filter;
  Lines emitted;
  for (const auto& line : lines) {
    switch (filter.FilterLine<TByteUnits>(line)) {
      case TLineVerdict::Drop: break;
      case TLineVerdict::Keep: emitted.push_back(line); break;
      case TLineVerdict::Replace: emitted.push_back(kMasked); break;
      // This filter is not expected to give this verdict, so it fails the case; nothing is emitted
      // and the loop goes on.
      case TLineVerdict::Rewrite: ADD_FAILURE() << "the thorough filter's verdict"; break;
    }
  }
  return emitted;
}

struct TFilterCase {
  const char* name;
  Lines input;
  Lines expected;
  friend void PrintTo(const TFilterCase& c, std::ostream* out) { *out << c.name; }
};

class LineFilter : public testing::TestWithParam<TFilterCase> {};

TEST_P(LineFilter, EmitsWhatTheRulesSay) { EXPECT_EQ(Filter(GetParam().input), GetParam().expected); }

// The note tag needs a blank before it and a blank or the line's end after it: "1 NOTE" opens a
// note, while "NOTE" alone and "1 NOTES kept" stay. The name marker wins over the note rule: "2
// NOTE about 1 NAME here" is masked and opens nothing, so the CONT after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFilter,
    testing::Values(
        TFilterCase{"NameLineMasked",
                    {"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 SEX M"},
                    {"0 @I1@ INDI", kMasked, "1 SEX M"}},
        TFilterCase{"NameMarkerAnywhere",
                    {"11 NAME deep", "2 NAME level two", "1 NAMED", "0 @S1@ SOUR the 1 NAME inside"},
                    {kMasked, "2 NAME level two", kMasked, kMasked}},
        TFilterCase{"NamePartsAndLowerCaseKept",
                    {"2 GIVN Jan", "2 SURN Smit", "2 NICK Jantje", "1 name Jan", "1 note text", "1 Note text"},
                    {"2 GIVN Jan", "2 SURN Smit", "2 NICK Jantje", "1 name Jan", "1 note text", "1 Note text"}},
        TFilterCase{"NoteWithContinuationsRemoved",
                    {"1 NOTE text", "2 CONT more", "2 CONC rest", "1 BIRT"},
                    {"1 BIRT"}},
        TFilterCase{"NameLineRightAfterNote", {"1 NOTE text", "1 NAME Jan /Smit/"}, {kMasked}},
        TFilterCase{"TwoNotesInARow", {"1 NOTE one", "1 NOTE two", "2 CONT more", "1 DEAT"}, {"1 DEAT"}},
        TFilterCase{"NoteAtEndOfInput", {"0 HEAD", "1 NOTE last", "2 CONT words"}, {"0 HEAD"}},
        TFilterCase{"NoteWithoutTextOpensNote",
                    {"1 NOTE", "2 CONT Jan played the cello.", "1 BIRT"},
                    {"1 BIRT"}},
        TFilterCase{"NoteRecordTextOnNextLine",
                    {"0 @N1@ NOTE", "1 CONC the text", "1 CONT and more", "0 TRLR"},
                    {"0 TRLR"}},
        TFilterCase{"NotePointerRemoved", {"1 NOTE @N1@", "1 FAMS @F1@"}, {"1 FAMS @F1@"}},
        TFilterCase{"SharedNotes",
                    {"0 @N1@ SNOTE text", "1 CONT more", "1 SNOTE @N1@", "0 @N2@ SNOTE", "1 CONC x", "1 BIRT"},
                    {"1 BIRT"}},
        TFilterCase{"NoteNeedsBlankOrEndAfterTag",
                    {"1 NOTES kept", "1 _NOTE kept", "1 XNOTE kept", "NOTE", "1 SNOTES kept"},
                    {"1 NOTES kept", "1 _NOTE kept", "1 XNOTE kept", "NOTE", "1 SNOTES kept"}},
        TFilterCase{"ContinuationMarkerAnywhereInsideNote",
                    {"1 NOTE", "1 EVEN CONCERT IN AMSTERDAM", "1 EVEN CONCERT AGAIN"},
                    {}},
        TFilterCase{"ContinuationOutsideNoteKept", {"1 EVEN CONCERT", "2 CONT x"}, {"1 EVEN CONCERT", "2 CONT x"}},
        TFilterCase{"NameInsideNoteTextMasksAndNeverOpensNote",
                    {"2 NOTE about 1 NAME here", "3 CONT next"},
                    {kMasked, "3 CONT next"}},
        TFilterCase{"NameLineInsideNoteRunEndsIt",
                    {"1 NOTE x", "2 CONT a", "1 NAME Jan", "2 CONT b"},
                    {kMasked, "2 CONT b"}},
        TFilterCase{"LongLine",
                    {std::string(5000, 'x') + " 1 NAME", std::string(5000, 'y') + " NOTE " + std::string(9, 'z'),
                     std::string(3000, 'C') + "CONT", "1 BIRT"},
                    {kMasked, "1 BIRT"}}),
    [](const testing::TestParamInfo<TFilterCase>& param) { return param.param.name; });

}  // namespace
