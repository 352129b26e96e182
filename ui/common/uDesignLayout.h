#pragma once
// The windows as they were designed, in pixels at 96 DPI: the size of each
// window's client area and the place of each control in its parent (the
// window itself, or a panel of it), by the control's design name. Both
// windows build themselves from these; each makes its own rectangles of them
// and scales them as its toolkit does. A Qt label takes only its top left
// from here and sizes itself to its text.

#include <array>

struct TDesignSize {
  int width;
  int height;
};

struct TDesignRect {
  int left;
  int top;
  int width;
  int height;
};

struct TDesignColour {
  int red;
  int green;
  int blue;
};

// The part of a panel that its raised one-pixel border leaves for what fills it.
inline constexpr int kPanelBorder = 1;
constexpr TDesignRect InsidePanel(const TDesignRect& panel) {
  return {kPanelBorder, kPanelBorder, panel.width - 2 * kPanelBorder, panel.height - 2 * kPanelBorder};
}

// The main form, TfrmQuillmask: the button bar, the panel with the two file
// names and the status bar, above one another across the whole width.
struct TQuillmaskLayout {
  TDesignSize clientSize;
  TDesignRect pnlKnoppenBalk;
  TDesignRect pnlQuillmask;
  TDesignRect pnlStatusBalk;
  // The toolbar: each button follows a separator of its own width.
  TDesignSize toolButton;
  int tbtnSep01;
  int tbtnSep02;
  int tbtnSep03;
  int tbtnSep04;
  // In pnlQuillmask.
  TDesignRect lblBestandOpenen;
  TDesignRect edtBestandOpenen;
  TDesignRect lblBestandOpslaan;
  TDesignRect edtBestandOpslaan;
  // The status bar's panels before its first layout (StatusPanelWidths).
  std::array<int, 3> sbarQuillmaskPanels;
};

inline constexpr TQuillmaskLayout kQuillmaskLayout{
    .clientSize = {361, 179},
    .pnlKnoppenBalk = {0, 0, 361, 30},
    .pnlQuillmask = {0, 30, 361, 119},
    .pnlStatusBalk = {0, 149, 361, 30},
    .toolButton = {71, 21},
    .tbtnSep01 = 8,
    .tbtnSep02 = 18,
    .tbtnSep03 = 18,
    .tbtnSep04 = 18,
    .lblBestandOpenen = {15, 15, 334, 14},
    .edtBestandOpenen = {15, 30, 334, 21},
    .lblBestandOpslaan = {15, 69, 334, 14},
    .edtBestandOpslaan = {15, 84, 334, 21},
    .sbarQuillmaskPanels = {123, 90, 123},
};

// The status bar's panels once the form is activated, from the bar's width,
// truncated: three eighths, two eighths, three eighths. The last panel of
// either window reaches the right end of the bar whatever its width.
constexpr std::array<int, 3> StatusPanelWidths(int barWidth) {
  return {barWidth * 3 / 8, barWidth * 2 / 8, barWidth * 3 / 8};
}

// The help window, TfrmHelp.
struct THelpLayout {
  TDesignSize clientSize;
  TDesignRect lblHelp;
  TDesignRect mmHelp;
  TDesignRect bbtnSluiten;
};

inline constexpr THelpLayout kHelpLayout{
    .clientSize = {457, 182},
    .lblHelp = {12, 12, 300, 14},
    .mmHelp = {12, 30, 432, 136},
    .bbtnSluiten = {369, 3, 75, 25},
};

// The Windows check window, TfrmControleren: the help window's arrangement, larger
// for the findings, with the summary wrapped beside the button on top and
// the advice below the findings.
struct TControlerenLayout {
  TDesignSize clientSize;
  TDesignRect lblControleren;
  TDesignRect mmControleren;
  TDesignRect lblAdvies;
  TDesignRect bbtnSluiten;
};

inline constexpr TControlerenLayout kControlerenLayout{
    .clientSize = {640, 416},
    .lblControleren = {12, 12, 532, 66},
    .mmControleren = {12, 84, 615, 300},
    .lblAdvies = {12, 392, 615, 16},
    .bbtnSluiten = {552, 3, 75, 25},
};

// The Qt check window, TfrmControleren, in the help window's manner: the
// checked file's name beside "Sluiten", the summary, the findings, and the
// advice below them. A summary longer than its place takes the room it
// needs from the top of the findings.
struct TCheckLayout {
  TDesignSize clientSize;
  TDesignRect lblControleren;
  TDesignRect bbtnSluiten;
  TDesignRect lblSamenvatting;
  TDesignRect mmControleren;
  TDesignRect lblAdvies;
};

inline constexpr TCheckLayout kCheckLayout{
    .clientSize = {660, 420},
    .lblControleren = {12, 12, 550, 14},
    .bbtnSluiten = {573, 3, 75, 25},
    .lblSamenvatting = {12, 34, 636, 28},
    .mmControleren = {12, 66, 636, 324},
    .lblAdvies = {12, 398, 636, 14},
};

// The information window, TfrmvtInfoTool: two bevelled blocks of centred
// labels on a panel filling the window, and the button below them.
struct TInfoLayout {
  TDesignSize clientSize;
  TDesignRect pnlInfo;
  TDesignRect pnlProgramma;
  TDesignRect lblProgrammaNaam;
  TDesignRect lblVersieNummer;
  TDesignRect lblVersieDatum;
  TDesignRect pnlCopyRight;
  TDesignRect lblCopyRight;
  TDesignRect lblNaam;
  TDesignRect lblAdres;
  TDesignRect lblWoonplaats;
  TDesignRect lblTelefoon;
  TDesignRect lblSoftware;  // where the placeholder stands; the slide moves it
  TDesignRect bbtnSluiten;
};

inline constexpr TInfoLayout kInfoLayout{
    .clientSize = {184, 239},
    .pnlInfo = {0, 0, 184, 239},
    .pnlProgramma = {6, 9, 171, 61},
    .lblProgrammaNaam = {8, 6, 150, 15},
    .lblVersieNummer = {8, 22, 150, 15},
    .lblVersieDatum = {8, 38, 150, 16},
    .pnlCopyRight = {6, 75, 171, 123},
    .lblCopyRight = {8, 9, 150, 15},
    .lblNaam = {8, 25, 150, 16},
    .lblAdres = {8, 39, 150, 15},
    .lblWoonplaats = {8, 54, 150, 16},
    .lblTelefoon = {8, 69, 150, 16},
    .lblSoftware = {8, 125, 155, 36},
    .bbtnSluiten = {45, 204, 99, 27},
};

// The logo's way into view at each showing of the information window: it
// starts below the maker panel's visible area in the sliding colour, rises
// steps times by step pixels with a pause after each, ending at top 82, and
// then takes the settled colour.
struct TLogoSlide {
  TDesignRect start;
  int steps;
  int step;
  int pauseMilliseconds;
  TDesignColour sliding;
  TDesignColour settled;
};

inline constexpr TLogoSlide kLogoSlide{
    .start = {6, 127, 159, 33},
    .steps = 15,
    .step = 3,
    .pauseMilliseconds = 20,
    .sliding = {0, 128, 128},
    .settled = {0, 0, 255},
};
