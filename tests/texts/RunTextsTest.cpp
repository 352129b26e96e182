// How the command line and both windows word a run's end and its counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "uTeksten.h"

namespace {

TEST(RunTexts, RefusalMessages) {
  EXPECT_STREQ(RefusalMessage(TRefusal::NoInput), "Er is geen bestand opgegeven om te openen.");
  EXPECT_STREQ(RefusalMessage(TRefusal::NoOutput), "Er is geen bestand opgegeven om de gegevens op te slaan.");
  EXPECT_STREQ(RefusalMessage(TRefusal::SameNames), "Beide bestanden hebben dezelfde naam.");
}

// The numbers with words of their own, and any other number as itself.
TEST(RunTexts, InOutErrorMessages) {
  const struct {
    int errorNumber;
    const char* message;
  } cases[] = {
      {2, "File not found."},     {3, "Invalid filename."},  {4, "Too many open files."},
      {5, "File access denied."}, {32, "I/O error 32."},     {112, "I/O error 112."},
      {1, "I/O error 1."},        {1117, "I/O error 1117."}, {0, "I/O error 0."},
  };
  for (const auto& c : cases) EXPECT_EQ(InOutErrorMessage(c.errorNumber), c.message) << c.errorNumber;
}

TEST(RunTexts, FullStopRule) {
  EXPECT_EQ(WithFullStop("File not found"), "File not found.");
  EXPECT_EQ(WithFullStop("I/O error 32"), "I/O error 32.");
  EXPECT_EQ(WithFullStop("map/"), "map/.");
  for (const char* unchanged : {"", "Done.", "Stop!", "(x)", "a,", "a-", "a "}) {
    EXPECT_EQ(WithFullStop(unchanged), unchanged);
  }
}

// Every count reads as its decimal number, from the first line to far more
// lines than any file has.
TEST(RunTexts, CountsOfLines) {
  for (const std::uint64_t lines : {std::uint64_t{1}, std::uint64_t{9}, std::uint64_t{10}, std::uint64_t{99},
                                    std::uint64_t{100}, std::uint64_t{12'345}, std::uint64_t{99'999'999},
                                    std::uint64_t{100'000'000}, UINT64_MAX}) {
    EXPECT_EQ(LinesReadText(lines), "gelezen : " + std::to_string(lines));
    EXPECT_EQ(LinesWrittenText(lines), "geschreven : " + std::to_string(lines));
  }
  EXPECT_EQ(LinesReadText(12), "gelezen : 12");
  EXPECT_EQ(LinesWrittenText(18'446'744'073'709'551'615U), "geschreven : 18446744073709551615");
}

}  // namespace
