#pragma once
// The main window: the user picks the GEDCOM file to read and the name of the
// file to write, starts the anonymisation with its progress in the status
// bar, and quits. Closing the window ends the program.
//
// Children carry their names as objectName, for findChild.

#include <QStringList>
#include <QWidget>

#include <string>

#include "RunAnonymisation.h"

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class TStatusBar;

// The program's support e-mail address and the maker's homepage, read from
// the program information store when the main window is first shown; empty
// until then. The window's mail and homepage commands use them.
extern std::string MailAddress;
extern std::string HomepageAddress;

// The file named on the command line: the first non-empty argument after the
// program's own name (an empty argument is skipped); empty when there is none.
QString FirstArgument(const QStringList& commandLine);

class TfrmQuillmask final : public QWidget, public IRunHost {
  Q_OBJECT

 public:
  // Builds the window and registers the program information in the store
  // (FormCreate). commandLine is the program's own name followed by its
  // arguments, as QCoreApplication::arguments() gives them.
  explicit TfrmQuillmask(QStringList commandLine, QWidget* parent = nullptr);

  // The run's host: the plain message box, and the application-wide wait
  // cursor, restored with the window repainted at once.
  void ShowMessage(const std::string& text) override;
  void BeginBusy() override;
  void EndBusy() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateKnoppenBalk();
  void CreateQuillmaskPanel();
  void CreateStatusBalk();
  QToolButton* AddToolButton(const char* name, const char* caption, int& left, void (TfrmQuillmask::*handler)());
  void AddToolSeparator(const char* name, int width, int& left);

  void FormCreate();
  void FormActivate();
  void tbtnOpenenClick();
  void tbtnOpslaanClick();
  void tbtnUitvoerenClick();
  void tbtnAfsluitenClick();

  const QStringList commandLine_;
  bool activated_ = false;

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
};
