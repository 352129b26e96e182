/*
 * Turns a list of arguments into one run or one check and returns the exit status for it. Parsing
 * only records what was asked and does not fail; RunCommandLine then settles it in a fixed order:
 * unknown option, help, version, misuse, check, run. Helpers that report a failure print the
 * message and return the status, so their callers can return it directly. Findings, help and
 * version text go to standard output, while messages, summaries and progress go to standard error.
 */
#include "CommandLine.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "CalendarYear.h"
#include "CheckGedcom.h"
#include "ConsoleProgress.h"
#include "RunAnonymisation.h"
#include "uCheckTexts.h"
#include "uCommandLineTexts.h"
#include "uTeksten.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitInOutError = 1;
// Also returned when a run or check is refused, not just for a misused command line.
constexpr int kExitUsage = 2;
constexpr int kExitFound = 3;  // a check found lines that give someone away

// The arguments as given, not yet checked against each other; for a run, names holds the input and
// then the output.
struct TCommandLine {
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool thorough = false;
  bool pseudonyms = false;
  bool check = false;
  std::string unknownOption;  // the first one, as given; empty when there is none
  std::vector<std::string> names;
};

// Options may stand anywhere before "--"; "-" on its own is a name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    // The size test comes before argument[0], so an empty argument counts as a name and is not
    // indexed. After "--" everything is a name: "-- -q" gives the name "-q", and so does a second
    // "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.names.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      line.help = true;
    } else if (argument == "-V" || argument == "--version") {
      line.version = true;
    } else if (argument == "-q" || argument == "--quiet") {
      line.quiet = true;
    } else if (argument == "--thorough") {
      line.thorough = true;
    } else if (argument == "--pseudonyms") {
      line.pseudonyms = true;
    } else if (argument == "--check") {
      line.check = true;
    } else if (line.unknownOption.empty()) {
      // Short options cannot be joined: "-qV" matches none of the above and is kept whole.
      line.unknownOption = argument;
    }
  }
  return line;
}

// What is wrong with a line of known options, if anything.
std::optional<std::string> Misuse(const TCommandLine& line) {
  // Settled first, because a check takes one name where a run takes two. Quiet is allowed with it.
  if (line.check) {
    if (line.names.size() != 1 || line.thorough || line.pseudonyms) return kCheckTakesOneFile;
    return std::nullopt;
  }
  if (line.names.empty()) return kNamesMissing;
  if (line.names.size() == 1) return OutputMissingMessage(line.names[0]);
  // With names a, b, c and d, the message is about c, the first one too many.
  if (line.names.size() > 2) return ExtraNameMessage(line.names[2]);
  if (line.pseudonyms && !line.thorough) return kPseudonymsWithoutThorough;
  return std::nullopt;
}

// A console has no busy state to show.
class TConsoleHost final : public IRunHost {
 public:
  void BeginBusy() override {}
  void EndBusy() override {}
};

void PrintMessage(const std::string& text) { std::fprintf(stderr, "quillmask-cli: %s\n", text.c_str()); }

// In one line, with where the help is in a second, as GNU programs do.
int ReportMisuse(const std::string& text) {
  PrintMessage(text);
  std::fprintf(stderr, "%s\n", kTryHelp);
  return kExitUsage;
}

// A run or check that did not end done: its message and exit status.
int ReportEnd(TRunEnd end, TRefusal refusal, int errorNumber) {
  // The caller has ruled out Done. The refusal counts only for Refused; for any other end the
  // error number does.
  if (end == TRunEnd::Refused) {
    PrintMessage(RefusalMessage(refusal));
    return kExitUsage;
  }
  PrintMessage(InOutErrorMessage(errorNumber));
  return kExitInOutError;
}

// Each finding on a line of standard output as it is found, unless quiet.
class TPrintedFindings final : public ICheckFindings {
 public:
  TPrintedFindings(std::string fileName, bool quiet) : fileName_(std::move(fileName)), quiet_(quiet) {}
  void Found(std::uint64_t line, TFindingKind kind, std::string_view record, std::string_view text) override {
    if (quiet_) return;
    // AppendFindingLine adds to the string, so without this earlier findings would be printed
    // again.
    shown_.clear();
    AppendFindingLine(shown_, fileName_, line, kind, record, text);
    shown_ += '\n';
    std::fwrite(shown_.data(), 1, shown_.size(), stdout);
  }
  bool WantsText() const override { return !quiet_; }

 private:
  std::string fileName_;
  bool quiet_;
  std::string shown_;  // the line being written, kept for the next
};

int RunCheck(const TCommandLine& line) {
  TPrintedFindings findings(line.names[0], line.quiet);
  const TCheckResult result = CheckGedcom(line.names[0], findings,
                                          TRunOptions{.year = CurrentYear(), .acceptStreamInput = true,
                                                      .dashIsStandardStream = true});
  // Standard output may be buffered; flushing it here puts the findings before the summary when
  // both go to the same terminal.
  std::fflush(stdout);
  if (result.end != TRunEnd::Done) return ReportEnd(result.end, TRefusal::NoInput, result.errorNumber);
  std::fprintf(stderr, "%s\n", CheckSummary(result.counts).c_str());
  // Taken from the result, not from what was printed, so quiet does not change the status.
  return result.Findings() == 0 ? kExitOk : kExitFound;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments) {
  const TCommandLine line = ParseCommandLine(arguments);
  // Comes before help, so "--help --foo" is reported as misuse.
  if (!line.unknownOption.empty()) return ReportMisuse(UnknownOptionMessage(line.unknownOption));
  if (line.help) {
    std::fputs(CommandLineHelp(THelpLanguage::Dutch).c_str(), stdout);
    return kExitOk;
  }
  if (line.version) {
    std::puts("quillmask-cli " QUILLMASK_VERSION "\nCopyright (C) " QUILLMASK_COPYRIGHT);
    return kExitOk;
  }
  // Comes after help and version, which need no names.
  if (const std::optional<std::string> misuse = Misuse(line)) return ReportMisuse(*misuse);
  if (line.check) return RunCheck(line);

  TConsoleProgress progress(stderr, !line.quiet);
  TConsoleHost host;
  const TRunResult result = RunAnonymisation(line.names[0], line.names[1], progress, host,
                                             TRunOptions{.thorough = line.thorough,
                                                         .pseudonyms = line.pseudonyms,
                                                         .year = CurrentYear(),
                                                         .acceptStreamInput = true,
                                                         .dashIsStandardStream = true});
  if (result.end != TRunEnd::Done) return ReportEnd(result.end, result.refusal, result.errorNumber);
  // This message and the one on unmasked lines appear even when quiet, and leave the status at 0;
  // the thorough summary is dropped when quiet.
  if (result.headerMissing) PrintMessage(NotGedcomMessage(line.names[0]));
  if (line.thorough && !line.quiet) {
    const TRunResult::TThoroughWork& work = result.thorough;
    PrintMessage(ThoroughSummary(work.masked, work.notes, work.people, work.families));
  }
  if (result.unmaskedLines > 0) PrintMessage(CommandLineUnmaskedLinesMessage(result.unmaskedLines));
  return kExitOk;
}
