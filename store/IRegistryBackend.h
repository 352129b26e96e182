#pragma once
// The edge between the registry access classes (RegistryAccess.h) and the
// place where the keys really live. Every call is one complete operation: it
// opens its own connection, does its one thing in one transaction, and
// releases the connection before it returns; nothing is held between calls.
//
// Key paths arrive normalised: parts joined by single backslashes, no empty
// part, never empty as a whole. Names of keys and values match without regard
// to letter case. Store failures are answered with "" or false, never thrown;
// only resource exhaustion (std::bad_alloc) may escape.

#include <string>

// The registry roots of this program; it only ever uses the current user's.
enum class TRegRoot { CurrentUser };

class IRegistryBackend {
 public:
  // Opens keyPath, creating it and every missing key above it, and stores data
  // as a plain string value (REG_SZ). When the store cannot be written nothing
  // is written.
  virtual void WriteString(TRegRoot root, const std::string& keyPath, const std::string& name,
                           const std::string& data) = 0;

  // The text of a plain or expandable string value (REG_SZ, REG_EXPAND_SZ) up
  // to its first NUL, unexpanded. "" for a missing store, key or value, for a
  // value of another type, for a store that cannot be opened with full access,
  // and on any failure. Creates nothing.
  virtual std::string ReadString(TRegRoot root, const std::string& keyPath, const std::string& name) = 0;

  // Removes keyPath with every key below it and all their values. True only
  // when the key existed and is gone. Creates nothing. The SQLite store
  // deletes all or nothing; the Windows registry keeps deleted what went
  // before a failure part-way.
  virtual bool DeleteKey(TRegRoot root, const std::string& keyPath) = 0;

 protected:
  ~IRegistryBackend() = default;
};

// The registry of this platform, defined by its back end (SqliteRegistry.cpp
// or WindowsRegistry.cpp); lives as long as the program.
IRegistryBackend& PlatformRegistry();
