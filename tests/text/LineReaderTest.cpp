/*
 * Runs short byte strings through TLineReader and compares the lines it yields with the expected
 * ones. TStringSource caps every read at the chunk size, so one input is split at different places
 * while the expected lines stay the same. Each test builds a fresh source and reader, then calls
 * Next until it returns false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineReader.h"
#include "StringSource.h"

namespace {

using Lines = std::vector<std::string>;

Lines ReadLines(std::string_view input, std::size_t chunk) {
  TStringSource source(input, chunk);
  TLineReader<TByteUnits> reader(source, {});
  // Owned strings, because source and reader end with this function.
  Lines lines;
  TNextLine line;
  while (reader.Next(line)) lines.emplace_back(line.text);
  return lines;
}

struct TLineCase {
  const char* name;
  std::string input;
  Lines expected;
  // GoogleTest prints a failing case by its name, not by its raw control characters.
  friend void PrintTo(const TLineCase& c, std::ostream* out) { *out << c.name; }
};

class LineModel : public testing::TestWithParam<TLineCase> {};

// Every case is read with several chunk sizes, so that line ends, CR LF pairs
// and the Ctrl-Z mark also fall across the reader's buffer refills.
TEST_P(LineModel, SplitsLinesWhateverTheChunking) {
  for (std::size_t chunk : {1, 2, 3, 5, 64, 1 << 20}) {
    EXPECT_EQ(ReadLines(GetParam().input, chunk), GetParam().expected) << "chunk " << chunk;
  }
}

// The first break sets the role of a lone CR: in "a\rb\rc" it is a CR before a letter, so CRs end
// lines; in "a\r\rb\nc\n" a second CR follows, so CRs drop out and "ab" remains. Literals are
// split after \x1a because a following a, b or c would extend the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineModel,
    testing::Values(
        TLineCase{"Empty", "", {}},
        TLineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        TLineCase{"LfOnly", "a\nb\n", {"a", "b"}},
        TLineCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
        TLineCase{"EmptyLinesKept", "a\n\n\nb\n", {"a", "", "", "b"}},
        TLineCase{"StrayCrDropped", "x\na\rb\r\r\nc\n", {"x", "ab", "c"}},
        TLineCase{"CrAsLastByteDropped", "a\nb\r", {"a", "b"}},
        TLineCase{"LfCrEnds", "a\n\rb\n\r", {"a", "b"}},
        TLineCase{"StrayCrCanFormAMarker", "0 HEAD\n1 NA\rME x\n", {"0 HEAD", "1 NAME x"}},
        TLineCase{"CtrlZAtStartOfFile", "\x1a" "a\n", {}},
        TLineCase{"CtrlZAfterLineEnd", "a\r\nb\r\n\x1a" "c\r\n", {"a", "b"}},
        TLineCase{"CtrlZInsideLineKept", "a\x1a" "b\n", {"a\x1a" "b"}},
        TLineCase{"NulBytesKept", std::string("a\0b\n\0\n", 6), {std::string("a\0b", 3), std::string(1, '\0')}},
        TLineCase{"CrEnds", "a\rb\rc", {"a", "b", "c"}},
        TLineCase{"CrEndsWithCrLfAndLoneLf", "a\rb\r\nc\nd\r", {"a", "b", "c", "d"}},
        TLineCase{"CrEndsEmptyLine", "a\rb\r\rc\r", {"a", "b", "", "c"}},
        TLineCase{"CrEndsCtrlZAfterCrLf", "a\rb\r\n\x1a" "c", {"a", "b"}},
        TLineCase{"FirstBreakCrCrIsNotCrMode", "a\r\rb\nc\n", {"ab", "c"}},
        TLineCase{"FirstBreakCrLfIsNotCrMode", "a\r\nb\rc\n", {"a", "bc"}},
        TLineCase{"FirstBreakLoneCrAtEndOfFile", "abc\r", {"abc"}}),
    [](const testing::TestParamInfo<TLineCase>& param) { return param.param.name; });

// A line that the model read with CRs left out also shows it as the input
// held it, line end excluded; every other line shows nothing of the kind.
TEST(LineModel, ShowsTheCrsLeftOutOfALine) {
  const std::string input = "x\r\na\rb\r\r\nc\n\rd\ne\r";
  // "-" stands for a null view. In "a\rb\r\r\n" the last CR belongs to the line end, so "a\rb\r"
  // is shown.
  const Lines expected = {"-", "a\rb\r", "-", "\rd", "e\r"};
  for (std::size_t chunk : {1, 3, 1 << 20}) {
    TStringSource source(input, chunk);
    TLineReader<TByteUnits> reader(source, {});
    Lines shown;
    TNextLine line;
    while (reader.Next(line)) shown.emplace_back(line.withStrayCrs.data() == nullptr ? "-" : line.withStrayCrs);
    EXPECT_EQ(shown, expected) << "chunk " << chunk;
  }
}

TEST(LineModel, LineLongerThanTheBufferIsWhole) {
  const std::string longLine(300'000, 'x');
  EXPECT_EQ(ReadLines("a\n" + longLine + "\r\nb", 4096), (Lines{"a", longLine, "b"}));
}

TEST(LineModel, CrModeDecidedByABreakBeyondTheFirstBuffer) {
  // At 4096 bytes a read at most, the first CR arrives no sooner than the 49th read.
  const std::string longLine(200'000, 'x');
  EXPECT_EQ(ReadLines(longLine + "\rb\rc", 4096), (Lines{longLine, "b", "c"}));
}

}  // namespace
