// What the run meets only on POSIX systems: FIFOs, symbolic links, locks
// taken by other programs, permission bits, file size limits.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "FifoWriter.h"
#include "ReferenceAnonymiser.h"
#include "RunTest.h"

namespace fs = std::filesystem;

namespace {

// The window takes regular files only: a FIFO might never be written to. A
// caller that asks for it reads one to its end.
TEST_F(RunTest, FifoIsAnInputOnlyWhenAskedFor) {
  const std::string fifo = folder / "pijp.ged";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TRunResult result;
  {
    TFifoWriter writer(fifo, kFamily);
    result = Run(fifo, output);
  }
  EXPECT_EQ(result.end, TRunEnd::Refused);
  EXPECT_EQ(result.refusal, TRefusal::NoInput);
  EXPECT_FALSE(fs::exists(output));

  TRecordingHost streamHost;
  {
    TFifoWriter writer(fifo, kFamily);
    result = RunAnonymisation(fifo, output, progress, streamHost, TRunOptions{.acceptStreamInput = true});
  }
  EXPECT_EQ(result.end, TRunEnd::Done);
  EXPECT_EQ(ReadFile(output), ReferenceAnonymise(kFamily));

  // A device may never end, asked for or not.
  result = RunAnonymisation("/dev/null", folder / "apparaat.ged", progress, streamHost,
                            TRunOptions{.acceptStreamInput = true});
  EXPECT_EQ(result.end, TRunEnd::Refused);
  EXPECT_EQ(result.refusal, TRefusal::NoInput);
}

TEST_F(RunTest, OutputThatIsTheInputUnderAnotherNameFailsAsSharingViolation) {
  fs::create_directory(folder / "sub");
  fs::create_symlink(input, folder / "link.ged");
  fs::create_hard_link(input, folder / "hard.ged");
  const fs::path cwd = fs::current_path();
  fs::current_path(folder.Path());
  for (const std::string& other :
       {std::string("./family.ged"), folder / "sub/../family.ged", folder / "link.ged", folder / "hard.ged"}) {
    EXPECT_EQ(FailingRun(input, other), kErrorSharingViolation) << other;
    EXPECT_EQ(ReadFile(input), kFamily) << other;
  }
  fs::current_path(cwd);
}

TEST_F(RunTest, InputLockedByAWriterIsASharingViolationAndTheOutputIsNotTouched) {
  const int writer = open(input.c_str(), O_RDWR | O_CLOEXEC);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(writer, F_OFD_SETLK, &lock), 0);
  EXPECT_EQ(FailingRun(input, output), kErrorSharingViolation);
  EXPECT_FALSE(fs::exists(output));
  close(writer);
}

TEST_F(RunTest, ReadOnlyOutputIsAccessDeniedEvenForRoot) {
  WriteFile(output, "keep me");
  fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(FailingRun(input, output), kErrorAccessDenied);
  EXPECT_EQ(ReadFile(output), "keep me");
  EXPECT_EQ(ReadFile(input), kFamily);
}

TEST_F(RunTest, FullDeviceIsADiskFull) {
  EXPECT_EQ(FailingRun(input, "/dev/full"), kErrorDiskFull);
  EXPECT_EQ(ReadFile(input), kFamily);
}

// A file size limit makes the disk "full" part-way through the stream.
TEST_F(RunTest, FailureDuringTheStreamKeepsWhatWasWrittenBeforeIt) {
  std::string big;
  for (int i = 0; i < 20'000; ++i) big += "1 NAME Jan /Smit/\r\n2 GIVN Jan\r\n";
  WriteFile(input, big);
  const std::string expected = ReferenceAnonymise(big);

  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 200'000;
  setrlimit(RLIMIT_FSIZE, &limited);
  const int error = FailingRun(input, output);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(error, 223);  // ERROR_FILE_TOO_LARGE
  const std::string written = ReadFile(output);
  EXPECT_GT(written.size(), 0U);
  EXPECT_EQ(written, expected.substr(0, written.size()));
  EXPECT_TRUE(progress.elapsed.empty());
}

}  // namespace
