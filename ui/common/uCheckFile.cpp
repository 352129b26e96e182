/*
 * Picks and shortens file names purely as text, without touching the disk.
 */
#include "uCheckFile.h"

#include <algorithm>
#include <filesystem>

std::string CheckedFileName(const std::string& inputField, const std::string& outputField) {
  // Without the cast, UTF-8 bytes above 127 could be negative and count as blank.
  const bool blank =
      std::ranges::all_of(outputField, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  return blank ? inputField : outputField;
}

std::string NameWithoutFolder(const std::string& name) {
  // As UTF-8, not in Windows' ANSI code page.
  const std::u8string bare = std::filesystem::path(std::u8string(name.begin(), name.end())).filename().u8string();
  // Empty when the name ends in a separator.
  return {bare.begin(), bare.end()};
}
