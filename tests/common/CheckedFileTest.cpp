// The file "Controleren" checks, from the two fields' names.

#include <gtest/gtest.h>

#include <string>

#include "uCheckFile.h"

TEST(CheckedFileTest, TheCopyUnlessTheOutputNameIsBlank) {
  struct TCase {
    const char* input;
    const char* output;
    const char* checked;
  } const cases[] = {
      {"/data/stamboom.ged", "/data/kopie.ged", "/data/kopie.ged"},
      {"/data/stamboom.ged", "", "/data/stamboom.ged"},
      {"/data/stamboom.ged", "  \t", "/data/stamboom.ged"},
      // Opened as the run wrote it, blanks and all.
      {"/data/stamboom.ged", " /data/kopie.ged ", " /data/kopie.ged "},
      {"", "", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(CheckedFileName(c.input, c.output), c.checked) << "output \"" << c.output << "\"";
  }
}
