#pragma once
// The main window's status bar on the Windows API: three text panels (lines
// read, elapsed time of the last run, lines written), and the progress sink
// of a run.
//
// A run calls the Show operations about once a buffer, thousands of times a
// second, so each call only keeps the number; it becomes the control's text
// at most once per display frame, and the control is then repainted at once
// (synchronously, without handling messages). The last state always reaches
// the control: through a message to it when the program handles messages
// again, or earlier through Flush.

#include <windows.h>

#include <array>
#include <chrono>
#include <cstdint>

#include "RunInterfaces.h"
#include "uFrameTicker.h"
#include "uStatusTexts.h"

class TStatusBar final : public IRunProgress {
 public:
  static constexpr int kPanelCount = TStatusTexts::kPanelCount;

  TStatusBar() = default;
  TStatusBar(const TStatusBar&) = delete;
  TStatusBar& operator=(const TStatusBar&) = delete;

  // Takes over control, a status bar of the common controls, and gives it
  // its panels with their design widths (123, 90 and the rest) and texts
  // ("regels gelezen", "(dd:uu:mm:ss)", "regels geschreven").
  void Attach(HWND control);

  // Panel edges from the bar's current width W, truncated: 3W/8, 2W/8, and
  // the last panel reaching the right end of the bar.
  void LayoutStatusPanels();

  // Panels 0, 1 and 2, as TStatusTexts shows them: "  regels gelezen",
  // "  (dd:uu:mm:ss)", "  regels geschreven" after ShowDefaults, and
  // "  gelezen : 12", "  00:00:01:02", "  geschreven : 12" after a number.
  void ShowDefaults() override;
  void ShowLinesRead(std::uint64_t lines) override;
  void ShowElapsed(std::uint32_t milliseconds) override;
  void ShowLinesWritten(std::uint64_t lines) override;

  // Hands the texts not yet shown to the control and repaints it at once.
  void Flush();

 private:
  static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
  void Changed();
  void SetPanelText(int index);

  HWND control_ = nullptr;
  TStatusTexts texts_;
  std::array<bool, kPanelCount> changed_{};  // panels whose text the control does not have yet
  bool flushPosted_ = false;
  // Asked at every call, so that a repaint is late by one line at most.
  TFrameTicker frames_{std::chrono::milliseconds(16)};
};
