// "Controleren" in the main window's popup menu and the check window it
// shows, driven through their messages.

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WideText.h"
#include "WindowTestSupport.h"
#include "tControleren.h"
#include "uCheckTexts.h"

namespace {

using Main = TfrmQuillmask;
using Check = TfrmControleren;

constexpr wchar_t kNoInput[] = L"Er is geen bestand opgegeven om te openen.";
constexpr wchar_t kNothingFound[] =
    L"Niets gevonden: geen regel in het bestand geeft nog een naam of ander persoonsgegeven prijs.";
constexpr wchar_t kAdvice[] = L"Kies \"Grondig anonimiseren\" en maak de kopie opnieuw.";

// A real file with name parts, addresses and free text on lines of their
// own, which a default copy keeps.
const std::filesystem::path kWithNameParts =
    std::filesystem::path(QUILLMASK_TEST_CORPUS_DIR) / "gedcom-go-testdata" / "encoding_utf8-bom.ged";

// What the check window showed while it was open.
struct TShown {
  bool visible = false;
  bool mainEnabled = true;
  std::wstring summary;
  std::vector<std::wstring> findings;  // the memo's lines
  bool adviceVisible = false;
  std::wstring advice;
};

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  if (text.empty()) return lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(L"\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::wstring::npos) return lines;
    start = end + 2;
  }
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Ctrl+C as the keyboard gives it to the window that has the keyboard:
// the key goes down while Ctrl is held.
void PressCtrlC(HWND control) {
  BYTE keys[256]{};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(control, WM_KEYDOWN, 'C', 1);
}

void ReleaseCtrl() {
  BYTE keys[256]{};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

}  // namespace

class CheckWindowTest : public WindowTest {
 protected:
  // The copy of input named copy in the test's folder, made through
  // " Uitvoeren " as the user makes it.
  std::filesystem::path MakeCopy(const std::filesystem::path& input, const wchar_t* copy) {
    SetField(Main::kEdtBestandOpenen, input.wstring());
    const std::filesystem::path output = Folder() / copy;
    SetField(Main::kEdtBestandOpslaan, output.wstring());
    ClickToolButton(Main::kTbtnUitvoeren);
    desktop_.boxes.clear();
    return output;
  }

  // Chooses "Controleren" and reads the check window while it is open, then
  // closes it with "Sluiten"; during is done in it before. Nothing is read
  // when no window opens.
  TShown ChooseCheck(const std::function<void(HWND memo)>& during = nullptr) {
    TShown shown;
    DuringModal([this, &shown, &during] {
      const HWND check = TopLevel(L"TfrmControleren");
      shown.visible = IsWindowVisible(check);
      if (!shown.visible) return;
      shown.mainEnabled = IsWindowEnabled(MainWindow());
      shown.summary = Text(Control(check, Check::kLblControleren));
      shown.findings = Lines(Text(Control(check, Check::kMmControleren)));
      shown.adviceVisible = IsWindowVisible(Control(check, Check::kLblAdvies));
      shown.advice = Text(Control(check, Check::kLblAdvies));
      const HWND close = Control(check, Check::kBbtnSluiten);
      if (!during) {
        SendMessageW(close, BM_CLICK, 0, 0);
        return;
      }
      during(Control(check, Check::kMmControleren));
      DuringModal([close] { SendMessageW(close, BM_CLICK, 0, 0); });
    });
    Choose(Main::kPmnuQuillmaskControleren);
    return shown;
  }
};

// The window as designed, hidden from the start on: the help window's frame
// and button, a memo that can be selected and scrolled, unlike the help's.
TEST_F(CheckWindowTest, LaidOutAsDesigned) {
  Start();
  const HWND check = TopLevel(L"TfrmControleren");
  ASSERT_TRUE(check);
  EXPECT_FALSE(IsWindowVisible(check));
  EXPECT_EQ(GetWindow(check, GW_OWNER), MainWindow());
  EXPECT_EQ(Text(check), L"Controleren");
  const SIZE client = ClientSize(check);
  EXPECT_EQ(client.cx, 640);
  EXPECT_EQ(client.cy, 416);
  const LONG style = GetWindowLongW(check, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongW(check, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

  struct TPlace {
    int id;
    RECT place;
  };
  for (const TPlace& expected : {TPlace{Check::kLblControleren, {12, 12, 544, 78}},
                                 TPlace{Check::kMmControleren, {12, 84, 627, 384}},
                                 TPlace{Check::kLblAdvies, {12, 392, 627, 408}},
                                 TPlace{Check::kBbtnSluiten, {552, 3, 627, 28}}}) {
    SCOPED_TRACE(expected.id);
    const RECT place = PlaceInParent(Control(check, expected.id));
    EXPECT_TRUE(EqualRect(&place, &expected.place))
        << place.left << "," << place.top << "," << place.right << "," << place.bottom;
  }
  EXPECT_EQ(Text(Control(check, Check::kBbtnSluiten)), L"Sluiten");
  const HWND memo = Control(check, Check::kMmControleren);
  EXPECT_TRUE(IsWindowEnabled(memo));
  const LONG memoStyle = GetWindowLongW(memo, GWL_STYLE);
  EXPECT_TRUE(memoStyle & ES_READONLY);
  EXPECT_EQ(memoStyle & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
}

// The default copy of a real file: the summary by kind, every line the
// thorough run would mask with its number, kind and text, named by the
// copy's name without its folder, and what to do. The copy is only read,
// and the main window waits while the check window is open.
TEST_F(CheckWindowTest, ListsTheFindingsOfADefaultCopy) {
  ASSERT_TRUE(std::filesystem::exists(kWithNameParts));
  Start();
  const std::filesystem::path copy = MakeCopy(kWithNameParts, L"kopie.ged");
  const std::string before = ReadBytes(copy);

  const TShown shown = ChooseCheck();
  ASSERT_TRUE(shown.visible);
  EXPECT_FALSE(shown.mainEnabled);
  EXPECT_EQ(shown.summary,
            L"25 regels kunnen nog iemand prijsgeven: 6 naamdeel, 13 adres of contact, 5 vrije tekst, 1 bestandsnaam.");
  ASSERT_EQ(shown.findings.size(), 25u);
  EXPECT_EQ(shown.findings.front(), L"kopie.ged:12: adres of contact: 4 CITY LEIDEN");
  EXPECT_EQ(shown.findings[2], L"kopie.ged:16: bestandsnaam: 1 FILE 555Sample.ged");
  EXPECT_EQ(shown.findings[9], L"kopie.ged:30: naamdeel: 2 SURN Williams");
  EXPECT_EQ(shown.findings[10], L"kopie.ged:31: naamdeel: 2 GIVN Robert Eugene");
  EXPECT_EQ(shown.findings.back(), L"kopie.ged:96: adres of contact: 2 CTRY United States of America");
  EXPECT_TRUE(shown.adviceVisible);
  EXPECT_EQ(shown.advice, kAdvice);

  EXPECT_TRUE(desktop_.boxes.empty());
  EXPECT_EQ(ReadBytes(copy), before);
  EXPECT_FALSE(IsWindowVisible(TopLevel(L"TfrmControleren")));
  EXPECT_TRUE(IsWindowEnabled(MainWindow()));
}

// With the output field empty or blank, the input file is checked.
TEST_F(CheckWindowTest, ChecksTheInputWhenTheOutputFieldIsBlank) {
  WriteBytes(Folder() / "familie.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Smit/\n0 TRLR\n");
  Start(L"Quillmask.exe familie.ged");
  for (const wchar_t* output : {L"", L" \t "}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(output)));
    SetField(Main::kEdtBestandOpslaan, output);
    const TShown shown = ChooseCheck();
    ASSERT_TRUE(shown.visible);
    EXPECT_EQ(shown.summary, L"1 regel kan nog iemand prijsgeven: 1 naam.");
    EXPECT_EQ(shown.findings, std::vector<std::wstring>{L"familie.ged:3: naam: 1 NAME Jan /Smit/"});
  }
}

// A line selected in the memo goes to the clipboard with Ctrl+C, as it
// stands.
TEST_F(CheckWindowTest, CopiesASelectedLine) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  Start();
  MakeCopy(kWithNameParts, L"kopie.ged");
  const TShown shown = ChooseCheck([](HWND memo) {
    const LRESULT start = SendMessageW(memo, EM_LINEINDEX, 9, 0);
    const LRESULT length = SendMessageW(memo, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    SendMessageW(memo, EM_SETSEL, static_cast<WPARAM>(start), start + length);
    PressCtrlC(memo);
  });
  ReleaseCtrl();
  ASSERT_TRUE(shown.visible);
  EXPECT_EQ(ClipboardText(), L"kopie.ged:30: naamdeel: 2 SURN Williams");
}

// A thorough copy checks clean: what the run did, then plainly that nothing
// was found, no findings and no advice, though the check before showed it.
// What the run did belongs to its copy: another file's check leaves it out.
TEST_F(CheckWindowTest, ThoroughCopyChecksClean) {
  Start();
  const std::filesystem::path defaultCopy = MakeCopy(kWithNameParts, L"kopie.ged");
  EXPECT_TRUE(ChooseCheck().adviceVisible);
  Choose(Main::kPmnuQuillmaskGrondig);
  MakeCopy(kWithNameParts, L"grondig.ged");

  const TShown shown = ChooseCheck();
  ASSERT_TRUE(shown.visible);
  EXPECT_EQ(shown.summary, std::wstring(L"Grondig geanonimiseerd: 30 waarden gemaskeerd, 0 notities verwijderd, 0 "
                                        L"personen en 0 gezinnen beschermd omdat ze nog kunnen leven.\r\n") +
                               kNothingFound);
  EXPECT_TRUE(shown.findings.empty());
  EXPECT_FALSE(shown.adviceVisible);
  EXPECT_TRUE(desktop_.boxes.empty());

  SetField(Main::kEdtBestandOpslaan, defaultCopy.wstring());
  EXPECT_TRUE(ChooseCheck().summary.starts_with(L"25 regels kunnen"));
}

// No file to read: the run's plain box for a missing input, and no window.
TEST_F(CheckWindowTest, MissingFileShowsTheRunsMessage) {
  std::filesystem::create_directory(Folder() / "map");
  Start();
  struct TCase {
    const wchar_t* what;
    std::wstring input;
    std::wstring output;
  };
  for (const TCase& test : {TCase{L"both fields empty", L"", L""},
                            TCase{L"no such copy", kWithNameParts.wstring(), (Folder() / L"nergens.ged").wstring()},
                            TCase{L"no such input", (Folder() / L"nergens.ged").wstring(), L""},
                            TCase{L"a folder", L"", (Folder() / L"map").wstring()}}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(test.what)));
    desktop_.boxes.clear();
    SetField(Main::kEdtBestandOpenen, test.input);
    SetField(Main::kEdtBestandOpslaan, test.output);
    EXPECT_FALSE(ChooseCheck().visible);
    ASSERT_EQ(desktop_.boxes.size(), 1u);
    EXPECT_EQ(desktop_.boxes[0].text, kNoInput);
    EXPECT_EQ(desktop_.boxes[0].caption, L"Quillmask");
    EXPECT_EQ(desktop_.boxes[0].style, static_cast<UINT>(MB_OK));
  }
}

// A file that another program holds without sharing cannot be read: the
// error box with the input/output error, and no window.
TEST_F(CheckWindowTest, UnreadableFileReachesTheErrorBox) {
  const std::filesystem::path file = Folder() / "bezet.ged";
  WriteBytes(file, "0 HEAD\n0 TRLR\n");
  const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Start();
  SetField(Main::kEdtBestandOpslaan, file.wstring());
  EXPECT_FALSE(ChooseCheck().visible);
  CloseHandle(held);
  ASSERT_EQ(desktop_.boxes.size(), 1u);
  EXPECT_EQ(desktop_.boxes[0].text, L"I/O error 32.");
  EXPECT_EQ(desktop_.boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
}

// A large file's thousands of findings all reach the memo, each as the
// command line's --check lists it.
TEST_F(CheckWindowTest, ListsEveryFindingAsTheCommandLineDoes) {
  const std::filesystem::path input =
      std::filesystem::path(QUILLMASK_TEST_CORPUS_DIR) / "gedcom4j-sample" / "willis.ged";
  ASSERT_TRUE(std::filesystem::exists(input));
  Start();
  MakeCopy(input, L"kopie.ged");
  const TShown shown = ChooseCheck();
  ASSERT_TRUE(shown.visible);

  // quillmask-cli --check kopie.ged, in the test's folder, its list into a file.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE listed = CreateFileW((Folder() / "cli.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(listed, INVALID_HANDLE_VALUE);
  std::wstring command = L"\"" QUILLMASK_CLI_EXE L"\" --check kopie.ged";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = listed;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(listed);

  std::string list = ReadBytes(Folder() / "cli.txt");
  std::erase(list, '\r');
  const std::wstring wide = WideText(list);
  std::vector<std::wstring> expected;
  for (std::size_t start = 0, end; (end = wide.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    expected.push_back(wide.substr(start, end - start));
  }
  EXPECT_GT(expected.size(), 5000u);
  ASSERT_EQ(shown.findings.size(), expected.size());
  const auto [window, cli] = std::ranges::mismatch(shown.findings, expected);
  if (window != shown.findings.end()) {
    EXPECT_EQ(*window, *cli) << "finding " << (window - shown.findings.begin()) + 1;
  }
}

// A default copy of a large file may hold millions of findings: the window
// lists the first ones and says how many more the command line shows.
TEST(CheckWindowFindings, ListedUpToTheLimit) {
  TControlerenFindings findings("kopie.ged");
  for (std::uint64_t line = 1; line <= kShownFindings + 3; ++line) {
    findings.Found(line, TFindingKind::NamePart, {}, "2 GIVN Jan");
  }
  const std::wstring text = findings.Text();
  EXPECT_EQ(static_cast<std::uint64_t>(std::count(text.begin(), text.end(), L'\n')), kShownFindings);
  EXPECT_TRUE(text.starts_with(L"kopie.ged:1: naamdeel: 2 GIVN Jan\r\n"));
  EXPECT_TRUE(text.ends_with(L"\r\n\u2026 en nog 3 regels: quillmask-cli --check BESTAND toont ze alle."));
}
