#pragma once
// The information window on the Windows API: which program this is (name,
// version, date) and where to get information (the maker's name, address,
// telephone and logo). Every text comes from the program and maker records
// in the registry, read afresh at each showing; the texts built into the
// window are placeholders that are never seen. Each showing ends with the
// logo sliding up into view.
//
// Created once, hidden, and shown modally as often as asked; it opens
// centred on the screen the first time and where the user left it after
// that. It has no title-bar buttons; "Sluiten" closes (hides) it. Its
// controls carry the IDs below, so that tests find them.

#include <windows.h>

#include "uForm.h"

class TfrmvtInfoTool final : public TForm {
 public:
  enum Control : int {
    kPnlInfo = 400,
    kPnlProgramma,
    kLblProgrammaNaam,
    kLblVersieNummer,
    kLblVersieDatum,
    kPnlCopyRight,
    kLblCopyRight,
    kLblNaam,
    kLblAdres,
    kLblWoonplaats,
    kLblTelefoon,
    kLblSoftware,
    kBbtnSluiten,
  };

  explicit TfrmvtInfoTool(HWND owner);
  ~TfrmvtInfoTool() override;

  // Reads, in this order, the program's "Naam", "Versie", "Datum" and the
  // maker's "Naam", "Adres", "PostCode" and "Plaats", "Telefoon", "Logo", and
  // shows each at once. A value that cannot be read shows as empty: the
  // version label then reads "versie " alone, and the town label always
  // holds the two spaces between postal code and town.
  void LoadInfo();

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ModalShowing() override;
  void ModalShown() override;
  void StartLogoAnimation();
  void SlideLogo();
  void bbtnSluitenClick();
  HWND Label(int id) const;

  HWND lblSoftware = nullptr;
  COLORREF logoColour_ = 0;
};
