// Prints quillmask-cli's help in the language asked for, "nl" or "en", for
// the manual pages' synopsis, options and exit statuses (make-man-page.sh).
// The program itself shows the Dutch one.

#include <cstdio>
#include <string_view>

#include "uCommandLineTexts.h"

int main(int argc, char* argv[]) {
  const std::string_view language = argc == 2 ? argv[1] : "";
  if (language != "nl" && language != "en") {
    std::fputs("usage: print_command_line_help nl|en\n", stderr);
    return 2;
  }
  std::fputs(CommandLineHelp(language == "nl" ? THelpLanguage::Dutch : THelpLanguage::English).c_str(), stdout);
  return 0;
}
