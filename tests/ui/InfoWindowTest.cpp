// The information window on the offscreen platform, against the real registry
// store in a temporary folder: its frame and layout, LoadInfo with full,
// partial and empty records, fresh reading at every showing, the logo's slide,
// modal showing and where it appears.

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

#include "AuxWindowSupport.h"
#include "ProgramInfo.h"
#include "StoreBudget.h"
#include "vtInfoTool.h"
#include "WindowTestSupport.h"

using TValues = QMap<QString, QString>;

// Checks the information window from stored record to label text and on to the screen. Most of the
// content tests first write maker and program values, then let LoadInfo() or a showing read them,
// and compare the labels in one fixed order. For the logo, an event filter records the label's
// moves and paints, which are compared with a computed series of positions. The tests share just
// the temporary store folder, which is renewed around each test and each data row, so no test sees
// the records of another.
class InfoWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void frame();
  void layout_data();
  void layout();
  void bevels();
  void captionsShowWhole();
  void loadInfo_data();
  void loadInfo();
  void loadInfoFromRegistration();
  void readsAfreshAtEveryShowing();
  void lockedStoreDelaysAShowingByOneBudget();
  void logoSlidesInAtEveryShowing_data();
  void logoSlidesInAtEveryShowing();
  void closesWithSluiten();
  void placeCentredFirstThenKept();

 private:
  // Holds the store folder for the length of one test or data row; made in init() and dropped in
  // cleanup().
  std::unique_ptr<TTempConfigHome> configHome_;
};

namespace {

// The order here is the order of the expected lists and of the indexes used on them: 0 to 2 for
// the program, 3 to 6 for the maker, 7 for the logo. A label added or moved here shifts them all.
const QStringList kDataLabels = {"lblProgrammaNaam", "lblVersieNummer", "lblVersieDatum", "lblNaam",
                                 "lblAdres",         "lblWoonplaats",   "lblTelefoon",    "lblSoftware"};

QStringList DataLabelTexts(const TfrmvtInfoTool& window) {
  QStringList texts;
  for (const QString& name : kDataLabels) texts << Child<QLabel>(window, name)->text();
  return texts;
}

// Keys that are not in a map are not written, so a row with empty maps leaves the store as init()
// made it. toStdString() hands the text on as UTF-8.
void WriteRecords(const TValues& maker, const TValues& program) {
  for (auto value = maker.begin(); value != maker.end(); ++value) {
    WriteMakerValue(value.key().toStdString(), value.value().toStdString());
  }
  for (auto value = program.begin(); value != program.end(); ++value) {
    WriteProgramValue(value.key().toStdString(), value.value().toStdString());
  }
}

// Records the top of the logo label at every move, with its text colour then,
// and its top at every paint while it is teal. The move event that only
// reports the place a label was shown at is no move.
class TLogoRecorder : public QObject {
 public:
  // Watches the label from construction to destruction, so it has to be made before the showing it
  // records, and the label must outlive it.
  explicit TLogoRecorder(QLabel& logo) : logo_(logo) { logo_.installEventFilter(this); }
  ~TLogoRecorder() override { logo_.removeEventFilter(this); }

  // Grows together with colours, one entry each per move, so equal indexes belong to the same
  // move.
  std::vector<int> tops;
  std::vector<QColor> colours;
  // Kept apart from the moves, since a move need not lead to a paint.
  std::vector<int> tealPaintTops;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type is tested before the cast, as the event is a QMoveEvent only then. The label
    // already has its new place when this event arrives, so y() is the place moved to.
    if (watched == &logo_ && event->type() == QEvent::Move &&
        static_cast<QMoveEvent*>(event)->oldPos() != static_cast<QMoveEvent*>(event)->pos()) {
      tops.push_back(logo_.y());
      colours.push_back(logo_.palette().color(QPalette::WindowText));
    }
    // The filter runs before the label paints itself, so this notes the place and colour it is
    // about to be painted with. Paints in another colour, such as those after the slide, are left
    // out.
    if (watched == &logo_ && event->type() == QEvent::Paint &&
        logo_.palette().color(QPalette::WindowText) == QColor(0, 128, 128)) {
      tealPaintTops.push_back(logo_.y());
    }
    // Lets the event go on to the label; returning true would swallow its moves and paints.
    return false;
  }

 private:
  QLabel& logo_;
};

// Blue is set after the last step, so it marks the end of the slide.
bool LogoSettled(const QLabel& logo) { return logo.palette().color(QPalette::WindowText) == QColor(0, 0, 255); }

}  // namespace

// Qt Test calls this before each test and each data row, and skips the test if the check here
// fails, so nothing is run without a usable folder.
void InfoWindowTest::init() {
  configHome_ = std::make_unique<TTempConfigHome>();
  QVERIFY(configHome_->IsValid());
}

void InfoWindowTest::cleanup() { configHome_.reset(); }

void InfoWindowTest::frame() {
  const TfrmvtInfoTool frmvtInfoTool;
  QCOMPARE(frmvtInfoTool.objectName(), "frmvtInfoTool");
  QCOMPARE(frmvtInfoTool.windowTitle(), "Informatie");
  QCOMPARE(frmvtInfoTool.minimumSize(), QSize(184, 239));
  QCOMPARE(frmvtInfoTool.maximumSize(), QSize(184, 239));
  QCOMPARE(frmvtInfoTool.windowType(), Qt::Dialog);
  const Qt::WindowFlags flags = frmvtInfoTool.windowFlags();
  QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  // With neither system menu nor close button asked for, the title bar offers no way to close the
  // window; that is left to the Sluiten button.
  QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
  QCOMPARE(frmvtInfoTool.font().family(), "MS Sans Serif");
  // The window's own size; the labels and the button have smaller ones, given per row in
  // layout_data().
  QCOMPARE(frmvtInfoTool.font().pixelSize(), 13);
  QVERIFY(!frmvtInfoTool.isVisible());
}

// Each geometry is relative to the parent in the same row: lblNaam at y 25 in pnlCopyRight, itself
// at 75 in pnlInfo, is at 100 in the window. lblSoftware has no row, as its place changes during a
// showing; logoSlidesInAtEveryShowing() checks it.
void InfoWindowTest::layout_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("bold");
  QTest::newRow("pnlInfo") << "pnlInfo" << "frmvtInfoTool" << QRect(0, 0, 184, 239) << 13 << false;
  QTest::newRow("pnlProgramma") << "pnlProgramma" << "pnlInfo" << QRect(6, 9, 171, 61) << 13 << false;
  QTest::newRow("lblProgrammaNaam") << "lblProgrammaNaam" << "pnlProgramma" << QRect(8, 6, 150, 15) << 11 << true;
  QTest::newRow("lblVersieNummer") << "lblVersieNummer" << "pnlProgramma" << QRect(8, 22, 150, 15) << 11 << false;
  QTest::newRow("lblVersieDatum") << "lblVersieDatum" << "pnlProgramma" << QRect(8, 38, 150, 16) << 11 << false;
  QTest::newRow("pnlCopyRight") << "pnlCopyRight" << "pnlInfo" << QRect(6, 75, 171, 123) << 13 << false;
  QTest::newRow("lblCopyRight") << "lblCopyRight" << "pnlCopyRight" << QRect(8, 9, 150, 15) << 11 << true;
  QTest::newRow("lblNaam") << "lblNaam" << "pnlCopyRight" << QRect(8, 25, 150, 16) << 12 << false;
  QTest::newRow("lblAdres") << "lblAdres" << "pnlCopyRight" << QRect(8, 39, 150, 15) << 11 << false;
  QTest::newRow("lblWoonplaats") << "lblWoonplaats" << "pnlCopyRight" << QRect(8, 54, 150, 16) << 11 << false;
  QTest::newRow("lblTelefoon") << "lblTelefoon" << "pnlCopyRight" << QRect(8, 69, 150, 16) << 11 << false;
  QTest::newRow("bbtnSluiten") << "bbtnSluiten" << "pnlInfo" << QRect(45, 204, 99, 27) << 11 << true;
}

void InfoWindowTest::layout() {
  QFETCH(QString, name);
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QFETCH(int, pixelSize);
  QFETCH(bool, bold);
  const TfrmvtInfoTool frmvtInfoTool;
  const QWidget* control = Child<QWidget>(frmvtInfoTool, name);
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(control->geometry(), geometry);
  QCOMPARE(control->font().family(), "MS Sans Serif");
  QCOMPARE(control->font().pixelSize(), pixelSize);
  QCOMPARE(control->font().bold(), bold);
  // The panels and the button give null here and skip the label checks.
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    // With plain text, markup in a record is shown as typed and not rendered, which the markup row
    // of loadInfo_data() relies on.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(!label->wordWrap());
  }
}

// A lowered outer and a raised inner bevel of one pixel each, around both
// blocks; the panel under them has none.
void InfoWindowTest::bevels() {
  const TfrmvtInfoTool frmvtInfoTool;
  QCOMPARE(Child<QFrame>(frmvtInfoTool, "pnlInfo")->frameWidth(), 0);
  for (const char* name : {"pnlProgramma", "pnlCopyRight"}) {
    const QFrame* panel = Child<QFrame>(frmvtInfoTool, name);
    QCOMPARE(panel->frameShape(), QFrame::Box);
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    // A box frame is twice the line width plus the middle line: 2 * 1 + 0 = 2.
    QCOMPARE(panel->frameWidth(), 2);
  }
}

void InfoWindowTest::captionsShowWhole() {
  const TfrmvtInfoTool frmvtInfoTool;
  const QLabel* lblCopyRight = Child<QLabel>(frmvtInfoTool, "lblCopyRight");
  QCOMPARE(lblCopyRight->text(), "Inlichtingen bij :");
  // The label does not wrap, so a caption wider than its 150 pixels would be cut off.
  QVERIFY(QFontMetrics(lblCopyRight->font()).horizontalAdvance(lblCopyRight->text()) <= lblCopyRight->width());

  const QPushButton* bbtnSluiten = Child<QPushButton>(frmvtInfoTool, "bbtnSluiten");
  QCOMPARE(bbtnSluiten->text(), "Sluiten");
  const int margins = 2 * bbtnSluiten->style()->pixelMetric(QStyle::PM_ButtonMargin);
  QVERIFY(QFontMetrics(bbtnSluiten->font()).horizontalAdvance(bbtnSluiten->text()) + margins <= bbtnSluiten->width());
}

void InfoWindowTest::loadInfo_data() {
  QTest::addColumn<TValues>("maker");
  QTest::addColumn<TValues>("program");
  QTest::addColumn<QStringList>("expected");

  // HomePage and Versie are stored as well but have no label, so they must not turn up in the
  // expected texts.
  const TValues fullMaker = {{"Logo", "Vantorel"},       {"Naam", "J. de Vries"},   {"Adres", "Kerkstraat 12"},
                             {"Postcode", "1234 AB"},    {"Plaats", "Zwolle"},      {"Telefoon", "038-1234567"},
                             {"HomePage", "https://example.org/"}, {"Versie", "4"}};
  const TValues fullProgram = {{"Naam", "Quillmask"}, {"Versie", "1.00"}, {"Datum", "10 september 2006"}};
  // Postal code and town share one label with two spaces between them: "1234 AB" and "Zwolle" give
  // "1234 AB  Zwolle".
  QTest::newRow("full records") << fullMaker << fullProgram
                                << QStringList{"Quillmask", "versie 1.00", "10 september 2006", "J. de Vries",
                                               "Kerkstraat 12", "1234 AB  Zwolle", "038-1234567", "Vantorel"};
  // The fixed parts stay when the values are missing: "versie " with its trailing space, and the
  // two spaces between postal code and town.
  QTest::newRow("empty store") << TValues() << TValues()
                               << QStringList{"", "versie ", "", "", "", "  ", "", ""};
  // Written as "PostCode" here and as "Postcode" in the full records; both spellings have to reach
  // the label.
  QTest::newRow("postal code without town")
      << TValues{{"PostCode", "1234 AB"}} << TValues() << QStringList{"", "versie ", "", "", "", "1234 AB  ", "", ""};
  QTest::newRow("town without postal code")
      << TValues{{"Plaats", "Zwolle"}} << TValues() << QStringList{"", "versie ", "", "", "", "  Zwolle", "", ""};
  QTest::newRow("markup shown as it stands")
      << TValues{{"Naam", "<b>Vet</b> &amp; <i>schuin</i>"}} << TValues{{"Naam", "<img src=\"x.png\">"}}
      << QStringList{"<img src=\"x.png\">", "versie ", "", "<b>Vet</b> &amp; <i>schuin</i>", "", "  ", "", ""};
  // Takes letters outside ASCII through the store and back, in both the maker's and the program's
  // record.
  QTest::newRow("accented letters") << TValues{{"Plaats", "Sint-Oedenrode é ü"}} << TValues{{"Datum", "één mei"}}
                                    << QStringList{"", "versie ", "één mei", "", "", "  Sint-Oedenrode é ü", "", ""};
}

void InfoWindowTest::loadInfo() {
  QFETCH(TValues, maker);
  QFETCH(TValues, program);
  QFETCH(QStringList, expected);
  WriteRecords(maker, program);
  TfrmvtInfoTool frmvtInfoTool;
  // Called directly on a window that is not shown, so this checks the reading apart from the
  // showing and the slide.
  frmvtInfoTool.LoadInfo();
  QCOMPARE(DataLabelTexts(frmvtInfoTool), expected);
}

// What the start-up registration writes is what the window shows; the maker's
// "Postcode" is found when read as "PostCode".
void InfoWindowTest::loadInfoFromRegistration() {
  RegisterProgramInfo();
  TfrmvtInfoTool frmvtInfoTool;
  frmvtInfoTool.LoadInfo();
  const QStringList texts = DataLabelTexts(frmvtInfoTool);
  QCOMPARE(texts.mid(0, 3), (QStringList{"Quillmask", "versie 1.00", "10 september 2006"}));
  // Compared with what the store's own read functions return, so the maker's details are not
  // repeated in this test.
  QCOMPARE(texts[3], QString::fromStdString(ReadMakerName()));
  QCOMPARE(texts[4], QString::fromStdString(ReadMakerAddress()));
  // Without these two checks the next comparison would also pass with nothing found, as both sides
  // would then be just two spaces.
  QVERIFY(!ReadMakerPostCode().empty());
  QVERIFY(!ReadMakerTown().empty());
  QCOMPARE(texts[5], QString::fromStdString(ReadMakerPostCode() + "  " + ReadMakerTown()));
  QCOMPARE(texts[6], QString::fromStdString(ReadMakerTelephone()));
  QCOMPARE(texts[7], "Vantorel");
}

void InfoWindowTest::readsAfreshAtEveryShowing() {
  TfrmvtInfoTool frmvtInfoTool;
  const QLabel* lblVersieNummer = Child<QLabel>(frmvtInfoTool, "lblVersieNummer");
  const QLabel* lblTelefoon = Child<QLabel>(frmvtInfoTool, "lblTelefoon");

  // The labels are compared straight after show(), without waiting, so they must be filled before
  // it returns.
  frmvtInfoTool.show();
  QCOMPARE(lblVersieNummer->text(), "versie ");
  frmvtInfoTool.close();

  // Another program of the maker changes the records meanwhile.
  WriteProgramValue("Versie", "1.01");
  WriteMakerValue("Telefoon", "050-7654321");
  // The same window object is shown again, so values read once at construction or at the first
  // showing would fail here.
  frmvtInfoTool.show();
  QCOMPARE(lblVersieNummer->text(), "versie 1.01");
  QCOMPARE(lblTelefoon->text(), "050-7654321");
}

// Another program holding the store locked delays a showing by the one
// budget of its store work, not by the wait of each of its nine reads. What
// the machine itself takes for it is what a showing takes with the store free.
void InfoWindowTest::lockedStoreDelaysAShowingByOneBudget() {
  TfrmvtInfoTool frmvtInfoTool;
  QElapsedTimer timer;
  timer.start();
  frmvtInfoTool.show();
  // restart() returns the time so far, which here is that of a showing with the store free. It is
  // taken off the locked showing below, so that the slide and the drawing do not count as waiting.
  const qint64 free = timer.restart();
  frmvtInfoTool.close();
  const TStoreLockedElsewhere lock;
  // If the lock was not obtained, the short showing below would prove nothing.
  QVERIFY(lock.IsLocked());
  // Starts again so that the time spent on taking the lock is not counted.
  timer.restart();
  frmvtInfoTool.show();
  const qint64 waited = timer.elapsed() - free;
  // Twice the budget leaves room for uneven timing, yet nine reads that each waited a full budget
  // would far exceed it.
  QVERIFY2(waited < 2 * TStoreBudget::kPerAction.count(), qPrintable(QString::number(waited)));
  // The showing still completes, with the fixed part of the text alone.
  QCOMPARE(Child<QLabel>(frmvtInfoTool, "lblVersieNummer")->text(), "versie ");
}

// The slide has to run the same way whether there is a logo text to show or not.
void InfoWindowTest::logoSlidesInAtEveryShowing_data() {
  QTest::addColumn<bool>("registered");
  QTest::newRow("registered store") << true;
  QTest::newRow("empty store") << false;
}

// Each showing: placed below the maker panel, teal, fifteen steps of three
// pixels up, each painted at once, then blue; the second showing starts from
// the same place. No events are handled during the slide, so a paint at every
// step that shows part of the label proves that each step repaints directly.
void InfoWindowTest::logoSlidesInAtEveryShowing() {
  QFETCH(bool, registered);
  if (registered) RegisterProgramInfo();
  TfrmvtInfoTool frmvtInfoTool;
  QLabel* lblSoftware = Child<QLabel>(frmvtInfoTool, "lblSoftware");
  // The text from before any reading; a showing replaces it, with an empty text if the store has
  // none.
  QCOMPARE(lblSoftware->text(), "Logo");

  std::vector<int> expectedTops;
  // Sixteen tops: the first place at 127, then fifteen steps, 124, 121 and so on to 82, since (127
  // - 82) / 3 = 15.
  for (int top = 127; top >= 82; top -= 3) expectedTops.push_back(top);
  // The label is placed first and coloured after; every step is teal.
  const std::vector<QColor> expectedStepColours(expectedTops.size() - 1, QColor(0, 128, 128));
  // At 124 the label is still wholly below the panel's edge (height 123).
  const std::vector<int> expectedPaintTops(expectedTops.begin() + 2, expectedTops.end());

  for (int showing = 1; showing <= 2; ++showing) {
    // A new recorder per showing starts with empty lists, and it is made before show() so that the
    // first placing is recorded too.
    const TLogoRecorder recorder(*lblSoftware);
    frmvtInfoTool.show();
    // Keeps handling events until the label is blue, so the recordings are complete when they are
    // compared.
    QTRY_VERIFY_WITH_TIMEOUT(LogoSettled(*lblSoftware), kLongestWait);
    // Has to come before the colour check: a failure returns here, so below there are sure to be
    // sixteen colours and begin() + 1 is valid.
    QCOMPARE(recorder.tops, expectedTops);
    QCOMPARE(std::vector<QColor>(recorder.colours.begin() + 1, recorder.colours.end()), expectedStepColours);
    // Fourteen paints, from 121 down to 82. At 121 the top two pixel rows of the label are above
    // the panel's edge at 123, so that is the first step with anything to paint.
    QCOMPARE(recorder.tealPaintTops, expectedPaintTops);
    // At rest the label ends at 82 + 33 = 115, within the panel's height of 123.
    QCOMPARE(lblSoftware->geometry(), QRect(6, 82, 159, 33));
    QCOMPARE(lblSoftware->text(), registered ? "Vantorel" : "");
    const QFont font = lblSoftware->font();
    QCOMPARE(font.family(), "Comic Sans MS");
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    // Set in points, unlike the other labels, whose sizes are in pixels.
    QCOMPARE(font.pointSize(), 21);
    // Without closing, the next show() would do nothing, as the window would still be visible.
    frmvtInfoTool.close();
  }
}

void InfoWindowTest::closesWithSluiten() {
  TfrmvtInfoTool frmvtInfoTool;
  bool wasModal = false;
  // Queued before exec(), which does not return until the window closes; the click is what ends
  // it. Modality is noted before the click, as it is gone afterwards.
  QTimer::singleShot(0, &frmvtInfoTool, [&] {
    wasModal = QApplication::activeModalWidget() == &frmvtInfoTool;
    Child<QPushButton>(frmvtInfoTool, "bbtnSluiten")->click();
  });
  frmvtInfoTool.exec();
  QVERIFY(wasModal);
  QVERIFY(!frmvtInfoTool.isVisible());
}

void InfoWindowTest::placeCentredFirstThenKept() {
  // Small and near the corner, so that centring on this window instead of the screen would be
  // noticed. It also has to be declared before the dialog, its child, so that it is destroyed
  // after it.
  QWidget mainWindow;
  mainWindow.setGeometry(10, 10, 200, 100);
  mainWindow.show();
  TfrmvtInfoTool frmvtInfoTool(&mainWindow);

  frmvtInfoTool.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frmvtInfoTool, kLongestWait));
  const QRect screen = mainWindow.screen()->availableGeometry();
  // The tolerance is the sum of both directions and allows for halving odd sizes.
  QVERIFY((frmvtInfoTool.frameGeometry().center() - screen.center()).manhattanLength() <= 2);

  const QPoint usersPlace = frmvtInfoTool.pos() + QPoint(-45, 60);
  // Moved while visible, as a user would do, and then closed, so the second showing has a place to
  // keep that is not the centre.
  frmvtInfoTool.move(usersPlace);
  frmvtInfoTool.close();
  frmvtInfoTool.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frmvtInfoTool, kLongestWait));
  QCOMPARE(frmvtInfoTool.pos(), usersPlace);
}

// Makes main(), which creates the QApplication and runs the slots; the moc include below completes
// the class declared in this source file.
QTEST_MAIN(InfoWindowTest)
#include "InfoWindowTest.moc"
