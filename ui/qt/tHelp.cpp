#include "tHelp.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "uDesignRect.h"
#include "uFonts.h"
#include "uTeksten.h"
#include "uWindowPlace.h"

namespace {

QStringList HelpLines() {
  QStringList lines;
  for (const char* line : kHelpLines) lines.append(line);
  return lines;
}

// The memo cannot be scrolled, so every line has to be visible. The lines were
// laid out for "MS Sans Serif"; its stand-ins are often wider or taller, which
// would wrap the longest lines and push the last ones out of sight. The font
// therefore steps down a pixel at a time until the lines fit unwrapped.
QFont FontFittingLines(QFont font, const QStringList& lines, QSizeF area) {
  // QTextLayout keeps a pixel for the cursor at the end of a line.
  const qreal width = area.width() - 1;
  for (int pixels = font.pixelSize(); pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    bool fits = metrics.lineSpacing() * static_cast<qreal>(lines.size()) <= area.height();
    for (const QString& line : lines) fits = fits && metrics.horizontalAdvance(line) <= width;
    if (fits) return font;
  }
  return font;
}

}  // namespace

TfrmHelp::TfrmHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblHelp(new QLabel(kHelpLabel, this)),
      mmHelp(new QPlainTextEdit(this)),
      bbtnSluiten(new QPushButton(kSluitenCaption, this)) {
  setObjectName("frmHelp");
  setWindowTitle(kHelpCaption);
  setFixedSize(ToQSize(kHelpLayout.clientSize));
  setFont(MsSansSerif(11));

  lblHelp->setObjectName("lblHelp");
  lblHelp->setFont(MsSansSerif(11, true));
  lblHelp->move(kHelpLayout.lblHelp.left, kHelpLayout.lblHelp.top);
  lblHelp->adjustSize();

  mmHelp->setObjectName("mmHelp");
  mmHelp->setGeometry(ToQRect(kHelpLayout.mmHelp));
  mmHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mmHelp->setWordWrapMode(QTextOption::WordWrap);
  mmHelp->document()->setDocumentMargin(2);
  const qreal margins = 2 * mmHelp->document()->documentMargin();
  const QStringList lines = HelpLines();
  mmHelp->setFont(
      FontFittingLines(MsSansSerif(11), lines, QSizeF(mmHelp->contentsRect().size()) - QSizeF(margins, margins)));
  mmHelp->setPlainText(lines.join('\n'));
  mmHelp->setEnabled(false);

  bbtnSluiten->setObjectName("bbtnSluiten");
  bbtnSluiten->setFont(MsSansSerif(11, true));
  bbtnSluiten->setGeometry(ToQRect(kHelpLayout.bbtnSluiten));
  connect(bbtnSluiten, &QPushButton::clicked, this, &TfrmHelp::bbtnSluitenClick);
}

void TfrmHelp::showEvent(QShowEvent* event) {
  if (!placed_) {
    CentreOnScreen(*this);
    placed_ = true;
  }
  QDialog::showEvent(event);
}

void TfrmHelp::bbtnSluitenClick() { close(); }
