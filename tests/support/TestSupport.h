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

// The year a test's thorough run is made in (a run takes the clock's).
inline constexpr int kRunYear = 2026;

// A thorough run's input or output as single bytes, one per code unit
// (units above 255 become 0x80), without an odd byte at the end, in the
// code units the thorough run reads input in (DetectEncodingAfterBlanks).
inline std::string NarrowThoroughText(std::string_view input, std::string_view text) {
  std::string narrow;
  auto narrowAll = [&]<class Units>() {
    const TUnitView<Units> units(text);
    for (std::size_t i = 0; i < units.size(); ++i) narrow += static_cast<char>(units[i] > 255 ? 0x80 : units[i]);
  };
  switch (DetectEncodingAfterBlanks(input).value_or(TUnitKind::Byte)) {
    case TUnitKind::Byte: narrowAll.operator()<TByteUnits>(); break;
    case TUnitKind::Utf16LittleEndian: narrowAll.operator()<TUtf16Units<false>>(); break;
    case TUnitKind::Utf16BigEndian: narrowAll.operator()<TUtf16Units<true>>(); break;
  }
  return narrow;
}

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
