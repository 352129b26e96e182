#pragma once
// What the windows ask of Windows outside themselves: message boxes, the
// common file dialogs and the shell. The system's own is the default; a test
// puts in its place one that records what would be shown and answers as a
// user would, since it cannot reach into those windows or the programs the
// shell starts.

#include <windows.h>
#include <commdlg.h>

#include <string>

class TDesktop {
 public:
  virtual ~TDesktop() = default;

  // MessageBoxW: returns the button the user chose.
  virtual int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);
  // GetSaveFileNameW when save, else GetOpenFileNameW, with dialog as the
  // caller prepared it. True when the user confirmed: the chosen full name
  // is then in dialog.lpstrFile.
  virtual bool ChooseFile(OPENFILENAMEW& dialog, bool save);
  // ShellExecuteW on the desktop window with verb and file, no parameters, no
  // working folder, shown normally. Its result is not looked at.
  virtual void OpenInShell(const std::wstring& verb, const std::wstring& file);
};

// The system's own desktop, for the program itself.
TDesktop& SystemDesktop();
