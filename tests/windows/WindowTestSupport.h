#pragma once
// The Windows windows driven in the test's own process, as a user would
// through their messages, and read back as the user would see them. Message
// boxes, file dialogs and the shell are a recording desktop: Wine cannot
// show the real ones to a test, nor start a mail program.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tQuillmask.h"
#include "uDesktop.h"

// What the windows asked of the desktop, and what the user answers.
class TRecordingDesktop final : public TDesktop {
 public:
  struct TBox {
    std::wstring text;
    std::wstring caption;
    UINT style;
  };
  struct TDialog {
    bool save;
    std::wstring title;
    std::wstring filter;  // its NULs as '|'
    DWORD options;
    std::wstring startName;
    bool initialFolder;
    bool defaultExtension;
  };
  struct TShellRequest {
    std::wstring verb;
    std::wstring file;
  };

  std::vector<TBox> boxes;
  std::vector<TDialog> dialogs;
  std::vector<TShellRequest> shellRequests;
  // The full name the user picks in the next file dialog; none cancels it.
  std::optional<std::wstring> chosenFile;

  int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) override;
  bool ChooseFile(OPENFILENAMEW& dialog, bool save) override;
  void OpenInShell(const std::wstring& verb, const std::wstring& file) override;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // The main window, created and shown with commandLine as its program's
  // command line; the messages its showing queued are handled.
  TfrmQuillmask& Start(const std::wstring& commandLine = L"Quillmask.exe");
  // Handles the queued messages as the program's message loop does.
  void Pump();
  // Posts a key press to the main window and handles it.
  void Press(UINT key);
  // A command of the popup menu, as choosing its item sends it.
  void Choose(int item);
  // Clicks a toolbar button with the mouse, in its middle.
  void ClickToolButton(int id);
  // Runs action while the next modal window handles its messages.
  void DuringModal(std::function<void()> action);

  HWND MainWindow() const { return window_->Handle(); }
  HMENU PopupMenu() const { return window_->PopupMenu(); }
  // Whether the program was asked to end since the window was started.
  bool QuitPosted() const { return quitPosted_; }
  // A control of window by its ID, at any depth.
  static HWND Control(HWND window, int id);
  // The program's hidden or shown top-level window of a window class.
  static HWND TopLevel(const wchar_t* windowClass);
  static std::wstring Text(HWND control);
  std::wstring Field(int id) const { return Text(Control(MainWindow(), id)); }
  void SetField(int id, const std::wstring& text) const;
  std::wstring Panel(int index) const;
  // Place of control in its parent's client area.
  static RECT PlaceInParent(HWND control);
  static SIZE ClientSize(HWND window);
  std::wstring MenuText(int item) const;
  UINT MenuState(int item) const;

  // The program record's value name as the registry holds it; none when missing.
  static std::optional<std::wstring> ProgramValue(const wchar_t* name);
  static void SetProgramValue(const wchar_t* name, const wchar_t* value);
  static void DeleteProgramValue(const wchar_t* name);

  // A folder of the test's own, removed with the test.
  const std::filesystem::path& Folder() const { return folder_; }
  static std::string ReadBytes(const std::filesystem::path& file);
  static void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

  TRecordingDesktop desktop_;

 private:
  std::filesystem::path folder_;
  std::filesystem::path previousFolder_;
  std::unique_ptr<TfrmQuillmask> window_;
  HWND helper_ = nullptr;
  bool quitPosted_ = false;
};
