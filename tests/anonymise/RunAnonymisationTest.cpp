// The run on real files: what it writes and reports, the names it refuses
// and how it ends.

#include <gtest/gtest.h>

#include <filesystem>

#include "InOutError.h"
#include "ReferenceAnonymiser.h"
#include "RunTest.h"

namespace fs = std::filesystem;

namespace {

// The last input line has no line end, yet it is counted as the third and written with CR LF. A
// busyDepth of 0 shows that the busy state was ended as often as it was begun.
TEST_F(RunTest, WritesTheAnonymisedCopyAndReportsEveryLine) {
  WriteFile(input, "0 HEAD\n1 NAME Jan\n0 TRLR");
  const TRunResult result = Run(input, output);

  EXPECT_EQ(ReadFile(output), "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n0 TRLR\r\n");
  EXPECT_EQ(progress.defaultsShown, 1);
  EXPECT_EQ(progress.read, (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(progress.written, (std::vector<std::uint64_t>{1, 2, 3}));
  ASSERT_EQ(progress.elapsed.size(), 1U);
  EXPECT_LT(progress.elapsed[0], 1000U);
  EXPECT_EQ(host.busyCalls, 1);
  EXPECT_EQ(host.busyDepth, 0);
  EXPECT_EQ(result.end, TRunEnd::Done);
}

// Any x left behind the new text would show that the old content was not cut off. The input must
// come through unchanged.
TEST_F(RunTest, ReplacesAnExistingLongerOutput) {
  WriteFile(output, std::string(100'000, 'x'));
  Run(input, output);
  EXPECT_EQ(ReadFile(output), ReferenceAnonymise(kFamily));
  EXPECT_EQ(ReadFile(input), kFamily);
}

// Without lines there is no count to report, but the elapsed time is still shown once.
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
  // A folder and a device are refused as input just like a missing file. An output name of nothing
  // but white space counts as none, and blanks around a name do not hide that it equals the
  // input's.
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
    // Fresh recorders for each case, so that the expected counts do not add up over the loop.
    TRecordingProgress caseProgress;
    TRecordingHost caseHost;
    const TRunResult result = RunAnonymisation(c.in, c.out, caseProgress, caseHost);
    EXPECT_EQ(result.end, TRunEnd::Refused) << c.in << " -> " << c.out;
    EXPECT_EQ(result.refusal, c.refusal) << c.in << " -> " << c.out;
    // A refusal comes before the busy state begins and before any line is read.
    EXPECT_EQ(caseHost.busyCalls, 0);
    EXPECT_EQ(caseProgress.defaultsShown, 1);
    EXPECT_TRUE(caseProgress.read.empty());
    EXPECT_TRUE(caseProgress.elapsed.empty());
    EXPECT_TRUE(caseProgress.written.empty());
  }
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(ReadFile(input), kFamily);
}

// An existing folder as output and a path through a missing folder give different errors, and
// neither harms the input.
TEST_F(RunTest, OpeningFailuresCarryTheirErrorNumbers) {
  fs::create_directory(PathOf(folder / "map"));
  EXPECT_EQ(FailingRun(input, folder / "map"), kErrorAccessDenied);
  EXPECT_EQ(FailingRun(input, folder / "no/such/folder.ged"), kErrorPathNotFound);
  EXPECT_EQ(ReadFile(input), kFamily);
}

}  // namespace
