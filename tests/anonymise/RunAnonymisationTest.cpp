// The run on real files: what it writes and reports, and the names it refuses.

#include <gtest/gtest.h>

#include <filesystem>

#include "InOutError.h"
#include "ReferenceAnonymiser.h"
#include "RunTest.h"

namespace fs = std::filesystem;

namespace {

TEST_F(RunTest, WritesTheAnonymisedCopyAndReportsEveryLine) {
  WriteFile(input, "0 HEAD\n1 NAME Jan\n0 TRLR");
  Run(input, output);

  EXPECT_EQ(ReadFile(output), "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n0 TRLR\r\n");
  EXPECT_EQ(progress.read, (std::vector<std::string>{"", "gelezen : 1", "gelezen : 2", "gelezen : 3"}));
  EXPECT_EQ(progress.written, (std::vector<std::string>{"", "geschreven : 1", "geschreven : 2", "geschreven : 3"}));
  EXPECT_EQ(progress.elapsed, (std::vector<std::string>{"", "00:00:00:00"}));
  EXPECT_EQ(host.busyCalls, 1);
  EXPECT_EQ(host.busyDepth, 0);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(RunTest, ReplacesAnExistingLongerOutput) {
  WriteFile(output, std::string(100'000, 'x'));
  Run(input, output);
  EXPECT_EQ(ReadFile(output), ReferenceAnonymise(kFamily));
  EXPECT_EQ(ReadFile(input), kFamily);
}

TEST_F(RunTest, EmptyInputGivesEmptyOutputAndTheElapsedTime) {
  WriteFile(input, "");
  Run(input, output);
  EXPECT_TRUE(fs::exists(output));
  EXPECT_EQ(ReadFile(output), "");
  EXPECT_EQ(progress.read, (std::vector<std::string>{""}));
  EXPECT_EQ(progress.written, (std::vector<std::string>{""}));
  EXPECT_EQ(progress.elapsed, (std::vector<std::string>{"", "00:00:00:00"}));
}

TEST_F(RunTest, WrongNamesAreAnsweredWithAMessageAndTouchNoFile) {
  fs::create_directory(folder / "map");
  struct {
    std::string in, out, message;
  } cases[] = {
      {folder / "missing.ged", output, "Er is geen bestand opgegeven om te openen."},
      {folder / "map", output, "Er is geen bestand opgegeven om te openen."},
      {"/dev/null", output, "Er is geen bestand opgegeven om te openen."},
      {"", output, "Er is geen bestand opgegeven om te openen."},
      {input, "", "Er is geen bestand opgegeven om de gegevens op te slaan."},
      {input, " \t\r\n ", "Er is geen bestand opgegeven om de gegevens op te slaan."},
      {input, input, "Beide bestanden hebben dezelfde naam."},
      {input, "  " + input + " \t", "Beide bestanden hebben dezelfde naam."},
  };
  for (const auto& c : cases) {
    TRecordingProgress caseProgress;
    TRecordingHost caseHost;
    RunAnonymisation(c.in, c.out, caseProgress, caseHost);
    EXPECT_EQ(caseHost.messages, std::vector<std::string>{c.message}) << c.in << " -> " << c.out;
    EXPECT_EQ(caseHost.busyCalls, 0);
    EXPECT_EQ(caseProgress.read, std::vector<std::string>{""});
    EXPECT_EQ(caseProgress.elapsed, std::vector<std::string>{""});
    EXPECT_EQ(caseProgress.written, std::vector<std::string>{""});
  }
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(ReadFile(input), kFamily);
}

TEST_F(RunTest, OpeningFailuresCarryTheirTexts) {
  fs::create_directory(PathOf(folder / "map"));
  EXPECT_EQ(FailingRun(input, folder / "map"), "File access denied");
  EXPECT_EQ(FailingRun(input, folder / "no/such/folder.ged"), "Invalid filename");
  EXPECT_EQ(ReadFile(input), kFamily);
}

TEST(InOutErrorText, FullStopRule) {
  EXPECT_EQ(WithFullStop("File not found"), "File not found.");
  EXPECT_EQ(WithFullStop("I/O error 32"), "I/O error 32.");
  for (const char* unchanged : {"", "Done.", "Stop!", "(x)", "a,", "a-", "a "}) {
    EXPECT_EQ(WithFullStop(unchanged), unchanged);
  }
}

}  // namespace
