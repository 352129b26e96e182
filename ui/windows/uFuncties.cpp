#include "uFuncties.h"

#include <commctrl.h>

#include <utility>

#include "WideText.h"
#include "uDesignLayout.h"

namespace {

// Posted to the control when texts wait for it.
constexpr UINT kFlushMessage = WM_APP + 1;
constexpr UINT_PTR kSubclassId = 1;
constexpr const std::array<int, TStatusBar::kPanelCount>& kDesignWidths = kQuillmaskLayout.sbarQuillmaskPanels;

void SetEdges(HWND control, const std::array<int, TStatusBar::kPanelCount>& widths) {
  // Each panel ends where it and the panels before it add up; the last one
  // reaches the end of the bar.
  std::array<int, TStatusBar::kPanelCount> rights{};
  int right = 0;
  for (std::size_t i = 0; i < rights.size(); ++i) rights[i] = right += widths[i];
  rights.back() = -1;
  SendMessageW(control, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

}  // namespace

void TStatusBar::Attach(HWND control) {
  control_ = control;
  SetWindowSubclass(control_, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  const int dpi = static_cast<int>(GetDpiForWindow(control_));
  std::array<int, kPanelCount> widths{};
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = MulDiv(kDesignWidths[i], dpi, USER_DEFAULT_SCREEN_DPI);
  SetEdges(control_, widths);
  // The design texts, without the two spaces of the defaults.
  for (int i = 0; i < kPanelCount; ++i) SetPanelText(i);
}

void TStatusBar::LayoutStatusPanels() {
  RECT bar;
  GetClientRect(control_, &bar);
  SetEdges(control_, StatusPanelWidths(bar.right - bar.left));
}

void TStatusBar::ShowDefaults() {
  texts_.ShowDefaults();
  changed_.fill(true);
  Changed();
}

void TStatusBar::ShowLinesRead(std::uint64_t lines) {
  texts_.ShowLinesRead(lines);
  changed_[0] = true;
  Changed();
}

void TStatusBar::ShowElapsed(std::uint32_t milliseconds) {
  texts_.ShowElapsed(milliseconds);
  changed_[1] = true;
  Changed();
}

void TStatusBar::ShowLinesWritten(std::uint64_t lines) {
  texts_.ShowLinesWritten(lines);
  changed_[2] = true;
  Changed();
}

void TStatusBar::Changed() {
  // More than one repaint per display frame can never be seen, and each
  // one costs as much as thousands of lines.
  if (frames_.FramePassed()) {
    Flush();
  } else if (!flushPosted_) {
    flushPosted_ = PostMessageW(control_, kFlushMessage, 0, 0) != FALSE;
  }
}

void TStatusBar::Flush() {
  for (int i = 0; i < kPanelCount; ++i) {
    if (std::exchange(changed_[static_cast<std::size_t>(i)], false)) SetPanelText(i);
  }
  UpdateWindow(control_);
}

void TStatusBar::SetPanelText(int index) {
  SendMessageW(control_, SB_SETTEXTW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(WideText(texts_.PanelText(index)).c_str()));
}

LRESULT CALLBACK TStatusBar::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self) {
  auto& bar = *reinterpret_cast<TStatusBar*>(self);
  if (message == kFlushMessage) {
    bar.flushPosted_ = false;
    bar.Flush();
    return 0;
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, ControlProc, id);
    bar.control_ = nullptr;
  }
  return DefSubclassProc(control, message, wParam, lParam);
}
