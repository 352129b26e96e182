#pragma once
// Small doubles shared by the anonymiser's tests: an in-memory input that
// hands out its bytes in chunks of a chosen size, a string output, and
// recorders for what a run reports.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AnonymiseStream.h"
#include "ByteSource.h"
#include "RunAnonymisation.h"

// The key a test renames identifiers under (a run draws its own).
inline constexpr TThoroughLineFilter::TKey kIdentifierKey{0x1DE171F1E5, 0x4B3A};

class TStringSource final : public IByteSource {
 public:
  explicit TStringSource(std::string_view bytes, std::size_t chunk = 1 << 20) : bytes_(bytes), chunk_(chunk) {}
  std::size_t Read(char* destination, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, bytes_.size()});
    std::memcpy(destination, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
};

struct TStringOutput {
  std::string bytes;
  void Write(std::string_view text) { bytes += text; }
};

// Keeps every text shown, in order, panel by panel.
class TRecordingProgress final : public IRunProgress {
 public:
  std::vector<std::string> read, elapsed, written;
  void ShowLinesRead(std::string_view text) override { read.emplace_back(text); }
  void ShowElapsed(std::string_view text) override { elapsed.emplace_back(text); }
  void ShowLinesWritten(std::string_view text) override { written.emplace_back(text); }
};

class TRecordingHost final : public IRunHost {
 public:
  std::vector<std::string> messages;
  int busyDepth = 0;
  int busyCalls = 0;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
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
