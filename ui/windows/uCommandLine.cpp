/*
 * Builds the items in one pass and counts only non-empty ones: for q.exe "" "a b.ged" the empty
 * pair is skipped and a b.ged returned.
 */
#include "uCommandLine.h"

std::wstring FirstArgument(std::wstring_view commandLine) {
  int item = 0;
  std::size_t at = 0;
  while (at < commandLine.size()) {
    if (commandLine[at] <= L' ') {
      ++at;
      continue;
    }
    std::wstring text;
    bool quoted = false;
    for (; at < commandLine.size() && (quoted || commandLine[at] > L' '); ++at) {
      if (commandLine[at] == L'"') {
        quoted = !quoted;
      } else {
        text += commandLine[at];
      }
    }
    if (text.empty()) continue;
    if (item++ == 1) return text;
  }
  return {};
}
