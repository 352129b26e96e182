// "Controleren" in the main window on the offscreen platform, with the real
// run and the real check, real files (a corpus file among them) and the
// program information store in a temporary XDG_CONFIG_HOME: the check
// window's frame, the findings of a default copy, the empty list of a
// thorough copy with the run's summary, which file is checked, copying a
// line, and the files that cannot be checked.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "AuxWindowSupport.h"
#include "WindowTestSupport.h"
#include "tControleren.h"
#include "tQuillmask.h"
#include "uCheckTexts.h"
#include "uFuncties.h"

namespace {

const QString kCorpus = QUILLMASK_CORPUS_DIR;
const QString kHarryPotter = kCorpus + "/gedcom4j-sample/Harry_Potter.ged";

const QString kNothingFound =
    "Niets gevonden: geen regel in het bestand geeft nog een naam of ander persoonsgegeven prijs.";
const QString kAdvice = "Kies \"Grondig anonimiseren\" en maak de kopie opnieuw.";
const QString kNoInput = "Er is geen bestand opgegeven om te openen.";

// A name and its part, and a note; Jan, born in 1961, may be alive.
const std::string kFamily =
    "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Smit/\n2 GIVN Jan\n1 NOTE weg\n1 BIRT\n2 DATE 12 MAR 1961\n2 PLAC Zwolle\n"
    "0 TRLR\n";

void WriteFile(const QString& name, const std::string& bytes) {
  std::ofstream(name.toStdString(), std::ios::binary) << bytes;
}

std::string ReadFile(const QString& name) {
  std::ifstream in(name.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the check window showed, read while it was open.
struct TCheckSeen {
  QString caption;
  QString file;
  QStringList summary;  // a paragraph a line
  QStringList findings;
  bool advised = false;
  QString advice;
  bool listHasFocus = false;
  // The summary shows whole, above the findings, and the advice below them.
  bool laidOut = false;
};

TCheckSeen ReadCheckWindow(const QWidget& window) {
  TCheckSeen seen;
  seen.caption = window.windowTitle();
  seen.file = Child<QLabel>(window, "lblControleren")->text();
  seen.summary = Child<QLabel>(window, "lblSamenvatting")->text().split('\n');
  const QPlainTextEdit* list = Child<QPlainTextEdit>(window, "mmControleren");
  if (!list->toPlainText().isEmpty()) seen.findings = list->toPlainText().split('\n');
  const QLabel* advice = Child<QLabel>(window, "lblAdvies");
  seen.advised = advice->isVisible();
  seen.advice = advice->text();
  seen.listHasFocus = QApplication::focusWidget() == list;
  const QLabel* summary = Child<QLabel>(window, "lblSamenvatting");
  seen.laidOut = summary->height() >= summary->heightForWidth(summary->width()) &&
                 summary->geometry().bottom() < list->geometry().top() &&
                 list->geometry().bottom() < advice->geometry().top() && advice->geometry().bottom() < window.height();
  return seen;
}

// What a message box or error box showed.
struct TBoxSeen {
  QString name;
  bool isErrorBox = false;
  QString text;
};

TBoxSeen ReadAndCloseBox(QWidget& box) {
  TBoxSeen seen;
  seen.name = box.objectName();
  if (const auto* errorBox = qobject_cast<QMessageBox*>(&box)) {
    seen.isErrorBox = errorBox->icon() == QMessageBox::Critical;
    seen.text = errorBox->text();
  } else if (const auto labels = box.findChildren<QLabel*>(); !labels.isEmpty()) {
    seen.text = labels.first()->text();
  }
  box.close();
  return seen;
}

// The line of the list at index, selected with the keys as the user selects it.
void SelectLine(QPlainTextEdit& list, int index) {
  QTest::keyClick(&list, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < index; ++i) QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Home);
  QTest::keyClick(&list, Qt::Key_End, Qt::ShiftModifier);
}

// The action of the list's own context menu that copies: its text ends in
// the key, whatever the language of its caption.
QAction* CopyAction(const QMenu& menu) {
  const QString key = '\t' + QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
  for (QAction* action : menu.actions()) {
    if (action->text().endsWith(key)) return action;
  }
  return nullptr;
}

}  // namespace

class CheckWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void frame();
  void findingsOfACorpusDefaultCopy();
  void thoroughCopyFindsNothing_data();
  void thoroughCopyFindsNothing();
  void thoroughSummaryOnlyForTheCopyItsRunMade_data();
  void thoroughSummaryOnlyForTheCopyItsRunMade();
  void checkedFile_data();
  void checkedFile();
  void copyingALine_data();
  void copyingALine();
  void fileThatCannotBeChecked_data();
  void fileThatCannotBeChecked();
  void inputLockedByAWriterReachesErrorBox();
  void placeCentredFirstThenKept();
  void manyFindingsListedUpToTheLimit();

 private:
  // A shown, activated main window started with the arguments.
  TfrmQuillmask& ShowWindow(const QStringList& arguments = {"quillmask"});
  QLineEdit& Field(const char* name) { return *Child<QLineEdit>(*window_, name); }
  QAction& Item(const char* name) { return *Child<QAction>(*window_, name); }
  // A run, with its message box closed when it shows one.
  void Run();
  // "Controleren" chosen in the window's popup menu; answer gets the window
  // or box that opens.
  bool Check(const std::function<void(QWidget&)>& answer);
  // The check window as it shows after "Controleren", closed with "Sluiten".
  TCheckSeen CheckWindowShown();

  std::optional<TTempConfigHome> configHome_;
  std::optional<QTemporaryDir> folder_;
  std::optional<TfrmQuillmask> window_;
};

void CheckWindowTest::initTestCase() { QApplication::setApplicationName("Quillmask"); }

void CheckWindowTest::init() {
  configHome_.emplace();
  QVERIFY(configHome_->IsValid());
  folder_.emplace();
}

void CheckWindowTest::cleanup() {
  window_.reset();
  folder_.reset();
  configHome_.reset();
  QVERIFY(!QGuiApplication::overrideCursor());
}

TfrmQuillmask& CheckWindowTest::ShowWindow(const QStringList& arguments) {
  window_.emplace(arguments);
  window_->show();
  if (!QTest::qWaitForWindowActive(&*window_, kLongestWait)) qFatal("main window not active");
  return *window_;
}

void CheckWindowTest::Run() {
  TModalAnswer message([](QWidget& box) { box.close(); });
  QTest::mouseClick(Child<QToolButton>(*window_, "tbtnUitvoeren"), Qt::LeftButton);
}

bool CheckWindowTest::Check(const std::function<void(QWidget&)>& answer) {
  TModalAnswer opened(answer);
  QMenu& menu = *Child<QMenu>(*window_, "pmnuQuillmask");
  menu.popup(window_->mapToGlobal(QPoint(20, 60)));
  if (!QTest::qWaitForWindowExposed(&menu, kLongestWait)) qFatal("menu not shown");
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&Item("pmnuQuillmaskControleren")).center());
  return opened.Answered();
}

TCheckSeen CheckWindowTest::CheckWindowShown() {
  TCheckSeen seen;
  QString opened;
  const bool answered = Check([&](QWidget& modal) {
    opened = modal.objectName();
    if (opened == "frmControleren") seen = ReadCheckWindow(modal);
    Child<QPushButton>(modal, "bbtnSluiten")->click();
  });
  if (!answered || opened != "frmControleren") qFatal("no check window but \"%s\"", qPrintable(opened));
  if (!QTest::qWaitForWindowActive(&*window_, kLongestWait)) qFatal("main window not active again");
  return seen;
}

void CheckWindowTest::frame() {
  const TfrmControleren frmControleren;
  QCOMPARE(frmControleren.objectName(), "frmControleren");
  QCOMPARE(frmControleren.windowTitle(), "Controleren");
  QCOMPARE(frmControleren.minimumSize(), QSize(660, 420));
  QCOMPARE(frmControleren.maximumSize(), QSize(660, 420));
  QCOMPARE(frmControleren.windowType(), Qt::Dialog);
  QVERIFY(!frmControleren.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
  QCOMPARE(frmControleren.font().family(), "MS Sans Serif");
  QCOMPARE(frmControleren.font().pixelSize(), 11);
  // One of the sans serifs asked for, also where fontconfig knows no generic
  // names and would put a serif in their place.
  for (const char* name : {"lblControleren", "lblSamenvatting", "mmControleren", "lblAdvies", "bbtnSluiten"}) {
    const QFont& font = Child<QWidget>(frmControleren, name)->font();
    const QString shown = QFontInfo(font).family().section(" [", 0, 0);  // without its foundry
    QVERIFY2(font.families().contains(shown), qPrintable(shown));
  }

  const QPushButton* bbtnSluiten = Child<QPushButton>(frmControleren, "bbtnSluiten");
  QCOMPARE(bbtnSluiten->text(), "Sluiten");
  QCOMPARE(bbtnSluiten->geometry(), QRect(573, 3, 75, 25));
  QVERIFY(bbtnSluiten->font().bold());
  const int margins = 2 * bbtnSluiten->style()->pixelMetric(QStyle::PM_ButtonMargin);
  QVERIFY(QFontMetrics(bbtnSluiten->font()).horizontalAdvance(bbtnSluiten->text()) + margins <= bbtnSluiten->width());

  // A finding stays one line, however long.
  QCOMPARE(Child<QPlainTextEdit>(frmControleren, "mmControleren")->lineWrapMode(), QPlainTextEdit::NoWrap);
  QVERIFY(!frmControleren.isVisible());
}

// The default copy of a file that has name parts, addresses and people who
// may be alive: each finding at its line in the copy, by the copy's name.
void CheckWindowTest::findingsOfACorpusDefaultCopy() {
  ShowWindow({"quillmask", kHarryPotter});
  const QString copy = folder_->filePath("kopie.ged");
  Field("edtBestandOpslaan").setText(copy);
  Run();
  const std::string copied = ReadFile(copy);
  QVERIFY(!copied.empty());

  const TCheckSeen seen = CheckWindowShown();

  QCOMPARE(seen.caption, "Controleren");
  QCOMPARE(seen.file, copy);
  QCOMPARE(seen.summary, QStringList{"79 regels kunnen nog iemand prijsgeven: 3 naamdeel, 3 adres of contact, 55 vrije "
                                     "tekst, 1 bestandsnaam, 2 kenmerk, 10 exacte datum van iemand die nog kan leven, 5 "
                                     "plaats van iemand die nog kan leven."});
  QCOMPARE(seen.findings.size(), 79);
  QCOMPARE(seen.findings.first(), "kopie.ged:6: adres of contact: 3 ADDR 360 W 4800 N");
  for (const char* line : {"kopie.ged:12: bestandsnaam: 1 FILE /Users/frizbog/Documents/workspace/gedcom4j/sample/"
                           "Harry_Potter.ged",
                           "kopie.ged:30: naamdeel: 1 ALIA Ginny",
                           "kopie.ged:32: exacte datum van iemand die nog kan leven (@I3@): 2 DATE 11 AUG 1981",
                           "kopie.ged:33: plaats van iemand die nog kan leven (@I3@): 2 PLAC England"}) {
    QVERIFY2(seen.findings.contains(line), line);
  }
  QVERIFY(seen.advised);
  QCOMPARE(seen.advice, kAdvice);
  QVERIFY(seen.laidOut);
  QVERIFY(seen.listHasFocus);
  // Only read.
  QCOMPARE(ReadFile(copy), copied);
}

void CheckWindowTest::thoroughCopyFindsNothing_data() {
  QTest::addColumn<QString>("input");  // empty: kFamily
  QTest::addColumn<QString>("runSummary");  // a pattern
  QTest::newRow("hand-made") << ""
                             << QRegularExpression::escape("Grondig geanonimiseerd: 3 waarden gemaskeerd, 1 notitie "
                                                           "verwijderd, 1 persoon en 0 gezinnen beschermd omdat ze nog "
                                                           "kunnen leven.");
  QTest::newRow("corpus") << kCorpus + "/public-gedcoms/royal92.ged"
                          << "^Grondig geanonimiseerd: \\d+ waarden gemaskeerd, \\d+ notities? verwijderd, \\d+ "
                             "person(en)? en \\d+ gezin(nen)? beschermd omdat ze nog kunnen leven\\.$";
}

// The thorough copy checks clean: the run's summary on top, then the plain
// sentence, no findings and no advice. A thorough run shows no box.
void CheckWindowTest::thoroughCopyFindsNothing() {
  QFETCH(QString, input);
  QFETCH(QString, runSummary);
  if (input.isEmpty()) {
    input = folder_->filePath("familie.ged");
    WriteFile(input, kFamily);
  }
  ShowWindow({"quillmask", input});
  Item("pmnuQuillmaskGrondig").trigger();
  Field("edtBestandOpslaan").setText(folder_->filePath("kopie.ged"));
  {
    TModalAnswer noBox([](QWidget& box) { box.close(); });
    QTest::mouseClick(Child<QToolButton>(*window_, "tbtnUitvoeren"), Qt::LeftButton);
    QVERIFY(!noBox.Answered());
  }
  const QString status = Child<TStatusBar>(*window_, "sbarQuillmask")->PanelText(2);

  const TCheckSeen seen = CheckWindowShown();

  QCOMPARE(seen.summary.size(), 2);
  QVERIFY2(QRegularExpression(runSummary).match(seen.summary[0]).hasMatch(), qPrintable(seen.summary[0]));
  QCOMPARE(seen.summary[1], kNothingFound);
  QCOMPARE(seen.findings, QStringList{});
  QVERIFY(!seen.advised);
  QVERIFY(seen.laidOut);
  QCOMPARE(Child<TStatusBar>(*window_, "sbarQuillmask")->PanelText(2), status);
}

void CheckWindowTest::thoroughSummaryOnlyForTheCopyItsRunMade_data() {
  QTest::addColumn<bool>("defaultRunAfter");
  QTest::newRow("its input checked") << false;
  QTest::newRow("a default run made the copy again") << true;
}

void CheckWindowTest::thoroughSummaryOnlyForTheCopyItsRunMade() {
  QFETCH(bool, defaultRunAfter);
  const QString input = folder_->filePath("familie.ged");
  WriteFile(input, kFamily);
  ShowWindow({"quillmask", input});
  Item("pmnuQuillmaskGrondig").trigger();
  Field("edtBestandOpslaan").setText(folder_->filePath("kopie.ged"));
  Run();
  if (defaultRunAfter) {
    Item("pmnuQuillmaskGrondig").trigger();
    Run();
  } else {
    Field("edtBestandOpslaan").clear();
  }

  const TCheckSeen seen = CheckWindowShown();

  QCOMPARE(seen.summary.size(), 1);
  QVERIFY2(seen.summary[0].contains(" nog iemand prijsgeven: "), qPrintable(seen.summary[0]));
  QVERIFY(seen.advised);
}

void CheckWindowTest::checkedFile_data() {
  QTest::addColumn<QString>("output");  // relative to the test's folder
  QTest::addColumn<QString>("checked");
  QTest::newRow("the copy") << "kopie.ged" << "kopie.ged";
  QTest::newRow("no copy: the input") << "" << "familie.ged";
  QTest::newRow("blank copy name: the input") << "  " << "familie.ged";
}

// The output field names the copy just made; without one the input is
// checked. Each line names the checked file without its folder.
void CheckWindowTest::checkedFile() {
  QFETCH(QString, output);
  QFETCH(QString, checked);
  WriteFile(folder_->filePath("familie.ged"), kFamily);
  WriteFile(folder_->filePath("kopie.ged"), "0 HEAD\r\n1 NOTE over de kopie\r\n0 TRLR\r\n");
  ShowWindow({"quillmask", folder_->filePath("familie.ged")});
  Field("edtBestandOpslaan").setText(output.trimmed().isEmpty() ? output : folder_->filePath(output));

  const TCheckSeen seen = CheckWindowShown();

  QCOMPARE(seen.file, folder_->filePath(checked));
  const QStringList expected = checked == "kopie.ged"
                                   ? QStringList{"kopie.ged:2: notitie: 1 NOTE over de kopie"}
                                   : QStringList{"familie.ged:3: naam: 1 NAME Jan /Smit/",
                                                 "familie.ged:4: naamdeel: 2 GIVN Jan",
                                                 "familie.ged:5: notitie: 1 NOTE weg",
                                                 "familie.ged:7: exacte datum van iemand die nog kan leven (@I1@): 2 "
                                                 "DATE 12 MAR 1961",
                                                 "familie.ged:8: plaats van iemand die nog kan leven (@I1@): 2 PLAC "
                                                 "Zwolle"};
  QCOMPARE(seen.findings, expected);
}

void CheckWindowTest::copyingALine_data() {
  QTest::addColumn<bool>("withMenu");
  QTest::newRow("Ctrl+C") << false;
  QTest::newRow("context menu") << true;
}

// A line selected with the keys, copied as it is listed; typing changes
// nothing.
void CheckWindowTest::copyingALine() {
  QFETCH(bool, withMenu);
  const QString input = folder_->filePath("familie.ged");
  WriteFile(input, kFamily);
  ShowWindow({"quillmask", input});
  QApplication::clipboard()->setText("eerder");
  bool menuOffersCopy = false;
  bool unchanged = false;

  const bool answered = Check([&](QWidget& modal) {
    auto& list = *Child<QPlainTextEdit>(modal, "mmControleren");
    SelectLine(list, 1);
    if (withMenu) {
      // As the keyboard's menu key opens it, at the cursor.
      QContextMenuEvent event(QContextMenuEvent::Keyboard, list.cursorRect().center(),
                              list.viewport()->mapToGlobal(list.cursorRect().center()));
      QApplication::sendEvent(list.viewport(), &event);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QAction* copy = menu ? CopyAction(*menu) : nullptr;
      menuOffersCopy = copy && copy->isEnabled();
      if (copy) copy->trigger();
      if (menu) menu->close();
    } else {
      QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    }
    const QString before = list.toPlainText();
    QTest::keyClicks(&list, "x");
    QTest::keyClick(&list, Qt::Key_Delete);
    unchanged = list.toPlainText() == before;
    Child<QPushButton>(modal, "bbtnSluiten")->click();
  });

  QVERIFY(answered);
  QCOMPARE(menuOffersCopy, withMenu);
  QVERIFY(unchanged);
  QCOMPARE(QApplication::clipboard()->text(), "familie.ged:4: naamdeel: 2 GIVN Jan");
}

void CheckWindowTest::fileThatCannotBeChecked_data() {
  QTest::addColumn<QString>("input");  // relative to the test's folder, where "familie.ged" exists
  QTest::addColumn<QString>("output");
  QTest::newRow("no names") << "" << "";
  QTest::newRow("no copy, input missing") << "ontbreekt.ged" << "";
  QTest::newRow("copy missing") << "familie.ged" << "kopie.ged";
  QTest::newRow("copy is a folder") << "familie.ged" << "map";
}

// The run's own answer for an input it cannot read, and nothing else: no
// check window, no file made.
void CheckWindowTest::fileThatCannotBeChecked() {
  QFETCH(QString, input);
  QFETCH(QString, output);
  WriteFile(folder_->filePath("familie.ged"), kFamily);
  QDir(folder_->path()).mkdir("map");
  ShowWindow();
  Field("edtBestandOpenen").setText(input.isEmpty() ? input : folder_->filePath(input));
  Field("edtBestandOpslaan").setText(output.isEmpty() ? output : folder_->filePath(output));

  TBoxSeen seen;
  std::optional<TModalAnswer> second;
  bool secondOpened = false;
  QVERIFY(Check([&](QWidget& box) {
    second.emplace([&](QWidget& other) {
      secondOpened = true;
      other.close();
    });
    seen = ReadAndCloseBox(box);
  }));

  QCOMPARE(seen.name, "MessageBox");
  QCOMPARE(seen.text, kNoInput);
  QVERIFY(!secondOpened);
  QVERIFY(!Child<QDialog>(*window_, "frmControleren")->isVisible());
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"familie.ged"});
}

// A file another program is writing cannot be read whole: the error box, as
// for a run.
void CheckWindowTest::inputLockedByAWriterReachesErrorBox() {
  const QString input = folder_->filePath("familie.ged");
  WriteFile(input, kFamily);
  ShowWindow({"quillmask", input});
  const int writer = open(input.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
  QVERIFY(writer >= 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  QCOMPARE(fcntl(writer, F_OFD_SETLK, &lock), 0);

  TBoxSeen seen;
  QVERIFY(Check([&](QWidget& box) { seen = ReadAndCloseBox(box); }));
  close(writer);

  QVERIFY(seen.isErrorBox);
  QCOMPARE(seen.text, "I/O error 32.");
  QVERIFY(!Child<QDialog>(*window_, "frmControleren")->isVisible());
  QCOMPARE(ReadFile(input), kFamily);
}

// Centred on the screen the first time; after that where the user left it.
void CheckWindowTest::placeCentredFirstThenKept() {
  WriteFile(folder_->filePath("familie.ged"), kFamily);
  ShowWindow({"quillmask", folder_->filePath("familie.ged")});
  QPoint first;
  QPoint usersPlace;
  QPoint second;
  QVERIFY(Check([&](QWidget& modal) {
    const QRect screen = modal.screen()->availableGeometry();
    QVERIFY((modal.frameGeometry().center() - screen.center()).manhattanLength() <= 8);
    first = modal.pos();
    usersPlace = first + QPoint(37, -21);
    modal.move(usersPlace);
    modal.close();
  }));
  QVERIFY(Check([&](QWidget& modal) {
    second = modal.pos();
    modal.close();
  }));
  QCOMPARE(second, usersPlace);
}

// A default copy of a large file may hold millions of findings: the window
// lists the first ones and says how many more the command line shows.
void CheckWindowTest::manyFindingsListedUpToTheLimit() {
  TFindingList findings("kopie.ged");
  for (std::uint64_t line = 1; line <= kShownFindings + 3; ++line) {
    findings.Found(line, TFindingKind::NamePart, {}, "2 GIVN Jan");
  }
  const QStringList lines = QString::fromStdString(findings.Lines()).split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), static_cast<qsizetype>(kShownFindings + 1));
  QCOMPARE(lines.first(), "kopie.ged:1: naamdeel: 2 GIVN Jan");
  QCOMPARE(lines[static_cast<qsizetype>(kShownFindings - 1)],
           QString("kopie.ged:%1: naamdeel: 2 GIVN Jan").arg(kShownFindings));
  QCOMPARE(lines.last(), "\u2026 en nog 3 regels: quillmask-cli --check BESTAND toont ze alle.");
}

QTEST_MAIN(CheckWindowTest)
#include "CheckWindowTest.moc"

