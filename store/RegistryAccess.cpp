/*
 * Turns a caller's base and suffix into one normalised key path and passes it to the platform's
 * back end. An empty path never gets that far, because the back end relies on at least one part.
 */
#include "RegistryAccess.h"

#include <algorithm>

namespace {

// base + suffix with single backslashes between the parts and none around them.
std::string KeyPath(std::string_view basePath, std::string_view suffix) {
  const std::string joined = std::string(basePath) + std::string(suffix);
  std::string path;
  std::size_t partStart = 0;
  while (partStart <= joined.size()) {
    // The last part has no backslash after it; min turns the npos of that search into the end of
    // the text.
    const std::size_t partEnd = std::min(joined.find('\\', partStart), joined.size());
    // Skips the empty range that a leading, doubled or trailing backslash leaves:
    // "Software\Vantorel\" gives 0-8, 9-17 and an empty one at 18.
    if (partEnd > partStart) {
      if (!path.empty()) path += '\\';
      path.append(joined, partStart, partEnd - partStart);
    }
    partStart = partEnd + 1;
  }
  return path;
}

}  // namespace

// The catch-alls below only ever see std::bad_alloc: the backend answers every
// store failure itself.

void TRegWrite::Write(TRegRoot root, std::string_view basePath, std::string_view suffix, std::string_view valueName,
                      std::string_view data) const noexcept {
  try {
    const std::string path = KeyPath(basePath, suffix);
    if (path.empty()) return;
    PlatformRegistry().WriteString(root, path, std::string(valueName), std::string(data));
  } catch (...) {
  }
}

std::string TRegRead::Read(TRegRoot root, std::string_view basePath, std::string_view suffix,
                           std::string_view valueName) const noexcept {
  try {
    const std::string path = KeyPath(basePath, suffix);
    if (path.empty()) return {};
    return PlatformRegistry().ReadString(root, path, std::string(valueName));
  } catch (...) {
    return {};
  }
}

bool TRegDeleteBool::Delete(TRegRoot root, std::string_view basePath, std::string_view suffix) const noexcept {
  try {
    const std::string path = KeyPath(basePath, suffix);
    // An empty path must stop here: the Windows back end would open the root itself and delete
    // everything below it.
    return !path.empty() && PlatformRegistry().DeleteKey(root, path);
  } catch (...) {
    return false;
  }
}
