// The input read again on every system: a named file through the handle it
// was opened with.

#include "InputFileTest.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

// Between the readings the file stays locked against a writer, as it is
// while it is read: the same file as output still fails before it is emptied.
TEST(InputFile, FileIsReadAgainWhileItStaysLocked) {
  const TTempFolder folder;
  const std::string name = folder / "family.ged";
  const std::string bytes = ManyLines();
  WriteFile(name, bytes);

  TInputFile input(name, TReadings::Twice);
  ExpectEveryReadingWhole(input, bytes);
  EXPECT_EQ(InOutErrorOf([&] { TOutputFile output(name); }), kErrorSharingViolation);
  input.Rewind();
  EXPECT_TRUE(ReadToEnd(input) == bytes);
}

}  // namespace
