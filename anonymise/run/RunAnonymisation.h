#pragma once
// One anonymisation run: checks the two file names, streams the input through
// the line filter into the output, and reports progress as it goes. The run
// holds no window; it reaches the user only through the two interfaces below.

#include <cstdint>
#include <string>
#include <string_view>

// Where the run shows its progress. An empty text puts the default back.
// Called for every line read and every line written, so implementations
// must be cheap; the text is only valid during the call.
class IRunProgress {
 public:
  virtual void ShowLinesRead(std::string_view text) = 0;
  virtual void ShowElapsed(std::string_view text) = 0;
  virtual void ShowLinesWritten(std::string_view text) = 0;

 protected:
  ~IRunProgress() = default;
};

// What the run asks of the program that starts it.
class IRunHost {
 public:
  // Shows text in the plain message box and returns when it is closed.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;

 protected:
  ~IRunHost() = default;
};

// What a caller may ask of a run beyond the window's defaults.
struct TRunOptions {
  // The structure-aware filter (ThoroughLineFilter.h) instead of the default
  // line filter (GedcomLineFilter.h).
  bool thorough = false;
  // With thorough: pseudonyms of the same shape in place of the asterisks,
  // from a key drawn for this run (Pseudonyms.h).
  bool pseudonyms = false;
  // Also read a pipe or FIFO, which ends when its writer closes it, as a
  // command line hands one over. By default, as in the window, only a
  // regular file is an input. A device (a terminal, /dev/zero) never is: it
  // may never end.
  bool acceptStreamInput = false;
  // The name "-" stands for standard input as the input and for standard
  // output as the output, as on a command line. A standard stream needs no
  // existing file, takes no lock and is never compared with the other name.
  bool dashIsStandardStream = false;
};

// What a finished run found.
struct TRunResult {
  // Lines a default run copied unchanged with a value that the thorough
  // filter masks wherever the line stands (see HoldsMaskedValue in MaskRules.h);
  // 0 for a thorough run.
  std::uint64_t unmaskedLines = 0;
};

// Runs once. A wrong file name is answered through host.ShowMessage and the
// run returns without touching a file; input/output failures are thrown as
// EInOutError after both files are closed and host.EndBusy() has been called.
// The input file is never written to. The result is empty when the run
// stopped at a wrong file name.
TRunResult RunAnonymisation(const std::string& inputName, const std::string& outputName, IRunProgress& progress,
                            IRunHost& host, const TRunOptions& options = {});
