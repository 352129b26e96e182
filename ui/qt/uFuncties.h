#pragma once
// Small operations the program's windows share: the main window's status bar
// with its three panels, the plain message box, the application's error box,
// and the guard that brings an error leaving an event handler to that box.

#include <QWidget>

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>

#include "RunInterfaces.h"
#include "uFrameTicker.h"
#include "uStatusTexts.h"

// The status bar: three text panels (lines read, elapsed time of the last run,
// lines written), and the progress sink of a run.
//
// A run calls the Show operations about once a buffer, thousands of times
// a second, so each call only stores the number; it becomes text when the
// bar is painted. The bar repaints itself at once (synchronously, without
// handling events) at most once per display frame, and asks for a paint
// after every change, so the last state always reaches the screen: at the
// latest when the caller repaints the window or returns to the event loop.
class TStatusBar final : public QWidget, public IRunProgress {
  Q_OBJECT

 public:
  static constexpr int kPanelCount = TStatusTexts::kPanelCount;

  // Starts with the panels' design widths (123, 90, 123) and texts ("regels
  // gelezen", "(dd:uu:mm:ss)", "regels geschreven").
  explicit TStatusBar(QWidget* parent);

  // Panel widths from the bar's current width W, truncated: 3W/8, 2W/8, 3W/8.
  // The last panel always reaches the right end of the bar. Where the bar's
  // face is wider than the one it was designed in, its font is made small
  // enough for the defaults and an eight-digit count to show whole.
  void LayoutStatusPanels();

  // Panels 0, 1 and 2, as TStatusTexts shows them: "  regels gelezen",
  // "  (dd:uu:mm:ss)", "  regels geschreven" after ShowDefaults, and
  // "  gelezen : 12", "  00:00:01:02", "  geschreven : 12" after a number.
  void ShowDefaults() override;
  void ShowLinesRead(std::uint64_t lines) override;
  void ShowElapsed(std::uint32_t milliseconds) override;
  void ShowLinesWritten(std::uint64_t lines) override;

  // The text panel index shows now, and its width and span in the bar.
  QString PanelText(int index) const;
  int PanelWidth(int index) const;
  QRect PanelRect(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Changed();
  void FitFont();
  QRect FrameRect(int index) const;
  QRect TextArea(int index) const;

  TStatusTexts texts_;
  std::array<int, kPanelCount> widths_;
  bool paintRequested_ = false;
  // Asked at every call, so that a paint is late by one line at most,
  // however long the lines are.
  TFrameTicker frames_{std::chrono::milliseconds(16)};
};

// Qt's own drawing code uses the processor's wide (AVX) vector instructions
// and may leave the upper halves of the vector registers in use. Code built
// for the baseline instruction set, as the run is, then pays extra on every
// vector instruction, about a third more time for a whole run. Call this
// after Qt has worked and before a long stretch of the program's own code;
// it does nothing on processors without AVX.
void ClearUpperVectorRegisters();

// The plain message box: the application's name as caption, no icon, the text
// wrapped at half the screen width, one button "OK", centred on the screen.
// Returns when the user has closed it.
void ShowMessageBox(const QString& text);

// The application's error box: stop icon, the application's name as caption,
// the text, one button "OK". Returns when the user has closed it.
void ShowErrorBox(const QString& text);

// The error box with the error's text completed by WithFullStop.
void ShowException(const std::exception& error);

// Runs an event handler and shows an error that leaves it in the error box;
// the program then goes on. Every handler the windows connect runs through
// this, so no exception ever unwinds through Qt's own code (built without
// exception support) between the handler and the event loop.
template <class Handler>
void CallHandler(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}
