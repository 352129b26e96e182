// The main window on the Windows API, driven through its messages.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "WideText.h"
#include "WindowTestSupport.h"
#include "tHelp.h"

namespace {

using Main = TfrmQuillmask;

const std::string kThreeLines = "0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n";

constexpr wchar_t kNoInput[] = L"Er is geen bestand opgegeven om te openen.";

// A drop of files as the shell hands it to the window.
HDROP Drop(const std::vector<std::wstring>& files) {
  std::wstring list;
  for (const std::wstring& file : files) list.append(file).push_back(L'\0');
  list.push_back(L'\0');
  const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

std::wstring Native(const std::filesystem::path& path) { return path.lexically_normal().make_preferred().wstring(); }

}  // namespace

// The window as designed, at 96 DPI: fixed size, panels, toolbar buttons
// with their captions, labels and empty greyed fields.
TEST_F(WindowTest, LaidOutAsDesigned) {
  Start();
  EXPECT_EQ(Text(MainWindow()), L"Quillmask");
  const SIZE client = ClientSize(MainWindow());
  EXPECT_EQ(client.cx, 361);
  EXPECT_EQ(client.cy, 179);
  const LONG style = GetWindowLongW(MainWindow(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);

  struct TPlace {
    int id;
    RECT place;
    const wchar_t* text;
  };
  const TPlace places[] = {
      {Main::kPnlKnoppenBalk, {0, 0, 361, 30}, L""},
      {Main::kTbarRostermark, {1, 1, 360, 29}, L""},
      {Main::kPnlQuillmask, {0, 30, 361, 149}, L""},
      {Main::kLblBestandOpenen, {15, 15, 349, 29}, L"Welk bestand moet geopend worden :"},
      {Main::kEdtBestandOpenen, {15, 30, 349, 51}, L""},
      {Main::kLblBestandOpslaan, {15, 69, 349, 83}, L"Met welke naam moet het bestand opgeslagen worden :"},
      {Main::kEdtBestandOpslaan, {15, 84, 349, 105}, L""},
      {Main::kPnlStatusBalk, {0, 149, 361, 179}, L""},
      {Main::kSbarQuillmask, {1, 1, 360, 29}, L""},
  };
  for (const TPlace& expected : places) {
    SCOPED_TRACE(expected.id);
    const HWND control = Control(MainWindow(), expected.id);
    ASSERT_TRUE(control);
    const RECT place = PlaceInParent(control);
    EXPECT_TRUE(EqualRect(&place, &expected.place))
        << place.left << "," << place.top << "," << place.right << "," << place.bottom;
    if (*expected.text) {
      EXPECT_EQ(Text(control), expected.text);
    }
  }
  EXPECT_FALSE(IsWindowEnabled(Control(MainWindow(), Main::kEdtBestandOpenen)));
  EXPECT_FALSE(IsWindowEnabled(Control(MainWindow(), Main::kEdtBestandOpslaan)));

  // Buttons of 71 x 21 after separators of 8, 18, 18 and 18.
  const HWND toolbar = Control(MainWindow(), Main::kTbarRostermark);
  struct TButton {
    int id;
    const wchar_t* caption;
    LONG left;
  };
  for (const TButton& button : {TButton{Main::kTbtnOpenen, L"Openen", 8}, TButton{Main::kTbtnOpslaan, L"Opslaan", 97},
                                TButton{Main::kTbtnUitvoeren, L" Uitvoeren ", 186},
                                TButton{Main::kTbtnAfsluiten, L"Afsluiten", 275}}) {
    SCOPED_TRACE(button.left);
    RECT place{};
    SendMessageW(toolbar, TB_GETRECT, static_cast<WPARAM>(button.id), reinterpret_cast<LPARAM>(&place));
    EXPECT_EQ(place.left, button.left);
    EXPECT_EQ(place.right - place.left, 71);
    EXPECT_EQ(place.bottom - place.top, 21);
    wchar_t caption[32]{};
    SendMessageW(toolbar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button.id), reinterpret_cast<LPARAM>(caption));
    EXPECT_STREQ(caption, button.caption);
  }
}

// Moved to a monitor at 150 %: every place and the status panels scaled.
TEST_F(WindowTest, LaidOutAgainForAnotherDpi) {
  Start();
  RECT outer;
  GetWindowRect(MainWindow(), &outer);
  RECT suggested = outer;
  const SIZE scaled{542, 269};  // 361 x 179 at 144 DPI
  RECT frame{0, 0, scaled.cx, scaled.cy};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(MainWindow(), GWL_STYLE)), FALSE, 0, 144);
  suggested.right = suggested.left + frame.right - frame.left;
  suggested.bottom = suggested.top + frame.bottom - frame.top;
  SendMessageW(MainWindow(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  Pump();

  const RECT field = PlaceInParent(Control(MainWindow(), Main::kEdtBestandOpenen));
  const RECT expected{23, 45, 524, 77};
  EXPECT_TRUE(EqualRect(&field, &expected)) << field.left << "," << field.top << "," << field.right << ","
                                            << field.bottom;
  std::array<int, 3> edges{};
  SendMessageW(Control(MainWindow(), Main::kSbarQuillmask), SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  // The bar is 538 wide: 3W/8 and 2W/8.
  EXPECT_EQ(edges[0], 201);
  EXPECT_EQ(edges[1], 201 + 134);
  EXPECT_EQ(edges[2], -1);
  RECT button{};
  SendMessageW(Control(MainWindow(), Main::kTbarRostermark), TB_GETRECT, Main::kTbtnOpenen, reinterpret_cast<LPARAM>(&button));
  EXPECT_EQ(button.right - button.left, 107);
}

// The first activation lays out and resets the status bar; the first
// argument goes into the input field with its full name.
TEST_F(WindowTest, StartsWithTheDefaultsAndTheFirstArgument) {
  const std::filesystem::path file = Folder() / L"Geneviève Ærø.ged";
  WriteBytes(file, kThreeLines);
  Start(L"\"C:\\Programma's\\Quillmask.exe\" \"\" \"Geneviève Ærø.ged\" tweede.ged");
  EXPECT_EQ(Field(Main::kEdtBestandOpenen), Native(file));
  EXPECT_EQ(Field(Main::kEdtBestandOpslaan), L"");
  EXPECT_EQ(Panel(0), L"  regels gelezen");
  EXPECT_EQ(Panel(1), L"  (dd:uu:mm:ss)");
  EXPECT_EQ(Panel(2), L"  regels geschreven");
  std::array<int, 3> edges{};
  SendMessageW(Control(MainWindow(), Main::kSbarQuillmask), SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  EXPECT_EQ(edges, (std::array<int, 3>{134, 223, -1}));
}

// Started without a file: the run says so in the plain box, and writes nothing.
TEST_F(WindowTest, RunWithoutFilesShowsThePlainMessage) {
  Start();
  ClickToolButton(Main::kTbtnUitvoeren);
  ASSERT_EQ(desktop_.boxes.size(), 1u);
  EXPECT_EQ(desktop_.boxes[0].text, kNoInput);
  EXPECT_EQ(desktop_.boxes[0].caption, L"Quillmask");
  EXPECT_EQ(desktop_.boxes[0].style, static_cast<UINT>(MB_OK));
  EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

// "Openen" and "Opslaan": the dialogs with their titles, filters and options; a confirmed name goes into
// the field, a cancel keeps it; the status texts are reset either way.
TEST_F(WindowTest, FileDialogsFillTheFields) {
  Start();
  struct TCase {
    int button;
    int field;
    bool save;
    const wchar_t* title;
    DWORD options;
  };
  for (const TCase& test : {TCase{Main::kTbtnOpenen, Main::kEdtBestandOpenen, false, L"Openen GedCom bestand",
                                  static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)},
                            TCase{Main::kTbtnOpslaan, Main::kEdtBestandOpslaan, true, L"Opslaan GedCom bestand",
                                  static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST)}}) {
    SCOPED_TRACE(test.title);
    desktop_.dialogs.clear();
    desktop_.chosenFile = L"C:\\Stamboom\\zonder extensie";
    ClickToolButton(test.button);
    ASSERT_EQ(desktop_.dialogs.size(), 1u);
    const TRecordingDesktop::TDialog& dialog = desktop_.dialogs[0];
    EXPECT_EQ(dialog.save, test.save);
    EXPECT_EQ(dialog.title, test.title);
    EXPECT_EQ(dialog.filter, L"GedCom bestanden (*.ged)|*.ged|");
    EXPECT_EQ(dialog.options, test.options);
    EXPECT_EQ(dialog.startName, L"");
    EXPECT_FALSE(dialog.initialFolder);
    EXPECT_FALSE(dialog.defaultExtension);
    EXPECT_EQ(Field(test.field), L"C:\\Stamboom\\zonder extensie");

    SendMessageW(Control(MainWindow(), Main::kSbarQuillmask), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"  gelezen : 9"));
    ClickToolButton(test.button);  // cancelled
    EXPECT_EQ(Field(test.field), L"C:\\Stamboom\\zonder extensie");
    EXPECT_EQ(Panel(0), L"  regels gelezen");
  }
}

// A thorough copy with the identifiers it renamed numbered in order of first
// appearance: each run renames them under a key of its own.
std::string WithIdentifiersNumbered(const std::string& copy) {
  static const std::regex kRenamed("@X_[0-9A-F]{16}@");
  std::map<std::string, std::size_t> numbers;
  std::string numbered;
  auto rest = copy.cbegin();
  for (std::sregex_iterator match(copy.cbegin(), copy.cend(), kRenamed), end; match != end; ++match) {
    numbered.append(rest, (*match)[0].first);
    const std::size_t number = numbers.try_emplace(match->str(), numbers.size() + 1).first->second;
    numbered += "@X_" + std::to_string(number) + "@";
    rest = (*match)[0].second;
  }
  return numbered.append(rest, copy.cend());
}

// A real run through " Uitvoeren " writes what the command-line program
// writes, in the default and the thorough run (but for the names each run
// gives identifiers made of names), and counts in the status bar.
TEST_F(WindowTest, RunGivesTheCommandLineProgramsBytes) {
  const std::filesystem::path input = std::filesystem::path(QUILLMASK_TEST_CORPUS_DIR) / "gedcom4j-sample" / "TGC551.ged";
  ASSERT_TRUE(std::filesystem::exists(input));
  const std::string before = ReadBytes(input);
  Start(L"Quillmask.exe \"" + input.wstring() + L"\"");
  for (const bool thorough : {false, true}) {
    SCOPED_TRACE(thorough ? "thorough" : "default");
    if (thorough) Choose(Main::kPmnuQuillmaskGrondig);
    const std::filesystem::path window = Folder() / (thorough ? "venster-grondig.ged" : "venster.ged");
    const std::filesystem::path cli = Folder() / (thorough ? "cli-grondig.ged" : "cli.ged");
    SetField(Main::kEdtBestandOpslaan, window.wstring());
    desktop_.boxes.clear();
    ClickToolButton(Main::kTbtnUitvoeren);

    std::wstring command = L"\"" QUILLMASK_CLI_EXE L"\" -q ";
    if (thorough) command += L"--thorough ";
    command += L"-- \"" + input.wstring() + L"\" \"" + cli.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    const std::string copy = ReadBytes(window);
    EXPECT_FALSE(copy.empty());
    EXPECT_EQ(WithIdentifiersNumbered(copy), WithIdentifiersNumbered(ReadBytes(cli)));
    EXPECT_EQ(ReadBytes(input), before);
    const auto lines = std::count(copy.begin(), copy.end(), '\n');
    EXPECT_EQ(Panel(2), L"  geschreven : " + std::to_wstring(lines));
    EXPECT_TRUE(std::regex_match(Utf8Text(Panel(0)), std::regex("  gelezen : [0-9]+"))) << Utf8Text(Panel(0));
    EXPECT_TRUE(std::regex_match(Utf8Text(Panel(1)), std::regex("  [0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << Utf8Text(Panel(1));
    // The default run tells of the values it left; the thorough one left none.
    if (thorough) {
      EXPECT_TRUE(desktop_.boxes.empty());
    } else {
      ASSERT_EQ(desktop_.boxes.size(), 1u);
      EXPECT_TRUE(desktop_.boxes[0].text.starts_with(L"De kopie bevat nog "));
    }
  }
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

// After a default run that left personal lines: their number and the menu
// item, in the plain box; pseudonyms once both items are checked.
TEST_F(WindowTest, DefaultRunTellsOfUnmaskedLines) {
  const std::filesystem::path input = Folder() / "familie.ged";
  WriteBytes(input, "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Smit/\n2 GIVN Jan\n2 SURN Smit\n1 NOTE weg\n0 TRLR\n");
  Start(L"Quillmask.exe familie.ged");
  SetField(Main::kEdtBestandOpslaan, (Folder() / "kopie.ged").wstring());
  ClickToolButton(Main::kTbtnUitvoeren);
  ASSERT_EQ(desktop_.boxes.size(), 1u);
  EXPECT_EQ(desktop_.boxes[0].text,
            L"De kopie bevat nog 2 regels met naamdelen of andere persoonsgegevens. Kies \"Grondig anonimiseren\" in "
            L"het menu onder de rechtermuisknop om ook die te maskeren, of \"Controleren\" om ze te zien.");
  EXPECT_EQ(desktop_.boxes[0].style, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Panel(2), L"  geschreven : 6");

  Choose(Main::kPmnuQuillmaskGrondig);
  Choose(Main::kPmnuQuillmaskSchuilnamen);
  ClickToolButton(Main::kTbtnUitvoeren);
  EXPECT_EQ(desktop_.boxes.size(), 1u);
  const std::string copy = ReadBytes(Folder() / "kopie.ged");
  std::smatch name;
  ASSERT_TRUE(std::regex_search(copy, name, std::regex("1 NAME ([A-Z][a-z]{2}) /([A-Z][a-z]{3})/\r\n"))) << copy;
  EXPECT_NE(name[1].str(), "Jan");
  EXPECT_NE(copy.find("2 GIVN " + name[1].str() + "\r\n2 SURN " + name[2].str() + "\r\n"), std::string::npos);
}

// An input/output failure reaches the error box, with its stop icon and the
// full stop added; the input is untouched, and the program goes on.
TEST_F(WindowTest, InOutErrorReachesTheErrorBox) {
  WriteBytes(Folder() / "familie.ged", kThreeLines);
  Start(L"Quillmask.exe familie.ged");
  SetField(Main::kEdtBestandOpslaan, (Folder() / "nergens" / "kopie.ged").wstring());
  ClickToolButton(Main::kTbtnUitvoeren);
  ASSERT_EQ(desktop_.boxes.size(), 1u);
  EXPECT_EQ(desktop_.boxes[0].text, L"Invalid filename.");
  EXPECT_EQ(desktop_.boxes[0].caption, L"Quillmask");
  EXPECT_EQ(desktop_.boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(ReadBytes(Folder() / "familie.ged"), kThreeLines);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

  SetField(Main::kEdtBestandOpslaan, (Folder() / "kopie.ged").wstring());
  ClickToolButton(Main::kTbtnUitvoeren);
  EXPECT_EQ(Panel(2), L"  geschreven : 3");
}

// The popup menu's items and keys, and the two choices: the second usable
// only while the first is checked, both kept in the program record.
TEST_F(WindowTest, PopupMenuKeepsTheChoices) {
  Start();
  const std::pair<int, const wchar_t*> items[] = {
      {Main::kPmnuQuillmaskHelp, L"Help\tF1"},          {Main::kPmnuQuillmaskEmail, L"Email\tF10"},
      {Main::kPmnuQuillmaskHomepage, L"Homepage\tF11"}, {Main::kPmnuQuillmaskInfo, L"Info\tF12"},
      {Main::kPmnuQuillmaskGrondig, L"Grondig anonimiseren"}, {Main::kPmnuQuillmaskSchuilnamen, L"Schuilnamen gebruiken"},
      {Main::kPmnuQuillmaskControleren, L"Controleren"},
  };
  for (const auto& [item, text] : items) EXPECT_EQ(MenuText(item), text);
  EXPECT_EQ(GetMenuItemCount(PopupMenu()), 11);
  // The check comes last, below the two choices and a line of its own.
  EXPECT_TRUE(GetMenuState(PopupMenu(), 9, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(PopupMenu(), 10), static_cast<UINT>(Main::kPmnuQuillmaskControleren));
  EXPECT_FALSE(MenuState(Main::kPmnuQuillmaskGrondig) & MF_CHECKED);
  EXPECT_TRUE(MenuState(Main::kPmnuQuillmaskSchuilnamen) & MF_GRAYED);

  Choose(Main::kPmnuQuillmaskSchuilnamen);  // greyed: nothing changes
  EXPECT_FALSE(ProgramValue(L"Schuilnamen"));
  Choose(Main::kPmnuQuillmaskGrondig);
  EXPECT_TRUE(MenuState(Main::kPmnuQuillmaskGrondig) & MF_CHECKED);
  EXPECT_FALSE(MenuState(Main::kPmnuQuillmaskSchuilnamen) & MF_GRAYED);
  EXPECT_EQ(ProgramValue(L"Grondig"), L"1");
  Choose(Main::kPmnuQuillmaskSchuilnamen);
  EXPECT_TRUE(MenuState(Main::kPmnuQuillmaskSchuilnamen) & MF_CHECKED);
  EXPECT_EQ(ProgramValue(L"Schuilnamen"), L"1");
  Choose(Main::kPmnuQuillmaskGrondig);
  EXPECT_EQ(ProgramValue(L"Grondig"), L"0");
  EXPECT_TRUE(MenuState(Main::kPmnuQuillmaskSchuilnamen) & MF_GRAYED);
}

// The choices stored by an earlier start are read at the activation.
TEST_F(WindowTest, StartsWithTheStoredChoices) {
  SetProgramValue(L"Grondig", L"1");
  SetProgramValue(L"Schuilnamen", L"1");
  Start();
  EXPECT_TRUE(MenuState(Main::kPmnuQuillmaskGrondig) & MF_CHECKED);
  EXPECT_TRUE(MenuState(Main::kPmnuQuillmaskSchuilnamen) & MF_CHECKED);
  EXPECT_FALSE(MenuState(Main::kPmnuQuillmaskSchuilnamen) & MF_GRAYED);
}

// F10 and F11 hand the addresses read at the start to the shell; F10 does
// not open the window menu.
TEST_F(WindowTest, KeysOpenMailAndHomepage) {
  Start();
  Press(VK_F10);
  Press(VK_F11);
  ASSERT_EQ(desktop_.shellRequests.size(), 2u);
  EXPECT_EQ(desktop_.shellRequests[0].verb, L"Open");
  EXPECT_EQ(desktop_.shellRequests[0].file, L"Mailto:" + WideText(kSupportEmail));
  EXPECT_EQ(desktop_.shellRequests[1].verb, L"Open");
  EXPECT_EQ(desktop_.shellRequests[1].file, WideText(kMakerHomepage));
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  GetGUIThreadInfo(GetCurrentThreadId(), &thread);
  EXPECT_FALSE(thread.flags & GUI_INMENUMODE);
}

// F1 shows the help window modally; while it is open the menu's keys are
// its own; closing it returns to the main window as it was.
TEST_F(WindowTest, HelpWindowIsModalAndKeepsTheMainWindow) {
  WriteBytes(Folder() / "familie.ged", kThreeLines);
  Start(L"Quillmask.exe familie.ged");
  desktop_.chosenFile = L"C:\\Stamboom\\ander.ged";
  ClickToolButton(Main::kTbtnOpenen);
  SendMessageW(Control(MainWindow(), Main::kSbarQuillmask), SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(L"  geschreven : 3"));

  bool shown = false, mainEnabled = true;
  PostMessageW(MainWindow(), WM_KEYDOWN, VK_F1, 1);
  DuringModal([&] {
    const HWND help = TopLevel(L"TfrmHelp");
    shown = IsWindowVisible(help);
    mainEnabled = IsWindowEnabled(MainWindow());
    PostMessageW(help, WM_SYSKEYDOWN, VK_F10, 1);
    DuringModal([help] { SendMessageW(Control(help, TfrmHelp::kBbtnSluiten), BM_CLICK, 0, 0); });
  });
  Pump();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(mainEnabled);
  EXPECT_TRUE(desktop_.shellRequests.empty());
  EXPECT_FALSE(IsWindowVisible(TopLevel(L"TfrmHelp")));
  EXPECT_TRUE(IsWindowEnabled(MainWindow()));
  EXPECT_EQ(Field(Main::kEdtBestandOpenen), L"C:\\Stamboom\\ander.ged");
  EXPECT_EQ(Panel(2), L"  geschreven : 3");
}

// A file dropped on the window goes into the input field; a folder, or more
// than one file, is no input.
TEST_F(WindowTest, DroppedFileGoesIntoTheInputField) {
  const std::filesystem::path file = Folder() / "gesleept.ged";
  WriteBytes(file, kThreeLines);
  std::filesystem::create_directory(Folder() / "map");
  Start();
  EXPECT_TRUE(GetWindowLongW(MainWindow(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  for (const std::vector<std::wstring>& refused : {std::vector<std::wstring>{(Folder() / "map").wstring()},
                                                   std::vector<std::wstring>{file.wstring(), file.wstring()}}) {
    SendMessageW(MainWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(Drop(refused)), 0);
    EXPECT_EQ(Field(Main::kEdtBestandOpenen), L"");
  }
  SendMessageW(MainWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(Drop({file.wstring()})), 0);
  Pump();
  EXPECT_EQ(Field(Main::kEdtBestandOpenen), Native(file));
}

// "Afsluiten" closes the window and ends the program's message loop.
TEST_F(WindowTest, AfsluitenEndsTheProgram) {
  Start();
  const HWND main = MainWindow();
  ClickToolButton(Main::kTbtnAfsluiten);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_TRUE(QuitPosted());
}
