/*
 * Turns the argument list into one anonymising run and its outcome into an exit status. Parsing
 * only records what it finds; RunCommandLine then judges the result in a fixed order: help,
 * version, usage errors, and only after those the run itself. Text the user asked for goes to
 * stdout, while messages and progress go to stderr, so they do not mix with results written to
 * standard output.
 */
#include "CommandLine.h"

#include <cstdio>
#include <string_view>

#include "CalendarYear.h"
#include "ConsoleProgress.h"
#include "RunAnonymisation.h"
#include "uCommandLineTexts.h"
#include "uTeksten.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitInOutError = 1;
constexpr int kExitUsage = 2;

struct TCommandLine {
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool thorough = false;
  bool pseudonyms = false;
  // Only noted while parsing, so that a help or version request elsewhere on the line still wins:
  // "--bogus --help" prints the usage and returns 0.
  bool unknownOption = false;
  std::vector<std::string> names;
};

// Options may stand anywhere before "--"; "-" on its own is a name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    // The size test must precede argument[0], because an empty argument has no first character; it
    // counts as a name.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.names.emplace_back(argument);
    } else if (argument == "--") {
      // From here on everything is a name, even a second "--": "-- -in.txt out.txt" gives the two
      // names "-in.txt" and "out.txt".
      optionsEnded = true;
    } else if (argument == "--help") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "-q" || argument == "--quiet") {
      line.quiet = true;
    } else if (argument == "--thorough") {
      line.thorough = true;
    } else if (argument == "--pseudonyms") {
      line.pseudonyms = true;
    } else {
      line.unknownOption = true;
    }
  }
  return line;
}

// A console has no busy state to show.
class TConsoleHost final : public IRunHost {
 public:
  void BeginBusy() override {}
  void EndBusy() override {}
};

void PrintMessage(const std::string& text) { std::fprintf(stderr, "quillmask-cli: %s\n", text.c_str()); }

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments) {
  const TCommandLine line = ParseCommandLine(arguments);
  if (line.help) {
    std::fputs(kCommandLineUsage, stdout);
    return kExitOk;
  }
  if (line.version) {
    std::puts("quillmask-cli " QUILLMASK_VERSION);
    return kExitOk;
  }
  if (line.unknownOption || line.names.size() != 2) {
    std::fputs(kCommandLineUsage, stderr);
    return kExitUsage;
  }
  if (line.pseudonyms && !line.thorough) {
    PrintMessage(kPseudonymsWithoutThorough);
    return kExitUsage;
  }

  TConsoleProgress progress(stderr, !line.quiet);
  TConsoleHost host;
  const TRunResult result = RunAnonymisation(line.names[0], line.names[1], progress, host,
                                             TRunOptions{.thorough = line.thorough,
                                                         .pseudonyms = line.pseudonyms,
                                                         .year = CurrentYear(),
                                                         .acceptStreamInput = true,
                                                         .dashIsStandardStream = true});
  switch (result.end) {
    case TRunEnd::Refused:
      PrintMessage(RefusalMessage(result.refusal));
      return kExitUsage;
    case TRunEnd::Failed:
      PrintMessage(InOutErrorMessage(result.errorNumber));
      return kExitInOutError;
    case TRunEnd::Done:
      break;
  }
  // Unmasked lines are a warning on a finished run; the exit status stays 0.
  if (result.unmaskedLines > 0) PrintMessage(CommandLineUnmaskedLinesMessage(result.unmaskedLines));
  return kExitOk;
}
