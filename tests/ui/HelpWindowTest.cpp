// The help window on the offscreen platform: its frame, controls and fixed
// text, that the text shows whole, modal showing, and where it appears.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include "tHelp.h"
#include "WindowTestSupport.h"

// Builds a help dialog anew in each test and compares its properties with fixed values. Qt Test
// runs the private slots as tests, and a slot ending in _data first fills the table of rows for
// the slot of the same name. Construction alone is enough for the checks on frame, fonts and text.
// The checks on scroll range and place need the window shown and exposed first, and the closing
// check runs it modally.
class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void frame();
  void controls_data();
  void controls();
  void text();
  void textShowsWhole();
  void captionsShowWhole();
  void closing_data();
  void closing();
  void placeCentredFirstThenKept();
};

namespace {

}  // namespace

void HelpWindowTest::frame() {
  const TfrmHelp frmHelp;
  QCOMPARE(frmHelp.objectName(), "frmHelp");
  QCOMPARE(frmHelp.windowTitle(), "Help");
  // Equal minimum and maximum sizes are what make the window impossible to resize.
  QCOMPARE(frmHelp.minimumSize(), QSize(457, 182));
  QCOMPARE(frmHelp.maximumSize(), QSize(457, 182));
  QCOMPARE(frmHelp.windowType(), Qt::Dialog);
  const Qt::WindowFlags flags = frmHelp.windowFlags();
  // This hint switches off the default title bar set, so the buttons have to be asked for one by
  // one; hence the checks on both present and absent ones.
  QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
  // QFont gives back the family that was asked for, not the face found for it, so this holds on a
  // machine without that font. pixelSize() would be -1 had the size been set in points.
  QCOMPARE(frmHelp.font().family(), "MS Sans Serif");
  QCOMPARE(frmHelp.font().pixelSize(), 11);
  QVERIFY(!frmHelp.isVisible());
}

void HelpWindowTest::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<bool>("bold");
  // A size of -1 by -1 makes the rectangle invalid (right edge 12 - 1 - 1 = 10, left of 12), which
  // marks the label's size as not checked.
  QTest::newRow("label") << "lblHelp" << QRect(12, 12, -1, -1) << true;
  QTest::newRow("memo") << "mmHelp" << QRect(12, 30, 432, 136) << false;
  QTest::newRow("button") << "bbtnSluiten" << QRect(369, 3, 75, 25) << true;
}

void HelpWindowTest::controls() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(bool, bold);
  const TfrmHelp frmHelp;
  const QWidget* control = Child<QWidget>(frmHelp, qPrintable(name));
  QCOMPARE(control->pos(), geometry.topLeft());
  // The position is compared for each row, the size only where the row gives one.
  if (geometry.isValid()) QCOMPARE(control->size(), geometry.size());
  QCOMPARE(control->font().family(), "MS Sans Serif");
  QCOMPARE(control->font().bold(), bold);
}

void HelpWindowTest::text() {
  const TfrmHelp frmHelp;
  QCOMPARE(Child<QLabel>(frmHelp, "lblHelp")->text(), "Uitleg bij dit programma :");
  QCOMPARE(Child<QPushButton>(frmHelp, "bbtnSluiten")->text(), "Sluiten");

  const QPlainTextEdit* mmHelp = Child<QPlainTextEdit>(frmHelp, "mmHelp");
  const QStringList expected = {
      "Met dit programma is het mogelijk in een GedCom bestand de gegevens :",
      "   - met de tag NAME te wijzigen in \"+++\" en \"***\";",
      "   - met de tag NOTE geheel te verwijderen.",
      "Zo kan het bestand dan als testbestand aan iemand gestuurd worden, zonder dat alle",
      "gegevens vrij gegeven worden.",
      "* Grondig: wie nog kan leven (naar geboorte, overlijden of familie), houdt",
      "     bij data alleen het jaar, en zijn plaatsen worden gemaskeerd.",
      "* Een GedComBestand kan ook geopend worden wanneer het bestand gesleept wordt",
      "     naar dit programma Quillmask en daarop losgelaten wordt.",
      "Via e-mail kunnen problemen, wensen, maar ook goedkeuring geuit worden.",
  };
  // toPlainText() puts a newline between paragraphs, so the split gives one entry per paragraph. A
  // newline at the end of the memo would add an empty eleventh entry and fail.
  QCOMPARE(mmHelp->toPlainText().split('\n'), expected);

  // Shown greyed; nothing can be selected, changed or scrolled.
  QVERIFY(!mmHelp->isEnabled());
  QCOMPARE(mmHelp->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(mmHelp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(mmHelp->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(mmHelp->wordWrapMode(), QTextOption::WordWrap);
}

// Whatever face stands in for "MS Sans Serif", every line stays in sight.
void HelpWindowTest::textShowsWhole() {
  TfrmHelp frmHelp;
  frmHelp.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frmHelp, kLongestWait));
  const QPlainTextEdit* mmHelp = Child<QPlainTextEdit>(frmHelp, "mmHelp");
  // Hiding a scroll bar by policy does not stop its range from being kept, so a maximum of 0 shows
  // that no row falls outside the view. Lines too wide for the memo wrap into extra rows, which
  // would raise the vertical maximum.
  QCOMPARE(mmHelp->verticalScrollBar()->maximum(), 0);
  QCOMPARE(mmHelp->horizontalScrollBar()->maximum(), 0);
  // Wrapping adds rows within a block but no blocks, so the count stays at the ten lines of the
  // text with any font.
  QCOMPARE(mmHelp->document()->blockCount(), 10);
}

void HelpWindowTest::captionsShowWhole() {
  const TfrmHelp frmHelp;
  const QPushButton* bbtnSluiten = Child<QPushButton>(frmHelp, "bbtnSluiten");
  // The margin counts twice, for the left and the right of the caption.
  const int margins = 2 * bbtnSluiten->style()->pixelMetric(QStyle::PM_ButtonMargin);
  QVERIFY(QFontMetrics(bbtnSluiten->font()).horizontalAdvance(bbtnSluiten->text()) + margins <= bbtnSluiten->width());
}

void HelpWindowTest::closing_data() {
  QTest::addColumn<bool>("withButton");
  QTest::newRow("Sluiten") << true;
  QTest::newRow("close box") << false;
}

void HelpWindowTest::closing() {
  QFETCH(bool, withButton);
  TfrmHelp frmHelp;
  bool wasModal = false;
  // Must be set before exec(), which blocks until the dialog closes; the timer fires inside its
  // event loop. The result goes into a variable because a failing QVERIFY in the lambda would
  // leave just the lambda, and after exec() the dialog is no longer modal.
  QTimer::singleShot(0, &frmHelp, [&] {
    wasModal = QApplication::activeModalWidget() == &frmHelp;
    if (withButton) {
      Child<QPushButton>(frmHelp, "bbtnSluiten")->click();
    } else {
      ClickCloseBox(frmHelp);
    }
  });
  frmHelp.exec();
  QVERIFY(wasModal);
  QVERIFY(!frmHelp.isVisible());
}

// Centred on the screen, not on the main window, the first time; after that
// where the user left it.
void HelpWindowTest::placeCentredFirstThenKept() {
  // Declared before the dialog, so that the dialog is destroyed first. The other way round the
  // parent would delete a child that lives on the stack.
  QWidget mainWindow;
  mainWindow.setGeometry(10, 10, 200, 100);
  mainWindow.show();
  TfrmHelp frmHelp(&mainWindow);

  frmHelp.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frmHelp, kLongestWait));
  const QRect screen = mainWindow.screen()->availableGeometry();
  // Integer halving may put each centre one pixel off, so one pixel in both directions (1 + 1 = 2)
  // still passes.
  QVERIFY((frmHelp.frameGeometry().center() - screen.center()).manhattanLength() <= 2);

  // Unequal offsets with opposite signs, so that a place with x and y mixed up, or a fresh
  // centring, cannot pass.
  const QPoint usersPlace = frmHelp.pos() + QPoint(37, -21);
  frmHelp.move(usersPlace);
  frmHelp.close();
  frmHelp.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frmHelp, kLongestWait));
  QCOMPARE(frmHelp.pos(), usersPlace);
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in a source file and not in a header.
QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
