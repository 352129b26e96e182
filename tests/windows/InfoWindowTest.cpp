// The information window on the Windows API, shown from the main window's F12.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "WideText.h"
#include "WindowTestSupport.h"
#include "vtInfoTool.h"

namespace {

using Info = TfrmvtInfoTool;

struct TShown {
  std::wstring labels[9];
  RECT logo;
};

constexpr int kDataLabels[9] = {Info::kLblProgrammaNaam, Info::kLblVersieNummer, Info::kLblVersieDatum,
                                Info::kLblNaam,          Info::kLblAdres,        Info::kLblWoonplaats,
                                Info::kLblTelefoon,      Info::kLblSoftware,     Info::kLblCopyRight};

}  // namespace

class InfoWindowTest : public WindowTest {
 protected:
  // Shows the window with F12, reads what it shows once its logo has
  // settled, and closes it with "Sluiten".
  TShown ShowInfo() {
    TShown shown{};
    const HWND info = TopLevel(L"TfrmvtInfoTool");
    PostMessageW(MainWindow(), WM_KEYDOWN, VK_F12, 1);
    DuringModal([&] {
      EXPECT_TRUE(IsWindowVisible(info));
      for (int i = 0; i < 9; ++i) shown.labels[i] = Text(Control(info, kDataLabels[i]));
      shown.logo = PlaceInParent(Control(info, Info::kLblSoftware));
      SendMessageW(Control(info, Info::kBbtnSluiten), BM_CLICK, 0, 0);
    });
    Pump();
    EXPECT_FALSE(IsWindowVisible(info));
    return shown;
  }
};

// The window as designed: no title-bar buttons, its two bevelled blocks and
// the button; the texts are the records', read at the showing.
TEST_F(InfoWindowTest, ShowsTheRecordsAndSlidesTheLogoIntoView) {
  Start();
  const HWND info = TopLevel(L"TfrmvtInfoTool");
  ASSERT_TRUE(info);
  EXPECT_EQ(Text(info), L"Informatie");
  const SIZE client = ClientSize(info);
  EXPECT_EQ(client.cx, 184);
  EXPECT_EQ(client.cy, 239);
  EXPECT_FALSE(GetWindowLongW(info, GWL_STYLE) & WS_SYSMENU);
  struct TPlace {
    int id;
    RECT place;
  };
  for (const TPlace& expected : {TPlace{Info::kPnlProgramma, {6, 9, 177, 70}}, TPlace{Info::kPnlCopyRight, {6, 75, 177, 198}},
                                 TPlace{Info::kLblProgrammaNaam, {8, 6, 158, 21}}, TPlace{Info::kLblTelefoon, {8, 69, 158, 85}},
                                 TPlace{Info::kBbtnSluiten, {45, 204, 144, 231}}}) {
    SCOPED_TRACE(expected.id);
    const RECT place = PlaceInParent(Control(info, expected.id));
    EXPECT_TRUE(EqualRect(&place, &expected.place));
  }
  EXPECT_EQ(Text(Control(info, Info::kBbtnSluiten)), L"Sluiten");

  // Twice: each showing reads the records and slides the logo from the same start.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    const TShown shown = ShowInfo();
    EXPECT_EQ(shown.labels[0], L"Quillmask");
    EXPECT_EQ(shown.labels[1], L"versie 1.00");
    EXPECT_EQ(shown.labels[2], L"10 september 2006");
    EXPECT_EQ(shown.labels[3], WideText(kMakerName));
    EXPECT_EQ(shown.labels[4], WideText(kMakerAddress));
    EXPECT_EQ(shown.labels[5], WideText(kMakerPostCode) + L"  " + WideText(kMakerTown));
    EXPECT_EQ(shown.labels[6], WideText(kMakerTelephone));
    EXPECT_EQ(shown.labels[7], L"Vantorel");
    EXPECT_EQ(shown.labels[8], L"Inlichtingen bij :");
    const RECT settled{6, 82, 165, 115};
    EXPECT_TRUE(EqualRect(&shown.logo, &settled))
        << shown.logo.left << "," << shown.logo.top << "," << shown.logo.right << "," << shown.logo.bottom;
  }
}

// Values that cannot be read show as empty: "versie " alone, and the two
// spaces between postal code and town.
TEST_F(InfoWindowTest, EmptyRegistryLeavesTheLabelsEmpty) {
  Start();
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vantorel");
  const TShown shown = ShowInfo();
  EXPECT_EQ(shown.labels[0], L"");
  EXPECT_EQ(shown.labels[1], L"versie ");
  EXPECT_EQ(shown.labels[2], L"");
  EXPECT_EQ(shown.labels[3], L"");
  EXPECT_EQ(shown.labels[5], L"  ");
  EXPECT_EQ(shown.labels[7], L"");
}
