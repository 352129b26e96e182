// The input read again on Windows: standard input from the copy made as it
// is first read, in a temporary folder of the test's own.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>

#include "InputFileTest.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct TCloseHandle {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using THandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, TCloseHandle>;

// GetTempPathW's first choice, until it goes.
class TTemporaryFolderSetting {
 public:
  explicit TTemporaryFolderSetting(const fs::path& folder) {
    saved_.resize(GetEnvironmentVariableW(L"TMP", nullptr, 0));
    GetEnvironmentVariableW(L"TMP", saved_.data(), static_cast<DWORD>(saved_.size()));
    SetEnvironmentVariableW(L"TMP", folder.c_str());
  }
  ~TTemporaryFolderSetting() { SetEnvironmentVariableW(L"TMP", saved_.empty() ? nullptr : saved_.c_str()); }
  TTemporaryFolderSetting(const TTemporaryFolderSetting&) = delete;
  TTemporaryFolderSetting& operator=(const TTemporaryFolderSetting&) = delete;

 private:
  std::wstring saved_;
};

// Points the process's standard input at a pipe that a thread fills with
// bytes and then closes, and back afterwards.
class TStandardInputPipe {
 public:
  explicit TStandardInputPipe(std::string bytes) : saved_(GetStdHandle(STD_INPUT_HANDLE)) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    readEnd_.reset(readEnd);
    SetStdHandle(STD_INPUT_HANDLE, readEnd);
    writer_ = std::thread([writeEnd, bytes = std::move(bytes)] {
      const THandle owned(writeEnd);
      DWORD written = 0;
      WriteFile(writeEnd, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    });
  }
  ~TStandardInputPipe() {
    SetStdHandle(STD_INPUT_HANDLE, saved_);
    readEnd_.reset();  // a writer still waiting fails now
    writer_.join();
  }
  TStandardInputPipe(const TStandardInputPipe&) = delete;
  TStandardInputPipe& operator=(const TStandardInputPipe&) = delete;

 private:
  HANDLE saved_;
  THandle readEnd_;
  std::thread writer_;
};

class InputFileWindowsTest : public testing::Test {
 protected:
  TTempFolder temporaries;
  const TTemporaryFolderSetting temporaryFolder{temporaries.Path()};
  const std::string bytes = ManyLines();

  std::ptrdiff_t TemporaryFiles() const {
    return std::distance(fs::directory_iterator(temporaries.Path()), fs::directory_iterator());
  }
};

// The copy shows in the temporary folder while it is read, no one else may
// open it, and it goes with the input.
TEST_F(InputFileWindowsTest, StandardInputIsReadAgainFromItsCopy) {
  {
    const TStandardInputPipe pipe(bytes);
    TInputFile input{TStandardStream(), TReadings::Twice};
    ExpectEveryReadingWhole(input, bytes);
    ASSERT_EQ(TemporaryFiles(), 1);
    const fs::path copy = fs::directory_iterator(temporaries.Path())->path();
    const THandle other(CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD error = GetLastError();
    EXPECT_EQ(other.get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(error, static_cast<DWORD>(kErrorSharingViolation));
  }
  EXPECT_EQ(TemporaryFiles(), 0);
}

// The user reads which folder was wanted, as for an output in a folder that
// is not there.
TEST_F(InputFileWindowsTest, MissingTemporaryFolderIsPathNotFound) {
  const TTemporaryFolderSetting missingFolder(temporaries.Path() / "missing");
  const TStandardInputPipe pipe("0 HEAD\r\n");
  EXPECT_EQ(InOutErrorOf([] { TInputFile input{TStandardStream(), TReadings::Twice}; }), kErrorPathNotFound);
}

}  // namespace
