#pragma once
// The main window's status bar on the Windows API: three text panels (lines
// read, elapsed time of the last run, lines written), and the progress sink
// of a run.
//
// A run calls the Show operations for every line, so each call only keeps
// the text; the control takes it at most once per display frame, and is
// then repainted at once (synchronously, without handling messages). The
// last text always reaches the control: through a message to it when the
// program handles messages again, or earlier through Flush.

#include <windows.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "RunAnonymisation.h"
#include "uFrameTicker.h"

class TStatusBar final : public IRunProgress {
 public:
  static constexpr int kPanelCount = 3;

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

  // Panels 0, 1 and 2. A non-empty text is shown after two spaces; an empty
  // text shows the panel's default ("  regels gelezen", "  (dd:uu:mm:ss)",
  // "  regels geschreven").
  void ShowLinesRead(std::string_view text) override;
  void ShowElapsed(std::string_view text) override;
  void ShowLinesWritten(std::string_view text) override;

  // Hands the texts not yet shown to the control and repaints it at once.
  void Flush();

 private:
  struct TPanel {
    std::string text;
    bool changed = false;
  };

  static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
  void Show(int index, std::string_view text);

  HWND control_ = nullptr;
  std::array<TPanel, kPanelCount> panels_;
  bool flushPosted_ = false;
  // Asked at every call, so that a repaint is late by one line at most.
  TFrameTicker frames_{std::chrono::milliseconds(16)};
};
