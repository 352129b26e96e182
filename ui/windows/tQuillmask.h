#pragma once
// The main window on the Windows API: the user picks the GEDCOM file to read
// and the name of the file to write, starts the anonymisation with its
// progress in the status bar, and quits. Closing the window ends the program
// (it posts the quit message).
//
// Its popup menu, opened by a right click anywhere in the window, holds the
// secondary commands, which also answer to F1 (help), F10 (e-mail), F11
// (homepage) and F12 (information) while this window is the active one, and
// the checkable choices of the thorough run and of its pseudonyms, kept in
// the program record, and "Controleren", which checks the copy just made
// (or the input file) and shows what it found. The help, information and
// check windows it shows are its own: created hidden with it and shown
// modally as often as asked.
//
// A file dropped on the window goes into the input field, as the program's
// first argument does. Controls and menu items carry the IDs below, so that
// tests find them.

#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "RunInterfaces.h"
#include "uDesktop.h"
#include "uForm.h"
#include "uFuncties.h"
#include "uHandles.h"
#include "uQuillmaskState.h"
#include "uShellRequests.h"

class TfrmControleren;
class TfrmHelp;
class TfrmvtInfoTool;

class TfrmQuillmask final : public TForm, public IRunHost {
 public:
  enum Control : int {
    kPnlKnoppenBalk = 100,
    kTbarRostermark,
    kTbtnSep01,
    kTbtnOpenen,
    kTbtnSep02,
    kTbtnOpslaan,
    kTbtnSep03,
    kTbtnUitvoeren,
    kTbtnSep04,
    kTbtnAfsluiten,
    kPnlQuillmask,
    kLblBestandOpenen,
    kEdtBestandOpenen,
    kLblBestandOpslaan,
    kEdtBestandOpslaan,
    kPnlStatusBalk,
    kSbarQuillmask,
    kPmnuQuillmaskHelp = 200,
    kPmnuQuillmaskEmail,
    kPmnuQuillmaskHomepage,
    kPmnuQuillmaskInfo,
    kPmnuQuillmaskGrondig,
    kPmnuQuillmaskSchuilnamen,
    kPmnuQuillmaskControleren,
  };

  // Builds the window, hidden, registers the program information in the
  // store (FormCreate), and then creates the help window and the
  // information window, hidden, in that order. commandLine is the program's
  // as GetCommandLineW gives it; message boxes, file dialogs and the shell
  // are desktop's.
  explicit TfrmQuillmask(std::wstring commandLine, TDesktop& desktop = SystemDesktop());
  ~TfrmQuillmask() override;

  // Shows the window; its first activation lays out and resets the status
  // bar, reads the addresses and choices, and takes the first argument.
  void Show();

  // The program's handling of a message from the queue: a key is matched
  // against the popup menu's keys first, and handled as usual otherwise.
  void Dispatch(MSG& message);

  HMENU PopupMenu() const { return pmnuQuillmask.get(); }

  // The plain message box.
  void ShowMessage(const std::string& text);

  // The run's host: the hourglass, taken away again with the window
  // repainted at once.
  void BeginBusy() override;
  void EndBusy() override;

  // What the window holds without a toolkit: the addresses and choices its
  // first activation read, and the rules of the choices.
  const TQuillmaskState& State() const { return state_; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DpiChanged() override;

  void CreateKnoppenBalk();
  void CreateQuillmaskPanel();
  void CreateStatusBalk();
  void CreatePopupMenu();
  void CreateAuxWindows();
  void LayoutToolbar();
  void ShowChoices();
  void Command(int id);
  std::wstring AbsoluteName(const std::wstring& name) const;
  // The error box: the stop icon, the application's name as caption.
  void ShowErrorBox(const std::string& text);
  bool ChooseFile(const char* title, DWORD options, bool save, HWND field);
  void OpenInShell(const TShellRequest& request);

  void FormCreate();
  void FormActivate();
  void FormDragDrop(const std::wstring& file);
  void tbtnOpenenClick();
  void tbtnOpslaanClick();
  void tbtnUitvoerenClick();
  void tbtnAfsluitenClick();
  void pmnuQuillmaskHelpClick();
  void pmnuQuillmaskEmailClick();
  void pmnuQuillmaskHomepageClick();
  void pmnuQuillmaskInfoClick();
  void pmnuQuillmaskGrondigClick();
  void pmnuQuillmaskSchuilnamenClick();
  void pmnuQuillmaskControlerenClick();

  // Runs an event handler and shows an error that leaves it in the error
  // box; the program then goes on. No exception unwinds through the system.
  template <class Handler>
  void CallHandler(Handler&& handler) noexcept;

  const std::wstring commandLine_;
  const std::filesystem::path startFolder_;
  TDesktop& desktop_;
  TQuillmaskState state_;
  bool busy_ = false;
  // The last run, when it was thorough and done: the name it wrote and what
  // it did, which the check of that file tells first.
  struct TThoroughCopy {
    std::string name;
    TRunResult::TThoroughWork work;
  };
  std::optional<TThoroughCopy> thoroughCopy_;

  HWND tbarRostermark = nullptr;
  HWND edtBestandOpenen = nullptr;
  HWND edtBestandOpslaan = nullptr;
  TStatusBar sbarQuillmask;
  TMenuHandle pmnuQuillmask;
  TAcceleratorHandle accelerators_;
  TIconHandle bigIcon_;
  TIconHandle smallIcon_;
  std::unique_ptr<TfrmHelp> frmHelp;
  std::unique_ptr<TfrmvtInfoTool> frmvtInfoTool;
  std::unique_ptr<TfrmControleren> frmControleren;
};
