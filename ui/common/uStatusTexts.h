#pragma once
// What the three panels of both windows' status bars show (lines read,
// elapsed time of the last run, lines written). The numbers are only kept
// here; they become text when a panel is drawn, at most once a display
// frame.

#include <array>
#include <cstdint>
#include <string>

class TStatusTexts {
 public:
  static constexpr int kPanelCount = 3;

  // Every panel its default after two spaces ("  regels gelezen",
  // "  (dd:uu:mm:ss)", "  regels geschreven").
  void ShowDefaults() { shows_.fill(TShows::DefaultWords); }
  void ShowLinesRead(std::uint64_t lines) {
    linesRead_ = lines;
    shows_[0] = TShows::Number;
  }
  void ShowElapsed(std::uint32_t milliseconds) {
    elapsed_ = milliseconds;
    shows_[1] = TShows::Number;
  }
  void ShowLinesWritten(std::uint64_t lines) {
    linesWritten_ = lines;
    shows_[2] = TShows::Number;
  }

  // The text of panel 0, 1 or 2: before the first change its default words
  // without the spaces ("regels gelezen"), then two spaces and its default
  // words or its number ("  gelezen : 12", "  00:00:01:02", "  geschreven : 12").
  std::string PanelText(int index) const;

 private:
  enum class TShows : std::uint8_t { DesignWords, DefaultWords, Number };

  std::array<TShows, kPanelCount> shows_{TShows::DesignWords, TShows::DesignWords, TShows::DesignWords};
  std::uint64_t linesRead_ = 0;
  std::uint32_t elapsed_ = 0;
  std::uint64_t linesWritten_ = 0;
};
