#include "ConsoleProgress.h"

#include <unistd.h>

namespace {
constexpr auto kRefreshInterval = std::chrono::milliseconds(100);
}

TConsoleProgress::TConsoleProgress(std::FILE* stream, bool wanted)
    : stream_(stream), live_(wanted && isatty(fileno(stream)) == 1) {
  read_.reserve(64);
  written_.reserve(64);
}

void TConsoleProgress::Refresh() {
  sinceClockCheck_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDraw_ < kRefreshInterval) return;
  lastDraw_ = now;
  Draw('\r');
}

void TConsoleProgress::ShowElapsed(std::string_view text) {
  if (!live_ || text.empty()) return;
  Draw(' ');
  std::fprintf(stream_, "(%.*s)\n", static_cast<int>(text.size()), text.data());
}

void TConsoleProgress::Draw(char ending) {
  std::fprintf(stream_, "\r%s  %s%c", read_.c_str(), written_.c_str(), ending);
  std::fflush(stream_);
}
