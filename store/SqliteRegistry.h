#pragma once
// The registry kept in one SQLite file per root, shared with other programs of
// the same maker (layout in docs/store.md). Safe for
// several processes at once: every write is one immediate transaction, and a
// connection waits a short while for another one's lock before it gives up.
// A file that is not a store of this layout is never written to.

#include <filesystem>

#include "IRegistryBackend.h"

class TSqliteRegistry final : public IRegistryBackend {
 public:
  void WriteString(TRegRoot root, const std::string& keyPath, const std::string& name,
                   const std::string& data) override;
  std::string ReadString(TRegRoot root, const std::string& keyPath, const std::string& name) override;
  bool DeleteKey(TRegRoot root, const std::string& keyPath) override;
};

// ${XDG_CONFIG_HOME:-$HOME/.config}/registry/HKEY_CURRENT_USER.sqlite, taken
// from the environment at each call. A relative XDG_CONFIG_HOME is ignored;
// empty when no absolute folder is known.
std::filesystem::path RegistryFile(TRegRoot root);
