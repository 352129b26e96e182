#include "vtInfoTool.h"

#include <commctrl.h>

#include <string>

#include "ProgramInfo.h"
#include "WideText.h"
#include "uPanel.h"
#include "uTeksten.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmvtInfoTool";
constexpr SIZE kClientSize{184, 239};

// The logo's way into view: it starts below the maker panel's visible area
// and rises kLogoSteps times by kLogoStep pixels, ending at top 82.
constexpr RECT kLogoStart = Box(6, 127, 159, 33);
constexpr int kLogoSteps = 15;
constexpr int kLogoStep = 3;
constexpr DWORD kLogoPause = 20;  // milliseconds
constexpr TFontLook kLogoFont{L"Comic Sans MS", 21, true, true, true};
constexpr COLORREF kLogoSliding = RGB(0, 128, 128);
constexpr COLORREF kLogoSettled = RGB(0, 0, 255);

constexpr TFontLook Sans(int height, bool bold = false) { return {L"MS Sans Serif", height, bold}; }

// Labels of fixed size with their text centred; registry texts are shown
// literally (an "&" is no access key).
constexpr DWORD kLabelStyle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX;

}  // namespace

TfrmvtInfoTool::TfrmvtInfoTool(HWND owner) {
  CreateForm(kWindowClass, WideText(kInfoCaption), WS_POPUP | WS_CAPTION, 0, kClientSize, owner);
  const HWND pnlInfo = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, Handle(),
                                  Box(0, 0, kClientSize.cx, kClientSize.cy), kPnlInfo, Sans(13));
  // Outer bevel lowered, inner raised.
  const HWND pnlProgramma = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, pnlInfo,
                                       Box(6, 9, 171, 61), kPnlProgramma, Sans(13));
  SetPanelEdge(pnlProgramma, EDGE_ETCHED);
  AddControl(WC_STATICW, WideText(kProgramNamePlaceholder), kLabelStyle, 0, pnlProgramma, Box(8, 6, 150, 15),
             kLblProgrammaNaam, Sans(11, true));
  AddControl(WC_STATICW, WideText(kVersionPlaceholder), kLabelStyle, 0, pnlProgramma, Box(8, 22, 150, 15),
             kLblVersieNummer, Sans(11));
  AddControl(WC_STATICW, WideText(kDatePlaceholder), kLabelStyle, 0, pnlProgramma, Box(8, 38, 150, 16),
             kLblVersieDatum, Sans(11));

  const HWND pnlCopyRight = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, pnlInfo,
                                       Box(6, 75, 171, 123), kPnlCopyRight, Sans(13));
  SetPanelEdge(pnlCopyRight, EDGE_ETCHED);
  AddControl(WC_STATICW, WideText(kInlichtingenLabel), kLabelStyle, 0, pnlCopyRight, Box(8, 9, 150, 15),
             kLblCopyRight, Sans(11, true));
  AddControl(WC_STATICW, WideText(kMakerNamePlaceholder), kLabelStyle, 0, pnlCopyRight, Box(8, 25, 150, 16),
             kLblNaam, Sans(12));
  AddControl(WC_STATICW, WideText(kAddressPlaceholder), kLabelStyle, 0, pnlCopyRight, Box(8, 39, 150, 15), kLblAdres,
             Sans(11));
  AddControl(WC_STATICW, WideText(kTownPlaceholder), kLabelStyle, 0, pnlCopyRight, Box(8, 54, 150, 16),
             kLblWoonplaats, Sans(11));
  AddControl(WC_STATICW, WideText(kTelephonePlaceholder), kLabelStyle, 0, pnlCopyRight, Box(8, 69, 150, 16),
             kLblTelefoon, Sans(11));
  lblSoftware = AddControl(WC_STATICW, WideText(kLogoPlaceholder), kLabelStyle, 0, pnlCopyRight,
                           Box(8, 125, 155, 36), kLblSoftware, {L"Garamond", 37, false, true});

  AddControl(WC_BUTTONW, WideText(kSluitenCaption), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, pnlInfo,
             Box(45, 204, 99, 27), kBbtnSluiten, Sans(11, true));
}

TfrmvtInfoTool::~TfrmvtInfoTool() { DestroyForm(); }

HWND TfrmvtInfoTool::Label(int id) const {
  const HWND pnlInfo = GetDlgItem(Handle(), kPnlInfo);
  const int panel = id <= kLblVersieDatum ? kPnlProgramma : kPnlCopyRight;
  return GetDlgItem(GetDlgItem(pnlInfo, panel), id);
}

void TfrmvtInfoTool::LoadInfo() {
  auto show = [this](int id, const std::string& text) { SetWindowTextW(Label(id), WideText(text).c_str()); };
  show(kLblProgrammaNaam, ReadProgramName());
  show(kLblVersieNummer, kVersionPrefix + ReadProgramVersion());
  show(kLblVersieDatum, ReadProgramDate());
  show(kLblNaam, ReadMakerName());
  show(kLblAdres, ReadMakerAddress());
  const std::string postCode = ReadMakerPostCode();
  show(kLblWoonplaats, postCode + kTownSeparator + ReadMakerTown());
  show(kLblTelefoon, ReadMakerTelephone());
  show(kLblSoftware, ReadMakerLogo());
}

// Texts and the logo's starting place are set before the window appears,
// so neither placeholders nor the last showing's logo flash up.
void TfrmvtInfoTool::ModalShowing() {
  LoadInfo();
  StartLogoAnimation();
}

// The slide waits until the window is on screen: before that its repaints
// would show nothing.
void TfrmvtInfoTool::ModalShown() { SlideLogo(); }

void TfrmvtInfoTool::StartLogoAnimation() {
  MoveControl(lblSoftware, kLogoStart);
  ChangeFont(lblSoftware, kLogoFont);
  logoColour_ = kLogoSliding;
}

// Runs to its end without handling any message: the pauses sleep and each
// step repaints the window directly. Input given meanwhile waits in the queue.
void TfrmvtInfoTool::SlideLogo() {
  RECT place = kLogoStart;
  for (int step = 0; step < kLogoSteps; ++step) {
    OffsetRect(&place, 0, -kLogoStep);
    MoveControl(lblSoftware, place);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(kLogoPause);
  }
  logoColour_ = kLogoSettled;
  RedrawWindow(lblSoftware, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT TfrmvtInfoTool::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == lblSoftware) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, logoColour_);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == kBbtnSluiten && HIWORD(wParam) == BN_CLICKED) bbtnSluitenClick();
      return 0;
    case WM_CLOSE:
      bbtnSluitenClick();
      return 0;
    default:
      break;
  }
  return TForm::HandleMessage(message, wParam, lParam);
}

void TfrmvtInfoTool::bbtnSluitenClick() { EndModal(); }
