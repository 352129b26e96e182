#include "tControleren.h"

#include <commctrl.h>

#include "WideText.h"
#include "uCheckTexts.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmControleren";
constexpr TFontLook kDesignFont{L"MS Sans Serif", 11};
constexpr TFontLook kBoldFont{L"MS Sans Serif", 11, true};

}  // namespace

void TControlerenFindings::Found(std::uint64_t line, TFindingKind kind, std::string_view record,
                                 std::string_view text) {
  if (++count_ > kShownFindings) return;
  if (!text_.empty()) text_ += L"\r\n";
  text_ += WideText(FindingLine(fileName_, line, kind, record, text));
}

std::wstring TControlerenFindings::Text() const {
  return count_ <= kShownFindings ? text_ : text_ + L"\r\n" + WideText(MoreFindingsLine(count_ - kShownFindings));
}

TfrmControleren::TfrmControleren(HWND owner) {
  // The help window's dialog border: fixed size, a close box and nothing else.
  CreateForm(kWindowClass, WideText(kControlerenCaption), WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
             kControlerenLayout.clientSize, owner);
  // The summary wraps at words, beside the button and below it.
  lblControleren = AddControl(WC_STATICW, L"", WS_VISIBLE | SS_NOPREFIX, 0, Handle(),
                              Box(kControlerenLayout.lblControleren), kLblControleren, kBoldFont);
  // Read-only but enabled, unlike the help's memo: its text can be selected,
  // copied and scrolled. Lines are never wrapped, so that each finding
  // stays one line.
  mmControleren = AddControl(WC_EDITW, L"",
                             WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                 ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE, Handle(), Box(kControlerenLayout.mmControleren), kMmControleren,
                             kDesignFont);
  lblAdvies = AddControl(WC_STATICW, L"", SS_NOPREFIX, 0, Handle(), Box(kControlerenLayout.lblAdvies), kLblAdvies,
                         kBoldFont);
  AddControl(WC_BUTTONW, WideText(kSluitenCheck), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, Handle(),
             Box(kControlerenLayout.bbtnSluiten), kBbtnSluiten, kBoldFont);
}

TfrmControleren::~TfrmControleren() { DestroyForm(); }

void TfrmControleren::ShowCheck(HWND owner, const std::string& summary, const TControlerenFindings& findings,
                                const std::string& advice) {
  SetWindowTextW(lblControleren, WideText(summary).c_str());
  // One text for all findings: the memo lays out and paints once, however
  // many there are.
  SetWindowTextW(mmControleren, findings.Text().c_str());
  SetWindowTextW(lblAdvies, WideText(advice).c_str());
  ShowWindow(lblAdvies, advice.empty() ? SW_HIDE : SW_SHOWNA);
  ShowModal(owner);
}

// The keyboard goes to the findings, which the arrow keys then scroll.
void TfrmControleren::ModalShown() { SetFocus(mmControleren); }

LRESULT TfrmControleren::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kBbtnSluiten && HIWORD(wParam) == BN_CLICKED) bbtnSluitenClick();
      return 0;
    case WM_CLOSE:
      bbtnSluitenClick();
      return 0;
    default:
      return TForm::HandleMessage(message, wParam, lParam);
  }
}

void TfrmControleren::bbtnSluitenClick() { EndModal(); }
