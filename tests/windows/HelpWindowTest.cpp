// The help window on the Windows API, shown from the main window's F1.

#include <windows.h>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "tHelp.h"

namespace {

using Help = TfrmHelp;

// Compared with the memo's whole text, so the spaces that indent a line, each \r\n and the lack of
// a line end after the last sentence all count.
constexpr wchar_t kHelpText[] =
    L"Met dit programma is het mogelijk in een GedCom bestand de gegevens :\r\n"
    L"   - met de tag NAME te wijzigen in \"+++\" en \"***\";\r\n"
    L"   - met de tag NOTE geheel te verwijderen.\r\n"
    L"Zo kan het bestand dan als testbestand aan iemand gestuurd worden, zonder dat alle\r\n"
    L"gegevens vrij gegeven worden.\r\n"
    L"* Grondig: wie nog kan leven (naar geboorte, overlijden of familie), houdt\r\n"
    L"     bij data alleen het jaar, en zijn plaatsen worden gemaskeerd.\r\n"
    L"* Een GedComBestand kan ook geopend worden wanneer het bestand gesleept wordt\r\n"
    L"     naar dit programma Quillmask en daarop losgelaten wordt.\r\n"
    L"Via e-mail kunnen problemen, wensen, maar ook goedkeuring geuit worden.";

// Screen coordinates of the outer frame, the same ones SetWindowPos takes for a top-level window,
// so a position set there can be compared with what this returns.
POINT TopLeft(HWND window) {
  RECT outer;
  GetWindowRect(window, &outer);
  return {outer.left, outer.top};
}

}  // namespace

// The window as designed, with its fixed explanation in a greyed memo
// without scroll bars; it exists, hidden, from the start on.
TEST_F(WindowTest, HelpWindowHoldsTheExplanation) {
  Start();
  const HWND help = TopLevel(L"TfrmHelp");
  ASSERT_TRUE(help);
  EXPECT_FALSE(IsWindowVisible(help));
  EXPECT_EQ(GetWindow(help, GW_OWNER), MainWindow());
  EXPECT_EQ(Text(help), L"Help");
  const SIZE client = ClientSize(help);
  EXPECT_EQ(client.cx, 457);
  EXPECT_EQ(client.cy, 182);
  const LONG style = GetWindowLongW(help, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  // The mask is zero only when none of the three bits is set, so a single one of these styles
  // fails the check.
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));

  // Places are left, top, right, bottom within the parent, not sizes: {12, 12, 312, 26} is 300
  // wide and 14 high.
  struct TPlace {
    int id;
    RECT place;
    const wchar_t* text;
  };
  for (const TPlace& expected : {TPlace{Help::kLblHelp, {12, 12, 312, 26}, L"Uitleg bij dit programma :"},
                                 TPlace{Help::kMmHelp, {12, 30, 444, 166}, kHelpText},
                                 TPlace{Help::kBbtnSluiten, {369, 3, 444, 28}, L"Sluiten"}}) {
    // Adds the control's id to a failure, which otherwise would not tell which round of the loop
    // it came from.
    SCOPED_TRACE(expected.id);
    const HWND control = Control(help, expected.id);
    const RECT place = PlaceInParent(control);
    EXPECT_TRUE(EqualRect(&place, &expected.place));
    EXPECT_EQ(Text(control), expected.text);
  }
  const HWND memo = Control(help, Help::kMmHelp);
  EXPECT_FALSE(IsWindowEnabled(memo));
  EXPECT_FALSE(GetWindowLongW(memo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

// The first showing is centred on the screen; a later one opens where the
// user left the window. "Sluiten" and the close box both end a showing.
TEST_F(WindowTest, HelpWindowOpensWhereItWasLeft) {
  Start();
  const HWND help = TopLevel(L"TfrmHelp");
  POINT first{}, second{};
  // Handed over before Choose opens the window, because it has to run while the window is shown
  // modally; the captured locals outlive that call.
  DuringModal([&] {
    first = TopLeft(help);
    // The flags make the call ignore the zero size and the null window to insert after, so only
    // the position changes.
    SetWindowPos(help, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(Control(help, Help::kBbtnSluiten), BM_CLICK, 0, 0);
  });
  Choose(TfrmQuillmask::kPmnuQuillmaskHelp);
  EXPECT_FALSE(IsWindowVisible(help));

  // GetMonitorInfoW fails unless cbSize is filled in first.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(help, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer;
  GetWindowRect(help, &outer);
  const RECT& area = monitor.rcWork;
  // Centred in the work area, which leaves out the taskbar. The division truncates: an area from 0
  // to 1920 and a window 463 wide give 1457 / 2 = 728. The move kept the size, so measuring
  // afterwards is fine.
  EXPECT_EQ(first.x, area.left + (area.right - area.left - (outer.right - outer.left)) / 2);
  EXPECT_EQ(first.y, area.top + (area.bottom - area.top - (outer.bottom - outer.top)) / 2);

  DuringModal([&] {
    second = TopLeft(help);
    SendMessageW(help, WM_CLOSE, 0, 0);
  });
  Choose(TfrmQuillmask::kPmnuQuillmaskHelp);
  EXPECT_EQ(second.x, 10);
  EXPECT_EQ(second.y, 20);
  EXPECT_FALSE(IsWindowVisible(help));
  // Default handling of WM_CLOSE destroys a window; this one must only hide, so that the same
  // handle can be shown again.
  EXPECT_TRUE(IsWindow(help));
}
