/*
 * Drives a real window on the test's own thread by sending and posting messages, then reads the
 * outcome from its controls, its menu and the registry. Start creates the window; the input
 * helpers deliver a message and pump the queue, so a test sees the state after the handlers have
 * run. Message boxes, file dialogs and shell requests end in the recording desktop's lists, and a
 * file dialog takes its answer from there. Start has to come before whatever uses the main window
 * or its menu, as these go through window_ without a check.
 */
#include "WindowTestSupport.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>

namespace {

constexpr wchar_t kProgramKey[] = L"Software\\Vantorel\\Quillmask\\1.00\\Programma";
constexpr wchar_t kHelperClass[] = L"QuillmaskTestHelper";
constexpr UINT kRunAction = WM_APP + 7;

// One slot for the whole process: a second DuringModal before the first has run replaces its
// action.
std::function<void()>& PendingAction() {
  static std::function<void()> action;
  return action;
}

LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunAction) {
    // Emptied before the call, so the action may itself set up the next one, and a further message
    // finds nothing to run.
    const std::function<void()> action = std::exchange(PendingAction(), nullptr);
    if (action) action();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring WithBars(const wchar_t* filter) {
  std::wstring text;
  // The filter is a run of NUL-terminated strings closed by an empty one: "Text\0*.txt\0\0"
  // becomes "Text|*.txt|". A null filter gives an empty text.
  for (const wchar_t* part = filter; part && *part; part += wcslen(part) + 1) text.append(part).append(L"|");
  return text;
}

}  // namespace

int TRecordingDesktop::ShowMessageBox(HWND, const std::wstring& text, const std::wstring& caption, UINT style) {
  boxes.push_back({text, caption, style});
  return IDOK;
}

bool TRecordingDesktop::ChooseFile(OPENFILENAMEW& dialog, bool save) {
  // Recorded before the answer is looked at, so a cancelled dialog is listed too. lpstrFile must
  // hold a terminated string, empty or not.
  dialogs.push_back({save, dialog.lpstrTitle ? dialog.lpstrTitle : L"", WithBars(dialog.lpstrFilter), dialog.Flags,
                     dialog.lpstrFile, dialog.lpstrInitialDir != nullptr, dialog.lpstrDefExt != nullptr});
  if (!chosenFile) return false;
  // An answer serves one dialog; the next is cancelled unless the test sets a new name.
  const std::wstring name = *std::exchange(chosenFile, std::nullopt);
  // nMaxFile counts the NUL: a buffer of 260 takes a name of 259 characters, and a longer one
  // counts as a cancel.
  if (name.size() >= dialog.nMaxFile) return false;
  wcscpy(dialog.lpstrFile, name.c_str());
  return true;
}

void TRecordingDesktop::OpenInShell(const std::wstring& verb, const std::wstring& file) {
  shellRequests.push_back({verb, file});
}

WindowTest::WindowTest() : previousFolder_(std::filesystem::current_path()) {
  // What an earlier test left in the queue (a quit message, a repaint) is
  // no part of this one.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  WNDCLASSEXW helperClass{};
  helperClass.cbSize = sizeof helperClass;
  helperClass.lpfnWndProc = HelperProc;
  helperClass.hInstance = GetModuleHandleW(nullptr);
  helperClass.lpszClassName = kHelperClass;
  // Later tests in the same process find the class registered already; this call then fails and
  // the first registration serves.
  RegisterClassExW(&helperClass);
  // A message-only window is not enumerated, so TopLevel cannot come upon it.
  helper_ = CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite, process ID and test name together keep test processes that run side by side out of each
  // other's folder.
  folder_ = std::filesystem::temp_directory_path() / (std::string("quillmask-") + test->test_suite_name() + "-" +
                                                      std::to_string(GetCurrentProcessId()) + "-" + test->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  std::filesystem::current_path(folder_);
  DeleteProgramValue(L"Grondig");
  DeleteProgramValue(L"Schuilnamen");
}

WindowTest::~WindowTest() {
  window_.reset();
  DestroyWindow(helper_);
  // Windows does not remove a folder that is a process's current one, so this comes before the
  // removal.
  std::filesystem::current_path(previousFolder_);
  std::error_code ignored;
  // The overload with an error code does not throw for a file still in use, which in a destructor
  // would end the process.
  std::filesystem::remove_all(folder_, ignored);
}

TfrmQuillmask& WindowTest::Start(const std::wstring& commandLine) {
  window_ = std::make_unique<TfrmQuillmask>(commandLine, desktop_);
  window_->Show();
  Pump();
  return *window_;
}

void WindowTest::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Noted but not obeyed, so the messages behind it are still handled.
    if (message.message == WM_QUIT) {
      quitPosted_ = true;
      continue;
    }
    // Asked anew for each message, because handling one may destroy the window.
    if (window_ && window_->Handle()) {
      window_->Dispatch(message);
    } else {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// Posted rather than sent, so that the key passes through the queue and the window's Dispatch, not
// straight to its window procedure.
void WindowTest::Press(UINT key) {
  // F10 comes as a system key, as the one that opens the window menu.
  PostMessageW(MainWindow(), key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
  Pump();
}

void WindowTest::Choose(int item) {
  // Returns only when the command is done. If that opens a modal window, DuringModal must have
  // been called before.
  SendMessageW(MainWindow(), WM_COMMAND, MAKEWPARAM(item, 0), 0);
  Pump();
}

void WindowTest::ClickToolButton(int id) {
  const HWND toolbar = Control(MainWindow(), TfrmQuillmask::kTbarRostermark);
  RECT button{};
  ASSERT_TRUE(SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&button)));
  // A button from 8 to 79 across is clicked at 43.
  const LPARAM middle = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  SendMessageW(toolbar, WM_MOUSEMOVE, 0, middle);
  SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessageW(toolbar, WM_LBUTTONUP, 0, middle);
  Pump();
}

// The message waits until a loop on this thread takes it, normally the modal window's own. A Pump
// in between would run the action early.
void WindowTest::DuringModal(std::function<void()> action) {
  PendingAction() = std::move(action);
  PostMessageW(helper_, kRunAction, 0, 0);
}

HWND WindowTest::Control(HWND window, int id) {
  struct TSearch {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto& wanted = *reinterpret_cast<TSearch*>(data);
        if (GetDlgCtrlID(child) != wanted.id) return TRUE;
        wanted.found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WindowTest::TopLevel(const wchar_t* windowClass) {
  struct TSearch {
    const wchar_t* windowClass;
    HWND found;
  } search{windowClass, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto& wanted = *reinterpret_cast<TSearch*>(data);
        wchar_t name[64]{};
        GetClassNameW(window, name, 64);
        if (wcscmp(name, wanted.windowClass) != 0) return TRUE;
        wanted.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring WindowTest::Text(HWND control) {
  // One more than the length, for the NUL; the second resize then cuts the text to what was really
  // copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void WindowTest::SetField(int id, const std::wstring& text) const {
  SendMessageW(Control(MainWindow(), id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring WindowTest::Panel(int index) const {
  const HWND bar = Control(MainWindow(), TfrmQuillmask::kSbarQuillmask);
  // The low word is the length; the high word tells how the panel is drawn and has to be masked
  // off.
  std::wstring text(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0)) + 1u, L'\0');
  text.resize(LOWORD(SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

RECT WindowTest::PlaceInParent(HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  // The rectangle is mapped as two points, its top left and bottom right corners.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

SIZE WindowTest::ClientSize(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

std::wstring WindowTest::MenuText(int item) const {
  wchar_t text[128]{};
  GetMenuStringW(window_->PopupMenu(), static_cast<UINT>(item), text, 128, MF_BYCOMMAND);
  return text;
}

UINT WindowTest::MenuState(int item) const {
  // For an item the menu lacks the result is all ones, in which each flag tests as set.
  return GetMenuState(window_->PopupMenu(), static_cast<UINT>(item), MF_BYCOMMAND);
}

std::optional<std::wstring> WindowTest::ProgramValue(const wchar_t* name) {
  wchar_t value[256]{};
  DWORD size = sizeof value;
  // A value of another type, or one too long for the 256 characters, is reported as missing too.
  if (RegGetValueW(HKEY_CURRENT_USER, kProgramKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

void WindowTest::SetProgramValue(const wchar_t* name, const wchar_t* value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, kProgramKey, name, REG_SZ, value,
                  static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

void WindowTest::DeleteProgramValue(const wchar_t* name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, kProgramKey, name); }

std::string WindowTest::ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  // A missing file reads as empty, just as an empty one does.
  bytes << stream.rdbuf();
  return bytes.str();
}

void WindowTest::WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}
