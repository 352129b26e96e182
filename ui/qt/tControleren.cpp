#include "tControleren.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "uCheckTexts.h"
#include "uDesignRect.h"
#include "uFonts.h"
#include "uWindowPlace.h"

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const TDesignRect& place, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // File names and lines of a file are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(MsSansSerifOrNearest(11, bold));
  label->setGeometry(ToQRect(place));
  return label;
}

}  // namespace

void TFindingList::Found(std::uint64_t line, TFindingKind kind, std::string_view record, std::string_view text) {
  if (++count_ > kShownFindings) return;
  lines_ += FindingLine(fileName_, line, kind, record, text);
  lines_ += '\n';
}

std::string TFindingList::Lines() const {
  return count_ <= kShownFindings ? lines_ : lines_ + MoreFindingsLine(count_ - kShownFindings) + '\n';
}

TfrmControleren::TfrmControleren(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblControleren(NewLabel(this, "lblControleren", kCheckLayout.lblControleren, true)),
      bbtnSluiten(new QPushButton(kSluitenCheck, this)),
      lblSamenvatting(NewLabel(this, "lblSamenvatting", kCheckLayout.lblSamenvatting, false)),
      mmControleren(new QPlainTextEdit(this)),
      lblAdvies(NewLabel(this, "lblAdvies", kCheckLayout.lblAdvies, true)) {
  setObjectName("frmControleren");
  setWindowTitle(kControlerenCaption);
  setFixedSize(ToQSize(kCheckLayout.clientSize));
  setFont(MsSansSerifOrNearest(11));

  bbtnSluiten->setObjectName("bbtnSluiten");
  bbtnSluiten->setFont(MsSansSerifOrNearest(11, true));
  bbtnSluiten->setGeometry(ToQRect(kCheckLayout.bbtnSluiten));
  bbtnSluiten->setDefault(true);
  connect(bbtnSluiten, &QPushButton::clicked, this, &TfrmControleren::bbtnSluitenClick);

  lblSamenvatting->setWordWrap(true);
  lblSamenvatting->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // A finding is one line of the file, which stays one line on the screen;
  // the user reads and copies it, but cannot change it.
  mmControleren->setObjectName("mmControleren");
  mmControleren->setFont(MsSansSerifOrNearest(11));
  mmControleren->setGeometry(ToQRect(kCheckLayout.mmControleren));
  mmControleren->setReadOnly(true);
  mmControleren->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  mmControleren->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmControleren->document()->setUndoRedoEnabled(false);
  mmControleren->document()->setDocumentMargin(2);

  lblAdvies->setText(kCheckAdvice);
}

void TfrmControleren::Fill(const QString& file, const std::string& thoroughSummary, const TCheckResult& result,
                           const TFindingList& findings) {
  lblControleren->setText(lblControleren->fontMetrics().elidedText(file, Qt::ElideMiddle, lblControleren->width()));
  lblControleren->setToolTip(file);

  const std::string checkSummary = CheckSummary(result.counts);
  lblSamenvatting->setText(
      QString::fromStdString(thoroughSummary.empty() ? checkSummary : thoroughSummary + '\n' + checkSummary));
  const TDesignRect& summary = kCheckLayout.lblSamenvatting;
  const int summaryHeight = std::max(summary.height, lblSamenvatting->heightForWidth(summary.width));
  lblSamenvatting->setGeometry(summary.left, summary.top, summary.width, summaryHeight);
  QRect list = ToQRect(kCheckLayout.mmControleren);
  list.setTop(list.top() + summaryHeight - summary.height);
  mmControleren->setGeometry(list);

  // In one go: thousands of lines appended one by one would each be laid out
  // and shown on their own.
  QString lines = QString::fromStdString(findings.Lines());
  lines.chop(1);  // the last line end, which would leave an empty line below
  mmControleren->setPlainText(lines);

  lblAdvies->setVisible(result.Findings() > 0);
}

void TfrmControleren::showEvent(QShowEvent* event) {
  if (!placed_) {
    CentreOnScreen(*this);
    placed_ = true;
  }
  // The findings take the keys at once: the arrows, selecting and copying.
  mmControleren->setFocus();
  QDialog::showEvent(event);
}

// The findings of a large file take memory that the next check fills anew.
void TfrmControleren::hideEvent(QHideEvent* event) {
  mmControleren->clear();
  QDialog::hideEvent(event);
}

void TfrmControleren::bbtnSluitenClick() { close(); }
