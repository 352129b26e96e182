// quillmask-cli: the anonymising run from the command line.

#include <cinttypes>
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
    "Usage: quillmask-cli [--thorough] INPUT OUTPUT\n"
    "Writes an anonymised copy of the GEDCOM file INPUT to OUTPUT: name lines\n"
    "are masked, notes are removed with their continuation lines, every other\n"
    "line is copied as it stands. INPUT is never modified.\n"
    "\n"
    "  --thorough  read every line as GEDCOM: remove every note with all lines\n"
    "              below it, and mask names, name parts, addresses, contact\n"
    "              data, identifiers and source texts, keeping their lines\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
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
  TRunOptions options;
  int first = 1;
  for (bool optionsEnded = false; first < argc && !optionsEnded && argv[first][0] == '-' && argv[first][1] != '\0';
       ++first) {
    const std::string_view option(argv[first]);
    if (option == "--") {
      optionsEnded = true;
    } else if (option == "--thorough") {
      options.thorough = true;
    } else {
      std::fputs(kUsage, stderr);
      return kExitUsage;
    }
  }
  if (argc - first != 2) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }

  TConsoleProgress progress(stderr);
  TConsoleHost host;
  try {
    const TRunResult result = RunAnonymisation(argv[first], argv[first + 1], progress, host, options);
    if (result.unmaskedLines > 0) {
      std::fprintf(stderr,
                   "quillmask-cli: %" PRIu64 " %s met naamdelen of andere persoonsgegevens ongemaskeerd gekopieerd; "
                   "met --thorough worden ze gemaskeerd.\n",
                   result.unmaskedLines, result.unmaskedLines == 1 ? "regel" : "regels");
    }
  } catch (const EInOutError& error) {
    std::fprintf(stderr, "quillmask-cli: %s\n", WithFullStop(error.what()).c_str());
    return kExitInOutError;
  }
  return host.MessageShown() ? kExitUsage : kExitOk;
}
