#pragma once
// The registry access classes. Each operation opens its own connection to the
// registry, does one thing, and releases the connection before it returns; no
// operation ever lets an error out. The classes hold nothing, so an instance
// may be used for any number of operations.
//
// The key is basePath + suffix, joined as they stand; either may carry its own
// leading or trailing backslash, and empty parts are dropped, so
// "Software\A\" + "B\" and "Software\A" + "B" name the same key. A path that
// names no key at all (only backslashes) fails like a missing key. Names of
// keys and values match without regard to letter case; an empty value name is
// the key's default value.

#include <string>
#include <string_view>

#include "IRegistryBackend.h"

class TRegWrite {
 public:
  // Writes data as a plain string value, creating the key and every missing
  // key above it. Gives no sign when nothing could be written.
  void Write(TRegRoot root, std::string_view basePath, std::string_view suffix, std::string_view valueName,
             std::string_view data) const noexcept;
};

class TRegRead {
 public:
  // The value's text up to its first NUL, an expandable string unexpanded; ""
  // when the key or value is missing, the value is no string, the key cannot
  // be opened with full access, or anything failed. Creates nothing.
  std::string Read(TRegRoot root, std::string_view basePath, std::string_view suffix,
                   std::string_view valueName) const noexcept;
};

class TRegDeleteBool {
 public:
  // Deletes the key with every key below it. True when it existed and is gone;
  // false when it did not exist or anything failed (see
  // IRegistryBackend::DeleteKey for what a failure part-way leaves).
  bool Delete(TRegRoot root, std::string_view basePath, std::string_view suffix) const noexcept;
};
