// The run on real files: what it writes and reports, the names it refuses
// and how it ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "InOutError.h"
#include "ReferenceAnonymiser.h"
#include "RunTest.h"

namespace fs = std::filesystem;

namespace {

// The input has bare LF ends and none after its last line. The output still ends each of the three
// lines with CR LF, and the last line counts, so both totals are 3.
TEST_F(RunTest, WritesTheAnonymisedCopyAndReportsTheTotals) {
  WriteFile(input, "0 HEAD\n1 NAME Jan\n0 TRLR");
  const TRunResult result = Run(input, output);

  EXPECT_EQ(ReadFile(output), "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n0 TRLR\r\n");
  EXPECT_EQ(progress.defaultsShown, 1);
  EXPECT_EQ(progress.read, (std::vector<std::uint64_t>{3}));
  EXPECT_EQ(progress.written, (std::vector<std::uint64_t>{3}));
  ASSERT_EQ(progress.elapsed.size(), 1U);
  EXPECT_LT(progress.elapsed[0], 1000U);
  EXPECT_EQ(host.busyCalls, 1);
  EXPECT_EQ(host.busyDepth, 0);
  EXPECT_EQ(result.end, TRunEnd::Done);
}

// A long run shows its counts as it goes, rising, about once a buffer
// rather than once a line, and ends on its totals; lines of megabytes are
// shown one by one. A count that never moves is never shown.
TEST_F(RunTest, ReportsProgressAsItGoesNotPerLine) {
  const std::string note = "1 NOTE " + std::string(60, 'x') + "\r\n";
  const std::string date = "2 DATE 3 MAR 1901\r\n";
  const std::string huge = "2 TEXT " + std::string(3 << 20, 'y') + "\r\n";
  struct {
    const char* name;
    std::string text;
    std::uint64_t lines, written;
    // Loose bounds, so that the buffer size may change: 200,000 dates of 19 bytes are 3.8 million
    // bytes, and 200 reports would be one per 1,000 lines.
    std::size_t fewestReports, mostReports;
  } cases[] = {
      {"short lines",
       [&] {
         std::string s;
         for (int i = 0; i < 200'000; ++i) s += date;
         return s;
       }(),
       200'000, 200'000, 4, 200},
      {"stray CRs, read one by one",
       [&] {
         // The first line end settles how the file is read. Because it is a bare LF, the later CRs
         // are strays inside their lines and the total is 100,001; were a CR first, each would end
         // a line.
         std::string s = "0 HEAD\n";
         for (int i = 0; i < 100'000; ++i) s += "2 DATE\r 3 MAR 1901\n";
         return s;
       }(),
       100'001, 100'001, 4, 200},
      {"lines of megabytes", huge + huge + huge + huge, 4, 4, 3, 5},
      {"notes alone",
       [&] {
         std::string s;
         for (int i = 0; i < 50'000; ++i) s += note;
         return s;
       }(),
       50'000, 0, 4, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(input, c.text);
    // All four runs share the fixture's progress, so the checks below need its records to start
    // afresh with each run: the notes case expects no written counts after three cases that had
    // them.
    ASSERT_EQ(Run(input, output).end, TRunEnd::Done);
    ASSERT_FALSE(progress.read.empty());
    EXPECT_EQ(progress.read.back(), c.lines);
    // Finds the first report that is not higher than the one before, so a total shown twice at the
    // end fails as well.
    EXPECT_EQ(std::adjacent_find(progress.read.begin(), progress.read.end(), std::greater_equal<>()),
              progress.read.end());
    EXPECT_GE(progress.read.size(), c.fewestReports);
    EXPECT_LE(progress.read.size(), c.mostReports);
    if (c.written == 0) {
      EXPECT_TRUE(progress.written.empty());
    } else {
      ASSERT_FALSE(progress.written.empty());
      EXPECT_EQ(progress.written.back(), c.written);
      EXPECT_LE(progress.written.size(), progress.read.size());
    }
  }
}

TEST_F(RunTest, ReplacesAnExistingLongerOutput) {
  // Far longer than the new output, so any tail left from the old file would show in the
  // comparison.
  WriteFile(output, std::string(100'000, 'x'));
  Run(input, output);
  EXPECT_EQ(ReadFile(output), ReferenceAnonymise(kFamily));
  EXPECT_EQ(ReadFile(input), kFamily);
}

// Both counts stay at 0 and so are not shown, but the run still counts as done and creates the
// file.
TEST_F(RunTest, EmptyInputGivesEmptyOutputAndTheElapsedTime) {
  WriteFile(input, "");
  EXPECT_EQ(Run(input, output).end, TRunEnd::Done);
  EXPECT_TRUE(fs::exists(output));
  EXPECT_EQ(ReadFile(output), "");
  EXPECT_EQ(progress.defaultsShown, 1);
  EXPECT_TRUE(progress.read.empty());
  EXPECT_TRUE(progress.written.empty());
  ASSERT_EQ(progress.elapsed.size(), 1U);
  EXPECT_LT(progress.elapsed[0], 1000U);
}

TEST_F(RunTest, WrongNamesAreRefusedAndTouchNoFile) {
  fs::create_directory(folder / "map");
  struct {
    std::string in, out;
    TRefusal refusal;
  } cases[] = {
      {folder / "missing.ged", output, TRefusal::NoInput},
      {folder / "map", output, TRefusal::NoInput},
      {"/dev/null", output, TRefusal::NoInput},
      {"", output, TRefusal::NoInput},
      {input, "", TRefusal::NoOutput},
      {input, " \t\r\n ", TRefusal::NoOutput},
      {input, input, TRefusal::SameNames},
      {input, "  " + input + " \t", TRefusal::SameNames},
  };
  for (const auto& c : cases) {
    // Fresh recorders for each case, so the counts below belong to one refusal. This is why the
    // fixture's Run is not used.
    TRecordingProgress caseProgress;
    TRecordingHost caseHost;
    const TRunResult result = RunAnonymisation(c.in, c.out, caseProgress, caseHost);
    EXPECT_EQ(result.end, TRunEnd::Refused) << c.in << " -> " << c.out;
    EXPECT_EQ(result.refusal, c.refusal) << c.in << " -> " << c.out;
    // A refusal comes before the busy state and the timing; only the defaults have been shown by
    // then.
    EXPECT_EQ(caseHost.busyCalls, 0);
    EXPECT_EQ(caseProgress.defaultsShown, 1);
    EXPECT_TRUE(caseProgress.read.empty());
    EXPECT_TRUE(caseProgress.elapsed.empty());
    EXPECT_TRUE(caseProgress.written.empty());
  }
  // Checking once after the loop is enough: an output created by any case would still be there.
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(ReadFile(input), kFamily);
}

TEST_F(RunTest, OpeningFailuresCarryTheirErrorNumbers) {
  fs::create_directory(PathOf(folder / "map"));
  // A folder is refused as input, but as output it is only found out on opening, so the run ends
  // as Failed with an error number.
  EXPECT_EQ(FailingRun(input, folder / "map"), kErrorAccessDenied);
  EXPECT_EQ(FailingRun(input, folder / "no/such/folder.ged"), kErrorPathNotFound);
  EXPECT_EQ(ReadFile(input), kFamily);
}

}  // namespace
