#pragma once
// Support for the tests of the help window, the information window and the
// desktop launcher: a private registry store, the records written into it,
// and a launcher that records what the desktop would be asked to open.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

#include "uShellExecute.h"
#include "vtReg.h"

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

// Collects every request instead of opening anything, for its lifetime.
struct TRecordedRequests {
  std::vector<TShellRequest> requests;
  TShellLauncherOverride override{[this](const TShellRequest& request) { requests.push_back(request); }};
};
