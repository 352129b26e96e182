// Quillmask.exe: the anonymiser's main window on Windows.

#include <windows.h>

#include <exception>

#include "WideText.h"
#include "tQuillmask.h"
#include "uTeksten.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    TfrmQuillmask frmQuillmask(GetCommandLineW());
    frmQuillmask.Show();
    // Until the main window closes; nothing is saved on exit.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) frmQuillmask.Dispatch(message);
    return static_cast<int>(message.wParam);
  } catch (const std::exception& error) {
    // A window that cannot be made: there is nothing to run the program in.
    MessageBoxW(nullptr, WideText(WithFullStop(error.what())).c_str(), WideText(kApplicationTitle).c_str(),
                MB_OK | MB_ICONSTOP);
    return 1;
  }
}
