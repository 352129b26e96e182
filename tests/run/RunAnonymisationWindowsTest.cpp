// What the run meets on Windows: the system's own sharing rules, the
// read-only attribute, and names in UTF-16.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <type_traits>

#include "ReferenceAnonymiser.h"
#include "RunTest.h"

namespace fs = std::filesystem;

namespace {

struct TCloseHandle {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using THandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, TCloseHandle>;

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// The output named in another form than the input meets the input's handle
// when it is opened, before it could be emptied.
TEST_F(RunTest, OutputThatIsTheInputUnderAnotherNameFailsAsSharingViolation) {
  fs::create_directory(PathOf(folder / "sub"));
  fs::create_hard_link(PathOf(input), PathOf(folder / "hard.ged"));
  const fs::path cwd = fs::current_path();
  fs::current_path(folder.Path());
  for (const std::string& other : {folder / "FAMILY.GED", folder / "Family.ged", folder / "sub\\..\\family.ged",
                                   std::string(".\\family.ged"), folder / "hard.ged"}) {
    EXPECT_EQ(FailingRun(input, other), kErrorSharingViolation) << other;
    EXPECT_EQ(ReadFile(input), kFamily) << other;
  }
  fs::current_path(cwd);
}

TEST_F(RunTest, InputOpenedByAnotherWriterIsASharingViolationAndTheOutputIsNotCreated) {
  const THandle writer(CreateFileW(PathOf(input).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(writer.get(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FailingRun(input, output), kErrorSharingViolation);
  EXPECT_FALSE(fs::exists(PathOf(output)));
  EXPECT_EQ(ReadFile(input), kFamily);
}

// Windows refuses to write over the read-only attribute, to everyone. Wine
// run as root, as in CI, opens such a file for writing all the same: there
// the system's answer is not the program's, and the test says so.
TEST_F(RunTest, ReadOnlyOutputIsAccessDenied) {
  WriteFile(output, "keep me");
  ASSERT_TRUE(SetFileAttributesW(PathOf(output).c_str(), FILE_ATTRIBUTE_READONLY));
  if (UnderWine()) {
    const THandle probe(CreateFileW(PathOf(output).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe.get() != INVALID_HANDLE_VALUE) GTEST_SKIP() << "this Wine writes read-only files (run as root?)";
  }
  EXPECT_EQ(FailingRun(input, output), kErrorAccessDenied);
  EXPECT_EQ(ReadFile(output), "keep me");
  EXPECT_EQ(ReadFile(input), kFamily);
}

// Names outside every ANSI code page reach the system intact.
TEST_F(RunTest, NamesOutsideTheAnsiCodePage) {
  const std::string in = folder / "Geneviève Ærø.ged";
  const std::string out = folder / "Ελένη 名前.ged";
  WriteFile(in, kFamily);
  EXPECT_EQ(Run(in, out).end, TRunEnd::Done);
  EXPECT_EQ(ReadFile(out), ReferenceAnonymise(kFamily));
  std::set<std::wstring> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.insert(entry.path().filename().wstring());
  EXPECT_EQ(names, (std::set<std::wstring>{L"family.ged", L"Geneviève Ærø.ged", L"Ελένη 名前.ged"}));
}

// Only Wine has this: its Z: drive reaches Linux's /dev/full, whose writes
// fail as a full disk does, with the same system error.
TEST_F(RunTest, FullDiskUnderWine) {
  if (!UnderWine()) GTEST_SKIP() << "Windows has no device that is always full";
  EXPECT_EQ(FailingRun(input, "Z:\\dev\\full"), kErrorDiskFull);
  EXPECT_EQ(ReadFile(input), kFamily);
}

}  // namespace
