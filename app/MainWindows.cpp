// Quillmask.exe: the anonymiser's main window on Windows.

#include <windows.h>

#include "tQuillmaskWindows.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TfrmQuillmask frmQuillmask(GetCommandLineW());
  frmQuillmask.Show();
  // Until the main window closes; nothing is saved on exit.
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) frmQuillmask.Dispatch(message);
  return static_cast<int>(message.wParam);
}
