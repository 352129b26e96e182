#include "RunAnonymisation.h"

#include <filesystem>

#include "AnonymiseStream.h"
#include "Duration.h"
#include "FileStreams.h"
#include "SystemRandom.h"
#include "TickCount.h"

namespace {

// Blanks and control characters: every byte up to and including the space.
std::string_view Trimmed(std::string_view text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Anything else would be opened but might never end, or never begin.
bool IsInput(const std::string& name, const TRunOptions& options) {
  std::error_code error;
  // The name is UTF-8 on every system; a plain std::string would be read in
  // Windows' ANSI code page.
  const auto status = std::filesystem::status(std::u8string(name.begin(), name.end()), error);
  if (error) return false;
  return std::filesystem::is_regular_file(status) ||
         (options.acceptStreamInput && std::filesystem::is_fifo(status));
}

// Which ends of a run are the process's standard streams instead of named files.
struct TEnds {
  bool standardInput = false;
  bool standardOutput = false;
};

const char* ValidationMessage(const std::string& inputName, const std::string& outputName,
                              const TRunOptions& options, TEnds ends) {
  if (!ends.standardInput && !IsInput(inputName, options)) return "Er is geen bestand opgegeven om te openen.";
  if (Trimmed(outputName).empty()) return "Er is geen bestand opgegeven om de gegevens op te slaan.";
  if (!ends.standardInput && !ends.standardOutput && Trimmed(inputName) == Trimmed(outputName)) {
    return "Beide bestanden hebben dezelfde naam.";
  }
  return nullptr;
}

class TBusyGuard {
 public:
  explicit TBusyGuard(IRunHost& host) : host_(host) { host_.BeginBusy(); }
  ~TBusyGuard() { host_.EndBusy(); }
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

 private:
  IRunHost& host_;
};

}  // namespace

TRunResult RunAnonymisation(const std::string& inputName, const std::string& outputName, IRunProgress& progress,
                            IRunHost& host, const TRunOptions& options) {
  const TEnds ends{.standardInput = options.dashIsStandardStream && inputName == "-",
                   .standardOutput = options.dashIsStandardStream && outputName == "-"};
  progress.ShowLinesRead({});
  progress.ShowElapsed({});
  progress.ShowLinesWritten({});
  if (const char* message = ValidationMessage(inputName, outputName, options, ends)) {
    host.ShowMessage(message);
    return {};
  }

  TBusyGuard busy(host);
  const std::uint32_t startTick = TickCountNow();
  TInputFile input = ends.standardInput ? TInputFile(TStandardStream()) : TInputFile(inputName);
  TOutputFile output = ends.standardOutput ? TOutputFile(TStandardStream()) : TOutputFile(outputName);
  const TRunResult result =
      !options.thorough ? AnonymiseStream(input, output, progress)
      : options.pseudonyms
          ? AnonymiseStream(input, output, progress,
                            TThoroughLineFilter(SystemRandomKey(), TPseudonyms(SystemRandomKey())))
          : AnonymiseStream(input, output, progress, TThoroughLineFilter(SystemRandomKey()));
  input.Close();
  output.Close();
  progress.ShowElapsed(FormatDuration(TicksBetween(startTick, TickCountNow())));
  return result;
}
