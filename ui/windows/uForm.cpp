/*
 * Creates a top-level window with its controls, keeps them in step with the DPI, and runs the
 * window modally on request. Sizes and places are recorded in design pixels, as at 96 DPI, and
 * scaled by dpi_ only when applied, so a change of DPI can lay the controls out again from the
 * same records. Controls borrow their fonts from the cache fonts_, which the form owns. CreateForm
 * has to run first: WM_NCCREATE ties the window to the object, and later messages reach
 * HandleMessage through that tie.
 */
#include "uForm.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>

#include "uTeksten.h"

namespace {

// Scales edges, not widths, so two places that share an edge still meet after rounding: at 120 DPI
// an edge at 21 becomes 26 for both.
RECT ScaledPlace(const RECT& place, UINT dpi) {
  auto scale = [dpi](LONG pixels) { return static_cast<LONG>(MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)); };
  return {scale(place.left), scale(place.top), scale(place.right), scale(place.bottom)};
}

bool SameLook(const TFontLook& a, const TFontLook& b) {
  return std::wcscmp(a.face, b.face) == 0 && a.height == b.height && a.bold == b.bold && a.italic == b.italic &&
         a.points == b.points;
}

}  // namespace

TForm::~TForm() { DestroyForm(); }

int TForm::Scaled(int designPixels) const {
  return MulDiv(designPixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

void TForm::CreateForm(const wchar_t* className, const std::wstring& caption, DWORD style, DWORD exStyle,
                       const TDesignSize& clientSize, HWND owner) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  if (!GetClassInfoExW(instance, className, &windowClass)) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
  }
  // WindowProc takes the window into the object at its first message.
  CreateWindowExW(exStyle, className, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr,
                  instance, this);
  if (!window_) throw std::runtime_error(kWindowNotCreatedMessage);
  // The DPI is read from the window itself, so the window is created without a size and sized
  // here. At 144 DPI a client width of 400 becomes 600, and the frame is added around that.
  dpi_ = GetDpiForWindow(Handle());
  RECT outer{0, 0, Scaled(clientSize.width), Scaled(clientSize.height)};
  AdjustWindowRectExForDpi(&outer, style, FALSE, exStyle, dpi_);
  SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::DestroyForm() {
  if (!window_) return;
  // The tie is cut first: messages sent while the window is destroyed then get the default
  // handling and do not reach an object whose derived part may be gone.
  SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
  window_.reset();
}

HWND TForm::AddControl(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle, HWND parent,
                       RECT place, int id, const TFontLook& font) {
  const HWND control = CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD, 0, 0, 0, 0, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                       nullptr);
  if (!control) throw std::runtime_error(kWindowNotCreatedMessage);
  controls_.push_back({control, place, font});
  Place(controls_.back());
  return control;
}

void TForm::MoveControl(HWND control, RECT place) {
  const auto found = std::ranges::find(controls_, control, &TControl::handle);
  if (found == controls_.end()) return;
  found->place = place;
  Place(*found);
}

void TForm::ChangeFont(HWND control, const TFontLook& font) {
  const auto found = std::ranges::find(controls_, control, &TControl::handle);
  if (found == controls_.end()) return;
  found->font = font;
  Place(*found);
}

// Lowers the height one by one until the widest text fits room, in design pixels, or the height is
// 6, where a text may still be too wide. Without texts the font stays as given. The control must
// come from AddControl, or ChangeFont does nothing.
void TForm::FitFont(HWND control, TFontLook font, const std::vector<std::wstring>& texts, int room) {
  constexpr int kSmallestHeight = 6;
  const HDC dc = GetDC(control);
  auto widest = [&] {
    const HGDIOBJ previous = SelectObject(dc, Font(font));
    LONG width = 0;
    for (const std::wstring& text : texts) {
      SIZE extent{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      width = std::max(width, extent.cx);
    }
    SelectObject(dc, previous);
    return width;
  };
  while (font.height > kSmallestHeight && widest() > Scaled(room)) --font.height;
  ReleaseDC(control, dc);
  ChangeFont(control, font);
}

void TForm::Place(const TControl& control) {
  const RECT place = ScaledPlace(control.place, dpi_);
  SetWindowPos(control.handle, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font(control.font)), FALSE);
}

// Returns a cached font or creates one; the form keeps ownership. The look holds no DPI, so the
// cache must be emptied when dpi_ changes.
HFONT TForm::Font(const TFontLook& look) {
  const auto found = std::ranges::find_if(fonts_, [&look](const TFont& font) { return SameLook(font.look, look); });
  if (found != fonts_.end()) return found->handle.get();
  // A negative height asks for character height instead of cell height. At 144 DPI a height of 10
  // gives -20 with points set and -15 without.
  const int height = look.points ? -MulDiv(look.height, static_cast<int>(dpi_), 72) : -Scaled(look.height);
  TFontHandle font(CreateFontW(height, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, look.italic, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, look.face));
  fonts_.push_back({look, std::move(font)});
  return fonts_.back().handle.get();
}

void TForm::CentreOnScreen() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer;
  GetWindowRect(Handle(), &outer);
  const RECT& area = monitor.rcWork;
  const LONG width = outer.right - outer.left, height = outer.bottom - outer.top;
  SetWindowPos(Handle(), nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Blocks in its own message loop until modal_ is cleared or GetMessageW reports a quit or an
// error. The form is then hidden, not destroyed, so a later call can show it again; only the first
// call centres it.
void TForm::ShowModal(HWND owner) {
  if (!placed_) {
    CentreOnScreen();
    placed_ = true;
  }
  ModalShowing();
  modal_ = true;
  EnableWindow(owner, FALSE);
  ShowWindow(Handle(), SW_SHOW);
  UpdateWindow(Handle());
  ModalShown();
  MSG message;
  while (modal_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // The program is asked to end: the main loop has to see that too.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // Handles keys such as Tab that move between controls; a message it has handled must not be
    // dispatched again.
    if (!IsDialogMessageW(Handle(), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  modal_ = false;
  // Enabled before the window hides, so the owner becomes the active window
  // again and not some other program's.
  EnableWindow(owner, TRUE);
  ShowWindow(Handle(), SW_HIDE);
}

void TForm::ChangeDpi(const RECT& suggested) {
  std::vector<TFont> old = std::move(fonts_);
  fonts_.clear();
  // Place creates the fonts anew, since the cache is now empty; dpi_ must already hold the new
  // value.
  for (const TControl& control : controls_) Place(control);
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  DpiChanged();
  InvalidateRect(Handle(), nullptr, TRUE);
  // old, with the fonts of the former DPI, goes only now that no control uses them.
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DPICHANGED) {
    dpi_ = HIWORD(wParam);
    ChangeDpi(*reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  return DefWindowProcW(Handle(), message, wParam, lParam);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_.reset(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Destroyed by the system (with its owner, or closed): nothing left to destroy.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // Gives up the handle without destroying it, so that DestroyForm later finds no window and
    // returns.
    static_cast<void>(form->window_.release());
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return form->HandleMessage(message, wParam, lParam);
}
