/*
 * Keeps the latest counts and redraws them over one terminal line, held back by a minimum
 * interval. ShowElapsed draws once more and ends the line.
 */
#include "ConsoleProgress.h"

#include <unistd.h>

#include <string>

#include "Duration.h"
#include "uTeksten.h"

namespace {
constexpr auto kRefreshInterval = std::chrono::milliseconds(100);
}

TConsoleProgress::TConsoleProgress(std::FILE* stream, bool wanted)
    : stream_(stream), live_(wanted && isatty(fileno(stream)) == 1) {}

void TConsoleProgress::ShowDefaults() { read_ = written_ = 0; }

void TConsoleProgress::Refresh() {
  const auto now = std::chrono::steady_clock::now();
  // A skipped redraw loses nothing: the counts are already stored, and ShowElapsed draws them
  // without this check.
  if (now - lastDraw_ < kRefreshInterval) return;
  lastDraw_ = now;
  // Leaves the cursor at the start of the line, ready to be overwritten.
  Draw('\r');
}

void TConsoleProgress::ShowElapsed(std::uint32_t milliseconds) {
  if (!live_) return;
  Draw(' ');
  std::fprintf(stream_, "(%s)\n", FormatDuration(milliseconds).c_str());
}

void TConsoleProgress::Draw(char ending) {
  const std::string read = read_ > 0 ? LinesReadText(read_) : std::string();
  const std::string written = written_ > 0 ? LinesWrittenText(written_) : std::string();
  std::fprintf(stream_, "\r%s  %s%c", read.c_str(), written.c_str(), ending);
  std::fflush(stream_);
}
