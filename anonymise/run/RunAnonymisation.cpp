/*
 * Checks the two names, runs the chosen filter between the two files and turns the outcome into a
 * TRunResult. RunAnonymisation first settles which ends are standard streams, and refuses wrong
 * names before the host is told of any work. RunOnFiles then opens, filters and closes. An
 * EInOutError thrown on the way becomes a Failed result; any other exception passes on to the
 * caller.
 */
#include "RunAnonymisation.h"

#include <filesystem>
#include <optional>

#include "AnonymiseStream.h"
#include "FileStreams.h"
#include "GedcomHeader.h"
#include "InOutError.h"
#include "SystemRandom.h"
#include "TickCount.h"

namespace {

// Blanks and control characters: every byte up to and including the space.
std::string_view Trimmed(std::string_view text) {
  // Without the cast, a signed char would make the bytes of a UTF-8 letter such as "é" negative,
  // and they would be trimmed as blanks.
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Which ends of a run are the process's standard streams instead of named files.
struct TEnds {
  bool standardInput = false;
  bool standardOutput = false;
};

// The first thing wrong with the names, if anything is.
std::optional<TRefusal> Refusal(const std::string& inputName, const std::string& outputName,
                                const TRunOptions& options, TEnds ends) {
  // The order decides which refusal is told when several apply: a missing input comes before a
  // blank output name.
  if (!ends.standardInput && !IsInput(inputName, options)) return TRefusal::NoInput;
  if (Trimmed(outputName).empty()) return TRefusal::NoOutput;
  // With "-" for both names the texts are equal but the streams differ, so names are compared only
  // when both ends are named files.
  if (!ends.standardInput && !ends.standardOutput && Trimmed(inputName) == Trimmed(outputName)) {
    return TRefusal::SameNames;
  }
  return std::nullopt;
}

// Pairs each BeginBusy with one EndBusy, also when an exception leaves the scope. A copy would
// call EndBusy a second time, hence no copying.
class TBusyGuard {
 public:
  explicit TBusyGuard(IRunHost& host) : host_(host) { host_.BeginBusy(); }
  ~TBusyGuard() { host_.EndBusy(); }
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

 private:
  IRunHost& host_;
};

// The run between the two files, which are closed when it returns or throws.
TRunResult RunOnFiles(const std::string& inputName, const std::string& outputName, TEnds ends,
                      IRunProgress& progress, const TRunOptions& options) {
  const std::uint32_t startTick = TickCountNow();
  const TReadings readings = options.thorough ? TReadings::Twice : TReadings::Once;
  // The input is opened before the output is created, so an input that fails to open leaves the
  // output file untouched.
  TInputFile file = ends.standardInput ? TInputFile(TStandardStream(), readings) : TInputFile(inputName, readings);
  TStartKept input(file);
  TOutputFile output = ends.standardOutput ? TOutputFile(TStandardStream()) : TOutputFile(outputName);
  TRunResult result =
      !options.thorough ? AnonymiseStream(input, output, progress)
      : options.pseudonyms
          ? AnonymiseThoroughly(input, output, progress, TThoroughLineFilter(TPseudonyms(SystemRandomKey())),
                                options.year)
          : AnonymiseThoroughly(input, output, progress, TThoroughLineFilter(), options.year);
  // Asked only after the run, since input gathers its start while the run reads.
  result.headerMissing = !StartsWithGedcomHeader(input.Start());
  // Closed by hand because the destructors drop errors: output.Close() writes the last buffer and
  // throws if that fails. The time is taken afterwards, so it includes this last write.
  file.Close();
  output.Close();
  progress.ShowElapsed(TicksBetween(startTick, TickCountNow()));
  return result;
}

}  // namespace

bool IsInput(const std::string& name, const TRunOptions& options) {
  std::error_code error;
  // The name is UTF-8 on every system; a plain std::string would be read in
  // Windows' ANSI code page.
  const auto status = std::filesystem::status(std::u8string(name.begin(), name.end()), error);
  if (error) return false;
  // The status follows symbolic links, so a link to a regular file counts as one.
  return std::filesystem::is_regular_file(status) ||
         (options.acceptStreamInput && std::filesystem::is_fifo(status));
}

TRunResult RunAnonymisation(const std::string& inputName, const std::string& outputName, IRunProgress& progress,
                            IRunHost& host, const TRunOptions& options) {
  const TEnds ends{.standardInput = options.dashIsStandardStream && inputName == "-",
                   .standardOutput = options.dashIsStandardStream && outputName == "-"};
  progress.ShowDefaults();
  if (const std::optional<TRefusal> refusal = Refusal(inputName, outputName, options, ends)) {
    TRunResult refused;
    refused.end = TRunEnd::Refused;
    refused.refusal = *refusal;
    return refused;
  }

  // Declared outside the try, so that EndBusy comes after RunOnFiles has closed its files, whether
  // it returned or threw.
  const TBusyGuard busy(host);
  try {
    return RunOnFiles(inputName, outputName, ends, progress, options);
  } catch (const EInOutError& error) {
    TRunResult failed;
    failed.end = TRunEnd::Failed;
    failed.errorNumber = error.ErrorCode();
    return failed;
  }
}
