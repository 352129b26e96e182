// The file a start hands the window: the first item after the program's name.

#include <gtest/gtest.h>

#include "uCommandLine.h"

// Runs FirstArgument over whole command lines, program name included, and checks what it returns;
// a failing row prints its command line.
TEST(FirstArgumentTest, TakesTheFirstItemAfterTheProgramsName) {
  struct TCase {
    const wchar_t* commandLine;
    const wchar_t* first;
  };
  // Quotes vanish even in mid-path, an empty "" item is skipped, and an unclosed quote runs to the
  // end. The \x1f literal is split because the f and a after it would be read as hex digits.
  const TCase cases[] = {
      {L"Quillmask.exe", L""},
      {L"Quillmask.exe   ", L""},
      {L"Quillmask.exe familie.ged tweede.ged", L"familie.ged"},
      {L"\"C:\\Program Files\\Quillmask.exe\" familie.ged", L"familie.ged"},
      {L"Quillmask.exe \"C:\\Mijn stamboom\\familie.ged\"", L"C:\\Mijn stamboom\\familie.ged"},
      {L"Quillmask.exe C:\\\"Mijn stamboom\"\\familie.ged", L"C:\\Mijn stamboom\\familie.ged"},
      {L"Quillmask.exe \"\" familie.ged", L"familie.ged"},
      {L"Quillmask.exe\tfamilie.ged", L"familie.ged"},
      {L"Quillmask.exe\x1f" L"familie.ged", L"familie.ged"},
      {L"Quillmask.exe \"open einde", L"open einde"},
      {L"Quillmask.exe Geneviève.ged", L"Geneviève.ged"},
  };
  for (const TCase& test : cases) EXPECT_EQ(FirstArgument(test.commandLine), test.first) << test.commandLine;
}
