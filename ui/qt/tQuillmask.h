#pragma once
// The main window: the user picks the GEDCOM file to read and the name of the
// file to write, starts the anonymisation with its progress in the status
// bar, and quits. Closing the window ends the program.
//
// Its popup menu, opened by a right click anywhere in the window, holds the
// secondary commands, which also answer to F1 (help), F10 (e-mail), F11
// (homepage) and F12 (information) while this window is the active one, and
// the checkable choice of the thorough run, kept in the store, and
// "Controleren", the check of the copy just made. The help, information and
// check windows it shows are its own: created hidden with it and shown
// modally as often as asked.
//
// A GEDCOM file dragged from a file manager may be dropped anywhere on the
// window: it goes into the input field as a command-line argument would.
//
// Children carry their names as objectName, for findChild.

#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

#include "RunInterfaces.h"
#include "uQuillmaskState.h"

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TStatusBar;
class TfrmControleren;
class TfrmHelp;
class TfrmvtInfoTool;

// The file named on the command line: the first non-empty argument after the
// program's own name (an empty argument is skipped); empty when there is none.
QString FirstArgument(const QStringList& commandLine);

class TfrmQuillmask final : public QWidget, public IRunHost {
  Q_OBJECT

 public:
  // Builds the window, registers the program information in the store
  // (FormCreate), and then creates the help window, the information window
  // and the check window, hidden, in that order; the window owns them.
  // commandLine is the program's own name followed by its arguments, as
  // QCoreApplication::arguments() gives them.
  explicit TfrmQuillmask(QStringList commandLine, QWidget* parent = nullptr);

  // The plain message box.
  void ShowMessage(const std::string& text);

  // The run's host: the application-wide wait cursor, restored with the
  // window repainted at once.
  void BeginBusy() override;
  void EndBusy() override;

  // What the window holds without Qt: the addresses and choices its first
  // activation read, and the rules of the choices.
  const TQuillmaskState& State() const { return state_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateKnoppenBalk();
  void CreateQuillmaskPanel();
  void CreateStatusBalk();
  void CreatePopupMenu();
  void CreateAuxWindows();
  void ShowChoices();
  QToolButton* AddToolButton(const char* name, const char* caption, int& left, void (TfrmQuillmask::*handler)());
  void AddToolSeparator(const char* name, int width, int& left);
  QAction* AddMenuItem(const char* name, const char* caption, Qt::Key key, void (TfrmQuillmask::*handler)());
  void ShowModal(QDialog& window);
  QString AbsoluteName(const QString& name) const;

  void FormCreate();
  void FormActivate();
  void FormDragDrop(const QString& file);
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

  const QStringList commandLine_;
  const QString startFolder_;
  TQuillmaskState state_;
  // The last run, when it was a thorough one that ended done: the name of
  // its copy and what it did, for the check of that copy.
  struct TThoroughRun {
    std::string copy;
    TRunResult::TThoroughWork work;
  };
  std::optional<TThoroughRun> thoroughRun_;

  // Owned by the window through Qt's parent ownership.
  QFrame* pnlKnoppenBalk;
  QWidget* tbarRostermark;
  QToolButton* tbtnOpenen;
  QToolButton* tbtnOpslaan;
  QToolButton* tbtnUitvoeren;
  QToolButton* tbtnAfsluiten;
  QFrame* pnlQuillmask;
  QLabel* lblBestandOpenen;
  QLineEdit* edtBestandOpenen;
  QLabel* lblBestandOpslaan;
  QLineEdit* edtBestandOpslaan;
  QFrame* pnlStatusBalk;
  TStatusBar* sbarQuillmask;
  QMenu* pmnuQuillmask;
  QAction* pmnuQuillmaskHelp;
  QAction* pmnuQuillmaskEmail;
  QAction* pmnuQuillmaskHomepage;
  QAction* pmnuQuillmaskInfo;
  QAction* pmnuQuillmaskGrondig;
  QAction* pmnuQuillmaskSchuilnamen;
  QAction* pmnuQuillmaskControleren;
  TfrmHelp* frmHelp;
  TfrmvtInfoTool* frmvtInfoTool;
  TfrmControleren* frmControleren;
};
