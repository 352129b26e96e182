/*
 * Resolves the /proc/self/exe link and keeps the path through its last slash: "/opt/app/tool"
 * gives "/opt/app/". A failed read gives "".
 */
#include "ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
  std::error_code error;
  const std::string file = std::filesystem::read_symlink("/proc/self/exe", error).string();
  const std::size_t lastSeparator = file.rfind('/');
  return lastSeparator == std::string::npos ? std::string() : file.substr(0, lastSeparator + 1);
}
