#pragma once
// The help window: a fixed explanation of the program in Dutch. It is created
// once, hidden, and shown modally (exec()) as often as asked; it opens
// centred on the screen the first time and where the user left it after that.
// Closing it, with "Sluiten" or the title bar's close box, only hides it.
//
// Children carry their names as objectName, for findChild.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmHelp : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmHelp(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void bbtnSluitenClick();

  // Owned by the window through Qt's parent ownership.
  QLabel* lblHelp;
  QPlainTextEdit* mmHelp;
  QPushButton* bbtnSluiten;
  bool placed_ = false;
};
