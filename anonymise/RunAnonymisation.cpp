/*
 * Runs one anonymisation from an input file to an output file. It clears the progress figures,
 * checks both names, then streams the input through the filter that the options choose. A failed
 * check shows its message and returns an empty result before the busy state begins or a file is
 * opened.
 */
#include "RunAnonymisation.h"

#include <filesystem>

#include "AnonymiseStream.h"
#include "Duration.h"
#include "FileStreams.h"
#include "TickCount.h"

namespace {

// Blanks and control characters: every byte up to and including the space.
std::string_view Trimmed(std::string_view text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
  // letters would count as blanks.
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsExistingFile(const std::string& name) {
  // With an error_code a failed query does not throw; it counts as no file.
  std::error_code error;
  const auto status = std::filesystem::status(name, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

const char* ValidationMessage(const std::string& inputName, const std::string& outputName) {
  if (!IsExistingFile(inputName)) return "Er is geen bestand opgegeven om te openen.";
  if (Trimmed(outputName).empty()) return "Er is geen bestand opgegeven om de gegevens op te slaan.";
  if (Trimmed(inputName) == Trimmed(outputName)) return "Beide bestanden hebben dezelfde naam.";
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
  progress.ShowLinesRead({});
  progress.ShowElapsed({});
  progress.ShowLinesWritten({});
  if (const char* message = ValidationMessage(inputName, outputName)) {
    host.ShowMessage(message);
    return {};
  }

  // Constructed before the files and so destroyed after them: EndBusy also runs when an exception
  // leaves this function.
  TBusyGuard busy(host);
  const std::uint32_t startTick = GetTickCount();
  TInputFile input(inputName);
  TOutputFile output(outputName);
  const TRunResult result = options.thorough ? AnonymiseStream<TThoroughLineFilter>(input, output, progress)
                                             : AnonymiseStream(input, output, progress);
  // Closed before the second tick reading, so the elapsed time includes closing.
  input.Close();
  output.Close();
  progress.ShowElapsed(FormatDuration(TicksBetween(startTick, GetTickCount())));
  return result;
}
