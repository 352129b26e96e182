#pragma once
// What a run and the program that starts it say to each other: the progress
// it reports, what it asks of its host, the options it takes and how it
// ended. All of it numbers and choices, no text: the command line and the
// windows word it for the user (uTeksten.h).

#include <cstdint>

// Where the run shows its progress: the lines read and written so far, told
// about once a buffer (kBytesPerReport in AnonymiseStream.h) and once more
// at the end, when they are the run's totals. A count is told again only
// when it has changed.
class IRunProgress {
 public:
  // No lines and no time yet: what shows before a run.
  virtual void ShowDefaults() = 0;
  virtual void ShowLinesRead(std::uint64_t lines) = 0;
  virtual void ShowLinesWritten(std::uint64_t lines) = 0;
  // The whole run's time, once both files are closed.
  virtual void ShowElapsed(std::uint32_t milliseconds) = 0;

 protected:
  ~IRunProgress() = default;
};

// What the run asks of the program that starts it.
class IRunHost {
 public:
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
  // With thorough: the year the run is made in, which tells who may still be
  // alive (LivingPeople.h). The windows and the command line take it from the
  // clock; 0 counts no date as old.
  int year = 0;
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

enum class TRunEnd : std::uint8_t {
  Done,
  Refused,  // a wrong file name, before any file was touched
  Failed,   // an input or output failure
};

// The file names a run refuses.
enum class TRefusal : std::uint8_t {
  NoInput,    // the input names no file the run reads
  NoOutput,   // the output name is empty or blank
  SameNames,  // both names are the same, blanks around them aside
};

// How a run ended, and what it found.
struct TRunResult {
  TRunEnd end = TRunEnd::Done;
  TRefusal refusal = TRefusal::NoInput;  // which, when refused
  // When failed: the Windows error number of the failure, on every system
  // (InOutError.h).
  int errorNumber = 0;
  // Lines a default run copied unchanged with a value that the thorough
  // filter masks wherever the line stands (MaskedValueCount.h);
  // 0 for a thorough run and for a run that did not end done.
  std::uint64_t unmaskedLines = 0;
  // When done: the input does not begin with the header's "0 HEAD"
  // (GedcomHeader.h), so it may be no GEDCOM file at all.
  bool headerMissing = false;
  // What a thorough run did: values masked (or given pseudonyms), notes
  // removed (a note with its lines counts once), and the people and
  // families it protected as possibly alive.
  struct TThoroughWork {
    std::uint64_t masked = 0, notes = 0, people = 0, families = 0;
  } thorough;
};
