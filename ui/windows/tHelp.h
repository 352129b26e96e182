#pragma once
// The help window on the Windows API: a fixed explanation of the program in
// Dutch. It is created once, hidden, and shown modally as often as asked;
// it opens centred on the screen the first time and where the user left it
// after that. Closing it, with "Sluiten" or the title bar's close box, only
// hides it. Its controls carry the IDs below, so that tests find them.

#include <windows.h>

#include "uForm.h"

class TfrmHelp final : public TForm {
 public:
  enum Control : int { kLblHelp = 300, kMmHelp, kBbtnSluiten };

  explicit TfrmHelp(HWND owner);
  ~TfrmHelp() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void bbtnSluitenClick();
};
