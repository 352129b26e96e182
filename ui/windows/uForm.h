#pragma once
// The common part of the program's windows on the Windows API: one window
// object per window, whose messages reach HandleMessage; controls laid out
// in the pixels they were designed in, scaled by the window's DPI and laid
// out again when the window moves to a monitor of another DPI; fonts asked
// for by name and height; modal showing.
//
// The window and its controls belong to the object: they go when it goes
// (or earlier, when the user closes a main window or its owner goes).

#include <windows.h>

#include <string>
#include <vector>

#include "uDesignLayout.h"
#include "uHandles.h"

// A font as designed: its face, its character height in pixels at 96 DPI
// (or its size in points), bold, italic.
struct TFontLook {
  const wchar_t* face;
  int height;
  bool bold = false;
  bool italic = false;
  bool points = false;
};

// A place as designed (uDesignLayout.h), as the edges of a rectangle in
// pixels at 96 DPI.
constexpr RECT Box(const TDesignRect& place) {
  return {place.left, place.top, place.left + place.width, place.top + place.height};
}

class TForm {
 public:
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return window_.get(); }

  // Design pixels at the window's DPI.
  int Scaled(int designPixels) const;

  // Shows the window with owner disabled, and handles messages until
  // EndModal; then hides it and gives the owner back its input. The first
  // showing is centred on the screen, later ones open where the user left
  // the window.
  void ShowModal(HWND owner);

 protected:
  TForm() = default;
  virtual ~TForm();

  // Creates the window, hidden, with a client area of clientSize design
  // pixels. The window class is registered at the first creation.
  void CreateForm(const wchar_t* className, const std::wstring& caption, DWORD style, DWORD exStyle,
                  const TDesignSize& clientSize, HWND owner);
  // Destroys the window without handing it any more messages; derived
  // windows call it first in their destructor, while all their parts live.
  void DestroyForm();

  // A child control at design place in parent (the window itself, or a
  // panel of it), with font. Its place and font follow the window's DPI.
  HWND AddControl(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle, HWND parent,
                  RECT place, int id, const TFontLook& font);
  // Moves a control made by AddControl to another design place, or gives it another font.
  void MoveControl(HWND control, RECT place);
  void ChangeFont(HWND control, const TFontLook& font);
  HFONT Font(const TFontLook& look);
  // Gives control font, made a pixel smaller at a time while the widest of
  // texts takes more than room design pixels in it: a face put in the
  // place of the one designed may be wider.
  void FitFont(HWND control, TFontLook font, const std::vector<std::wstring>& texts, int room);

  // Centres the window on the work area of the monitor it is on.
  void CentreOnScreen();

  void EndModal() { modal_ = false; }
  // At a modal showing: before the window appears, and once it has been
  // shown and painted, before its messages are handled.
  virtual void ModalShowing() {}
  virtual void ModalShown() {}

  // Everything the window does not handle itself goes to DefWindowProcW.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // After the controls have been laid out for a new DPI.
  virtual void DpiChanged() {}

 private:
  struct TControl {
    HWND handle;
    RECT place;
    TFontLook font;
  };
  struct TFont {
    TFontLook look;
    TFontHandle handle;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Place(const TControl& control);
  void ChangeDpi(const RECT& suggested);

  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<TControl> controls_;
  std::vector<TFont> fonts_;
  bool modal_ = false;
  bool placed_ = false;
  TWindowHandle window_;  // last: destroyed before the fonts its controls use
};
