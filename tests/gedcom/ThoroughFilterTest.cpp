// The thorough filter rule by rule, and its copies of every corpus file
// checked for what a sender relies on: no names, no values of the table,
// well-formed lines, and the structure of the original.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GedcomDates.h"
#include "MaskedTags.h"
#include "MaskRules.h"
#include "ReferenceAnonymiser.h"
#include "TempFolder.h"
#include "TestSupport.h"
#include "LivingSurveyReader.h"
#include "ThoroughLineFilter.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Both readings of a thorough run, line by line; the trailer that ends a
// run's copy (LastLine) is no line's.
Lines Filter(const Lines& lines) {
  // The whole input is surveyed before a single line is filtered, because what a record may keep
  // can hang on a line further on, such as a "1 DEAT Y" that follows the birth. The year comes
  // from kRunYear instead of a clock, so the expected lines do not depend on the day the test is
  // run.
  TLivingSurvey survey(kRunYear);
  TLivingSurveyReader reading(survey);
  TIdentifierNames identifiers;
  for (const auto& line : lines) {
    // The two collectors share one pass over the lines as they stand in the input, unmasked and in
    // file order. Each needs the whole input: a name that appears on the last line alone must
    // still be known when the first identifier is renamed.
    reading.ReadLine<TByteUnits>(line);
    identifiers.NoteKept<TByteUnits>(line);
  }
  TThoroughLineFilter filter;
  // Finish() has to come after the last ReadLine, and both results have to reach the filter before
  // the first FilterLine. A filter set up later would judge the early lines without knowing who is
  // protected or which names are taken.
  filter.ProtectOnly(survey.Finish());
  // The collected names are moved into the filter, so the local object must not be used after this
  // point.
  filter.NameIdentifiers(std::move(identifiers));
  Lines emitted;
  // The second pass goes over the same lines in the same order, through one filter object. Order
  // matters because a verdict may depend on the lines before: "2 CONT in Dorp" is dropped with the
  // note above it, while an empty "2 CONT" below "1 SEX M" stays.
  for (const auto& line : lines) {
    switch (filter.FilterLine<TByteUnits>(line)) {
      // A dropped line leaves nothing behind, not even an empty entry, so the expected lists are
      // simply shorter than the inputs. "1 NOTE x" followed by "1 SEX M" gives one line.
      case TLineVerdict::Drop: break;
      case TLineVerdict::Keep: emitted.push_back(line); break;
      // No case expects this verdict. ADD_FAILURE records the failure and goes on, so the
      // remaining lines are still filtered and the comparison of the lists shows the gap as well.
      case TLineVerdict::Replace: ADD_FAILURE() << "the default filter's verdict"; break;
      // emplace_back builds a string of its own from the filter's text at once, so the collected
      // line stays as it is whatever the filter does with the next one.
      case TLineVerdict::Rewrite: emitted.emplace_back(filter.Rewritten()); break;
    }
  }
  return emitted;
}

// One row of the table of rules: a run of input lines and the lines that must come out, both
// without line ends. The rows go straight to the line filter, so reading of encodings, line ends
// and the final trailer plays no part in them.
struct TFilterCase {
  // The name also becomes the last part of the test's name through the lambda at the end of the
  // instantiation. GoogleTest takes letters, digits and underscores there, and two rows must not
  // share a name.
  const char* name;
  Lines input;
  Lines expected;
  // GoogleTest finds this friend by argument-dependent lookup when it prints a parameter. Without
  // it a row would be printed as raw bytes or not usefully at all.
  friend void PrintTo(const TFilterCase& c, std::ostream* out) { *out << c.name; }
};

// Values of the shapes the rules keep, in their places.
const Lines kSafeShapes = {
    "0 HEAD", "1 DATE 1 JAN 2020", "2 TIME 10:04:11", "0 @I1@ INDI", "1 SEX M", "1 BIRT",
    "2 DATE Tuesday, 9th November 1841", "2 PLAC Zwolle, Overijssel", "3 FORM City, Province", "3 MAP",
    "4 LATI N52.5125", "4 LONG E6.0944", "1 CHR", "2 DATE 9-11-1841", "1 BAPM", "2 DATE omstreeks 3 mei 1850",
    "1 DEAT", "2 DATE BET 1 JAN 1900 AND 5 MAY 1901", "2 AGE 42y 3m", "1 BURI", "2 DATE @#DJULIAN@ 3 MAR 1700",
    "2 AGE < 1y", "1 CREM", "2 SDATE 1841-11-09", "2 AGE STILLBORN", "1 NCHI 3", "1 FAMC @F1@", "2 PEDI birth",
    "2 STAT proven", "1 RESN locked", "1 SOUR @S1@", "2 QUAY 3", "2 EVEN BIRT", "3 ROLE CHIL",
    "1 OBJE", "2 FILE", "3 FORM jpg", "4 MEDI photo", "4 TYPE photo", "2 MIME image/jpeg", "1 LANG nl-NL",
    "1 LANG English", "1 MARR Y", "1 ADOP", "2 DATE abt. 1066 or 1094", "2 DATE 1322?", "2 DATE INT 1900", "1 NO DIV", "1 _PRIM Y", "1 _UPD 12 JUN 2015 10:04:11 GMT+2.0", "1 _CNT 12",
    "1 _PHOTO @M12@"};

// The fixture holds no state of its own. Each row runs as a separate test with a new filter made
// inside Filter, so what one row opened or masked cannot carry over to the next.
class ThoroughFilter : public testing::TestWithParam<TFilterCase> {};

// The two lists are compared as wholes, so a missing line, an extra line or a changed order fails
// just as a wrong mask does.
TEST_P(ThoroughFilter, EmitsWhatTheRulesSay) { EXPECT_EQ(Filter(GetParam().input), GetParam().expected); }

// Many rows mix lines that must change with near twins that must not. "2 ROMN Jan /Smit/" below a
// NAME gets the name mask, but "3 ROMN Utrecht" below a PLAC stays. Unreadable lines are text of
// the line before: after "1 ADDR ******" they vanish with its continuations, and after the kept "1
// SEX M" a run of three of them becomes a single "2 CONT ******". Rows that contain "0 TRLR"
// expect no trailer, since the filter by itself drops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThoroughFilter,
    testing::Values(
        TFilterCase{"NameAndItsParts",
                    {"0 @I1@ INDI", "1 NAME Jan /Smit/", "2 GIVN Jan", "2 SURN Smit", "2 NICK Jantje", "2 NPFX Dr.",
                     "2 SPFX van", "2 NSFX jr.", "2 _MARNM Jansen", "2 _AKA Jan /Jansen/", "1 ALIA Johannes /Smit/",
                     "1 SEX M"},
                    {"0 @I1@ INDI", "1 NAME ++++++ /******/", "2 GIVN ******", "2 SURN ******", "2 NICK ******",
                     "2 NPFX ******", "2 SPFX ******", "2 NSFX ******", "2 _MARNM ******", "2 _AKA ++++++ /******/",
                     "1 ALIA ++++++ /******/", "1 SEX M"}},
        TFilterCase{"NameAtAnyLevelButTheExportingProgramsKept",
                    {"0 HEAD", "1 SOUR PAF", "2 NAME Personal Ancestral File", "2 VERS 5.2", "2 CORP Acme",
                     "3 ADDR 1 Main St", "1 FILE C:\\Users\\jan\\stamboom.ged", "0 @S1@ SUBM", "1 NAME Jan /Smit/",
                     "0 @R1@ REPO", "1 NAME Archief Smit", "0 @I1@ INDI", "1 ASSO @I2@", "2 NAME Piet"},
                    {"0 HEAD", "1 SOUR PAF", "2 NAME Personal Ancestral File", "2 VERS 5.2", "2 CORP Acme",
                     "3 ADDR ******", "1 FILE ******", "0 @S1@ SUBM", "1 NAME ++++++ /******/", "0 @R1@ REPO",
                     "1 NAME ++++++ /******/", "0 @I1@ INDI", "1 ASSO @I2@", "2 NAME ++++++ /******/"}},
        TFilterCase{"NameVariantsOnlyUnderAName",
                    {"1 NAME Jan /Smit/", "2 ROMN Jan /Smit/", "2 FONE Yan /Smit/", "2 TRAN Ян /Смит/",
                     "1 BIRT", "2 PLAC Utrecht", "3 ROMN Utrecht", "3 FONE Uutrecht"},
                    {"1 NAME ++++++ /******/", "2 ROMN ++++++ /******/", "2 FONE ++++++ /******/",
                     "2 TRAN ++++++ /******/", "1 BIRT", "2 PLAC Utrecht", "3 ROMN Utrecht", "3 FONE Uutrecht"}},
        TFilterCase{"ContactDataAndIdentifiers",
                    {"1 ADDR Dorpsstraat 1", "2 CONT 1234 AB Dorp", "2 ADR1 Dorpsstraat 1", "2 CITY Dorp",
                     "2 POST 1234 AB", "1 PHON 030-1234567", "1 EMAIL jan@smit.nl", "1 FAX 030-7654321",
                     "1 WWW https://smit.nl", "1 SSN 123-45-6789", "1 IDNO 42", "1 AFN 1X2Y", "1 RFN 7",
                     "1 REFN Clinton-1", "1 FSID L1X2-3YZ", "1 _FSFTID L1X2", "1 UID 0a1b", "1 _UID 0A1B",
                     "1 EXID 123"},
                    {"1 ADDR ******", "2 ADR1 ******", "2 CITY ******", "2 POST ******", "1 PHON ******",
                     "1 EMAIL ******", "1 FAX ******", "1 WWW ******", "1 SSN ******", "1 IDNO ******",
                     "1 AFN ******", "1 RFN ******", "1 REFN ******", "1 FSID ******", "1 _FSFTID ******",
                     "1 UID ******", "1 _UID ******", "1 EXID ******"}},
        TFilterCase{"FreeTextAndItsContinuationsMasked",
                    {"1 SOUR @S1@", "2 PAGE Record for Donald Clark", "2 DATA", "3 TEXT Donald Clark, born",
                     "4 CONC  in Ohio", "4 CONT to John Clark", "3 DATE 1900", "1 TITL Lord of Raby",
                     "1 OCCU Miller", "1 BURI Willis Cemetery", "2 DATE 1901", "1 DEAT Y", "1 EVEN", "2 TYPE Flood"},
                    {"1 SOUR @S1@", "2 PAGE ******", "2 DATA", "3 TEXT ******", "3 DATE 1900", "1 TITL ******",
                     "1 OCCU ******", "1 BURI ******", "2 DATE 1901", "1 DEAT Y", "1 EVEN", "2 TYPE ******"}},
        TFilterCase{"NoteWithEverythingBelowIt",
                    {"1 NOTE Jan was a miller", "2 CONT in Dorp", "2 SOUR @S1@", "3 PAGE 12", "1 BIRT",
                     "1 NOTE @N1@", "1 NOTE", "2 CONT text on the next line", "1 DEAT"},
                    {"1 BIRT", "1 DEAT"}},
        TFilterCase{"NoteRecordWithItsSubLines",
                    {"0 @R1@ REPO", "1 NAME Archief", "0 @N1@ NOTE Grietje kept the letters", "1 CONT in a tin box",
                     "1 CHAN", "2 DATE 1 JAN 2000", "1 REFN 12", "1 SOUR @S1@", "0 @N2@ NOTE", "1 CONC text",
                     "0 TRLR"},
                    {"0 @R1@ REPO", "1 NAME ++++++ /******/"}},
        TFilterCase{"SharedNotesAndPointersToThem",
                    {"0 @I1@ INDI", "1 SNOTE @N1@", "1 BIRT", "2 SNOTE @N1@", "0 @N1@ SNOTE Jan's story",
                     "1 MIME text/plain", "1 LANG nl", "1 TRAN Jans Geschichte", "2 LANG de", "1 UID 1234",
                     "0 TRLR"},
                    {"0 @I1@ INDI", "1 BIRT"}},
        TFilterCase{"LeadingBlanksAndWideGapsGoWithLevelAndTagKept",
                    {"0 HEAD", "  1 CHAR UTF-8", "\t1  DATE  1 JAN 2000", "01 SEX M", "   1 NAME Jan /Smit/",
                     "1 @X1@  _CUSTOM value"},
                    {"0 HEAD", "1 CHAR UTF-8", "1 DATE  1 JAN 2000", "1 SEX M", "1 NAME ++++++ /******/",
                     "1 @X1@ _CUSTOM ******"}},
        TFilterCase{"GarbageLinesMaskedAsTextOfTheLineBefore",
                    {"garbage before the first line", "0 HEAD", "a fragment without a level", "", "   ",
                     "1 ADDR Dorpsstraat 1", "fragment of the address", "1 NOTE x", "fragment of the note",
                     "1 SEX M", "1 TAG-WITH-DASH value", "1 @broken xref", "100 DEEP too deep"},
                    {"0 HEAD", "1 ADDR ******", "1 SEX M", "2 CONT ******"}},
        TFilterCase{"PointersAndEmptyValuesNeverMasked",
                    {"1 ALIA @I2@", "1 NAME", "2 GIVN", "1 ADDR", "2 CONT Dorpsstraat 1", "2 CITY Dorp"},
                    {"1 ALIA @I2@", "1 NAME", "2 GIVN", "1 ADDR", "2 CITY ******"}},
        TFilterCase{"LevelZeroRecordsUntouched",
                    {"0 HEAD", "0 @I1@ INDI", "0 @F1@ FAM", "0 @S1@ SOUR", "0 @O1@ OBJE", "0 TRLR"},
                    {"0 HEAD", "0 @I1@ INDI", "0 @F1@ FAM", "0 @S1@ SOUR", "0 @O1@ OBJE"}},
        TFilterCase{"ValuesOfASafeShapeKept", kSafeShapes, kSafeShapes},
        TFilterCase{"ValuesOfAnotherShapeMasked",
                    {"0 @I1@ INDI", "1 SEX Mannelijk", "1 BIRT", "2 DATE 12 MAR 1900 in Zwolle", "2 TIME lunch",
                     "2 AGE about forty", "2 PLAC Zwolle", "3 MAP", "4 LATI Jan's farm", "4 LONG 6", "1 DEAT",
                     "2 DATE (summer after the war)", "2 DATE INT 1900 (born at home)", "2 DATE Jan", "1 NCHI 1000",
                     "1 FAMC @F1@", "2 PEDI raised by Piet", "2 STAT Jan's own", "1 RESN Jan", "1 SOUR @S1@",
                     "2 QUAY 4", "1 LANG Jansen", "1 LANG Jan", "1 MIME Jan/Smit", "1 MARR Piet", "1 NO Piet", "1 RIN 12",
                     "1 _MILT Regular Army", "1 _X @#DJULIAN@ 1700 Piet"},
                    {"0 @I1@ INDI", "1 SEX ******", "1 BIRT", "2 DATE (******)", "2 TIME ******", "2 AGE ******",
                     "2 PLAC Zwolle", "3 MAP", "4 LATI ******", "4 LONG 6", "1 DEAT", "2 DATE (******)",
                     "2 DATE INT 1900 (******)", "2 DATE (******)", "1 NCHI ******", "1 FAMC @F1@", "2 PEDI ******", "2 STAT ******", "1 RESN ******",
                     "1 SOUR @S1@", "2 QUAY ******", "1 LANG ******", "1 LANG ******", "1 MIME ******", "1 MARR ******", "1 NO ******",
                     "1 RIN ******", "1 _MILT ******", "1 _X ******"}},
        TFilterCase{"FormatAndProgramKeptInsideTheHeaderOnly",
                    {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "1 DEST ANSTFILE",
                     "1 SOUR PAF", "2 VERS 5.2", "2 NAME Personal Ancestral File", "2 CORP Acme", "2 DATA Stamboom Smit",
                     "1 SCHMA", "2 TAG _SKYPEID http://xmlns.com/foaf/0.1/skypeID", "2 TAG _JAN Smit", "0 @I1@ INDI",
                     "1 VERS 5.5.1",
                     "1 CHAR Jan", "1 DEST Piet", "1 CORP Smit BV", "1 TAG _X Jan", "1 SOUR Smit"},
                    {"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "1 DEST ANSTFILE",
                     "1 SOUR PAF", "2 VERS 5.2", "2 NAME Personal Ancestral File", "2 CORP Acme", "2 DATA ******",
                     "1 SCHMA", "2 TAG _SKYPEID http:******", "2 TAG ******", "0 @I1@ INDI", "1 VERS ******",
                     "1 CHAR ******", "1 DEST ******", "1 CORP ******", "1 TAG ******", "1 SOUR ******"}},
        TFilterCase{"ContinuationsOfKeptAndEmptyValues",
                    {"0 @I1@ INDI", "1 BIRT", "2 PLAC Sint-Michielsgestel,", "3 CONC Jan Smits hoeve", "3 CONT Piet",
                     "1 SEX M", "2 CONT", "1 DEAT", "2 CONT at Jan's farm"},
                    {"0 @I1@ INDI", "1 BIRT", "2 PLAC Sint-Michielsgestel,", "3 CONC ******", "3 CONT ******",
                     "1 SEX M", "2 CONT", "1 DEAT"}},
        TFilterCase{"SkippedLevelsTakeTheLastOpenLinesPlace",
                    {"1 NAME Jan /Smit/", "3 TRAN Jan", "1 ADDR x", "3 CONT y", "1 BIRT"},
                    {"1 NAME ++++++ /******/", "3 TRAN ++++++ /******/", "1 ADDR ******", "1 BIRT"}}),
    [](const testing::TestParamInfo<TFilterCase>& param) { return param.param.name; });

// Runs the complete stream version on text in memory and gives back the bytes of the copy. The
// chunk size, 1 << 20 or 1,048,576 by default, lets a test cut the input into small pieces. The
// filter is taken by value, so a caller can hand over one with pseudonyms and the default is a new
// one for each call.
std::string Thorough(std::string_view input, std::size_t chunk = 1 << 20,
                     TThoroughLineFilter filter = TThoroughLineFilter()) {
  TStringSource source(input, chunk);
  TStringOutput output;
  TRecordingProgress progress;
  // Each test that goes through this helper also checks that a thorough run reports no line left
  // unmasked. EXPECT instead of ASSERT lets the function go on and return the bytes, which ASSERT
  // could not do in a function with a return value.
  EXPECT_EQ(AnonymiseThoroughly(source, output, progress, std::move(filter), kRunYear).unmaskedLines, 0U);
  return output.bytes;
}

// Turns each byte into one 16-bit unit whose high byte is zero: "0", byte 30 hex, becomes 00 30
// big-endian or 30 00 little-endian. That is true UTF-16 for ASCII. A UTF-8 letter of two bytes
// becomes two units instead of one, so the input and the expected text must both go through here
// to be comparable.
std::string Widen(std::string_view bytes, bool bigEndian) {
  std::string units;
  // The braces matter: they choose the constructor that takes a list of characters and give a
  // string of two. With round brackets the first argument would be a repeat count, and a count of
  // '\0' gives an empty string.
  for (char c : bytes) units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return units;
}

// ---- Leaks and broken copies found in real exports and damaged files ----

std::string CrLfLines(const Lines& lines) {
  // Writes expected copies, since the thorough run ends its lines with CR LF whatever the input
  // used. Every line gets a line end, the last one too, and an empty list gives an empty string.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Most inputs are built with bare LF while the copies are compared with CR LF, so these rows check
// the change of line ends along with the masking.
std::string LfLines(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Level without leading zeros, one space, an optional cross-reference and
// one space, a tag, and nothing or a space and a value.
const std::regex kWellFormed(R"(^(0|[1-9][0-9]*) (@[^@ ]+@ )?[A-Za-z0-9_]+( .*)?$)");

// One row for the stream tests. Unlike TFilterCase it holds the input as one raw text, so that a
// row can contain mixed line ends, NULs, a Ctrl-Z or a doubled byte order mark. The expected lines
// stand without line ends and include the trailer that the run writes.
struct TLeakCase {
  const char* name;
  // A std::string instead of a C string, since some rows hold NUL bytes: the literals with the s
  // suffix keep their full length, where a plain literal would stop at the first NUL.
  std::string input;
  Lines expected;
  // These are searched for as bare byte sequences, so a fragment is enough and often sharper than
  // a whole name: "s/" catches the tail of a surname that a CONC line carried. A secret must not
  // occur by chance in a tag or a kept value, or the row fails for a copy that is right.
  std::vector<std::string> secrets;  // none of these may be left in the copy
  // The code units input, expected and secrets are given in as bytes, which
  // the test writes as UTF-16 without a byte order mark when they are so.
  TUnitKind units = TUnitKind::Byte;
  friend void PrintTo(const TLeakCase& c, std::ostream* out) { *out << c.name; }
};

// As with the rule table, every row is a test of its own, and its name comes from the row.
class ThoroughLeaks : public testing::TestWithParam<TLeakCase> {};

// Three demands are made of each row: the exact copy, the absence of the secrets, and a form for
// each line that a strict reader accepts. The search for secrets is independent of the expected
// lines, so a row whose expected text itself contains a secret fails too.
TEST_P(ThoroughLeaks, CopyHoldsNoSecretAndStaysGedcom) {
  const TLeakCase& c = GetParam();
  // Input, expected copy and secrets go through the same conversion. A secret left in bytes would
  // never be found in a UTF-16 copy, because a zero byte stands between its letters there, and the
  // check would pass without testing a thing.
  auto encoded = [&](std::string_view bytes) {
    return c.units == TUnitKind::Byte ? std::string(bytes) : Widen(bytes, c.units == TUnitKind::Utf16BigEndian);
  };
  const std::string input = encoded(c.input);
  std::vector<std::string> secrets;
  for (const std::string& secret : c.secrets) secrets.push_back(encoded(secret));
  // A chunk of three bytes cuts tags, CR LF pairs and, being odd, UTF-16 units in two; the large
  // one holds each of these inputs whole. Both have to give the same copy, so what the run carries
  // over from one chunk to the next is tested with every row.
  for (std::size_t chunk : {std::size_t{3}, std::size_t{1} << 20}) {
    const std::string copy = Thorough(input, chunk);
    // Compares all the bytes, line ends and byte order mark included. The chunk size is printed
    // with a failure because a fault that shows with 3 alone points at text split between two
    // reads.
    EXPECT_EQ(copy, encoded(CrLfLines(c.expected))) << "chunk " << chunk;
    for (const std::string& secret : secrets) EXPECT_EQ(copy.find(secret), std::string::npos) << secret;
    // The pattern is matched against the expected lines before they are encoded, so the one
    // pattern for bytes serves the UTF-16 rows as well. Together with the equality above, it holds
    // for the copy itself.
    for (const std::string& line : c.expected) {
      // The file's own byte order mark comes before its first line.
      EXPECT_TRUE(std::regex_match(line.starts_with("\xef\xbb\xbf") ? line.substr(3) : line, kWellFormed)) << line;
    }
    // With pseudonyms the same lines are kept and none of the secrets.
    const std::string pseudonyms = Thorough(input, chunk, TThoroughLineFilter(TPseudonyms({0x5EED, 0xC0FFEE})));
    // The texts differ from the masked copy, so the lines are compared by number alone: each line
    // of the copy ends in CR LF and thus holds one LF. Dropping a line in one mode and keeping it
    // in the other would show here.
    EXPECT_EQ(std::count(pseudonyms.begin(), pseudonyms.end(), '\n'), std::count(copy.begin(), copy.end(), '\n'));
    // The secrets are searched for again, since a pseudonym takes the place of the value it hides
    // and must not repeat it.
    for (const std::string& secret : secrets) EXPECT_EQ(pseudonyms.find(secret), std::string::npos) << secret;
  }
}

// The rows join masking to the reading of damaged input. Two pairs are worth comparing before a
// rule is changed. "2 PLAC Harlingen" is masked where the person has no death in the file, and
// kept in the marriage of two people of whom one has "1 DEAT Y" and the other a BURI. After a
// trailer, records that follow at once are copied, but junk such as "Wim Gerritsen, Kerkpad 4"
// ends the copy, so the records after that junk are left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThoroughLeaks,
    testing::Values(
        TLeakCase{"ContinuationsAtTheLevelOfANoteOrAMaskedValue",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 NOTE Kees Bos was a baker", "1 CONC , married Lies Mulder",
                           "1 CONT lived at Molenweg 3", "1 NAME Kees /Bo", "1 CONC s/", "1 SEX M", "1 TITL Baker of",
                           "0 CONC Deventer", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 SEX M", "1 TITL ******", "0 TRLR"},
                  {"Kees", "Lies", "Mulder", "Molenweg", "s/", "Deventer"}},
        TLeakCase{"LoneCrInsideACrLfFile",
                  "0 HEAD\r\n0 @I1@ INDI\r\n1 SEX F\r1 NAME Lies /Mulder/\r1 NOTE about Lies\r"
                  "1 EMAIL lies@mulder.nl\r\n0 TRLR\r\n",
                  {"0 HEAD", "0 @I1@ INDI", "1 SEX F", "1 NAME ++++++ /******/", "1 EMAIL ******", "0 TRLR"},
                  {"Lies", "Mulder", "mulder.nl"}},
        TLeakCase{"EmptyLineInACrFileAndLfCrLineEnds",
                  "0 HEAD\r\r0 @I1@ INDI\r1 NAME Lies /Mulder/\r\r1 SSN 123\n\r1 SEX F\n\r0 TRLR\n\r",
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 SSN ******", "1 SEX F", "0 TRLR"},
                  {"Lies", "Mulder", "123"}},
        TLeakCase{"TabsAndRunsOfBlanksAsDelimiters",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 NOTE\tKees Bos was a baker", "2 CONT married Lies Mulder",
                           "1\tBIRT\t", "2 DATE 1 MAR 1900", "2 PLAC Zwolle", "1   ADDR\t\tMolenweg 3",
                           "1 GIVN\t  ", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 BIRT", "2 DATE 1 MAR 1900", "2 PLAC Zwolle", "1 ADDR ******",
                   "1 GIVN", "0 TRLR"},
                  {"Kees", "Lies", "Molenweg"}},
        TLeakCase{"LinesBelowALineThatIsNoGedcomGoWithIt",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 SEX M", "1 NOTE:Kees Bos was a baker", "2 CONT married Lies",
                           "3 CONC Mulder", "1 BIRT", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 SEX M", "2 CONT ******", "1 BIRT", "0 TRLR"},
                  {"Kees", "Lies", "Mulder"}},
        TLeakCase{"TagsInSmallLetters",
                  LfLines({"0 HEAD", "0 @I1@ indi", "1 name Kees /Bos/", "2 givn Kees", "1 note about Kees Bos",
                           "2 cont and Lies", "1 Email kees@bos.nl", "1 occu Baker", "1 deat y", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ indi", "1 name ++++++ /******/", "2 givn ******", "1 Email ******",
                   "1 occu ******", "1 deat ******", "0 TRLR"},
                  {"Kees", "Bos", "Lies", "Baker"}},
        TLeakCase{"TagsOfProgramsOwn",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 _EMAIL kees@bos.nl", "1 _LINK https://example.org/kees-bos",
                           "1 OBJE", "2 _FILE C:\\Foto\\Kees Bos.jpg", "1 URL https://bos.nl", "1 _URL https://bos.nl/kees",
                           "1 _NAME Kees /Bos/", "1 AKA Keesje", "1 _PHOTO @M1@", "1 _SCBK kees.jpg",
                           "1 _JABBERID kees@jabber.example", "1 _SKYPEID kees.bos", "1 _ADDR Molenweg 3",
                           "1 _PHON 0612345678", "1 _WITN Lies Mulder", "1 _SOMETHING_NEW Kees", "2 CONT Bos",
                           "1 _GODP Jan", "1 _UPD 12 MAR 2020 10:04:11", "1 _DATE ABT @#DJULIAN@ 1700",
                           "1 _PRIM Y", "1 _CNT 3", "1 _REF @I2@", "1 _MILT", "2 DATE 1914", "1 DEAT Y", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 _EMAIL ******", "1 _LINK ******", "1 OBJE", "2 _FILE ******",
                   "1 URL ******", "1 _URL ******", "1 _NAME ++++++ /******/", "1 AKA ++++++ /******/",
                   "1 _PHOTO @M1@", "1 _SCBK ******", "1 _JABBERID ******", "1 _SKYPEID ******", "1 _ADDR ******",
                   "1 _PHON ******", "1 _WITN ******", "1 _SOMETHING_NEW ******", "1 _GODP ******",
                   "1 _UPD 12 MAR 2020 10:04:11", "1 _DATE ABT @#DJULIAN@ 1700", "1 _PRIM Y", "1 _CNT 3",
                   "1 _REF @I2@", "1 _MILT", "2 DATE 1914", "1 DEAT Y", "0 TRLR"},
                  {"Kees", "Bos", "bos", "Lies", "Molenweg", "0612345678", "Jan"}},
        TLeakCase{"SourcesAndMediaCitedAsText",
                  LfLines({"0 HEAD", "1 SOUR PAF", "2 NAME Personal Ancestral File", "0 @I1@ INDI", "1 BIRT",
                           "2 SOUR Birth certificate of Kees Bos", "3 CONC , father Piet Bos", "2 SOUR @S1@",
                           "3 PAGE 12", "1 OBJE C:\\Foto\\Kees.jpg", "1 OBJE @M1@", "0 TRLR"}),
                  {"0 HEAD", "1 SOUR PAF", "2 NAME Personal Ancestral File", "0 @I1@ INDI", "1 BIRT",
                   "2 SOUR ******", "2 SOUR @S1@", "3 PAGE ******", "1 OBJE ******", "1 OBJE @M1@", "0 TRLR"},
                  {"Kees", "Piet"}},
        // The header keeps the program's own description in its places
        // only: below any other line, or a line that skips a level, its
        // tags are text; an extension tag's URI names nothing the copy
        // needs.
        TLeakCase{"HeaderKeepsOnlyTheProgramsDescriptionInItsPlaces",
                  LfLines({"0 HEAD", "1 SOUR GENJ", "2 VERS 3.1", "2 NAME Genealogie Jansen", "2 CORP Jansen Software",
                           "3 ADDR Lange Nieuwstraat 12", "3 PHON 030 231 4455", "2 DATA Kwartierstaat Vink",
                           "3 COPR Kobus Vink", "1 DEST GEDCOM55", "1 GEDC", "2 VERS 5.5.5", "2 FORM LINEAGE-LINKED",
                           "3 VERS 5.5.5", "1 CHAR UTF-8", "2 VERS 2.0", "1 LANG Dutch", "1 SUBM @U1@",
                           "2 CORP Marieke de Groot", "1 _EXPORT", "2 VERS marieke.degroot@ziggo.nl",
                           "2 CHAR 010 456 7821", "2 DEST Riek Vink", "2 GEDC Kobus", "2 NAME Riek",
                           "1 FILE C:\\Users\\marieke\\vink.ged", "1 SCHMA", "2 TAG _MAIL mailto:marieke.degroot@ziggo.nl",
                           "2 TAG _WEB https://www.vink-gouda.nl/stamboom", "2 TAG _LID degroot:marieke",
                           "3 VERS riek@vink.nl", "2 TAG _KOBUS", "1 GEDC", "3 VERS kobus.vink@ziggo.nl", "1 SOUR GENJ",
                           "3 CORP Kobus Vink BV", "1 CHAR UTF-8", "2 FORM LINEAGE-LINKED", "3 VERS riek.vink@ziggo.nl",
                           "0 @U1@ SUBM", "1 NAME Marieke /de Groot/", "1 CORP Marieke de Groot", "0 TRLR"}),
                  {"0 HEAD", "1 SOUR GENJ", "2 VERS 3.1", "2 NAME Genealogie Jansen", "2 CORP Jansen Software",
                   "3 ADDR ******", "3 PHON ******", "2 DATA ******", "3 COPR ******", "1 DEST GEDCOM55", "1 GEDC",
                   "2 VERS 5.5.5", "2 FORM LINEAGE-LINKED", "3 VERS 5.5.5", "1 CHAR UTF-8", "2 VERS 2.0",
                   "1 LANG Dutch", "1 SUBM @U1@", "2 CORP ******", "1 _EXPORT", "2 VERS ******", "2 CHAR ******",
                   "2 DEST ******", "2 GEDC ******", "2 NAME ++++++ /******/", "1 FILE ******", "1 SCHMA",
                   "2 TAG _MAIL mailto:******", "2 TAG _WEB https:******", "2 TAG _LID urn:******", "3 VERS ******",
                   "2 TAG ******", "1 GEDC", "3 VERS ******", "1 SOUR GENJ", "3 CORP ******", "1 CHAR UTF-8",
                   "2 FORM LINEAGE-LINKED", "3 VERS ******", "0 @U1@ SUBM", "1 NAME ++++++ /******/",
                   "1 CORP ******", "0 TRLR"},
                  {"Nieuwstraat", "231", "4455", "Kwartierstaat", "Vink", "vink", "Kobus", "kobus", "Marieke",
                   "marieke", "Groot", "degroot", "ziggo", "456", "7821", "Riek", "riek", "gouda", "stamboom"}},
        TLeakCase{"FreeTextInOtherwiseKeptTags",
                  LfLines({"0 HEAD", "1 SOUR PAF", "2 DATA Stamboom Bos", "1 FILE stamboom.ged", "0 @I1@ INDI",
                           "1 NAME Kees /Bos/", "2 TYPE birth", "1 EVEN", "2 TYPE Witness at wedding of Piet Bos",
                           "2 AGNC Notaris Piet Bos", "2 SOUR @S1@", "3 ROLE HUSB", "3 ROLE (godfather Piet Bos)",
                           "1 FACT Baker", "2 TYPE Trade of Piet Bos", "1 ASSO @I2@", "2 RELA Godfather, uncle Piet Bos",
                           "2 ROLE witn", "1 FAMF Bos family file", "1 OBJE", "2 FILE kees.jpg", "3 FORM jpg",
                           "4 TYPE photo", "3 TRAN C:\\Foto\\Kees Bos.jpg", "1 BLOB", "2 CONT .HM.Kees.Bos", "0 TRLR"}),
                  {"0 HEAD", "1 SOUR PAF", "2 DATA ******", "1 FILE ******", "0 @I1@ INDI", "1 NAME ++++++ /******/",
                   "2 TYPE birth", "1 EVEN", "2 TYPE ******", "2 AGNC ******", "2 SOUR @S1@", "3 ROLE HUSB",
                   "3 ROLE (******)", "1 FACT ******", "2 TYPE ******", "1 ASSO @I2@", "2 RELA ******", "2 ROLE witn",
                   "1 FAMF ******", "1 OBJE", "2 FILE ******", "3 FORM jpg", "4 TYPE photo", "3 TRAN ******",
                   "1 BLOB", "0 TRLR"},
                  {"Kees", "Bos", "Piet", "Stamboom", "Notaris", "Godfather", "godfather", "HM"}},
        // A masked date is a phrase, which is a date too, and an
        // interpreted date keeps its date only where that may be kept; a
        // masked role is a role's description. A sex outside GEDCOM's list
        // gets the mask, outside the list as it was.
        TLeakCase{"MaskedValuesKeepTheirTagsSyntax",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 SEX Mannelijk", "1 BURI",
                           "2 DATE INT 1874 (Hendrik Bakker, koster)", "2 SOUR @S1@", "3 EVEN BURI",
                           "4 ROLE (buurman Kobus Vink)", "4 ROLE Doodgraver", "4 ROLE WITN", "1 DEAT",
                           "2 DATE (geen idee, zegt tante Riek)", "2 DATE 14 JUL 1874 te Gouda",
                           "2 DATE INT 2 TVT 5634 (Joodse kalender)", "2 DATE int 14 jul 1874 (Riek)",
                           "2 DATE INT Julian 1874 (Bakker)", "2 DATE INT 1874 (Riek) Vink", "2 DATE ()",
                           "2 SDATE INT 1874 (Schoonhoven)", "1 CHAN", "2 DATE INT 3 MAR 2001 (Riek)",
                           "0 @I2@ INDI", "1 BIRT", "2 DATE INT 3 MAY 1961 (thuis in Gouda)", "2 SOUR @S1@",
                           "3 ROLE INT 3 MAY 1961 (Kobus)", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 SEX ******", "1 BURI", "2 DATE INT 1874 (******)", "2 SOUR @S1@",
                   "3 EVEN BURI", "4 ROLE (******)", "4 ROLE (******)", "4 ROLE WITN", "1 DEAT", "2 DATE (******)",
                   "2 DATE (******)", "2 DATE (******)", "2 DATE int 14 jul 1874 (******)", "2 DATE (******)",
                   "2 DATE (******)", "2 DATE (******)", "2 SDATE INT 1874 (******)", "1 CHAN",
                   "2 DATE INT 3 MAR 2001 (******)", "0 @I2@ INDI", "1 BIRT", "2 DATE INT 1961 (******)",
                   "2 SOUR @S1@", "3 ROLE (******)", "0 TRLR"},
                  {"Mannelijk", "Hendrik", "Bakker", "koster", "buurman", "Kobus", "Vink", "Doodgraver", "Riek", "Gouda",
                   "Joodse", "Julian", "Schoonhoven", "thuis", "3 MAY"}},
        TLeakCase{"EventListsOfSourcesKept",
                  LfLines({"0 HEAD", "0 @S1@ SOUR", "1 DATA", "2 EVEN BIRT, DEAT", "3 PLAC Zwolle", "0 @I1@ INDI",
                           "1 BIRT", "2 SOUR @S1@", "3 EVEN BIRT", "4 ROLE CHIL", "1 EVEN Flood that took Kees",
                           "1 EVEN Y", "0 TRLR"}),
                  {"0 HEAD", "0 @S1@ SOUR", "1 DATA", "2 EVEN BIRT, DEAT", "3 PLAC Zwolle", "0 @I1@ INDI", "1 BIRT",
                   "2 SOUR @S1@", "3 EVEN BIRT", "4 ROLE CHIL", "1 EVEN ******", "1 EVEN Y", "0 TRLR"},
                  {"Kees"}},
        TLeakCase{"NoteTextCutByABareLineEnd",
                  "0 HEAD\r\n0 @I1@ INDI\r\n1 NOTE Jan was born on\n1 January 1900 in Dorp, son of Piet Smit\r\n"
                  "1 BIRT\r\n1 OCCU Molenaar in\r1 Maart 1900 te Zwolle\r\n1 SEX M\r\n1 NOTE Kees\n"
                  "1 Date of his death unknown, says Lies\r\n0 TRLR\r\n",
                  {"0 HEAD", "0 @I1@ INDI", "1 BIRT", "1 OCCU ******", "1 SEX M", "1 Date (******)", "0 TRLR"},
                  {"January", "Dorp", "Piet", "Smit", "Molenaar", "Maart", "Zwolle", "Lies"}},
        TLeakCase{"NoteTextCutByALoneCrInAnLfFile",
                  "0 HEAD\n0 @I1@ INDI\n1 NOTE Jan was born on\r1 January 1900 in Dorp\n1 BIRT\n2 TEXT Piet\r"
                  "2 CONT Smit\r2 Dorpsstraat 3, Zwolle\n0 TRLR\n",
                  {"0 HEAD", "0 @I1@ INDI", "1 BIRT", "2 TEXT ******", "0 TRLR"},
                  {"January", "Dorp", "Piet", "Smit", "Zwolle"}},
        TLeakCase{"NameVariantsUnderEveryNameTag",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 _NAME Iwan /Smitski/", "2 ROMN Iwan Smitski",
                           "1 ALIA Ivan /Smit/", "2 TRAN Иван /Смитский/", "1 _AKA Jantje", "2 FONE Yantye",
                           "1 AKA Johan", "2 ROMN Johan", "1 OCCU Smid", "2 TRAN Smith", "1 BIRT", "2 PLAC Moskou",
                           "3 ROMN Moskva", "1 DEAT", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 _NAME ++++++ /******/", "2 ROMN ++++++ /******/",
                   "1 ALIA ++++++ /******/", "2 TRAN ++++++ /******/", "1 _AKA ++++++ /******/",
                   "2 FONE ++++++ /******/", "1 AKA ++++++ /******/", "2 ROMN ++++++ /******/", "1 OCCU ******",
                   "2 TRAN ******", "1 BIRT", "2 PLAC Moskou", "3 ROMN Moskva", "1 DEAT", "0 TRLR"},
                  {"Iwan", "Ivan", "Smit", "Иван", "Смитский", "Jantje", "Yantye", "Johan"}},
        // Of a living person, a program's own number that a date could be
        // ("12") is a date with no year that can be read, and is masked.
        TLeakCase{"NumbersInProgramsOwnTags",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 _PHONE +31 6 12345678", "1 _SSN 123-45-6789",
                           "1 _BSN 123456782", "1 _DOB 01/02/1950", "1 RESI", "2 _POST 90210", "1 _CNT 12",
                           "1 _DATE 1 JAN 1951", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 _PHONE ******", "1 _SSN ******", "1 _BSN ******", "1 _DOB ******",
                   "1 RESI", "2 _POST ******", "1 _CNT ******", "1 _DATE 1951", "0 TRLR"},
                  {"12345678", "6789", "123456782", "01/02", "90210"}},
        // A program's own value is kept only when it is plainly not
        // personal: numbers in groups are no date unless GEDCOM's grammar
        // reads them as one, whoever's record they stand in.
        TLeakCase{"PhoneAndIdNumbersInGroupsInProgramsOwnTags",
                  LfLines({"0 HEAD", "1 SOUR GENJ", "1 SUBM @U1@", "0 @U1@ SUBM", "1 NAME Marieke /de Groot/",
                           "1 _PHONE 010 456 7821", "1 _MOBILE 06 48 21 97 35", "1 _SSN 987 65 4321", "0 @R1@ REPO",
                           "1 NAME Streekarchief Midden-Holland", "1 _TEL 0182 59 83 10", "0 @I1@ INDI", "1 DEAT Y",
                           "1 _BSN 2345 6789", "1 _PIN 12 4829", "1 _GSM 0613 7790", "1 _FAX 10:45 0614",
                           "1 _POST 2801 JE", "1 _PHONE INT 1900 (010 381 2297)", "1 _ZIP 90211",
                           "1 _TIMEZONE GMT+1.0", "1 _UPD 3 APR 2019 14:22:05 GMT+1.0", "1 _DATE ABT 1843", "1 _CNT 7",
                           "1 _PRIVATE N", "0 TRLR"}),
                  {"0 HEAD", "1 SOUR GENJ", "1 SUBM @U1@", "0 @U1@ SUBM", "1 NAME ++++++ /******/", "1 _PHONE ******",
                   "1 _MOBILE ******", "1 _SSN ******", "0 @R1@ REPO", "1 NAME ++++++ /******/", "1 _TEL ******",
                   "0 @I1@ INDI", "1 DEAT Y", "1 _BSN ******", "1 _PIN ******", "1 _GSM ******", "1 _FAX ******",
                   "1 _POST ******", "1 _PHONE ******", "1 _ZIP ******", "1 _TIMEZONE ******",
                   "1 _UPD 3 APR 2019 14:22:05 GMT+1.0", "1 _DATE ABT 1843", "1 _CNT 7", "1 _PRIVATE N", "0 TRLR"},
                  {"456 7821", "7821", "48 21", "97 35", "987 65", "4321", "0182", "59 83", "2345", "6789", "4829",
                   "0613", "7790", "0614", "2801", "381", "2297", "90211", "Marieke", "Groot", "Streekarchief"}},
        TLeakCase{"FreeTextInTagsTheTableDoesNotName",
                  LfLines({"0 HEAD", "0 @I1@ INDI Jan Smit", "1 ASSO Piet Jansen", "1 FAMC Familie Smit-Jansen",
                           "1 DEAT", "2 AGE infant son of Piet Smit", "0 @R1@ REPO Archief Familie Smit",
                           "0 @S1@ SOUR", "1 REPO @R1@", "2 CALN Familiearchief Jan Smit", "0 @U1@ SUBM Klaas Bakker",
                           "0 @F1@ FAM", "1 HUSB Jan Smit", "1 WIFE @I2@", "1 CHIL Kees Smit", "1 MARR", "2 HUSB",
                           "3 AGE 25y", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI ******", "1 ASSO ******", "1 FAMC ******", "1 DEAT", "2 AGE ******",
                   "0 @R1@ REPO ******", "0 @S1@ SOUR", "1 REPO @R1@", "2 CALN ******", "0 @U1@ SUBM ******",
                   "0 @F1@ FAM", "1 HUSB ******", "1 WIFE @I2@", "1 CHIL ******", "1 MARR", "2 HUSB", "3 AGE 25y",
                   "0 TRLR"},
                  {"Jan", "Smit", "Piet", "Jansen", "Familie", "Archief", "Klaas", "Bakker", "Kees", "infant"}},
        TLeakCase{"RecordLinesThatCannotBeRead",
                  LfLines({"0 HEAD", "1 SOUR PAF", "\xef\xbb\xbf" "0 @I1@ INDI",
                           "1 SOUR Birth certificate of Jan Smit, Kerkstraat 1", "1 FAMS @F1@", "0@I2@ INDI",
                           "1 SOUR Baptism of Kees Smit", "0 @F1@ FAM", "1 HUSB @I1@", "0 !!broken record",
                           "1 SOUR Akte van Piet Smit", "0 TRLR"}),
                  {"0 HEAD", "1 SOUR PAF", "0 @I1@ INDI", "1 SOUR ******", "1 FAMS @F1@", "0 @I2@ INDI",
                   "1 SOUR ******", "0 @F1@ FAM", "1 HUSB @I1@", "2 CONT ******", "0 TRLR"},
                  {"Jan", "Smit", "Kerkstraat", "Kees", "Piet", "\xef\xbb\xbf"}},
        TLeakCase{"PointerShapedValues",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 NAME @JanSmit@", "1 EMAIL @jan.smit@",
                           "1 _X @#DJan_Smit_Molenaar 1", "1 FAMS @F1@",
                           "1 _DATE @#DJULIAN@ 1700", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 EMAIL ******", "1 _X ******",
                   "1 FAMS @F1@", "1 _DATE @#DJULIAN@ 1700", "0 TRLR"},
                  {"JanSmit", "jan.smit", "Molenaar"}},
        TLeakCase{"NulsAfterTheTrailer",
                  "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Kees /Bos/\r\n0 TRLR\r\n\0\0\0\0"s,
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "0 TRLR"},
                  {"Kees", std::string(1, '\0')}},
        TLeakCase{"NulsOnTheTrailersLine",
                  "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Kees /Bos/\r\n0 TRLR\0\0\0"s,
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "0 TRLR"},
                  {"Kees", std::string(1, '\0')}},
        TLeakCase{"DosEndOfFileMarkAndLineEndAfterTheTrailer",
                  "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Kees /Bos/\r\n0 TRLR\x1a\r\n",
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "0 TRLR"},
                  {"Kees", "\x1a"}},
        TLeakCase{"DoubledByteOrderMark",
                  LfLines({"\xef\xbb\xbf\xef\xbb\xbf" "0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Kees /Bos/",
                           "0 TRLR"}),
                  {"\xef\xbb\xbf" "0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME ++++++ /******/", "0 TRLR"},
                  {"Kees", "\xef\xbb\xbf\xef\xbb\xbf"}},
        // Exports joined together: the copy goes on past a trailer to the
        // records after it, and ends with one trailer of its own.
        TLeakCase{"RecordsAfterATrailer",
                  LfLines({"0 HEAD", "0 TRLR", "0 @I1@ INDI", "1 NAME Kees /Bos/", "1 EMAIL kees@bos.nl",
                           "Kees Bos"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 EMAIL ******", "0 TRLR"},
                  {"Kees", "Bos", "bos.nl"}},
        TLeakCase{"TrailerInTheMiddleOfJoinedExports",
                  LfLines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Wim /Gerritsen/", "1 FAMS @F1@",
                           "1 DEAT Y", "0 TRLR", "", "0 HEAD", "1 CHAR UTF-8", "0 @F1@ FAM", "1 HUSB @I1@",
                           "1 _MEMO Wim Gerritsen, Kerkpad 4", "0 TRLR"}),
                  {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 FAMS @F1@", "1 DEAT Y",
                   "0 HEAD", "1 CHAR UTF-8", "0 @F1@ FAM", "1 HUSB @I1@", "1 _MEMO ******", "0 TRLR"},
                  {"Wim", "Gerritsen", "Kerkpad"}},
        // A Ctrl-Z at the start of a line ends the input wherever it stands.
        TLeakCase{"DosEndOfFileMarkBeforeTheTrailer",
                  "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Wim /Gerritsen/\r\n1 FAMS @F1@\r\n\x1a"
                  "0 @F1@ FAM\r\n1 _MEMO Wim Gerritsen\r\n0 TRLR\r\n",
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 FAMS @F1@", "0 TRLR"},
                  {"Wim", "Gerritsen", "\x1a", "FAM\r"}},
        // After the last trailer, junk ends the copy, whatever follows it.
        TLeakCase{"JunkAfterTheLastTrailer",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 NAME Wim /Gerritsen/", "0 TRLR", "",
                           "Wim Gerritsen, Kerkpad 4", "0 @I2@ INDI", "1 NAME Fenna /Dijkstra/"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "0 TRLR"},
                  {"Wim", "Gerritsen", "Kerkpad", "I2", "Fenna", "Dijkstra"}},
        TLeakCase{"FileCutInTheMiddleOfARecord",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 NAME Wim /Gerritsen/", "1 BIRT", "2 PLAC Harlingen"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 BIRT", "2 PLAC ******", "0 TRLR"},
                  {"Wim", "Gerritsen", "Harlingen"}},
        // Blanks and tabs after a pointer are no part of it: the link stays,
        // and the survey finds the family's people by it, so the family of
        // two people who died keeps its dates and places.
        TLeakCase{"BlanksAndTabsAfterAPointer",
                  LfLines({"0 HEAD", "0 @I1@ INDI", "1 NAME Wim /Gerritsen/", "1 FAMS @F1@ ", "1 FAMC @F2@\t",
                           "1 ASSO @Fenna_Dijkstra@ \t", "1 DEAT Y", "0 @I2@ INDI", "1 BURI", "1 FAMS @F1@  \t",
                           "0 @F1@ FAM", "1 HUSB @I1@\t", "1 WIFE @I2@ ", "1 MARR", "2 DATE 3 MAY 1890",
                           "2 PLAC Harlingen", "0 @Fenna_Dijkstra@ INDI", "1 DEAT Y", "0 TRLR"}),
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 FAMS @F1@", "1 FAMC @F2@", "1 ASSO @X1@",
                   "1 DEAT Y", "0 @I2@ INDI", "1 BURI", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                   "1 MARR", "2 DATE 3 MAY 1890", "2 PLAC Harlingen", "0 @X1@ INDI", "1 DEAT Y", "0 TRLR"},
                  {"Wim", "Gerritsen", "Fenna", "Dijkstra"}},
        // GEDCOM 5.5.1's pointers may hold blanks: such an identifier is one,
        // renamed as any that is no plain number, on its record's line and in
        // every pointer to it.
        TLeakCase{"IdentifiersWithBlanks",
                  LfLines({"0 HEAD", "0 @I 1@ INDI", "1 NAME Wim /Gerritsen/", "1 FAMS @F 1@", "1 DEAT Y",
                           "0 @I 2@ INDI", "1 BURI", "1 FAMS @F 1@", "0 @I2@ INDI", "1 DEAT Y", "0 @F 1@ FAM",
                           "1 HUSB @I 1@", "1 WIFE @I 2@", "1 CHIL @I2@", "1 MARR", "2 DATE 3 MAY 1890",
                           "2 PLAC Harlingen", "0 TRLR"}),
                  {"0 HEAD", "0 @X1@ INDI", "1 NAME ++++++ /******/", "1 FAMS @X2@", "1 DEAT Y", "0 @X3@ INDI",
                   "1 BURI", "1 FAMS @X2@", "0 @I2@ INDI", "1 DEAT Y", "0 @X2@ FAM", "1 HUSB @X1@", "1 WIFE @X3@",
                   "1 CHIL @I2@", "1 MARR", "2 DATE 3 MAY 1890", "2 PLAC Harlingen", "0 TRLR"},
                  {"Wim", "Gerritsen", "@I 1@", "@F 1@"}},
        // Without a byte order mark, UTF-16 is known by the first level, after
        // empty lines and blanks.
        TLeakCase{"Utf16WithoutMarkAfterAnEmptyLine",
                  "\r\n\r\n  0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Wim /Gerritsen/\r\n1 BIRT\r\n2 PLAC Harlingen\r\n"
                  "0 TRLR\r\n",
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "1 BIRT", "2 PLAC ******", "0 TRLR"},
                  {"Wim", "Gerritsen", "Harlingen"},
                  TUnitKind::Utf16LittleEndian},
        TLeakCase{"Utf16BigEndianWithoutMarkAfterABlank",
                  "\t 0 HEAD\n0 @I1@ INDI\n1 NAME Wim /Gerritsen/\n0 TRLR\n",
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "0 TRLR"},
                  {"Wim", "Gerritsen"},
                  TUnitKind::Utf16BigEndian},
        TLeakCase{"DosEndOfFileMarkAfterTheTrailer",
                  "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Kees /Bos/\r\n0 TRLR\x1a",
                  {"0 HEAD", "0 @I1@ INDI", "1 NAME ++++++ /******/", "0 TRLR"},
                  {"Kees", "\x1a"}}),
    [](const testing::TestParamInfo<TLeakCase>& param) { return param.param.name; });

TEST(ThoroughRun, LineEndsEncodingsAndByteOrderMarks) {
  // A file with bare CR line ends, as well as a note with a continuation, which must both
  // disappear. The copy has four lines for the six of the input.
  const std::string input = "0 HEAD\r1 NAME Jan /Smit/\r2 GIVN Jan\r1 NOTE x\r2 CONT y\r0 TRLR\r";
  const std::string expected = "0 HEAD\r\n1 NAME ++++++ /******/\r\n2 GIVN ******\r\n0 TRLR\r\n";
  // With three bytes to a chunk the choice of line end has to be made from a file that arrives in
  // fragments, and the CR of a line can be the last byte of a read.
  EXPECT_EQ(Thorough(input, 3), expected);
  // Four changes meet in one short input: the byte order mark stays in front, the blanks before
  // the level go, LF becomes CR LF, and a trailer is added because the input has none.
  EXPECT_EQ(Thorough("\xef\xbb\xbf" "0 HEAD\n  1 SSN 1\n"), "\xef\xbb\xbf" "0 HEAD\r\n1 SSN ******\r\n0 TRLR\r\n");
  for (bool bigEndian : {false, true}) {
    // The same mark, U+FEFF, in the two byte orders. It is added after widening, since Widen would
    // turn each of its bytes into a unit.
    const std::string bom = bigEndian ? "\xfe\xff" : "\xff\xfe";
    // Without a mark the byte order has to be found from the text itself. Five is odd, so the
    // first chunk ends in the middle of the third unit and the run must join its halves.
    EXPECT_EQ(Thorough(Widen(input, bigEndian), 5), Widen(expected, bigEndian));
    // With a mark, the copy begins with the same two bytes and stays in the same byte order. The
    // blank before the level is dropped as in a file of single bytes.
    EXPECT_EQ(Thorough(bom + Widen(" 0 HEAD\r\n", bigEndian)), bom + Widen("0 HEAD\r\n0 TRLR\r\n", bigEndian));
    // Half a unit at the end is no part of a line.
    EXPECT_EQ(Thorough(Widen("0 HEAD\r\n", bigEndian) + "\x01"), Widen("0 HEAD\r\n0 TRLR\r\n", bigEndian));
  }
  // A unit above 127 whose low byte is an "N" is no part of a tag.
  EXPECT_EQ(Thorough(Widen("0 HEAD\n1 SEX M\n1 ", false) + "N\x01" + Widen("AME x\n", false)),
            Widen("0 HEAD\r\n1 SEX M\r\n2 CONT ******\r\n0 TRLR\r\n", false));
  // A file that holds no line of GEDCOM gives an empty copy, without a trailer.
  for (const char* nothing : {"", "\r\n\r\n", "no GEDCOM here\r\n", "0 TRLR\r\n"}) EXPECT_EQ(Thorough(nothing), "");
}

// A masked value's form keeps its syntax in a UTF-16 file, the mask and the
// brackets in the file's code units.
TEST(ThoroughRun, MaskedValuesKeepTheirSyntaxInUtf16) {
  // The death line matters: for a person who died the date "INT 1874" may stay and only the phrase
  // is masked. The other lines cover each form that puts something around the mask: a scheme
  // before it for TAG, and brackets for a date that cannot be read and for a role in words.
  const std::string input = LfLines({"0 HEAD", "1 SCHMA", "2 TAG _MAIL mailto:riek@vink.nl", "0 @I1@ INDI", "1 DEAT Y",
                                     "2 DATE INT 1874 (Riek Vink)", "2 DATE geen idee", "2 SOUR @S1@", "3 ROLE buurman",
                                     "0 TRLR"});
  const std::string expected = CrLfLines({"0 HEAD", "1 SCHMA", "2 TAG _MAIL mailto:******", "0 @I1@ INDI", "1 DEAT Y",
                                          "2 DATE INT 1874 (******)", "2 DATE (******)", "2 SOUR @S1@",
                                          "3 ROLE (******)", "0 TRLR"});
  // The single-byte copy is checked first, so that a failure in the loop below it points to the
  // handling of the code units and not to the rules.
  EXPECT_EQ(Thorough(input), expected);
  // Both byte orders are run without a mark and in chunks of five bytes, which split units. A mask
  // written as single bytes among the units would shift everything after it and fail the
  // comparison.
  for (bool bigEndian : {false, true}) EXPECT_EQ(Thorough(Widen(input, bigEndian), 5), Widen(expected, bigEndian));
}

// A record's identifier made of a name is renamed on its record's line and
// in every pointer to it alike, in the order of first appearance, past the
// names the file keeps itself (a record that comes later, a pointer to
// none, in either letter case); plain numbers stay. The pseudonym run's
// copy, whose pseudonyms differ from run to run, renames them the same.
TEST(ThoroughRun, IdentifiersRenamedAlikeInTheOrderTheyAppear) {
  // The names follow from the order of the lines. @Klaas_Bakker@ is met first, in a pointer, and
  // becomes @X1@. @X2@ is in use by the ASSO line, though no record has it, so @JanSmit@ becomes
  // @X3@. @x4@ rules out @X4@, so @FamSmit@ becomes @X5@. @I2@ and @VOID@ stay as they are.
  const std::string input = LfLines({"0 HEAD", "1 SUBM @Klaas_Bakker@", "0 @JanSmit@ INDI", "1 FAMS @FamSmit@",
                                     "1 _HME @JanSmit@", "0 @I2@ INDI", "1 FAMS @FamSmit@", "1 FAMC @VOID@",
                                     "1 ASSO @X2@", "0 @FamSmit@ FAM", "1 HUSB @JanSmit@", "1 WIFE @I2@",
                                     "0 @x4@ INDI", "0 @Klaas_Bakker@ SUBM", "0 TRLR"});
  // Each renamed identifier stands here on its record's line and in its pointers, in front of the
  // record and behind it. If one of them were renamed differently, the link between the records
  // would be lost.
  const std::string copy = CrLfLines({"0 HEAD", "1 SUBM @X1@", "0 @X3@ INDI", "1 FAMS @X5@", "1 _HME @X3@",
                                      "0 @I2@ INDI", "1 FAMS @X5@", "1 FAMC @VOID@", "1 ASSO @X2@", "0 @X5@ FAM",
                                      "1 HUSB @X3@", "1 WIFE @I2@", "0 @x4@ INDI", "0 @X1@ SUBM", "0 TRLR"});
  EXPECT_EQ(Thorough(input), copy);
  // Small chunks cut the identifiers themselves in two, and the names given must still be the
  // same, since they depend on the lines and not on the reads.
  EXPECT_EQ(Thorough(input, 3), copy);
  // The numbers for the pseudonyms must have no influence on the identifiers, so the copy is
  // compared with the same text as the masked run. The input holds no value that a pseudonym would
  // replace, and that is what makes the whole copies equal.
  EXPECT_EQ(Thorough(input, 1 << 20, TThoroughLineFilter(TPseudonyms({7, 7}))), copy);
}

// The first name given is the first that no identifier of the file has,
// wherever and however a line holds it, in either encoding; an identifier
// that is no plain number ("@X1A@") is renamed itself, first.
TEST(ThoroughRun, RenamedIdentifiersSkipEveryNameTheFileHolds) {
  using namespace std::string_literals;
  // Each row is one line that does or does not take a name, and the name that the record after it
  // must then get. "@X01@" blocks @X1@ because the number is the same, while "@X999999999999@" and
  // "@Y1@" leave it free. In "1 _X @X1@ Jan" the identifier is part of a longer text and no
  // pointer, so @X1@ is free there too.
  const struct {
    // A std::string, since one of the rows ends in a NUL that a C string would lose.
    std::string line;
    const char* firstName;
  } cases[] = {
      {"0 @X1@ INDI", "@X2@"},                {"1 FAMS @X1@", "@X2@"},                {"1 FAMS @x1@ \t", "@X2@"},
      {"  1 FAMS  @X1@", "@X2@"},             {"\xef\xbb\xbf" "0 @X1@ INDI", "@X2@"}, {"0@X1@ INDI", "@X2@"},
      {"12 @X1@ _REF", "@X2@"},               {"1 @A1@ _REF @X1@", "@X2@"},           {"1 FAMS @X1@\0"s, "@X2@"},
      {"1 FAMS @X01@", "@X2@"},               {"1 FAMS @X999999999999@", "@X1@"},     {"1 FAMS @Y1@", "@X1@"},
      {"1 FAMS @X1A@", "@X2@"},               {"1 FAMS @X@", "@X2@"},                 {"1 _X @X1@ Jan", "@X1@"},
      {"1  @X1@ _REF", "@X2@"},               {"1\t@X1@ _REF", "@X2@"},               {"1 FAMS\t@X1@", "@X2@"},
      {"1 @X1@ _REF @X2@", "@X3@"},
  };
  for (const auto& c : cases) {
    // "@Jan Smit@" is no plain number, so it has to be renamed, and the name it gets shows which
    // ones the line before it has blocked. It comes after that line, so an identifier renamed
    // there takes its name first.
    const std::string input = LfLines({"0 HEAD", c.line, "0 @Jan Smit@ INDI", "0 TRLR"});
    // The line ends on both sides make this a search for the whole record line. A pointer with the
    // same name, or a line with more text on it, does not count as a match.
    const std::string record = "\r\n0 "s + c.firstName + " INDI\r\n";
    // The copy is searched instead of compared, because what becomes of the row's own line differs
    // from row to row and is not the subject here.
    EXPECT_NE(Thorough(input).find(record), std::string::npos) << c.line;
    for (bool bigEndian : {false, true}) {
      // Names must be noted from 16-bit units just as from bytes. The expected line is widened in
      // the same byte order, or it could not be found.
      EXPECT_NE(Thorough(Widen(input, bigEndian)).find(Widen(record, bigEndian)), std::string::npos) << c.line;
    }
  }
}

// A default run counts the lines it copies that the thorough run reads as
// GEDCOM lines with a value it masks wherever they stand, however they are
// written, in either encoding.
struct TCountCase {
  // One line without its line end. It is a std::string because some rows have a NUL inside the
  // line, which must reach the run.
  std::string line;
  // The count for the whole small file. The lines placed around the row have no value, so it is 1
  // when the row's line is counted and 0 when not.
  std::uint64_t counted;
};

// Ties the default run to the thorough one: its copy may hold values that the thorough run would
// mask, and unmaskedLines has to say how many such lines there are. A change to the rules for tags
// or values can therefore move these counts although the default copy stays the same.
TEST(DefaultRun, CountsTheLinesItCopiesThatTheThoroughRunMasks) {
  using namespace std::string_literals;
  // The count looks at a line by itself, without the lines around it. So "2 NAME Program" and "2
  // PLAC Zwolle" give 0, because there are places where they are kept, and "1 VERS 5.5.1" gives 1,
  // because the header keeps VERS at other levels. "1 NAME Jan /Smit/" gives 0 for another reason:
  // the default run replaces that line, while "1   NAME Hendrik /Vermeulen/" with its wide gap is
  // copied and counted.
  const TCountCase cases[] = {
      // Values the thorough run masks wherever they stand, however written.
      {"1 ADDR Kerkstraat 12", 1},  {"1  ADDR x", 1},           {"1   NAME Hendrik /Vermeulen/", 1},
      {"1\tADDR x", 1},             {"  1 ADDR x", 1},          {"12 EMAIL a@b.nl", 1},
      {"1 addr x", 1},              {"1 ADDR\tx", 1},           {"0 @X1@ _PLACE Zwolle", 1},
      {"1 OCCU Molenaar", 1},       {"1 EVEN Flood", 1},        {"2 SOUR Birth certificate", 1},
      {"3 ROLE (uncle)", 1},        {"1 _LINK https://x", 1},   {"1 _SKYPEID kees.bos", 1},
      {"1 ADDR @A1@", 1},           {"1 HUSB Jan Smit", 1},     {"0 @I1@ INDI Jan Smit", 1},
      {"1 _PHONE +31 6 1234", 1},   {"2 DATE Piet", 1},         {"2 TYPE Witness", 1},
      {"1 RIN 12", 1},              {"\xef\xbb\xbf" "1 EMAIL a@b.nl", 1}, {"0 PLAC Zwolle", 1},
      {"2 DATE 12 MAX 1900", 1},    {"1 SEX Male", 1},          {"1 SEX MF", 1},
      {"0 @I1@ XYZ", 1},            {"0 @I1@ CUSTOMREC", 1},    {"0 @@ INDI", 1},
      {"0 @I1@ \0NO"s, 1},          {"1 \0NO Y"s, 1},          {"2 DATE 12 M\xc3\xa4R 1900", 1},
      // The header's own tags away from their levels; numbers in groups; a
      // URI, which the thorough run masks after its scheme.
      {"1 VERS 5.5.1", 1},          {"3 CORP Acme", 1},         {"2 CHAR UTF-8", 1},
      {"2 DEST ANSTFILE", 1},       {"2 TAG _X http://x.nl", 1}, {"1 _PHONE 030 123 4567", 1},
      {"1 _X 12 1901", 1},
      // A continuation line holds the text of the line before, which no
      // rule keeps; a line that is no GEDCOM line, or whose tag is none, is text.
      {"2 CONT Kerkstraat 1", 1},   {"3 conc Dorp", 1},         {"1 \0ADDR x"s, 1},
      {"1 ADDRx y", 1},             {"garbage ADDR x", 1},      {"1 January 1900 in Dorp", 1},
      // Kept somewhere, or nothing to mask.
      {"1 ADDR  ", 0},              {"1 ADDR", 0},              {"1 DEAT Y", 0},
      {"1 EVEN BIRT, DEAT", 0},     {"2  NAME Program", 0},     {"1 SOUR PAF", 0},
      {"2 VERS 5.5.1", 0},          {"2 TYPE birth", 0},        {"3 ROLE HUSB", 0},
      {"1 _UPD 12 MAR 2020", 0},    {"1 _CNT 3", 0},            {"0 @I1@ INDI", 0},
      {"1 NAME Jan /Smit/", 0},     {"2 DATE 12 MAR 1900", 0},  {"1 SEX M", 0},
      {"1 FAMS @F1@", 0},           {"2 PLAC Zwolle", 0},       {"3 ROMN Zwolle", 0},
      {"2 CONT", 0},                {"1 NOTE @N1@", 0},         {"", 0},
      {"2 DATE 1900", 0},           {"2 DATE mar 1900", 0},     {"2 DATE 12 MAR", 0},
      {"2 DATE 12 MAR 19001", 0},   {"2 DATE 1 2 1900", 0},     {"1 SEX f", 0},
      {"0 @I1@ indi", 0},           {"0 @I1@  INDI", 0},        {"0 @I1@ _CUSTOMRECORD", 0},
      {"1 CHAR UTF-8", 0},          {"2 CORP Acme", 0},         {"3 VERS 5.5.5", 0},
      {"1 DEST ANSTFILE", 0},       {"1 _UPD 12 MAR 2020 10:04:11 GMT+1.0", 0},
      // Pointers with blanks after them, and identifiers with blanks.
      {"1 FAMS @F1@ ", 0},          {"1 HUSB @I1@\t", 0},       {"1 HUSB @I 1@", 0},
      {"0 @I 1@ INDI", 0},          {"1 HUSB @ I1@", 1},        {"0 @ I1@ INDI", 1},
  };
  for (const TCountCase& c : cases) {
    // The row's line stands between a header and a trailer, so it is never the first line of the
    // file. A byte order mark in a row is thus one in the middle of the text.
    const std::string input = "0 HEAD\r\n" + c.line + "\r\n0 TRLR\r\n";
    // Three encodings of the same file: single bytes, little-endian with a mark, and big-endian
    // without one, which has to be recognised from the text.
    for (const std::string& encoded : {input, "\xff\xfe"s + Widen(input, false), Widen(input, true)}) {
      // Five bytes to a chunk is odd, so units are split, and a longer line reaches the count in
      // several pieces.
      TStringSource source(encoded, 5);
      TStringOutput output;
      TRecordingProgress progress;
      // Only the count is compared here; the bytes of the default copy are checked in the test on
      // lone CRs.
      EXPECT_EQ(AnonymiseStream(source, output, progress).unmaskedLines, c.counted) << c.line;
    }
  }
}

// A CR that the line model leaves out of a line glues the text around it in
// the copy, but the thorough run ends a line there: the count takes the
// pieces between such CRs one by one, and the copy stays as it was.
TEST(DefaultRun, CountsEachPieceBetweenTheCrsItLeavesOut) {
  using namespace std::string_literals;
  // A row has both the copy and the count, because the two see the line differently: the copy runs
  // the pieces together where the CR was, and the count takes them apart.
  struct TPiecesCase {
    const char* name;
    std::string input;
    std::string copy;
    std::uint64_t counted;
  };
  const TPiecesCase cases[] = {
      {"CrLfFile", "0 HEAD\r\n1 SEX M\r1 EMAIL jan@smit.nl\r1 PHON 030-1234567\r\n0 TRLR\r\n",
       "0 HEAD\r\n1 SEX M1 EMAIL jan@smit.nl1 PHON 030-1234567\r\n0 TRLR\r\n", 2},
      {"LfFileWithCrsInARow", "0 HEAD\n1 OCCU Molenaar\r\r\r2 DATE 1900\r1 SSN 123\r\r\n0 TRLR\n",
       "0 HEAD\r\n1 OCCU Molenaar2 DATE 19001 SSN 123\r\n0 TRLR\r\n", 2},
      {"TagSplitByACr", "0 HEAD\n1 EMA\rIL jan@smit.nl\n0 TRLR\n", "0 HEAD\r\n1 EMAIL jan@smit.nl\r\n0 TRLR\r\n", 2},
      {"LastLineWithoutLineEnd", "0 HEAD\r\n1 SEX M\r1 ADDR Kerkstraat 12\r", "0 HEAD\r\n1 SEX M1 ADDR Kerkstraat 12\r\n",
       1},
      {"ReplacedLine", "0 HEAD\r\n1 NAME Jan /Smit/\r1 EMAIL jan@smit.nl\r\n0 TRLR\r\n",
       "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n0 TRLR\r\n", 0},
  };
  for (const TPiecesCase& c : cases) {
    // Input and copy are widened as pairs, since the default run keeps the encoding. With the
    // little-endian pair the mark stands in front of both; the big-endian pair has none.
    const std::pair<std::string, std::string> forms[] = {
        {c.input, c.copy},
        {"\xff\xfe"s + Widen(c.input, false), "\xff\xfe"s + Widen(c.copy, false)},
        {Widen(c.input, true), Widen(c.copy, true)},
    };
    for (const auto& [input, copy] : forms) {
      // With three bytes to a chunk a CR is often the last byte of a read, so whether an LF
      // follows is not known until the next one. The count and the copy must not depend on that.
      for (std::size_t chunk : {std::size_t{3}, std::size_t{1} << 20}) {
        TStringSource source(input, chunk);
        TStringOutput output;
        TRecordingProgress progress;
        // The count is checked apart from the copy, so a failure shows whether the pieces were
        // judged wrongly or the bytes written wrongly.
        EXPECT_EQ(AnonymiseStream(source, output, progress).unmaskedLines, c.counted) << c.name << ", chunk " << chunk;
        EXPECT_EQ(output.bytes, copy) << c.name << ", chunk " << chunk;
      }
    }
  }
}

// ---- The corpus ----

// A file's lines as single-byte text, its byte order mark left out.
Lines NarrowLines(std::string_view input, std::string_view bytes) {
  // The original is passed along with the text to be narrowed, so an input and its copy are both
  // read in the encoding of the input. Passing the same text twice narrows the input itself.
  std::string narrow = NarrowThoroughText(input, bytes);
  for (std::string_view mark : {"\xef\xbb\xbf", "\x80"}) {
    // Both marks are tried one after the other, and what is left starts at the first level. A mark
    // left in place would keep the header line from matching the patterns below.
    if (narrow.starts_with(mark)) narrow.erase(0, mark.size());
  }
  // Where char is signed, a byte above 127 becomes a large unit here: EF hex is -17 and turns into
  // FFFFFFEF. The cast further down takes the low eight bits and gives EF back, so the text
  // survives the detour.
  const TUnits units(narrow.begin(), narrow.end());
  Lines lines;
  for (const TUnits& line : ReferenceLines(units)) {
    std::string text;
    // The units came from single bytes, so the cast loses nothing.
    for (char32_t u : line) text += static_cast<char>(u);
    lines.push_back(text);
  }
  return lines;
}

// Looser than kWellFormed, as it has to read the originals: blanks before the level, leading
// zeros, tabs, and runs of blanks between the parts. Group 1 is the level, 2 the cross-reference
// with the blanks after it, 3 the tag and 5 the value. One blank after the tag is the delimiter
// and any more belong to the value, so "1 DATE  1900" has the value " 1900".
const std::regex kLenient(R"(^[ \t]*([0-9]+)[ \t]+(@[^@ \t]+@[ \t]+)?([A-Za-z0-9_]+)([ \t](.*))?$)");

// What Parse found in one line. The contents are to be used only after Parse returned true; the
// level is then from 0 to 99.
struct TParsed {
  int level;
  std::string tag;
  std::string value;
  std::string xref;
};

// Returns false for a line that does not match, and leaves the result untouched. A level above 99
// gives false as well, but by then the result has been filled in, so callers must look at the
// return value and not at the fields.
bool Parse(const std::string& line, TParsed& parsed) {
  std::smatch match;
  if (!std::regex_match(line, match, kLenient)) return false;
  // Group 2 ends with the blanks that separate it from the tag, so they are cut off here. A line
  // without a cross-reference gives an empty string.
  std::string xref = match[2].str();
  while (!xref.empty() && (xref.back() == ' ' || xref.back() == '\t')) xref.pop_back();
  // std::stoi throws on a number too large for an int, which a damaged corpus file could contain.
  // Four digits are enough to see that a level is too deep: 100000000000 is read as 1000 and
  // refused.
  parsed = {std::stoi(match[1].str().substr(0, 4)), match[3].str(), match[5].str(), xref};
  return parsed.level <= 99;
}

// Tags of no GEDCOM version that a corpus file invents to test readers
// (Harry_Potter.ged): their lines are text.
const std::set<std::string> kInventedTags = {"WAND", "MUGL"};

// The level/tag paths of a file's lines in order, leaving out notes with
// everything below them, coordinates, and all continuation lines (the copy
// drops those of masked values and turns other lines into them).
Lines Paths(const Lines& lines) {
  // The stack "open" holds the tags from level 0 down to the current line, and each recorded line
  // is the stack joined with slashes. "0 @I1@ INDI", "1 BIRT" and "2 DATE 1900" give /INDI,
  // /INDI/BIRT and /INDI/BIRT/DATE. Values and identifiers take no part, so masking and renaming
  // leave the list alone, while a lost, added or moved line changes it.
  Lines paths, open;
  // 1000 stands for "nothing removed": Parse lets no level above 99 through, so no line can be
  // deeper.
  int removedAbove = 1000;
  for (const std::string& line : lines) {
    TParsed parsed;
    // Lines that cannot be read and the invented tags are passed over without touching the stack,
    // so a line after them is still placed below the last line that counted.
    if (!Parse(line, parsed) || kInventedTags.contains(parsed.tag)) continue;
    // Lines deeper than the one left out go with it. With a NOTE at level 1, a "2 CONT" and a "3
    // PAGE" are skipped, and the next line at level 1 or 0 ends the gap.
    if (parsed.level > removedAbove) continue;
    removedAbove = 1000;
    // A protected record's coordinates are removed.
    if (parsed.tag == "NOTE" || parsed.tag == "SNOTE" || parsed.tag == "MAP" || parsed.tag == "LATI" ||
        parsed.tag == "LONG") {
      // The continue leaves the stack as it was. This tag never becomes a parent, and need not,
      // since everything below it is skipped.
      removedAbove = parsed.level;
      continue;
    }
    // Cuts the stack to the line's level, so siblings and deeper lines of earlier branches go.
    // When a level was skipped, the loop that follows fills the hole with "?": "0 HEAD" and then
    // "2 VERS" gives /HEAD/?/VERS.
    open.resize(std::min<std::size_t>(open.size(), parsed.level));
    while (open.size() < static_cast<std::size_t>(parsed.level)) open.push_back("?");
    open.push_back(parsed.tag);
    // A continuation is put on the stack first and left out of the list after that, so a line
    // below it still has its parent in its path.
    if (parsed.tag == "CONT" || parsed.tag == "CONC") continue;
    std::string path;
    for (const std::string& tag : open) path += "/" + tag;
    paths.push_back(path);
  }
  return paths;
}

// Tests for ASCII letters alone, whatever the locale. The bytes of an accented UTF-8 letter are no
// letters here and end a word.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Words of ASCII letters that look like names: three letters or more, a
// capital followed by a small letter ("Willis", not "MAR" or "the").
std::set<std::string> NameWords(std::string_view text) {
  // A set, so a word that occurs several times is held once. The words stay in their own letter
  // case, and the comparison with the copy is exact.
  std::set<std::string> words;
  // Goes from one run of letters to the next. "Sint-Michielsgestel, MAR 1901" gives "Sint" and
  // "Michielsgestel"; "MAR" fails on its second letter. "René" in UTF-8 ends at the first byte of
  // the accent and gives "Ren".
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && IsLetter(text[end])) ++end;
    // The length is tested first, and that makes reading text[i + 1] valid: with three letters or
    // more in the run, the second one is inside the text.
    if (end - i >= 3 && text[i] >= 'A' && text[i] <= 'Z' && text[i + 1] >= 'a' && text[i + 1] <= 'z') {
      words.emplace(text.substr(i, end - i));
    }
    // When no letter stands at i, the run is empty and the index must move by one itself, or the
    // loop would never end.
    i = end == i ? i + 1 : end;
  }
  return words;
}

// Tells which lines supply the people's names for the leak check. Small letters are accepted too,
// as the originals may write "name" for NAME. A tag added here widens the search in every file of
// the corpus.
bool IsNameTag(const std::string& tag) {
  static const std::set<std::string> kNameTags = {"NAME", "GIVN", "SURN", "NICK", "_MARNM", "_AKA", "_NAME", "ALIA"};
  std::string capitals = tag;
  // Only a to z are changed, by their distance in ASCII, so the underscore of "_AKA" and the
  // digits stay as they are.
  for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return kNameTags.contains(capitals);
}

// Given names and surnames of the file's people: the words of its name
// lines outside the header, which names the exporting program.
std::set<std::string> PeoplesNames(const Lines& lines) {
  // The names have to be taken from the original; in the copy they are masked. They are gathered
  // over the whole file before the copy is looked at, since a name may turn up in a note or source
  // long before its own record.
  std::set<std::string> names;
  bool inHeader = false;
  for (const std::string& line : lines) {
    TParsed parsed;
    if (!Parse(line, parsed)) continue;
    // Only a line at level 0 can begin or end the header, so the flag holds for all the lines
    // below it. A second header in joined exports switches it on again.
    if (parsed.level == 0) inHeader = parsed.tag == "HEAD";
    // merge moves the words out of the temporary set. Words already known stay behind in it and
    // are thrown away with it.
    if (IsNameTag(parsed.tag) && !inHeader) names.merge(NameWords(parsed.value));
  }
  return names;
}

// A DATE value of the copy that holds more than years: a day, a month, the
// text of a phrase.
bool HoldsMoreThanYears(const std::string& date) {
  // Lists the words a date may have when only its years are left: modifiers, calendars, the mask
  // with or without brackets, and numbers of up to four digits, with a second year as in 1700/01.
  // "BET 1900 AND 1901" and "INT 1961 (******)" fit. "3 MAY 1890" does not, because of the month.
  // The pattern is static because building a std::regex is costly and this runs for many lines.
  static const std::regex kYearsOnly(
      R"(^((ABT|CAL|EST|BEF|AFT|BET|AND|FROM|TO|INT|B\.C\.|@#DFRENCH R@|@#D[A-Z]+@|GREGORIAN|JULIAN|HEBREW|)"
      R"(FRENCH_R|\(\*{6}\)|\*{6}|[0-9]{1,4}(/[0-9]{2})?)( |$))*$)");
  // The whole value must consist of the listed words. An empty value matches as zero words and so
  // holds no more than years.
  return !std::regex_match(date, kYearsOnly);
}

// A TAG's extension tag and the scheme of its URI, the URI masked.
const std::regex kMaskedTagDefinition(R"(^_[A-Za-z0-9_]+[ \t]+[A-Za-z]+:\*{6}$)");


// Whether the copies keep a living person's dates or places is judged by
// webtrees' rule, over a reader written elsewhere (tests/reader/living-judge.js).
TEST(ThoroughCorpus, EveryFileKeepsItsStructureAndGivesNoOneAway) {
  // GTEST_SKIP leaves the test here, so a checkout without the corpus reports it as skipped
  // instead of failing in the directory iterator.
  if (!std::filesystem::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    // Every file below the folder is run, whatever its extension, except for texts ending in .md.
    // A new file put there is tested without any entry in this code.
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    // Adds the path to each failure below, EXPECT and ASSERT alike, which otherwise would show
    // only a line of text.
    SCOPED_TRACE(entry.path().string());
    const std::string input = ReadFile(entry.path());
    // The default filter with masks and no pseudonyms, since the checks below compare with the
    // fixed masks. In chunks of 4096 bytes a larger file is read in many pieces.
    const std::string output = Thorough(input, 4096);
    const Lines in = NarrowLines(input, input), out = NarrowLines(input, output);

    // The order is compared too, as both lists follow their files. This is the check that a rule
    // does not drop more than notes, coordinates and continuations.
    EXPECT_EQ(Paths(out), Paths(in));
    const std::set<std::string> names = PeoplesNames(in);
    // The date values of the original, just as written. Real files contain dates outside the
    // grammar, and a copy may hold such a value only if it was there before.
    std::set<std::string> datesIn;
    for (const std::string& line : in) {
      TParsed parsed;
      if (Parse(line, parsed) && masked_tags::RuleOfTag(PackedTag(parsed.tag), false) == TTagRule::Date) {
        datesIn.insert(parsed.value);
      }
    }
    Lines open;
    for (const std::string& line : out) {
      // ASSERT and not EXPECT: if a line cannot be read, its level and tag mean nothing to the
      // checks below. It ends the whole test, so files that come after the faulty one are not
      // looked at in that run.
      ASSERT_TRUE(std::regex_match(line, kWellFormed)) << line;
      TParsed parsed;
      ASSERT_TRUE(Parse(line, parsed));
      open.resize(std::min<std::size_t>(open.size(), parsed.level));
      // Taken after the cut and before the filling, so this is the tag of the last line still open
      // above the current one, or empty when there is none. Skipped levels are filled with it: "3
      // CORP" right below "1 SOUR" in the header gives HEAD, SOUR, SOUR, CORP and counts as the
      // program's description, while "2 NAME" right below "0 HEAD" gives HEAD, HEAD, NAME and does
      // not.
      const std::string parent = open.empty() ? "" : open.back();
      while (open.size() < static_cast<std::size_t>(parsed.level)) open.push_back(parent);
      open.push_back(parsed.tag);

      // The header's description of the exporting program is kept as it
      // is; places may share a word with a surname, and dates with a given
      // name ("19 Jan 2003").
      const bool program = open.size() >= 2 && open[0] == "HEAD" && open[1] == "SOUR";
      if (parsed.tag != "PLAC" && parsed.tag != "DATE" && !program) {
        // One word in common with the people's names is a failure, whichever tag it stands in. The
        // masks contain no letters, so they add no words.
        for (const std::string& word : NameWords(parsed.value)) EXPECT_FALSE(names.contains(word)) << line;
      }
      // What the rules mask wherever the line stands is masked here, in
      // its tag's syntax; a protected date may keep its years.
      const TTagRule rule = masked_tags::RuleOfTag(PackedTag(parsed.tag), parsed.tag.starts_with('_'));
      // The rule is asked about the value as it stands in the copy, already masked. So a mask must
      // itself lead to the kind of mask it is, or be a value that needs none; a change to the
      // masks' text has to keep that true.
      const TMask mask = MaskAlone<TByteUnits>(rule, parsed.level, parsed.value);
      const bool date = rule == TTagRule::Date;
      if (mask == TMask::Name) {
        // Exact equality, so a value that is masked in part and has other text after it fails.
        EXPECT_EQ(parsed.value, masked_tags::kNameMask) << line;
      } else if (mask == TMask::Value) {
        EXPECT_EQ(parsed.value, masked_tags::kValueMask) << line;
      } else if (mask == TMask::Phrase || mask == TMask::DatePhrase) {
        // Three forms are accepted: the bracketed mask alone, a date that kept its readable part
        // before the mask as in "INT 1874 (******)", and a date cut to its years. The last two are
        // for dates only; a role must be the mask in brackets and nothing else.
        EXPECT_TRUE(parsed.value == "(******)" || (date && parsed.value.ends_with(" (******)")) ||
                    (date && !HoldsMoreThanYears(parsed.value)))
            << line;
      } else if (mask == TMask::Uri) {
        // The tag being defined and the scheme stay readable, as in "_MAIL mailto:******"; after
        // the colon nothing but the mask may follow.
        EXPECT_TRUE(std::regex_match(parsed.value, kMaskedTagDefinition)) << line;
      }
      // Every date is a date of GEDCOM's grammar or a phrase, unless the
      // rules kept the original's own as it stands.
      if (date) {
        // The check applies to the form and not to what the date gives away. A value that the
        // grammar cannot read passes only when the original has exactly the same one, so a form
        // made by the masking itself must be readable.
        EXPECT_TRUE(ReadGedcomDate<TByteUnits>(parsed.value).readable || datesIn.contains(parsed.value)) << line;
      }
    }
  }
}

}  // namespace
