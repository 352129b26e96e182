#include "uCheckedFile.h"

#include <algorithm>

std::string CheckedFileName(const std::string& inputName, const std::string& outputName) {
  // Blanks and control characters, every byte up to and including the space,
  // as the run counts them.
  const bool blank = std::ranges::all_of(outputName, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  return blank ? inputName : outputName;
}
