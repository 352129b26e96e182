#include "tHelp.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "WideText.h"
#include "uTeksten.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmHelp";
constexpr TFontLook kDesignFont{L"MS Sans Serif", 11};
constexpr TFontLook kBoldFont{L"MS Sans Serif", 11, true};

// What the memo keeps around its text: its sunken edge and its margins.
constexpr int kMemoMargins = 12;

std::vector<std::wstring> HelpLines() {
  std::vector<std::wstring> lines;
  for (const char* line : kHelpLines) lines.push_back(WideText(line));
  return lines;
}

std::wstring HelpText(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const std::wstring& line : lines) {
    if (!text.empty()) text += L"\r\n";
    text += line;
  }
  return text;
}

}  // namespace

TfrmHelp::TfrmHelp(HWND owner) {
  // A dialog border: fixed size, a close box and nothing else.
  CreateForm(kWindowClass, WideText(kHelpCaption), WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
             kHelpLayout.clientSize, owner);
  AddControl(WC_STATICW, WideText(kHelpLabel), WS_VISIBLE | SS_NOPREFIX, 0, Handle(), Box(kHelpLayout.lblHelp),
             kLblHelp, kBoldFont);
  // Disabled: greyed, and its text can be neither selected, changed nor
  // scrolled. Without a horizontal scroll it wraps a long line at a word.
  // The memo cannot be scrolled, so every line has to show unwrapped.
  const std::vector<std::wstring> lines = HelpLines();
  const HWND memo = AddControl(WC_EDITW, HelpText(lines), WS_VISIBLE | WS_DISABLED | ES_MULTILINE, WS_EX_CLIENTEDGE,
                               Handle(), Box(kHelpLayout.mmHelp), kMmHelp, kDesignFont);
  FitFont(memo, kDesignFont, lines, kHelpLayout.mmHelp.width - kMemoMargins);
  AddControl(WC_BUTTONW, WideText(kSluitenCaption), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, Handle(),
             Box(kHelpLayout.bbtnSluiten), kBbtnSluiten, kBoldFont);
}

TfrmHelp::~TfrmHelp() { DestroyForm(); }

LRESULT TfrmHelp::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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

void TfrmHelp::bbtnSluitenClick() { EndModal(); }
