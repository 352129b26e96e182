/*
 * Builds a form of nested panels and labels in the constructor, then refreshes it at each modal
 * showing. ModalShowing fills the labels and resets the logo; ModalShown then slides it upwards.
 * The slide and the painting share logoColour_: the animation sets it, and the next repaint of the
 * logo fetches it through WM_CTLCOLORSTATIC, which the panels relay to HandleMessage.
 */
#include "vtInfoTool.h"

#include <commctrl.h>

#include <string>

#include "WideText.h"
#include "uInfoTexts.h"
#include "uPanel.h"
#include "uTeksten.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmvtInfoTool";
// The last flag makes 21 a size in points, whereas Sans gives heights in pixels.
constexpr TFontLook kLogoFont{L"Comic Sans MS", 21, true, true, true};

constexpr COLORREF Colour(const TDesignColour& colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

constexpr TFontLook Sans(int height, bool bold = false) { return {L"MS Sans Serif", height, bold}; }

// Labels of fixed size with their text centred; registry texts are shown
// literally (an "&" is no access key).
constexpr DWORD kLabelStyle = WS_VISIBLE | SS_CENTER | SS_NOPREFIX;

}  // namespace

// Each panel must exist before its children, because its handle is their parent and their places
// are relative to it. Only the logo's handle is kept; Label finds the other labels again by ID.
TfrmvtInfoTool::TfrmvtInfoTool(HWND owner) {
  CreateForm(kWindowClass, WideText(kInfoCaption), WS_POPUP | WS_CAPTION, 0, kInfoLayout.clientSize, owner);
  const HWND pnlInfo = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, Handle(),
                                  Box(kInfoLayout.pnlInfo), kPnlInfo, Sans(13));
  // Outer bevel lowered, inner raised.
  const HWND pnlProgramma = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, pnlInfo,
                                       Box(kInfoLayout.pnlProgramma), kPnlProgramma, Sans(13));
  SetPanelEdge(pnlProgramma, EDGE_ETCHED);
  AddControl(WC_STATICW, WideText(kProgramNamePlaceholder), kLabelStyle, 0, pnlProgramma,
             Box(kInfoLayout.lblProgrammaNaam), kLblProgrammaNaam, Sans(11, true));
  AddControl(WC_STATICW, WideText(kVersionPlaceholder), kLabelStyle, 0, pnlProgramma,
             Box(kInfoLayout.lblVersieNummer), kLblVersieNummer, Sans(11));
  AddControl(WC_STATICW, WideText(kDatePlaceholder), kLabelStyle, 0, pnlProgramma, Box(kInfoLayout.lblVersieDatum),
             kLblVersieDatum, Sans(11));

  const HWND pnlCopyRight = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, pnlInfo,
                                       Box(kInfoLayout.pnlCopyRight), kPnlCopyRight, Sans(13));
  SetPanelEdge(pnlCopyRight, EDGE_ETCHED);
  AddControl(WC_STATICW, WideText(kInlichtingenLabel), kLabelStyle, 0, pnlCopyRight, Box(kInfoLayout.lblCopyRight),
             kLblCopyRight, Sans(11, true));
  AddControl(WC_STATICW, WideText(kMakerNamePlaceholder), kLabelStyle, 0, pnlCopyRight, Box(kInfoLayout.lblNaam),
             kLblNaam, Sans(12));
  AddControl(WC_STATICW, WideText(kAddressPlaceholder), kLabelStyle, 0, pnlCopyRight, Box(kInfoLayout.lblAdres),
             kLblAdres, Sans(11));
  AddControl(WC_STATICW, WideText(kTownPlaceholder), kLabelStyle, 0, pnlCopyRight, Box(kInfoLayout.lblWoonplaats),
             kLblWoonplaats, Sans(11));
  AddControl(WC_STATICW, WideText(kTelephonePlaceholder), kLabelStyle, 0, pnlCopyRight, Box(kInfoLayout.lblTelefoon),
             kLblTelefoon, Sans(11));
  // This font and place last only until the first showing, when StartLogoAnimation replaces both.
  lblSoftware = AddControl(WC_STATICW, WideText(kLogoPlaceholder), kLabelStyle, 0, pnlCopyRight,
                           Box(kInfoLayout.lblSoftware), kLblSoftware, {L"Garamond", 37, false, true});

  AddControl(WC_BUTTONW, WideText(kSluitenCaption), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, pnlInfo,
             Box(kInfoLayout.bbtnSluiten), kBbtnSluiten, Sans(11, true));
}

TfrmvtInfoTool::~TfrmvtInfoTool() { DestroyForm(); }

// GetDlgItem searches direct children only, so the lookup goes down panel by panel. The choice of
// panel rests on the order of the Control enum: kLblVersieDatum is 404, so 403 is sought in
// pnlProgramma and 407 (kLblNaam) in pnlCopyRight. A label added to pnlProgramma needs an ID no
// higher than kLblVersieDatum.
HWND TfrmvtInfoTool::Label(int id) const {
  const HWND pnlInfo = GetDlgItem(Handle(), kPnlInfo);
  const int panel = id <= kLblVersieDatum ? kPnlProgramma : kPnlCopyRight;
  return GetDlgItem(GetDlgItem(pnlInfo, panel), id);
}

void TfrmvtInfoTool::LoadInfo() {
  auto show = [this](int id, const std::string& text) { SetWindowTextW(Label(id), WideText(text).c_str()); };
  // All texts are read before the first label changes. kLblCopyRight is not among them and keeps
  // its text from the constructor.
  const TInfoTexts texts = ReadInfoTexts();
  show(kLblProgrammaNaam, texts.programName);
  show(kLblVersieNummer, texts.version);
  show(kLblVersieDatum, texts.date);
  show(kLblNaam, texts.makerName);
  show(kLblAdres, texts.address);
  show(kLblWoonplaats, texts.town);
  show(kLblTelefoon, texts.telephone);
  show(kLblSoftware, texts.logo);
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
  MoveControl(lblSoftware, Box(kLogoSlide.start));
  ChangeFont(lblSoftware, kLogoFont);
  // Set again at each showing, because the previous slide left the settled colour here.
  logoColour_ = Colour(kLogoSlide.sliding);
}

// Runs to its end without handling any message: the pauses sleep and each
// step repaints the window directly. Input given meanwhile waits in the queue.
void TfrmvtInfoTool::SlideLogo() {
  // The position is kept in design pixels and MoveControl gets the full place each time, so
  // rounding from DPI scaling does not add up. After n steps the logo is n * kLogoSlide.step
  // design pixels above its start.
  RECT place = Box(kLogoSlide.start);
  for (int step = 0; step < kLogoSlide.steps; ++step) {
    OffsetRect(&place, 0, -kLogoSlide.step);
    MoveControl(lblSoftware, place);
    // The whole window is redrawn, children included, so that the area the logo has just left is
    // erased too.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(static_cast<DWORD>(kLogoSlide.pauseMilliseconds));
  }
  // The new colour shows only once the label repaints and asks for it; the logo no longer moves,
  // so redrawing the label alone is enough.
  logoColour_ = Colour(kLogoSlide.settled);
  RedrawWindow(lblSoftware, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT TfrmvtInfoTool::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      // lParam is the control that asks and wParam its device context. The text background and the
      // returned brush use the same system colour, so the logo blends into the panel. System
      // brushes are not owned here and must not be deleted.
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
    // Handled here because DefWindowProcW would destroy the window, which has to survive for the
    // next showing. EndModal only clears a flag; ShowModal then does the hiding.
    case WM_CLOSE:
      bbtnSluitenClick();
      return 0;
    default:
      break;
  }
  return TForm::HandleMessage(message, wParam, lParam);
}

void TfrmvtInfoTool::bbtnSluitenClick() { EndModal(); }
