#pragma once
// A run between two files of a fresh folder, and what it reports.

#include <gtest/gtest.h>

#include <string>

#include "InOutError.h"
#include "RunAnonymisation.h"
#include "TempFolder.h"
#include "TestSupport.h"

inline const std::string kFamily =
    "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n2 GIVN Jan\r\n1 NOTE private\r\n2 CONT more\r\n1 SEX M\r\n0 TRLR\r\n";

class RunTest : public testing::Test {
 protected:
  TTempFolder folder;
  std::string input = folder / "family.ged";
  std::string output = folder / "anoniem.ged";
  TRecordingProgress progress;
  TRecordingHost host;

  void SetUp() override { WriteFile(input, kFamily); }
  TRunResult Run(const std::string& in, const std::string& out) { return RunAnonymisation(in, out, progress, host); }
  // Runs and returns the Windows error number of the failure it ends with.
  int FailingRun(const std::string& in, const std::string& out) {
    const TRunResult result = Run(in, out);
    EXPECT_EQ(result.end, TRunEnd::Failed);
    EXPECT_EQ(host.busyDepth, 0) << "busy state must end";
    return result.errorNumber;
  }
};
