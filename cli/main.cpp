// quillmask-cli: the anonymising run from the command line.

#include <cstdio>
#include <string>
#include <string_view>

#include "ConsoleProgress.h"
#include "InOutError.h"
#include "RunAnonymisation.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitInOutError = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "Usage: quillmask-cli INPUT OUTPUT\n"
    "Writes an anonymised copy of the GEDCOM file INPUT to OUTPUT: name lines\n"
    "are masked, notes are removed with their continuation lines, every other\n"
    "line is copied as it stands. INPUT is never modified. INPUT is a regular\n"
    "file or a pipe, read until its writer closes it; a device is refused.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 done, 1 input/output error, 2 wrong file names or usage.\n";

class TConsoleHost final : public IRunHost {
 public:
  void ShowMessage(const std::string& text) override {
    std::fprintf(stderr, "quillmask-cli: %s\n", text.c_str());
    messageShown_ = true;
  }
  void BeginBusy() override {}
  void EndBusy() override {}
  bool MessageShown() const { return messageShown_; }

 private:
  bool messageShown_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::puts("quillmask-cli " QUILLMASK_VERSION);
    return kExitOk;
  }
  // "--" ends the options, so that a file name may start with "-".
  const int first = argc > 1 && std::string_view(argv[1]) == "--" ? 2 : 1;
  if (argc - first != 2 || (first == 1 && argv[1][0] == '-' && argv[1][1] != '\0')) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }

  TConsoleProgress progress(stderr);
  TConsoleHost host;
  try {
    RunAnonymisation(argv[first], argv[first + 1], progress, host, TRunOptions{.acceptStreamInput = true});
  } catch (const EInOutError& error) {
    std::fprintf(stderr, "quillmask-cli: %s\n", WithFullStop(error.what()).c_str());
    return kExitInOutError;
  }
  return host.MessageShown() ? kExitUsage : kExitOk;
}
