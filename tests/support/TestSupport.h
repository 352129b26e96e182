#pragma once
// Small doubles shared by the anonymiser's tests: an in-memory input
// (StringSource.h), a string output, and recorders for what a run reports.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AnonymiseStream.h"
#include "RunInterfaces.h"
#include "StringSource.h"

// The key a test renames identifiers under (a run draws its own).
inline constexpr TThoroughLineFilter::TKey kIdentifierKey{0x1DE171F1E5, 0x4B3A};
// The year a test's thorough run is made in (a run takes the clock's).
inline constexpr int kRunYear = 2026;

struct TStringOutput {
  std::string bytes;
  void Write(std::string_view text) { bytes += text; }
};

// Keeps every number shown, in order, panel by panel; ShowDefaults empties
// the panels.
class TRecordingProgress final : public IRunProgress {
 public:
  std::vector<std::uint64_t> read, written;
  std::vector<std::uint32_t> elapsed;
  int defaultsShown = 0;
  void ShowDefaults() override {
    ++defaultsShown;
    read.clear();
    written.clear();
    elapsed.clear();
  }
  void ShowLinesRead(std::uint64_t lines) override { read.push_back(lines); }
  void ShowElapsed(std::uint32_t milliseconds) override { elapsed.push_back(milliseconds); }
  void ShowLinesWritten(std::uint64_t lines) override { written.push_back(lines); }
};

class TRecordingHost final : public IRunHost {
 public:
  int busyDepth = 0;
  int busyCalls = 0;
  void BeginBusy() override {
    ++busyDepth;
    ++busyCalls;
  }
  void EndBusy() override { --busyDepth; }
};

inline std::string AnonymiseInMemory(std::string_view input, std::size_t chunk = 1 << 20) {
  TStringSource source(input, chunk);
  TStringOutput output;
  TRecordingProgress progress;
  AnonymiseStream(source, output, progress);
  return output.bytes;
}
