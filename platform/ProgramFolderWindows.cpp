#include "ProgramFolder.h"

#include <windows.h>

#include "WideText.h"

std::string ProgramFolder() {
  // The buffer grows until the whole name fits: names may be longer than MAX_PATH.
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return {};
    if (length < file.size()) {
      file.resize(length);
      break;
    }
    file.resize(file.size() * 2);
  }
  // Cut after the last backslash, or after the drive's colon.
  const std::size_t lastSeparator = file.find_last_of(L"\\:");
  return lastSeparator == std::wstring::npos ? std::string() : Utf8Text(file.substr(0, lastSeparator + 1));
}
