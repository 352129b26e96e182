#pragma once
// Progress of a command-line run on standard error. When it is wanted and
// standard error is a terminal, the counts are redrawn on one line at most
// about ten times a second; otherwise nothing is shown.

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "RunAnonymisation.h"

class TConsoleProgress final : public IRunProgress {
 public:
  TConsoleProgress(std::FILE* stream, bool wanted);

  void ShowLinesRead(std::string_view text) override { Update(read_, text); }
  void ShowElapsed(std::string_view text) override;
  void ShowLinesWritten(std::string_view text) override { Update(written_, text); }

 private:
  void Update(std::string& panel, std::string_view text) {
    if (!live_) return;
    panel.assign(text);  // fits the string's reserved room: no allocation
    if (++sinceClockCheck_ >= kCallsPerClockCheck) Refresh();
  }
  void Refresh();
  void Draw(char ending);

  static constexpr int kCallsPerClockCheck = 4096;  // reading the clock on every line would cost more than the line
  std::FILE* stream_;
  bool live_;
  int sinceClockCheck_ = 0;
  std::chrono::steady_clock::time_point lastDraw_{};
  std::string read_, written_;
};
