#pragma once
// The Windows registry itself, where other programs of the same maker read
// and write the same keys. Every operation opens its own key handles and
// closes them before it returns. Unlike the SQLite store a delete is not one
// transaction: when it fails part-way, what was deleted stays deleted.

#include "IRegistryBackend.h"

class TWindowsRegistry final : public IRegistryBackend {
 public:
  void WriteString(TRegRoot root, const std::string& keyPath, const std::string& name,
                   const std::string& data) override;
  std::string ReadString(TRegRoot root, const std::string& keyPath, const std::string& name) override;
  bool DeleteKey(TRegRoot root, const std::string& keyPath) override;
};
