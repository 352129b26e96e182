/*
 * Passes message boxes, file dialogs and shell requests straight to the Windows API, and supplies
 * one shared instance.
 */
#include "uDesktop.h"

#include <shellapi.h>

int TDesktop::ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
  return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

bool TDesktop::ChooseFile(OPENFILENAMEW& dialog, bool save) {
  return (save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) != FALSE;
}

void TDesktop::OpenInShell(const std::wstring& verb, const std::wstring& file) {
  static_cast<void>(ShellExecuteW(GetDesktopWindow(), verb.c_str(), file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

// Built on the first call; later calls return the same object.
TDesktop& SystemDesktop() {
  static TDesktop desktop;
  return desktop;
}
