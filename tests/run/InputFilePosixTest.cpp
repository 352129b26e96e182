// The input read again on POSIX systems: standard input and a FIFO from the
// copy made as they are first read, a file from its own handle. The
// temporary folder is the test's own, so whatever the copy leaves shows.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "FifoWriter.h"
#include "InputFileTest.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable until it goes, then puts back what was there.
class TEnvironmentSetting {
 public:
  TEnvironmentSetting(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~TEnvironmentSetting() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }
  TEnvironmentSetting(const TEnvironmentSetting&) = delete;
  TEnvironmentSetting& operator=(const TEnvironmentSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Points the process's standard input at fd, which it takes, until it goes.
class TStandardInput {
 public:
  explicit TStandardInput(int fd) : saved_(::dup(STDIN_FILENO)) {
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
  }
  ~TStandardInput() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  TStandardInput(const TStandardInput&) = delete;
  TStandardInput& operator=(const TStandardInput&) = delete;

 private:
  int saved_;
};

// A pipe that a thread fills with bytes and then closes, read from its
// other end. A reader that stops early leaves the writer a failed write
// instead of a signal that would end the tests.
class TPipe {
 public:
  explicit TPipe(std::string bytes) : savedSignal_(std::signal(SIGPIPE, SIG_IGN)) {
    int ends[2] = {-1, -1};
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    readEnd_ = ends[0];
    writer_ = std::thread([fd = ends[1], bytes = std::move(bytes)] {
      static_cast<void>(!::write(fd, bytes.data(), bytes.size()));
      ::close(fd);
    });
  }
  ~TPipe() {
    writer_.join();
    std::signal(SIGPIPE, savedSignal_);
  }
  TPipe(const TPipe&) = delete;
  TPipe& operator=(const TPipe&) = delete;

  // The reading end, for one owner to take.
  int ReadEnd() const { return readEnd_; }

 private:
  void (*savedSignal_)(int);
  int readEnd_ = -1;
  std::thread writer_;
};

class InputFilePosixTest : public testing::Test {
 protected:
  TTempFolder folder;
  TTempFolder temporaries;
  const TEnvironmentSetting temporaryFolder{"TMPDIR", Utf8Of(temporaries.Path())};
  const std::string bytes = ManyLines();

  // The files of the temporary folder this process holds open. A file
  // without a name shows as one the folder no longer holds.
  std::vector<std::string> OpenTemporaries() const {
    const fs::path folderItself = fs::canonical(temporaries.Path());
    std::vector<std::string> open;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code gone;  // the iterator's own descriptor
      const fs::path target = fs::read_symlink(entry.path(), gone);
      if (!gone && target.parent_path() == folderItself) open.push_back(target.filename());
    }
    return open;
  }
  // While the copy is read, it is open in the temporary folder and has no
  // name there; once the input is closed, nothing at all is left.
  void ExpectCopyWithoutName() const {
    const std::vector<std::string> open = OpenTemporaries();
    ASSERT_EQ(open.size(), 1U);
    EXPECT_TRUE(open[0].ends_with(" (deleted)")) << open[0];
    EXPECT_TRUE(fs::is_empty(temporaries.Path()));
  }
  void ExpectNothingLeft() const {
    EXPECT_TRUE(OpenTemporaries().empty());
    EXPECT_TRUE(fs::is_empty(temporaries.Path()));
  }
};

TEST_F(InputFilePosixTest, StandardInputIsReadAgainFromItsCopy) {
  {
    TPipe pipe(bytes);
    const TStandardInput standardInput(pipe.ReadEnd());
    TInputFile input{TStandardStream(), TReadings::Twice};
    ExpectEveryReadingWhole(input, bytes);
    ExpectCopyWithoutName();
  }
  ExpectNothingLeft();
}

// No more than a FIFO holds, so that its writer never waits on a test that
// stopped reading.
TEST_F(InputFilePosixTest, FifoIsReadAgainFromItsCopy) {
  const std::string fifo = folder / "pijp.ged";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string fewLines = ManyLines(2'000);
  {
    const TFifoWriter writer(fifo, fewLines);
    TInputFile input(fifo, TReadings::Twice);
    ExpectEveryReadingWhole(input, fewLines);
    ExpectCopyWithoutName();
  }
  ExpectNothingLeft();
}

// No copy and no temporary folder: the file is read again through the handle
// it was opened with, which reaches it even once its name is gone.
TEST_F(InputFilePosixTest, FileNeedsNoCopy) {
  const TEnvironmentSetting missingFolder("TMPDIR", folder / "missing");
  const std::string name = folder / "family.ged";
  WriteFile(name, bytes);
  TInputFile input(name, TReadings::Twice);
  fs::remove(name);
  ExpectEveryReadingWhole(input, bytes);
}

// The user reads which folder was wanted, as for an output in a folder that
// is not there.
TEST_F(InputFilePosixTest, MissingTemporaryFolderIsPathNotFound) {
  const TEnvironmentSetting missingFolder("TMPDIR", folder / "missing");
  TPipe pipe("0 HEAD\r\n");
  const TStandardInput standardInput(pipe.ReadEnd());
  EXPECT_EQ(InOutErrorOf([] { TInputFile input{TStandardStream(), TReadings::Twice}; }), kErrorPathNotFound);
}

// A folder read as standard input fails at its first byte.
TEST_F(InputFilePosixTest, FailedReadingLeavesNoCopy) {
  {
    const TStandardInput standardInput(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    TInputFile input{TStandardStream(), TReadings::Twice};
    char first = 0;
    EXPECT_EQ(InOutErrorOf([&] { input.Read(&first, 1); }), kErrorAccessDenied);
    ExpectCopyWithoutName();
  }
  ExpectNothingLeft();
}

}  // namespace
