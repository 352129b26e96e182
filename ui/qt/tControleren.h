#pragma once
// The check window: what the check of a file found (CheckGedcom.h), in the
// help window's manner, in the main window's face. The checked file's name stands at the top beside
// "Sluiten", then the summary (after a thorough run that made the file, the
// run's own summary above the check's), then the findings, one a line, in a
// read-only text whose lines can be selected and copied, and below them, when
// anything was found, what to do about it.
//
// It is created once, hidden, and shown modally as often as asked, each time
// after Fill; it opens centred on the screen the first time and where the
// user left it after that. Closing it, with "Sluiten", Escape or the title
// bar's close box, hides it and lets go of the findings.
//
// Children carry their names as objectName, for findChild.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

#include "CheckFindings.h"
#include "CheckGedcom.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The findings of one check as the window lists them: each a line of one
// text, made as they come, so the window takes them in one go.
class TFindingList final : public ICheckFindings {
 public:
  // fileName: the name each line begins with, the file's without its folder.
  explicit TFindingList(std::string fileName) : fileName_(std::move(fileName)) {}

  void Found(std::uint64_t line, TFindingKind kind, std::string_view record, std::string_view text) override;

  // The findings so far, each ending in a line end, the first
  // kShownFindings of them and a line that says how many more; UTF-8.
  std::string Lines() const;

 private:
  std::string fileName_;
  std::string lines_;
  std::uint64_t count_ = 0;
};

class TfrmControleren : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmControleren(QWidget* parent = nullptr);

  // What the next showing lists: the check of the file named file, which
  // ended done with result and findings; thoroughSummary, when not empty,
  // goes above the check's summary.
  void Fill(const QString& file, const std::string& thoroughSummary, const TCheckResult& result,
            const TFindingList& findings);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void bbtnSluitenClick();

  // Owned by the window through Qt's parent ownership.
  QLabel* lblControleren;
  QPushButton* bbtnSluiten;
  QLabel* lblSamenvatting;
  QPlainTextEdit* mmControleren;
  QLabel* lblAdvies;
  bool placed_ = false;
};
