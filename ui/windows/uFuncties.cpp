#include "uFuncties.h"

#include <commctrl.h>

#include "WideText.h"
#include "uDesignLayout.h"
#include "uTeksten.h"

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
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    SendMessageW(control_, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(WideText(kStatusDefaultWords[i]).c_str()));
  }
}

void TStatusBar::LayoutStatusPanels() {
  RECT bar;
  GetClientRect(control_, &bar);
  SetEdges(control_, StatusPanelWidths(bar.right - bar.left));
}

void TStatusBar::ShowLinesRead(std::string_view text) { Show(0, text); }
void TStatusBar::ShowElapsed(std::string_view text) { Show(1, text); }
void TStatusBar::ShowLinesWritten(std::string_view text) { Show(2, text); }

void TStatusBar::Show(int index, std::string_view text) {
  TPanel& panel = panels_[static_cast<std::size_t>(index)];
  panel.text.assign(kStatusIndent).append(text.empty() ? kStatusDefaultWords[static_cast<std::size_t>(index)] : text);
  panel.changed = true;
  // More than one repaint per display frame can never be seen, and each
  // one costs as much as thousands of lines.
  if (frames_.FramePassed()) {
    Flush();
  } else if (!flushPosted_) {
    flushPosted_ = PostMessageW(control_, kFlushMessage, 0, 0) != FALSE;
  }
}

void TStatusBar::Flush() {
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    TPanel& panel = panels_[i];
    if (!panel.changed) continue;
    SendMessageW(control_, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(WideText(panel.text).c_str()));
    panel.changed = false;
  }
  UpdateWindow(control_);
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
