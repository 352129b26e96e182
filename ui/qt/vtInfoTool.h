#pragma once
// The information window: which program this is (name, version, date) and
// where to get information (the maker's name, address, telephone and logo).
// Every text comes from the program and maker records in the registry, read
// afresh at each showing; the texts built into the window are placeholders
// that are never seen. Each showing ends with the logo sliding up into view.
//
// Created once, hidden, and shown modally (exec()) as often as asked; it opens
// centred on the screen the first time and where the user left it after that.
// It has no title-bar buttons; "Sluiten" closes (hides) it.
//
// Children carry their names as objectName, for findChild.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TfrmvtInfoTool : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmvtInfoTool(QWidget* parent = nullptr);

  // Reads, in this order, the program's "Naam", "Versie", "Datum" and the
  // maker's "Naam", "Adres", "PostCode" and "Plaats", "Telefoon", "Logo", and
  // shows each at once. A value that cannot be read shows as empty: the
  // version label then reads "versie " alone, and the town label always holds
  // the two spaces between postal code and town. Texts are shown as plain
  // text, never interpreted as markup.
  void LoadInfo();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartLogoAnimation();
  void SlideLogo();
  void bbtnSluitenClick();

  // Owned by the window through Qt's parent ownership.
  QFrame* pnlInfo;
  QFrame* pnlProgramma;
  QLabel* lblProgrammaNaam;
  QLabel* lblVersieNummer;
  QLabel* lblVersieDatum;
  QFrame* pnlCopyRight;
  QLabel* lblCopyRight;
  QLabel* lblNaam;
  QLabel* lblAdres;
  QLabel* lblWoonplaats;
  QLabel* lblTelefoon;
  QLabel* lblSoftware;
  QPushButton* bbtnSluiten;

  bool placed_ = false;
  bool slidePending_ = false;
};
