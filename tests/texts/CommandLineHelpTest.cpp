// quillmask-cli's help in both its languages, as a terminal and the manual
// pages' generator take it.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "uCommandLineTexts.h"

namespace {

// Characters, not bytes: the Dutch texts may hold letters of two bytes.
std::size_t Columns(const std::string& line) {
  return static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

TEST(CommandLineHelp, FitsATerminalAndAlignsItsEntries) {
  for (const THelpLanguage language : {THelpLanguage::Dutch, THelpLanguage::English}) {
    const std::string help = CommandLineHelp(language);
    ASSERT_TRUE(help.ends_with('\n'));
    std::istringstream lines(help);
    std::string line;
    std::size_t optionTextColumn = 0;
    bool inOptions = false;
    while (std::getline(lines, line)) {
      EXPECT_LE(Columns(line), kHelpWidth) << line;
      EXPECT_FALSE(line.ends_with(' ')) << line;
      if (line == "Opties:" || line == "Options:") inOptions = true;
      if (line.empty()) inOptions = inOptions && optionTextColumn == 0;
      if (!inOptions || !line.starts_with("  ")) continue;
      // An entry's text, and every line that goes on with it, start in one column.
      const std::size_t start = line.find_first_not_of(' ');
      const std::size_t column = line[start] == '-' ? line.find_first_not_of(' ', line.find("  ", start)) : start;
      if (optionTextColumn == 0) optionTextColumn = column;
      EXPECT_EQ(column, optionTextColumn) << line;
    }
    EXPECT_GT(optionTextColumn, 0u);
  }
}

}  // namespace
