#pragma once
// Progress of a command-line run on standard error. When it is wanted and
// standard error is a terminal, the counts are redrawn on one line at most
// about ten times a second; otherwise nothing is shown.

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "RunInterfaces.h"

class TConsoleProgress final : public IRunProgress {
 public:
  TConsoleProgress(std::FILE* stream, bool wanted);

  void ShowDefaults() override;
  void ShowLinesRead(std::uint64_t lines) override { Update(read_, lines); }
  void ShowLinesWritten(std::uint64_t lines) override { Update(written_, lines); }
  // Ends the line with the time in brackets.
  void ShowElapsed(std::uint32_t milliseconds) override;

 private:
  // Only the count is kept; it becomes text when the line is drawn.
  void Update(std::uint64_t& count, std::uint64_t lines) {
    if (!live_) return;
    count = lines;
    Refresh();
  }
  void Refresh();
  void Draw(char ending);

  std::FILE* stream_;
  bool live_;
  std::chrono::steady_clock::time_point lastDraw_{};
  std::uint64_t read_ = 0, written_ = 0;  // 0 before the first line: nothing is drawn for it
};
