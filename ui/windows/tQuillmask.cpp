#include "tQuillmask.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <array>
#include <exception>

#include "CalendarYear.h"
#include "CheckGedcom.h"
#include "RunAnonymisation.h"
#include "WideText.h"
#include "tControleren.h"
#include "tHelp.h"
#include "uBusy.h"
#include "uCheckFile.h"
#include "uCheckTexts.h"
#include "uCommandLine.h"
#include "uPanel.h"
#include "uShellRequests.h"
#include "uTeksten.h"
#include "vtInfoTool.h"

namespace {

using TDropHandle = TUniqueHandle<HDROP, DragFinish>;

constexpr wchar_t kWindowClass[] = L"TfrmQuillmask";
// What a toolbar button and a status panel keep around their text.
constexpr int kButtonMargins = 10;
constexpr int kPanelMargins = 8;
constexpr TFontLook kDesignFont{L"MS Sans Serif", 11};
constexpr TFontLook kBoldFont{L"MS Sans Serif", 11, true};
// The longest names Windows takes, in UTF-16 units.
constexpr std::size_t kLongestName = 32768;

struct TToolItem {
  int id;
  const char* caption;  // nullptr for a separator
  int width;            // of a separator
};
constexpr std::array<TToolItem, 8> kToolItems = {{
    {TfrmQuillmask::kTbtnSep01, nullptr, kQuillmaskLayout.tbtnSep01},
    {TfrmQuillmask::kTbtnOpenen, kOpenenCaption, 0},
    {TfrmQuillmask::kTbtnSep02, nullptr, kQuillmaskLayout.tbtnSep02},
    {TfrmQuillmask::kTbtnOpslaan, kOpslaanCaption, 0},
    {TfrmQuillmask::kTbtnSep03, nullptr, kQuillmaskLayout.tbtnSep03},
    {TfrmQuillmask::kTbtnUitvoeren, kUitvoerenCaption, 0},
    {TfrmQuillmask::kTbtnSep04, nullptr, kQuillmaskLayout.tbtnSep04},
    {TfrmQuillmask::kTbtnAfsluiten, kAfsluitenCaption, 0},
}};

std::wstring Text(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring DroppedFile(HDROP drop) {
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return {};
  std::wstring file(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
  file.resize(DragQueryFileW(drop, 0, file.data(), static_cast<UINT>(file.size())));
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? std::wstring() : file;
}

TIconHandle ProgramIcon(int size) {
  return TIconHandle(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace

template <class Handler>
void TfrmQuillmask::CallHandler(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(WithFullStop(error.what()));
  }
}

TfrmQuillmask::TfrmQuillmask(std::wstring commandLine, TDesktop& desktop)
    : commandLine_(std::move(commandLine)), startFolder_(std::filesystem::current_path()), desktop_(desktop) {
  // The toolbar's and the status bar's window classes.
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CreateForm(kWindowClass, WideText(kApplicationTitle), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
             kQuillmaskLayout.clientSize, nullptr);
  bigIcon_ = ProgramIcon(GetSystemMetricsForDpi(SM_CXICON, GetDpiForWindow(Handle())));
  smallIcon_ = ProgramIcon(GetSystemMetricsForDpi(SM_CXSMICON, GetDpiForWindow(Handle())));
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
  DragAcceptFiles(Handle(), TRUE);
  CentreOnScreen();

  // The parts in the order the user sees them; the window's own parts
  // without a place on screen follow them. FormCreate runs once all exist,
  // and the windows the popup menu shows come last.
  CreateKnoppenBalk();
  CreateQuillmaskPanel();
  CreateStatusBalk();
  CreatePopupMenu();
  FormCreate();
  CreateAuxWindows();
}

TfrmQuillmask::~TfrmQuillmask() { DestroyForm(); }

void TfrmQuillmask::CreateKnoppenBalk() {
  const TDesignRect& place = kQuillmaskLayout.pnlKnoppenBalk;
  const HWND pnlKnoppenBalk = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, Handle(), Box(place),
                                         kPnlKnoppenBalk, kDesignFont);
  SetPanelEdge(pnlKnoppenBalk, BDR_RAISEDINNER);
  // Raised buttons (not flat), text only, and the line along the top edge
  // that a toolbar has without CCS_NODIVIDER.
  tbarRostermark = AddControl(TOOLBARCLASSNAMEW, L"", WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, 0,
                              pnlKnoppenBalk, Box(InsidePanel(place)), kTbarRostermark, kBoldFont);
  SendMessageW(tbarRostermark, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(tbarRostermark, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
  std::array<std::wstring, kToolItems.size()> captions;
  std::array<TBBUTTON, kToolItems.size()> buttons{};
  for (std::size_t i = 0; i < kToolItems.size(); ++i) {
    const TToolItem& item = kToolItems[i];
    TBBUTTON& button = buttons[i];
    button.idCommand = item.id;
    if (item.caption) {
      captions[i] = WideText(item.caption);
      button.iBitmap = I_IMAGENONE;
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
      button.iString = reinterpret_cast<INT_PTR>(captions[i].c_str());
    } else {
      button.fsStyle = BTNS_SEP;
    }
  }
  SendMessageW(tbarRostermark, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  FitFont(tbarRostermark, kBoldFont, {captions.begin(), captions.end()},
          kQuillmaskLayout.toolButton.width - kButtonMargins);
  LayoutToolbar();
}

// The sizes of buttons and separators, at the window's DPI.
void TfrmQuillmask::LayoutToolbar() {
  const int width = Scaled(kQuillmaskLayout.toolButton.width);
  SendMessageW(tbarRostermark, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width));
  SendMessageW(tbarRostermark, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, Scaled(kQuillmaskLayout.toolButton.height)));
  for (const TToolItem& item : kToolItems) {
    if (item.caption) continue;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_SIZE;
    info.cx = static_cast<WORD>(Scaled(item.width));
    SendMessageW(tbarRostermark, TB_SETBUTTONINFOW, static_cast<WPARAM>(item.id), reinterpret_cast<LPARAM>(&info));
  }
  SendMessageW(tbarRostermark, TB_AUTOSIZE, 0, 0);
}

void TfrmQuillmask::CreateQuillmaskPanel() {
  const HWND pnlQuillmask = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, Handle(),
                                       Box(kQuillmaskLayout.pnlQuillmask), kPnlQuillmask, kDesignFont);
  SetPanelEdge(pnlQuillmask, BDR_RAISEDINNER);
  AddControl(WC_STATICW, WideText(kBestandOpenenLabel), WS_VISIBLE | SS_NOPREFIX, 0, pnlQuillmask,
             Box(kQuillmaskLayout.lblBestandOpenen), kLblBestandOpenen, kDesignFont);
  // The user cannot type in the fields: only the file commands, the first
  // argument and a dropped file fill them.
  edtBestandOpenen = AddControl(WC_EDITW, L"", WS_VISIBLE | WS_DISABLED | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                pnlQuillmask, Box(kQuillmaskLayout.edtBestandOpenen), kEdtBestandOpenen, kDesignFont);
  AddControl(WC_STATICW, WideText(kBestandOpslaanLabel), WS_VISIBLE | SS_NOPREFIX, 0, pnlQuillmask,
             Box(kQuillmaskLayout.lblBestandOpslaan), kLblBestandOpslaan, kDesignFont);
  edtBestandOpslaan = AddControl(WC_EDITW, L"", WS_VISIBLE | WS_DISABLED | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                 pnlQuillmask, Box(kQuillmaskLayout.edtBestandOpslaan), kEdtBestandOpslaan,
                                 kDesignFont);
}

void TfrmQuillmask::CreateStatusBalk() {
  const TDesignRect& place = kQuillmaskLayout.pnlStatusBalk;
  const HWND pnlStatusBalk = AddControl(PanelClass(), L"", WS_VISIBLE | WS_CLIPCHILDREN, 0, Handle(), Box(place),
                                        kPnlStatusBalk, kDesignFont);
  SetPanelEdge(pnlStatusBalk, BDR_RAISEDINNER);
  const HWND bar = AddControl(STATUSCLASSNAMEW, L"", WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0,
                              pnlStatusBalk, Box(InsidePanel(place)), kSbarQuillmask, kDesignFont);
  // The narrowest panel, the middle one, shows a run's longest time whole.
  const int narrowest = StatusPanelWidths(InsidePanel(place).width)[1];
  FitFont(bar, kDesignFont, {L"  (dd:uu:mm:ss)", L"  49:23:59:59"}, narrowest - kPanelMargins);
  sbarQuillmask.Attach(bar);
}

// Each item with a key shows it at the right of its caption. The two choices
// have no key; the second is usable only while the first is checked. The
// check, below them, has none either.
void TfrmQuillmask::CreatePopupMenu() {
  pmnuQuillmask.reset(::CreatePopupMenu());
  const HMENU menu = pmnuQuillmask.get();
  auto item = [menu](int id, const char* caption, const char* key) {
    const std::wstring text = WideText(caption) + (key ? L"\t" + WideText(key) : std::wstring());
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), text.c_str());
  };
  item(kPmnuQuillmaskHelp, kHelpItem, "F1");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);  // pmnuRostermarkLijn01
  item(kPmnuQuillmaskEmail, kEmailItem, "F10");
  item(kPmnuQuillmaskHomepage, kHomepageItem, "F11");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);  // pmnuRostermarkLijn02
  item(kPmnuQuillmaskInfo, kInfoItem, "F12");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);  // pmnuRostermarkLijn03
  item(kPmnuQuillmaskGrondig, kGrondigItem, nullptr);
  item(kPmnuQuillmaskSchuilnamen, kSchuilnamenItem, nullptr);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);  // pmnuRostermarkLijn04
  item(kPmnuQuillmaskControleren, kControlerenItem, nullptr);
  ShowChoices();

  std::array<ACCEL, 4> keys = {{
      {FVIRTKEY, VK_F1, kPmnuQuillmaskHelp},
      {FVIRTKEY, VK_F10, kPmnuQuillmaskEmail},
      {FVIRTKEY, VK_F11, kPmnuQuillmaskHomepage},
      {FVIRTKEY, VK_F12, kPmnuQuillmaskInfo},
  }};
  accelerators_.reset(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

void TfrmQuillmask::ShowChoices() {
  CheckMenuItem(PopupMenu(), kPmnuQuillmaskGrondig, MF_BYCOMMAND | (state_.Thorough() ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(PopupMenu(), kPmnuQuillmaskSchuilnamen,
                MF_BYCOMMAND | (state_.Pseudonyms() ? MF_CHECKED : MF_UNCHECKED));
  EnableMenuItem(PopupMenu(), kPmnuQuillmaskSchuilnamen,
                 MF_BYCOMMAND | (state_.PseudonymsEnabled() ? MF_ENABLED : MF_GRAYED));
}

void TfrmQuillmask::CreateAuxWindows() {
  frmHelp = std::make_unique<TfrmHelp>(Handle());
  frmvtInfoTool = std::make_unique<TfrmvtInfoTool>(Handle());
  frmControleren = std::make_unique<TfrmControleren>(Handle());
}

void TfrmQuillmask::DpiChanged() {
  LayoutToolbar();
  sbarQuillmask.LayoutStatusPanels();
}

void TfrmQuillmask::FormCreate() { state_.Register(); }

void TfrmQuillmask::Show() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
}

void TfrmQuillmask::Dispatch(MSG& message) {
  // The menu's keys come before any other handling, so F10 runs "Email"
  // instead of opening the window menu. A modal window handles its own
  // messages: its keys never come here.
  const bool mine = message.hwnd == Handle() || IsChild(Handle(), message.hwnd);
  if (mine && TranslateAcceleratorW(Handle(), accelerators_.get(), &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

LRESULT TfrmQuillmask::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) CallHandler([this] { FormActivate(); });
      break;
    case WM_COMMAND:
      CallHandler([this, wParam] { Command(LOWORD(wParam)); });
      return 0;
    case WM_CONTEXTMENU: {
      // From anywhere in the window; from the keyboard at its top left.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (at.x == -1 && at.y == -1) {
        at = {0, 0};
        ClientToScreen(Handle(), &at);
      }
      TrackPopupMenu(PopupMenu(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
      return 0;
    }
    case WM_DROPFILES: {
      const TDropHandle drop(reinterpret_cast<HDROP>(wParam));
      if (const std::wstring file = DroppedFile(drop.get()); !file.empty()) {
        CallHandler([this, &file] { FormDragDrop(file); });
      }
      return 0;
    }
    case WM_SETCURSOR:
      if (busy_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return TForm::HandleMessage(message, wParam, lParam);
}

void TfrmQuillmask::Command(int id) {
  switch (id) {
    case kTbtnOpenen: return tbtnOpenenClick();
    case kTbtnOpslaan: return tbtnOpslaanClick();
    case kTbtnUitvoeren: return tbtnUitvoerenClick();
    case kTbtnAfsluiten: return tbtnAfsluitenClick();
    case kPmnuQuillmaskHelp: return pmnuQuillmaskHelpClick();
    case kPmnuQuillmaskEmail: return pmnuQuillmaskEmailClick();
    case kPmnuQuillmaskHomepage: return pmnuQuillmaskHomepageClick();
    case kPmnuQuillmaskInfo: return pmnuQuillmaskInfoClick();
    case kPmnuQuillmaskGrondig: return pmnuQuillmaskGrondigClick();
    case kPmnuQuillmaskSchuilnamen: return pmnuQuillmaskSchuilnamenClick();
    case kPmnuQuillmaskControleren: return pmnuQuillmaskControlerenClick();
    default: return;
  }
}

// Only the first activation counts: the state reads the store. Coming back
// from a modal window, a message box or another program changes nothing.
void TfrmQuillmask::FormActivate() {
  if (!state_.Activate()) return;
  sbarQuillmask.LayoutStatusPanels();
  sbarQuillmask.ShowDefaults();
  ShowChoices();
  if (const std::wstring file = FirstArgument(commandLine_); !file.empty()) {
    SetWindowTextW(edtBestandOpenen, AbsoluteName(file).c_str());
  }
}

void TfrmQuillmask::FormDragDrop(const std::wstring& file) {
  sbarQuillmask.ShowDefaults();
  SetWindowTextW(edtBestandOpenen, AbsoluteName(file).c_str());
}

// The dialogs change the current folder, so a name is kept whole, relative
// to the folder the program was started in.
std::wstring TfrmQuillmask::AbsoluteName(const std::wstring& name) const {
  return (startFolder_ / name).lexically_normal().make_preferred().wstring();
}

// The dialog opens with an empty name, in the program's current folder,
// shows the read-only box and keeps its size: options holds every option.
// The chosen full name goes into field; a cancel leaves it as it was.
bool TfrmQuillmask::ChooseFile(const char* title, DWORD options, bool save, HWND field) {
  const std::wstring caption = WideText(title);
  const std::wstring filter = WideText(kFilterName) + L'\0' + WideText(kFilterPattern) + L'\0';
  std::wstring name(kLongestName, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = caption.c_str();
  dialog.Flags = options;
  if (!desktop_.ChooseFile(dialog, save)) return false;
  SetWindowTextW(field, name.c_str());
  return true;
}

void TfrmQuillmask::tbtnOpenenClick() {
  sbarQuillmask.ShowDefaults();
  ChooseFile(kOpenDialogTitle, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, false, edtBestandOpenen);
}

void TfrmQuillmask::tbtnOpslaanClick() {
  sbarQuillmask.ShowDefaults();
  ChooseFile(kSaveDialogTitle, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, true, edtBestandOpslaan);
}

// A refused run says why in the plain box, a failed one in the error box. A
// default run that copied identifying values says so, and how to mask them.
// A thorough run says what it did only when its copy is checked: no box
// after every run.
void TfrmQuillmask::tbtnUitvoerenClick() {
  const std::string output = Utf8Text(Text(edtBestandOpslaan));
  const TRunOptions options = state_.RunOptions(CurrentYear());
  const TRunResult result = RunAnonymisation(Utf8Text(Text(edtBestandOpenen)), output, sbarQuillmask, *this, options);
  thoroughCopy_.reset();
  switch (result.end) {
    case TRunEnd::Refused: return ShowMessage(RefusalMessage(result.refusal));
    case TRunEnd::Failed: return ShowErrorBox(InOutErrorMessage(result.errorNumber));
    case TRunEnd::Done: break;
  }
  if (options.thorough) thoroughCopy_ = TThoroughCopy{output, result.thorough};
  if (result.unmaskedLines > 0) ShowMessage(UnmaskedLinesMessage(result.unmaskedLines));
}

void TfrmQuillmask::tbtnAfsluitenClick() { SendMessageW(Handle(), WM_CLOSE, 0, 0); }

void TfrmQuillmask::pmnuQuillmaskHelpClick() { frmHelp->ShowModal(Handle()); }

void TfrmQuillmask::OpenInShell(const TShellRequest& request) {
  desktop_.OpenInShell(WideText(request.verb), WideText(request.file));
}

void TfrmQuillmask::pmnuQuillmaskEmailClick() { OpenInShell(MailToRequest(state_.MailAddress())); }

void TfrmQuillmask::pmnuQuillmaskHomepageClick() { OpenInShell(HomepageRequest(state_.HomepageAddress())); }

void TfrmQuillmask::pmnuQuillmaskInfoClick() { frmvtInfoTool->ShowModal(Handle()); }

void TfrmQuillmask::pmnuQuillmaskGrondigClick() {
  state_.ChooseThorough();
  ShowChoices();
}

// A greyed item cannot be chosen; a command that comes anyway changes nothing.
void TfrmQuillmask::pmnuQuillmaskSchuilnamenClick() {
  state_.ChoosePseudonyms();
  ShowChoices();
}

// The check only reads the file. A name that is no file ends in the run's
// box for a missing input, a failure in the error box; otherwise the check
// window shows what was found, after what the thorough run that wrote the
// file did.
void TfrmQuillmask::pmnuQuillmaskControlerenClick() {
  const std::string name = CheckedFileName(Utf8Text(Text(edtBestandOpenen)), Utf8Text(Text(edtBestandOpslaan)));
  TControlerenFindings findings(NameWithoutFolder(name));
  const TCheckResult result = [&] {
    const TBusy busy(*this);
    return CheckGedcom(name, findings, TRunOptions{.year = CurrentYear()});
  }();
  switch (result.end) {
    case TRunEnd::Refused: return ShowMessage(RefusalMessage(TRefusal::NoInput));
    case TRunEnd::Failed: return ShowErrorBox(InOutErrorMessage(result.errorNumber));
    case TRunEnd::Done: break;
  }
  std::string summary;
  if (thoroughCopy_ && thoroughCopy_->name == name) {
    const TRunResult::TThoroughWork& work = thoroughCopy_->work;
    summary = ThoroughSummary(work.masked, work.notes, work.people, work.families) + "\r\n";
  }
  summary += CheckSummary(result.counts);
  frmControleren->ShowCheck(Handle(), summary, findings, result.Findings() > 0 ? kCheckAdvice : "");
}

void TfrmQuillmask::ShowMessage(const std::string& text) {
  desktop_.ShowMessageBox(Handle(), WideText(text), WideText(kApplicationTitle), MB_OK);
}

void TfrmQuillmask::ShowErrorBox(const std::string& text) {
  desktop_.ShowMessageBox(Handle(), WideText(text), WideText(kApplicationTitle), MB_OK | MB_ICONSTOP);
}

void TfrmQuillmask::BeginBusy() {
  busy_ = true;
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void TfrmQuillmask::EndBusy() {
  busy_ = false;
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  sbarQuillmask.Flush();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
