/*
 * Paints a bevel whose edge flags live in each window's user data and relays control messages
 * upwards. SetPanelEdge writes the flags and forces a repaint, in which PanelProc reads them back.
 */
#include "uPanel.h"

namespace {

constexpr wchar_t kPanelClass[] = L"QuillmaskPanel";

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(panel, &paint);
      // User data starts at zero, so a new panel draws no bevel until SetPanelEdge is called.
      if (const auto edge = static_cast<UINT>(GetWindowLongPtrW(panel, GWLP_USERDATA)); edge != 0) {
        RECT area;
        GetClientRect(panel, &area);
        DrawEdge(dc, &area, edge, BF_RECT);
      }
      EndPaint(panel, &paint);
      return 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
      // The parent's answer must go back to the control, since a colour request returns its brush
      // that way. Nested panels relay in turn until a window of another class handles the message.
      return SendMessageW(GetParent(panel), message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

}  // namespace

const wchar_t* PanelClass() {
  // The static initialiser registers the class on the first call only.
  static const ATOM registered = [] {
    WNDCLASSEXW panelClass{};
    panelClass.cbSize = sizeof panelClass;
    panelClass.lpfnWndProc = PanelProc;
    panelClass.hInstance = GetModuleHandleW(nullptr);
    panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panelClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panelClass.lpszClassName = kPanelClass;
    return RegisterClassExW(&panelClass);
  }();
  static_cast<void>(registered);
  return kPanelClass;
}

void SetPanelEdge(HWND panel, UINT edge) {
  SetWindowLongPtrW(panel, GWLP_USERDATA, static_cast<LONG_PTR>(edge));
  InvalidateRect(panel, nullptr, TRUE);
}
