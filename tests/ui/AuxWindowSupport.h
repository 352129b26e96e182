#pragma once
// Support for the tests of the help window, the information window and the
// desktop launcher: a private registry store, the records written into it,
// another program holding that store locked, and a launcher that records
// what the desktop would be asked to open.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "SqliteRegistry.h"
#include "uShellExecute.h"
#include "RegistryAccess.h"

// Points XDG_CONFIG_HOME at a fresh temporary folder for its lifetime, so the
// registry store starts empty and the user's own one is never touched.
class TTempConfigHome {
 public:
  TTempConfigHome()
      : previous_(qgetenv("XDG_CONFIG_HOME")), hadPrevious_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
  }
  ~TTempConfigHome() {
    if (hadPrevious_) {
      qputenv("XDG_CONFIG_HOME", previous_);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }
  TTempConfigHome(const TTempConfigHome&) = delete;
  TTempConfigHome& operator=(const TTempConfigHome&) = delete;

  bool IsValid() const { return folder_.isValid(); }

 private:
  QTemporaryDir folder_;
  QByteArray previous_;
  bool hadPrevious_;
};

// The maker record, "Software\Vantorel\".
inline void WriteMakerValue(std::string_view name, std::string_view data) {
  TRegWrite().Write(TRegRoot::CurrentUser, "Software\\Vantorel\\", "", name, data);
}

// The program record, subkey "Programma" of "Software\Vantorel\Quillmask\1.00\".
inline void WriteProgramValue(std::string_view name, std::string_view data) {
  TRegWrite().Write(TRegRoot::CurrentUser, "Software\\Vantorel\\Quillmask\\1.00\\", "Programma\\", name, data);
}

// Another program that holds the store's write lock for its lifetime; the
// store exists before it.
class TStoreLockedElsewhere {
 public:
  TStoreLockedElsewhere() {
    WriteMakerValue("Bezet", "ja");
    sqlite3_open_v2(RegistryFile(TRegRoot::CurrentUser).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~TStoreLockedElsewhere() { sqlite3_close_v2(db_); }
  TStoreLockedElsewhere(const TStoreLockedElsewhere&) = delete;
  TStoreLockedElsewhere& operator=(const TStoreLockedElsewhere&) = delete;

  bool IsLocked() const { return locked_; }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

// Collects every request instead of opening anything, for its lifetime.
struct TRecordedRequests {
  std::vector<TShellRequest> requests;
  TShellLauncherOverride override{[this](const TShellRequest& request) { requests.push_back(request); }};
};
