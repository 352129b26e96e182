#include "WindowsRegistry.h"

#include <windows.h>

#include <memory>
#include <type_traits>

#include "WideText.h"

namespace {

struct TCloseKey {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using TKey = std::unique_ptr<std::remove_pointer_t<HKEY>, TCloseKey>;

// Every operation asks for reading and writing, reads too: a key that may be
// read but not changed is not this program's to use.
constexpr REGSAM kFullAccess = KEY_READ | KEY_WRITE;

HKEY RootKey(TRegRoot) { return HKEY_CURRENT_USER; }

// The open key, or an empty owner when it does not exist or may not be used.
TKey OpenExisting(TRegRoot root, const std::string& keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(RootKey(root), WideText(keyPath).c_str(), 0, kFullAccess, &key) != ERROR_SUCCESS) return {};
  return TKey(key);
}

}  // namespace

void TWindowsRegistry::WriteString(TRegRoot root, const std::string& keyPath, const std::string& name,
                                   const std::string& data) {
  HKEY raw = nullptr;
  if (RegCreateKeyExW(RootKey(root), WideText(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kFullAccess,
                      nullptr, &raw, nullptr) != ERROR_SUCCESS) {
    return;
  }
  const TKey key(raw);
  const std::wstring text = WideText(data);
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);  // with its terminating NUL
  if (bytes > MAXDWORD) return;
  RegSetValueExW(key.get(), WideText(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(bytes));
}

std::string TWindowsRegistry::ReadString(TRegRoot root, const std::string& keyPath, const std::string& name) {
  const TKey key = OpenExisting(root, keyPath);
  if (!key) return {};
  const std::wstring valueName = WideText(name);
  // Plain and expandable strings only, the latter as stored; other types fail
  // with ERROR_UNSUPPORTED_TYPE.
  constexpr DWORD kStrings = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  std::wstring text;
  DWORD bytes = 0;
  LSTATUS status = ERROR_SUCCESS;
  // Its size first, then its text; again when another program made it longer meanwhile.
  while ((status = RegGetValueW(key.get(), nullptr, valueName.c_str(), kStrings, nullptr, nullptr, &bytes)) ==
         ERROR_SUCCESS) {
    text.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    status = RegGetValueW(key.get(), nullptr, valueName.c_str(), kStrings, nullptr, text.data(), &bytes);
    if (status != ERROR_MORE_DATA) break;
  }
  if (status != ERROR_SUCCESS) return {};
  // The text ends at its first NUL, the terminating one or one inside the data.
  return Utf8Text(std::wstring_view(text.c_str()));
}

bool TWindowsRegistry::DeleteKey(TRegRoot root, const std::string& keyPath) {
  {
    const TKey key = OpenExisting(root, keyPath);
    if (!key || RegDeleteTreeW(key.get(), nullptr) != ERROR_SUCCESS) return false;
  }
  return RegDeleteKeyW(RootKey(root), WideText(keyPath).c_str()) == ERROR_SUCCESS;
}

IRegistryBackend& PlatformRegistry() {
  static TWindowsRegistry registry;
  return registry;
}
