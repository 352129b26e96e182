#include "tHelp.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "uFonts.h"
#include "uWindowPlace.h"

namespace {

const QStringList kHelpLines = {
    "Met dit programma is het mogelijk in een GedCom bestand de gegevens :",
    "   - met de tag NAME te wijzigen in \"+++\" en \"***\";",
    "   - met de tag NOTE geheel te verwijderen.",
    "Zo kan het bestand dan als testbestand aan iemand gestuurd worden, zonder dat alle",
    "gegevens vrij gegeven worden.",
    "",
    "* Een GedComBestand kan ook geopend worden wanneer het bestand gesleept wordt",
    "     naar dit programma Quillmask en daarop losgelaten wordt.",
    "",
    "Via e-mail kunnen problemen, wensen, maar ook goedkeuring geuit worden.",
};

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
      lblHelp(new QLabel("Uitleg bij dit programma :", this)),
      mmHelp(new QPlainTextEdit(this)),
      bbtnSluiten(new QPushButton("Sluiten", this)) {
  setObjectName("frmHelp");
  setWindowTitle("Help");
  setFixedSize(457, 182);
  setFont(MsSansSerif(11));

  lblHelp->setObjectName("lblHelp");
  lblHelp->setFont(MsSansSerif(11, true));
  lblHelp->move(12, 12);
  lblHelp->adjustSize();

  mmHelp->setObjectName("mmHelp");
  mmHelp->setGeometry(12, 30, 432, 136);
  mmHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mmHelp->setWordWrapMode(QTextOption::WordWrap);
  mmHelp->document()->setDocumentMargin(2);
  const qreal margins = 2 * mmHelp->document()->documentMargin();
  mmHelp->setFont(
      FontFittingLines(MsSansSerif(11), kHelpLines, QSizeF(mmHelp->contentsRect().size()) - QSizeF(margins, margins)));
  mmHelp->setPlainText(kHelpLines.join('\n'));
  mmHelp->setEnabled(false);

  bbtnSluiten->setObjectName("bbtnSluiten");
  bbtnSluiten->setFont(MsSansSerif(11, true));
  bbtnSluiten->setGeometry(369, 3, 75, 25);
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
