// The main window on the offscreen platform, with the real run, real files
// and the program information store in a temporary XDG_CONFIG_HOME: its
// layout, start-up and activation, the command line, the file commands with
// their dialogs, the run with its messages and errors, and closing.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fstream>
#include <optional>
#include <stdexcept>

#include "AuxWindowSupport.h"
#include "ProgramInfo.h"
#include "StoreBudget.h"
#include "RunAnonymisation.h"
#include "WindowTestSupport.h"
#include "tQuillmask.h"
#include "uFuncties.h"

namespace {

// What a message box or error box showed.
struct TBoxSeen {
  // True only for a QMessageBox with the critical icon. The plain message box is another kind of
  // widget and leaves this false.
  bool isErrorBox = false;
  QString title;
  QString text;
  QStringList buttons;
  bool hasIcon = false;
  QRect geometry;
  // Filled for the plain box only; for a QMessageBox it stays 0.
  int textWidth = 0;
};

// Notes what the box shows and closes it with its only button.
TBoxSeen ReadAndClose(QWidget& box) {
  TBoxSeen seen;
  seen.title = box.windowTitle();
  seen.geometry = box.frameGeometry();
  // Button texts carry an ampersand that marks the shortcut key, so "&OK" is noted as "OK" and the
  // tests can compare plain words.
  const auto buttons = box.findChildren<QAbstractButton*>();
  for (const QAbstractButton* button : buttons) seen.buttons << button->text().remove('&');
  // The two kinds of box are told apart by class. A QMessageBox hands out its icon and text
  // itself; the plain box has to be searched for labels.
  if (const auto* errorBox = qobject_cast<QMessageBox*>(&box)) {
    seen.isErrorBox = errorBox->icon() == QMessageBox::Critical;
    seen.hasIcon = errorBox->icon() != QMessageBox::NoIcon;
    seen.text = errorBox->text();
  } else {
    // A label may carry the picture, the text or neither. With several labels that hold text, the
    // last one found is kept.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) seen.hasIcon = true;
      if (!label->text().isEmpty()) {
        seen.text = label->text();
        seen.textWidth = label->width();
      }
    }
  }
  // The click comes last because it ends the box; title, position and text have to be read while
  // the box is still up.
  if (!buttons.isEmpty()) buttons.first()->click();
  return seen;
}

// The name field, where the user types the name: the active dialog has given
// it the focus, and selectFile() leaves a field with the focus as it is.
QLineEdit* FileNameEdit(QFileDialog& dialog) { return Child<QLineEdit>(dialog, "fileNameEdit"); }

// Clicks the dialog's "Open" or "Save" button.
void Confirm(QFileDialog& dialog) {
  // The standard button differs with the dialog's mode, so one helper serves both the open and the
  // save dialog.
  auto* buttons = Child<QDialogButtonBox>(dialog, "buttonBox");
  QAbstractButton* button = buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                           : QDialogButtonBox::Save);
  // A click on a disabled button does nothing, which would leave the modal dialog waiting.
  // Stopping here with a message shows at once that no name was accepted.
  if (!button->isEnabled()) qFatal("nothing to confirm");
  button->click();
}

// Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file is
// flushed and closed by the end of the statement and can be read by the program straight away. The
// folder must already exist.
void WriteFile(const QString& name, const std::string& bytes) {
  std::ofstream(name.toStdString(), std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so comparing with known, non-empty bytes
// also proves that the file exists.
std::string ReadFile(const QString& name) {
  std::ifstream in(name.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QStringList StatusTexts(const TStatusBar& bar) { return {bar.PanelText(0), bar.PanelText(1), bar.PanelText(2)}; }

// The panel texts once the window has been shown. A window that is created but not yet shown has
// the same words without the two leading blanks, which is how the tests tell the two states apart.
const QStringList kDefaults = {"  regels gelezen", "  (dd:uu:mm:ss)", "  regels geschreven"};
const QStringList kAfterRun = {"  gelezen : 3", "  00:00:00:00", "  geschreven : 3"};
// Lines that the run copies unchanged, CR LF included, so the same constant serves as input and as
// expected output, with 3 lines read and 3 written.
const std::string kThreeLines = "0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n";

// Centred on the screen, give or take the width of the window's frame, which
// is not known before the window is first shown.
bool IsCentred(const QRect& frame, const QScreen* screen) {
  // The distance is the horizontal and the vertical offset added up: 3 pixels to the right and 5
  // down make 8 and pass, 5 and 5 make 10 and fail.
  return (frame.center() - screen->availableGeometry().center()).manhattanLength() <= 8;
}

// Without an override cursor Qt returns a null pointer, so the pointer is tested before its shape
// is read.
bool IsBusy() { return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor; }

}  // namespace

// Qt Test calls init() before and cleanup() after each test function, and with a data table before
// and after each row. A row therefore starts with an empty program information store, an empty
// current folder and no window; the test makes the window itself, mostly through ShowWindow(). A
// slot whose name ends in _data fills the table for the slot named before that ending.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void windowFrame();
  void components_data();
  void components();
  void toolbar();
  void captionsShowWhole();
  void nothingTakesFocus();
  void startUpAndActivation();
  void lockedStoreDelaysTheStartByOneBudget();
  void shownWithoutActivation();
  void commandLine_data();
  void commandLine();
  void relativeArgumentAfterOpslaan();
  void droppedFile_data();
  void droppedFile();
  void openen_data();
  void openen();
  void opslaan_data();
  void opslaan();
  void opslaanAsksBeforeOverwriting();
  void opslaanRefusesMissingFolder();
  void validationMessages_data();
  void validationMessages();
  void plainBoxWrapsAtHalfTheScreen();
  void run();
  void runIsBusyWhileItLasts();
  void runTellsOfUnmaskedValuesAndRunsThoroughWhenChosen();
  void inOutErrorReachesErrorBox_data();
  void inOutErrorReachesErrorBox();
  void errorBoxAddsFullStop_data();
  void errorBoxAddsFullStop();
  void closing_data();
  void closing();

 private:
  // A shown, activated main window started with the arguments.
  TfrmQuillmask& ShowWindow(const QStringList& arguments = {"quillmask"});
  // These helpers look into window_, so a test must have created the window before it uses them.
  // The references end with that window.
  TStatusBar& StatusBar() { return *Child<TStatusBar>(*window_, "sbarQuillmask"); }
  QLineEdit& Field(const char* name) { return *Child<QLineEdit>(*window_, name); }
  // A button that opens a dialog or box returns from the click only after that has closed. The
  // TModalAnswer that deals with it must therefore exist before the click.
  void Click(const char* button) { QTest::mouseClick(Child<QToolButton>(*window_, button), Qt::LeftButton); }

  // Optional, so that init() can build a fresh one for each test and cleanup() can end them in a
  // chosen order. Declared so that plain destruction, which runs backwards, would also end the
  // window before its folder and its store.
  std::optional<TTempConfigHome> configHome_;
  std::optional<QTemporaryDir> folder_;
  std::optional<TfrmQuillmask> window_;
  // The current folder from before the test, kept because init() and the file dialogs change it
  // for the whole process.
  QString startFolder_;
};

void MainWindowTest::initTestCase() {
  // Qt would otherwise take the name of the test executable as the application's name.
  QApplication::setApplicationName("Quillmask");
  // Only the closing test runs the application's own event loop.
  QApplication::setQuitOnLastWindowClosed(false);
}

void MainWindowTest::init() {
  // The store's temporary home must be in place before a window is made: creating one already
  // writes the program information.
  configHome_.emplace();
  QVERIFY(configHome_->IsValid());
  folder_.emplace();
  startFolder_ = QDir::currentPath();
  // Relative names on the command line are resolved against the current folder and the open dialog
  // starts there, so both have to land in the temporary folder.
  QDir::setCurrent(folder_->path());
}

void MainWindowTest::cleanup() {
  // The window goes first, while its folder and store still exist. The current folder is then
  // moved back out before the temporary folder is removed, as some systems refuse to delete a
  // folder that is in use.
  window_.reset();
  QDir::setCurrent(startFolder_);
  folder_.reset();
  configHome_.reset();
  // Checked after each test: a wait cursor left behind by one run would otherwise make a later
  // busy check pass or fail wrongly.
  QVERIFY(!QGuiApplication::overrideCursor());
}

TfrmQuillmask& MainWindowTest::ShowWindow(const QStringList& arguments) {
  // A window from an earlier call in the same test is destroyed before the new one is built, so
  // references to it end here.
  window_.emplace(arguments);
  window_->show();
  // QVERIFY cannot be used here: on failure it returns without a value, which a function returning
  // a reference does not allow.
  if (!QTest::qWaitForWindowExposed(&*window_, kLongestWait)) qFatal("main window not shown");
  return *window_;
}

void MainWindowTest::windowFrame() {
  const TfrmQuillmask& window = ShowWindow();
  QCOMPARE(window.objectName(), "frmQuillmask");
  QCOMPARE(window.windowTitle(), "Quillmask");
  QCOMPARE(window.size(), QSize(361, 179));
  // Equal limits mean the user cannot resize the window, which fits the absence of a maximize
  // button below.
  QCOMPARE(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  // A QFont reports the family that was asked for, so this also holds where that face is not
  // installed. The face really used is looked at in captionsShowWhole().
  QCOMPARE(window.font().family(), "MS Sans Serif");
  QCOMPARE(window.font().pixelSize(), 11);
  QVERIFY(IsCentred(window.frameGeometry(), window.screen()));
}

void MainWindowTest::components_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");  // only the position where the size follows the text
  // Positions are relative to the parent widget. The three panels stack up to the window's height,
  // 30 + 119 + 30 = 179, and the bars inside the outer two leave a border of 1 pixel on each side:
  // 361 - 2 = 359 wide and 30 - 2 = 28 high.
  QTest::newRow("button bar") << "pnlKnoppenBalk" << QRect(0, 0, 361, 30);
  QTest::newRow("toolbar") << "tbarRostermark" << QRect(1, 1, 359, 28);
  QTest::newRow("middle panel") << "pnlQuillmask" << QRect(0, 30, 361, 119);
  QTest::newRow("input label") << "lblBestandOpenen" << QRect(15, 15, -1, -1);
  QTest::newRow("input field") << "edtBestandOpenen" << QRect(15, 30, 334, 21);
  QTest::newRow("output label") << "lblBestandOpslaan" << QRect(15, 69, -1, -1);
  QTest::newRow("output field") << "edtBestandOpslaan" << QRect(15, 84, 334, 21);
  QTest::newRow("status panel") << "pnlStatusBalk" << QRect(0, 149, 361, 30);
  QTest::newRow("status bar") << "sbarQuillmask" << QRect(1, 1, 359, 28);
}

void MainWindowTest::components() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  const TfrmQuillmask& window = ShowWindow();
  const QWidget* component = Child<QWidget>(window, qPrintable(name));
  QCOMPARE(component->pos(), geometry.topLeft());
  // A size of -1 by -1 makes the rectangle invalid, so for the two labels the size check is
  // skipped and their position alone counts.
  if (geometry.isValid()) QCOMPARE(component->size(), geometry.size());
  // QLabel is a QFrame too, so the cast alone would also pick the labels; the name prefix limits
  // the border checks to the panels.
  if (const auto* panel = qobject_cast<const QFrame*>(component); panel && name.startsWith("pnl")) {
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);
  }
}

void MainWindowTest::toolbar() {
  const TfrmQuillmask& window = ShowWindow();
  struct TItem {
    const char* name;
    int left, width;
    const char* caption;  // none for a separator
  };
  // Each item starts where the one before it ends: 8 + 71 = 79, 79 + 18 = 97, 97 + 71 = 168, and
  // so on up to 275 + 71 = 346, within the toolbar's 359. Changing one width shifts the left edge
  // of everything after it.
  const TItem items[] = {
      {"tbtnSep01", 0, 8, nullptr},         {"tbtnOpenen", 8, 71, "Openen"},
      {"tbtnSep02", 79, 18, nullptr},       {"tbtnOpslaan", 97, 71, "Opslaan"},
      {"tbtnSep03", 168, 18, nullptr},      {"tbtnUitvoeren", 186, 71, " Uitvoeren "},
      {"tbtnSep04", 257, 18, nullptr},      {"tbtnAfsluiten", 275, 71, "Afsluiten"},
  };
  for (const TItem& item : items) {
    const QWidget* widget = Child<QWidget>(window, item.name);
    QCOMPARE(widget->geometry().left(), item.left);
    QCOMPARE(widget->width(), item.width);
    // Separators are checked for place and width only, as they need not be tool buttons.
    if (!item.caption) continue;
    const auto* button = qobject_cast<const QToolButton*>(widget);
    QVERIFY(button);
    QCOMPARE(button->text(), item.caption);
    QCOMPARE(button->height(), 21);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QVERIFY(!button->autoRaise());
    QVERIFY(button->font().bold());
  }
  QCOMPARE(Child<QLabel>(window, "lblBestandOpenen")->text(), "Welk bestand moet geopend worden :");
  QCOMPARE(Child<QLabel>(window, "lblBestandOpslaan")->text(), "Met welke naam moet het bestand opgeslagen worden :");
  QVERIFY(!Child<QLabel>(window, "lblBestandOpenen")->font().bold());
}

// Whatever face stands in for "MS Sans Serif", every caption shows whole.
void MainWindowTest::captionsShowWhole() {
  const TfrmQuillmask& window = ShowWindow();
  // QFontInfo describes the font that was really found, unlike QFont, which repeats the request.
  // The first button's font is the measure for the other captions.
  const QFontInfo first(Child<QToolButton>(window, "tbtnOpenen")->font());
  // A sans serif, as designed, also where fontconfig knows no generic names.
  QVERIFY2(!first.family().endsWith("Serif") || first.family().endsWith("Sans Serif"), qPrintable(first.family()));
  for (const char* name : {"tbtnOpenen", "tbtnOpslaan", "tbtnUitvoeren", "tbtnAfsluiten"}) {
    const QToolButton* button = Child<QToolButton>(window, name);
    // The size hint is the width the button needs for its whole caption; a fixed width below it
    // would cut the text off.
    QVERIFY2(button->sizeHint().width() <= button->width(), name);
    // All captions in one size, however much each needed to shrink.
    const QFontInfo shown(button->font());
    QVERIFY2(shown.pixelSize() == first.pixelSize() && shown.family() == first.family(), name);
  }
  // A label is as wide as its text; what counts is the part of it that shows
  // inside its panel's border.
  const QFrame* panel = Child<QFrame>(window, "pnlQuillmask");
  for (const char* name : {"lblBestandOpenen", "lblBestandOpslaan"}) {
    const QLabel* label = Child<QLabel>(window, name);
    // The label's rectangle is moved into the panel's coordinates and clipped to the area inside
    // the border. If the label runs past that area, the clipped width falls below the width the
    // text needs.
    const QRect shown = QRect(label->mapTo(panel, QPoint(0, 0)), label->size()) & panel->contentsRect();
    QVERIFY2(shown.width() >= label->sizeHint().width(), name);
    // The fields start at 15 and are 334 wide, so their last pixel is 348; a label may not reach
    // further to the right than that.
    QVERIFY2(shown.right() < 15 + 334, name);
  }
}

// The fields are filled by the commands only; the window keeps the focus.
// The windows it owns (the popup menu, the help and information windows) have
// focus of their own.
void MainWindowTest::nothingTakesFocus() {
  const TfrmQuillmask& window = ShowWindow();
  for (const char* name : {"edtBestandOpenen", "edtBestandOpslaan"}) {
    QVERIFY(!Child<QLineEdit>(window, name)->isEnabled());
    QVERIFY(Child<QLineEdit>(window, name)->text().isEmpty());
  }
  // The search also finds separate windows owned by this one, as they are its children in the
  // object tree. Their window() is not the main window, and they are skipped.
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (child->window() != &window) continue;
    QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
  }
}

void MainWindowTest::startUpAndActivation() {
  // Built without ShowWindow(), so that the state between creation and the first showing can be
  // checked.
  window_.emplace(QStringList{"quillmask", "/data/stamboom.ged"});
  // Created: the program information is in the store, nothing else has happened.
  QCOMPARE(ReadProgramName(), "Quillmask");
  QCOMPARE(StatusTexts(StatusBar()), (QStringList{"regels gelezen", "(dd:uu:mm:ss)", "regels geschreven"}));
  // Still the width from creation. The first activation sets the panels to 134, 89 and 134.
  QCOMPARE(StatusBar().PanelWidth(1), 90);
  QVERIFY(window_->State().MailAddress().empty());
  // The file from the command line is not in the field yet; it is put there at the first showing.
  QVERIFY(Field("edtBestandOpenen").text().isEmpty());

  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(&*window_, kLongestWait));
  QCOMPARE(StatusBar().PanelWidth(0), 134);
  QCOMPARE(StatusBar().PanelWidth(1), 89);
  QCOMPARE(StatusBar().PanelWidth(2), 134);
  QCOMPARE(StatusTexts(StatusBar()), kDefaults);
  QVERIFY(!window_->State().MailAddress().empty());
  QCOMPARE(window_->State().MailAddress(), ReadMailAddress());
  QVERIFY(!window_->State().HomepageAddress().empty());
  QCOMPARE(window_->State().HomepageAddress(), ReadHomepageAddress());
  QCOMPARE(Field("edtBestandOpenen").text(), "/data/stamboom.ged");

  // Coming back from another window, or being shown again, is no new activation.
  StatusBar().ShowLinesRead(3);
  // The status text, the field and the stored address are all changed here, so a second start-up
  // pass would show itself by overwriting at least one of them.
  Field("edtBestandOpenen").setText("/data/ander.ged");
  WriteProgramValue("Email", "ander@example.com");
  // The window's own copy, read after the store has changed. It must stay the same below, although
  // the store now holds another address.
  const std::string mailAddress = window_->State().MailAddress();
  // A second top-level window takes the activation away, so that the main window can get it back.
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other, kLongestWait));
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&*window_, kLongestWait));
  // Hiding and showing sends a second show event, the other way in which start-up work could be
  // repeated.
  window_->hide();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(&*window_, kLongestWait));
  QCOMPARE(StatusBar().PanelText(0), "  gelezen : 3");
  QCOMPARE(Field("edtBestandOpenen").text(), "/data/ander.ged");
  QCOMPARE(window_->State().MailAddress(), mailAddress);
}

// Another program holding the store locked delays the start by the one
// budget of its store work, not by the wait of each of its operations.
// What the machine itself takes for it is what the same start takes with the
// store free.
void MainWindowTest::lockedStoreDelaysTheStartByOneBudget() {
  // The first start, with the store free, gives the machine's own time; it is subtracted from the
  // second start. If the free start takes 200 ms and the locked one 200 ms plus one budget,
  // exactly one budget is left as waiting time.
  QElapsedTimer timer;
  timer.start();
  ShowWindow({"quillmask", "/data/stamboom.ged"});
  const qint64 free = timer.restart();
  // The first window is gone before the lock is taken, so just the second start meets the locked
  // store.
  window_.reset();
  const TStoreLockedElsewhere lock;
  QVERIFY(lock.IsLocked());
  // Restarted once the lock is in place, so that taking the lock is not counted as waiting.
  timer.restart();
  ShowWindow({"quillmask", "/data/stamboom.ged"});
  const qint64 waited = timer.elapsed() - free;
  // The limit lies at twice the budget to leave room for timing noise, while a start that waited
  // out two full budgets still fails.
  QVERIFY2(waited < 2 * TStoreBudget::kPerAction.count(), qPrintable(QString::number(waited)));
  // The start does not depend on the store: the argument and the status texts appear although the
  // store stayed locked.
  QCOMPARE(Field("edtBestandOpenen").text(), "/data/stamboom.ged");
  QCOMPARE(StatusTexts(StatusBar()), kDefaults);
}

// Where the desktop never hands the new window the focus, the first showing
// still puts the file in the field.
void MainWindowTest::shownWithoutActivation() {
  window_.emplace(QStringList{"quillmask", "/data/stamboom.ged"});
  window_->setAttribute(Qt::WA_ShowWithoutActivating);
  window_->show();
  // Waits for exposure only; an activation may never come here, and waiting for one would fail the
  // test for the wrong reason.
  QVERIFY(QTest::qWaitForWindowExposed(&*window_, kLongestWait));
  QCOMPARE(Field("edtBestandOpenen").text(), "/data/stamboom.ged");
  QCOMPARE(StatusTexts(StatusBar()), kDefaults);
}

void MainWindowTest::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("input");
  QTest::newRow("none") << QStringList{"quillmask"} << "";
  QTest::newRow("plain") << QStringList{"quillmask", "stamboom.ged"} << "stamboom.ged";
  QTest::newRow("with blanks") << QStringList{"quillmask", "/home/an/Mijn stamboom/oud bestand.ged"}
                               << "/home/an/Mijn stamboom/oud bestand.ged";
  // An empty argument, as a pair of empty quotes gives, does not count as the first file name.
  QTest::newRow("empty quotes skipped") << QStringList{"quillmask", "", "b.ged"} << "b.ged";
  QTest::newRow("first of two") << QStringList{"quillmask", "a.ged", "b.ged"} << "a.ged";
  QTest::newRow("not tested") << QStringList{"quillmask", "bestaat niet"} << "bestaat niet";
}

// A relative name is shown whole, relative to the folder the program was
// started in, since the dialogs change the current folder.
void MainWindowTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, input);
  // FirstArgument() gives the name as it was typed; making it absolute happens later, on the way
  // to the field.
  QCOMPARE(FirstArgument(arguments), input);
  ShowWindow(arguments);
  // "stamboom.ged" becomes the test folder plus that name, while a name that is already absolute
  // stays as it is. The empty name is kept apart, because absoluteFilePath() would turn it into
  // the folder itself.
  QCOMPARE(Field("edtBestandOpenen").text(), input.isEmpty() ? input : QDir(folder_->path()).absoluteFilePath(input));
  QVERIFY(Field("edtBestandOpslaan").text().isEmpty());
}

// As "make run" starts it: a relative name on the command line, then the
// copy saved into another folder.
void MainWindowTest::relativeArgumentAfterOpslaan() {
  WriteFile(folder_->filePath("familie.ged"), kThreeLines);
  QDir(folder_->path()).mkdir("kopieen");
  ShowWindow({"quillmask", "familie.ged"});
  // The handler gets the modal widget that the click opens. The cast to a reference throws if that
  // is something other than a file dialog.
  TModalAnswer answer([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    FileNameEdit(dialog)->setText(folder_->filePath("kopieen/kopie.ged"));
    Confirm(dialog);
  });
  Click("tbtnOpslaan");
  QVERIFY(answer.Answered());
  // The save dialog has moved the current folder. This is the condition the test needs:
  // "familie.ged" resolved only now would be looked for in "kopieen", where it does not exist.
  QCOMPARE(QDir::currentPath(), folder_->filePath("kopieen"));

  QString message;
  // No box is expected. If one does appear, it is closed so that the test goes on, and its text
  // becomes the failure message.
  TModalAnswer noMessage([&](QWidget& box) { message = ReadAndClose(box).text; });
  Click("tbtnUitvoeren");
  QVERIFY2(message.isEmpty(), qPrintable(message));
  QCOMPARE(ReadFile(folder_->filePath("kopieen/kopie.ged")), kThreeLines);
  QCOMPARE(StatusBar().PanelText(2), "  geschreven : 3");
}

void MainWindowTest::droppedFile_data() {
  QTest::addColumn<QStringList>("urls");  // relative to the test's folder, where "familie.ged" exists
  QTest::addColumn<bool>("taken");
  QTest::newRow("one local file") << QStringList{"familie.ged"} << true;
  QTest::newRow("two files") << QStringList{"familie.ged", "ander.ged"} << false;
  QTest::newRow("a folder") << QStringList{"map"} << false;
  QTest::newRow("a web address") << QStringList{"https://example.org/familie.ged"} << false;
  // With no addresses, the drag carries the file's name as plain text, which must not be taken for
  // a file.
  QTest::newRow("no file at all") << QStringList{} << false;
}

// What a file manager's drag offers; only one local file is taken, as if
// it had been named on the command line.
void MainWindowTest::droppedFile() {
  QFETCH(QStringList, urls);
  QFETCH(bool, taken);
  WriteFile(folder_->filePath("familie.ged"), kThreeLines);
  WriteFile(folder_->filePath("ander.ged"), kThreeLines);
  QDir(folder_->path()).mkdir("map");
  TfrmQuillmask& window = ShowWindow({"quillmask", "eerder.ged"});
  const QString before = Field("edtBestandOpenen").text();
  // A mark in the status bar: a file that is taken puts the default text back, a refused one
  // leaves the 9 standing.
  StatusBar().ShowLinesRead(9);
  QMimeData data;
  QList<QUrl> dragged;
  for (const QString& url : urls) {
    // In this table only the web address contains a colon; the other entries are names in the
    // test's folder.
    dragged << (url.contains(':') ? QUrl(url) : QUrl::fromLocalFile(folder_->filePath(url)));
  }
  data.setUrls(dragged);
  if (urls.isEmpty()) data.setText("familie.ged");
  // Dragged over the input field, which passes it on to the window.
  const QPoint over = Field("edtBestandOpenen").mapTo(&window, QPoint(5, 5));

  QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QCOMPARE(enter.isAccepted(), taken);
  // The drop is sent even when the drag was refused on entering, so the drop handler has to make
  // the same choice by itself.
  QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);

  QVERIFY(window.acceptDrops());
  QCOMPARE(drop.isAccepted(), taken);
  QCOMPARE(Field("edtBestandOpenen").text(), taken ? folder_->filePath("familie.ged") : before);
  QCOMPARE(StatusBar().PanelText(0), taken ? kDefaults[0] : "  gelezen : 9");
}

void MainWindowTest::openen_data() {
  QTest::addColumn<bool>("confirm");
  QTest::newRow("confirmed") << true;
  QTest::newRow("cancelled") << false;
}

void MainWindowTest::openen() {
  QFETCH(bool, confirm);
  QDir(folder_->path()).mkdir("stamboom");
  const QString chosen = folder_->filePath("stamboom/familie.ged");
  WriteFile(chosen, kThreeLines);
  ShowWindow({"quillmask", "eerder.ged"});
  // Two panels get other texts first; otherwise the defaults seen during the dialog would prove
  // nothing.
  StatusBar().ShowLinesRead(9);
  StatusBar().ShowElapsed(1000);

  QStringList statusDuringDialog;
  TModalAnswer answer([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    // Read while the dialog is open, which shows that the reset comes before the user's choice and
    // not after it.
    statusDuringDialog = StatusTexts(StatusBar());
    QCOMPARE(dialog.objectName(), "odlgQuillmask");
    QCOMPARE(dialog.windowTitle(), "Openen GedCom bestand");
    QCOMPARE(dialog.nameFilters(), QStringList{"GedCom bestanden (*.ged)"});
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(FileNameEdit(dialog)->text().isEmpty());
    QCOMPARE(dialog.directory().absolutePath(), QDir::currentPath());
    if (confirm) {
      FileNameEdit(dialog)->setText(chosen);
      Confirm(dialog);
    } else {
      dialog.reject();
    }
  });
  Click("tbtnOpenen");

  QVERIFY(answer.Answered());
  QCOMPARE(statusDuringDialog, kDefaults);
  QCOMPARE(StatusTexts(StatusBar()), kDefaults);
  // Cancelling keeps the earlier name, which was made absolute at start-up.
  QCOMPARE(Field("edtBestandOpenen").text(), QDir::toNativeSeparators(confirm ? chosen : folder_->filePath("eerder.ged")));
  // Confirming moves the program's current folder to that of the chosen file; cancelling leaves it
  // where it was.
  QCOMPARE(QDir::currentPath(), confirm ? folder_->filePath("stamboom") : folder_->path());
}

void MainWindowTest::opslaan_data() {
  QTest::addColumn<QString>("typed");  // empty: cancelled
  QTest::addColumn<QString>("output");
  QTest::newRow("with extension") << "kopie.ged" << "kopie.ged";
  QTest::newRow("no extension added") << "kopie" << "kopie";
  QTest::newRow("cancelled") << "" << "";
}

void MainWindowTest::opslaan() {
  QFETCH(QString, typed);
  QFETCH(QString, output);
  ShowWindow();
  StatusBar().ShowLinesWritten(9);

  QStringList statusDuringDialog;
  TModalAnswer answer([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    statusDuringDialog = StatusTexts(StatusBar());
    QCOMPARE(dialog.objectName(), "sdlgQuillmask");
    QCOMPARE(dialog.windowTitle(), "Opslaan GedCom bestand");
    QCOMPARE(dialog.nameFilters(), QStringList{"GedCom bestanden (*.ged)"});
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
    // Without a default suffix the dialog leaves "kopie" as it is instead of adding ".ged".
    QVERIFY(dialog.defaultSuffix().isEmpty());
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(FileNameEdit(dialog)->text().isEmpty());
    if (typed.isEmpty()) {
      dialog.reject();
    } else {
      FileNameEdit(dialog)->setText(typed);
      Confirm(dialog);
    }
  });
  Click("tbtnOpslaan");

  QVERIFY(answer.Answered());
  QCOMPARE(statusDuringDialog, kDefaults);
  QCOMPARE(Field("edtBestandOpslaan").text(),
           output.isEmpty() ? QString() : QDir::toNativeSeparators(folder_->filePath(output)));
  // Choosing a name only fills the field; the file is not created until the run. When cancelled,
  // the name is empty and the path is the test folder itself, which exists, so that row is let
  // through.
  QVERIFY(!QFileInfo::exists(folder_->filePath(output)) || output.isEmpty());
}

void MainWindowTest::opslaanAsksBeforeOverwriting() {
  const QString existing = folder_->filePath("bestaat.ged");
  WriteFile(existing, kThreeLines);
  ShowWindow();

  QString question;
  // Declared outside the handler so that its result can still be read once the dialog has closed.
  std::optional<TModalAnswer> confirmation;
  TModalAnswer answer([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    // Set up while the file dialog is open and before Confirm(), because the question appears
    // inside that click and blocks it until answered.
    confirmation.emplace([&](QWidget& box) {
      auto& messageBox = dynamic_cast<QMessageBox&>(box);
      question = messageBox.text();
      messageBox.button(QMessageBox::Yes)->click();
    });
    FileNameEdit(dialog)->setText(existing);
    Confirm(dialog);
  });
  Click("tbtnOpslaan");

  QVERIFY(answer.Answered());
  QVERIFY(confirmation && confirmation->Answered());
  QVERIFY2(question.contains("bestaat.ged"), qPrintable(question));
  QCOMPARE(Field("edtBestandOpslaan").text(), QDir::toNativeSeparators(existing));
  // Agreeing to overwrite does not touch the file yet; its contents are still the old ones.
  QCOMPARE(ReadFile(existing), kThreeLines);
}

// A name in a folder that does not exist is refused, and the dialog stays open.
void MainWindowTest::opslaanRefusesMissingFolder() {
  ShowWindow();
  QString warning;
  bool stayedOpen = false;
  std::optional<TModalAnswer> refusal;
  TModalAnswer answer([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    refusal.emplace([&](QWidget& box) { warning = ReadAndClose(box).text; });
    FileNameEdit(dialog)->setText(folder_->filePath("nergens/kopie.ged"));
    Confirm(dialog);
    // Confirm() returns after the warning has been closed. Whether the dialog is still visible is
    // noted before reject() ends it.
    stayedOpen = dialog.isVisible();
    dialog.reject();
  });
  Click("tbtnOpslaan");

  QVERIFY(refusal && refusal->Answered());
  QVERIFY(stayedOpen);
  QVERIFY2(warning.contains("De map bestaat niet."), qPrintable(warning));
  QVERIFY(Field("edtBestandOpslaan").text().isEmpty());
}

void MainWindowTest::validationMessages_data() {
  QTest::addColumn<QString>("input");  // relative to the test's folder, where "bestaat.ged" exists
  QTest::addColumn<QString>("output");
  QTest::addColumn<QString>("message");
  // Both names are empty and the message is about the input, so the input is checked before the
  // output.
  QTest::newRow("no input") << "" << "" << "Er is geen bestand opgegeven om te openen.";
  QTest::newRow("input missing") << "ontbreekt.ged" << "kopie.ged" << "Er is geen bestand opgegeven om te openen.";
  QTest::newRow("input is a folder") << "map" << "kopie.ged" << "Er is geen bestand opgegeven om te openen.";
  // The device exists but is not an ordinary file, and gets the same message as a missing file or
  // a folder.
  QTest::newRow("input is a device") << "/dev/null" << "kopie.ged" << "Er is geen bestand opgegeven om te openen.";
  QTest::newRow("no output") << "bestaat.ged" << "" << "Er is geen bestand opgegeven om de gegevens op te slaan.";
  QTest::newRow("same names") << "bestaat.ged" << "bestaat.ged" << "Beide bestanden hebben dezelfde naam.";
}

void MainWindowTest::validationMessages() {
  QFETCH(QString, input);
  QFETCH(QString, output);
  QFETCH(QString, message);
  WriteFile(folder_->filePath("bestaat.ged"), kThreeLines);
  QDir(folder_->path()).mkdir("map");
  ShowWindow();
  // The input goes through QDir because QTemporaryDir::filePath() refuses absolute names such as
  // "/dev/null". An empty name stays empty, or it would become the folder.
  Field("edtBestandOpenen").setText(input.isEmpty() ? input : QDir(folder_->path()).absoluteFilePath(input));
  Field("edtBestandOpslaan").setText(output.isEmpty() ? output : folder_->filePath(output));
  StatusBar().ShowLinesRead(9);

  TBoxSeen seen;
  TModalAnswer answer([&](QWidget& box) { seen = ReadAndClose(box); });
  Click("tbtnUitvoeren");

  QVERIFY(answer.Answered());
  QVERIFY(!seen.isErrorBox);
  QCOMPARE(seen.title, "Quillmask");
  QCOMPARE(seen.text, message);
  QCOMPARE(seen.buttons, QStringList{"OK"});
  QVERIFY(!seen.hasIcon);
  QVERIFY(IsCentred(seen.geometry, window_->screen()));
  // A refused run still puts the status texts back, so the 9 set above is gone.
  QCOMPARE(StatusTexts(StatusBar()), kDefaults);
  // Matters most for the row with the same names: opening the output would have emptied the input.
  QCOMPARE(ReadFile(folder_->filePath("bestaat.ged")), kThreeLines);
  QVERIFY(!QFileInfo::exists(folder_->filePath("kopie.ged")));
  QVERIFY(!QGuiApplication::overrideCursor());
}

void MainWindowTest::plainBoxWrapsAtHalfTheScreen() {
  TfrmQuillmask& window = ShowWindow();
  // The sentence with its blank is 46 characters, so the text is 1839 long after trimming, far too
  // much for one line.
  const QString longText = QString("Een lange melding die niet op een regel past. ").repeated(40).trimmed();
  TBoxSeen seen;
  TModalAnswer answer([&](QWidget& box) { seen = ReadAndClose(box); });
  window.ShowMessage(longText.toStdString());

  QVERIFY(answer.Answered());
  QCOMPARE(seen.text, longText);
  const int halfScreen = window.screen()->geometry().width() / 2;
  // Lines break between words, so the label may end a little short of half the screen. On a screen
  // 800 wide, widths from 301 to 400 pass.
  QVERIFY2(seen.textWidth <= halfScreen && seen.textWidth > halfScreen - 100, qPrintable(QString::number(seen.textWidth)));
}

void MainWindowTest::run() {
  const QString input = folder_->filePath("familie.ged");
  // Five lines with bare line feeds. The note and its continuation are left out, which gives 5
  // read and 3 written, and the copy ends its lines in CR LF.
  WriteFile(input, "0 HEAD\n1 NAME Jan /Smit/\n1 NOTE weg\n2 CONT ook weg\n0 TRLR\n");
  ShowWindow({"quillmask", input});
  Field("edtBestandOpslaan").setText(folder_->filePath("kopie.ged"));
  QStringList lastPainted;
  // Notes the panel texts at each paint event of the status bar. Returning false passes the event
  // on, so the bar still paints itself.
  struct TPaintWatch final : QObject {
    TStatusBar* bar;
    QStringList* painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) *painted = StatusTexts(*bar);
      return false;
    }
  } watch;
  watch.bar = &StatusBar();
  watch.painted = &lastPainted;
  StatusBar().installEventFilter(&watch);

  // Between this click and the checks the test starts no event loop, so the final texts are noted
  // only if the run itself has the bar repainted.
  Child<QToolButton>(*window_, "tbtnUitvoeren")->click();

  QCOMPARE(ReadFile(folder_->filePath("kopie.ged")), "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n0 TRLR\r\n");
  const QStringList shown = StatusTexts(StatusBar());
  QCOMPARE(shown[0], "  gelezen : 5");
  // The time taken differs per machine, so just its form is checked: two blanks and four pairs of
  // digits.
  QVERIFY2(QRegularExpression("^  \\d\\d:\\d\\d:\\d\\d:\\d\\d$").match(shown[1]).hasMatch(), qPrintable(shown[1]));
  QCOMPARE(shown[2], "  geschreven : 3");
  // On screen at once, before any event is handled.
  QCOMPARE(lastPainted, shown);
  QVERIFY(!QGuiApplication::overrideCursor());
  StatusBar().removeEventFilter(&watch);
}

// Through the window as the run's host: the wait cursor is on whenever the
// run shows progress and off again afterwards.
void MainWindowTest::runIsBusyWhileItLasts() {
  const QString input = folder_->filePath("familie.ged");
  WriteFile(input, kThreeLines);
  TfrmQuillmask& window = ShowWindow();
  // Stands between the run and the status bar: it passes each call on and notes whether the wait
  // cursor was showing at that moment. ShowDefaults() adds nothing to the list.
  struct TBusyWatch final : IRunProgress {
    TStatusBar* bar;
    QList<bool> busy;
    void ShowDefaults() override { bar->ShowDefaults(); }
    void ShowLinesRead(std::uint64_t lines) override {
      bar->ShowLinesRead(lines);
      busy << IsBusy();
    }
    void ShowElapsed(std::uint32_t milliseconds) override {
      bar->ShowElapsed(milliseconds);
      busy << IsBusy();
    }
    void ShowLinesWritten(std::uint64_t lines) override {
      bar->ShowLinesWritten(lines);
      busy << IsBusy();
    }
  } watch;
  watch.bar = &StatusBar();

  RunAnonymisation(input.toStdString(), folder_->filePath("kopie.ged").toStdString(), watch, window);

  // Fails both on a call without the wait cursor and on a number of calls other than three.
  QCOMPARE(watch.busy, QList<bool>(3, true));  // lines read, lines written, the time
  QVERIFY(!QGuiApplication::overrideCursor());
}

// A default run that copied name parts says how many and names the menu
// item; with the item checked the run is thorough and has nothing to tell,
// and by the clock's year it takes Jan for someone who may be alive.
void MainWindowTest::runTellsOfUnmaskedValuesAndRunsThoroughWhenChosen() {
  const QString input = folder_->filePath("familie.ged");
  // Fourteen lines, of which the note is dropped, so 13 are written. The two lines in the message
  // are GIVN and SURN, which repeat the name that is masked in the NAME line.
  WriteFile(input,
            "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Smit/\n2 GIVN Jan\n2 SURN Smit\n1 NOTE weg\n1 BIRT\n2 DATE 12 MAR 1961\n"
            "2 PLAC Zwolle\n0 @I2@ INDI\n1 BIRT\n2 DATE 3 APR 1850\n2 PLAC Epe\n0 TRLR\n");
  ShowWindow({"quillmask", input});
  Field("edtBestandOpslaan").setText(folder_->filePath("kopie.ged"));

  TBoxSeen seen;
  TModalAnswer answer([&](QWidget& box) { seen = ReadAndClose(box); });
  Click("tbtnUitvoeren");
  QVERIFY(answer.Answered());
  QVERIFY(!seen.isErrorBox);
  QCOMPARE(seen.text, "De kopie bevat nog 2 regels met naamdelen of andere persoonsgegevens. Kies \"Grondig "
                      "anonimiseren\" in het menu onder de rechtermuisknop om ook die te maskeren, of "
                      "\"Controleren\" om ze te zien.");
  QCOMPARE(StatusBar().PanelText(2), "  geschreven : 13");

  Child<QAction>(*window_, "pmnuQuillmaskGrondig")->trigger();
  // Stays in place for both runs that follow and is checked at the very end; neither of them may
  // show a box.
  TModalAnswer unexpected([&](QWidget& box) { ReadAndClose(box); });
  Click("tbtnUitvoeren");
  // Jan, born in 1961, keeps only the year and loses the place, while the birth date and place
  // from 1850 are copied unchanged.
  QCOMPARE(ReadFile(folder_->filePath("kopie.ged")),
           "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME ++++++ /******/\r\n2 GIVN ******\r\n2 SURN ******\r\n1 BIRT\r\n"
           "2 DATE 1961\r\n2 PLAC ******\r\n0 @I2@ INDI\r\n1 BIRT\r\n2 DATE 3 APR 1850\r\n2 PLAC Epe\r\n0 TRLR\r\n");

  // With pseudonyms the name keeps its shape, the same in every line.
  Child<QAction>(*window_, "pmnuQuillmaskSchuilnamen")->trigger();
  Click("tbtnUitvoeren");
  const QStringList lines = QString::fromLatin1(ReadFile(folder_->filePath("kopie.ged"))).split("\r\n");
  // Thirteen lines that each end in CR LF split into 14 parts, the last one empty.
  QCOMPARE(lines.size(), 14);
  QVERIFY(!lines.contains("2 PLAC Zwolle"));
  // The shape is kept letter by letter: "Jan" gives a capital and two small letters, "Smit" a
  // capital and three.
  const QRegularExpression name("^1 NAME ([A-Z][a-z]{2}) /([A-Z][a-z]{3})/$");
  const QRegularExpressionMatch parts = name.match(lines[2]);
  QVERIFY2(parts.hasMatch(), qPrintable(lines[2]));
  // The shape alone would also fit the real names, so they are ruled out separately.
  QVERIFY(parts.captured(1) != "Jan" && parts.captured(2) != "Smit");
  QCOMPARE(lines[3], "2 GIVN " + parts.captured(1));
  QCOMPARE(lines[4], "2 SURN " + parts.captured(2));
  QVERIFY(!unexpected.Answered());
}

void MainWindowTest::inOutErrorReachesErrorBox_data() {
  QTest::addColumn<QString>("output");
  QTest::addColumn<QString>("text");
  QTest::newRow("folder missing") << "nergens/kopie.ged" << "Invalid filename.";
  QTest::newRow("output is a folder") << "map" << "File access denied.";
}

void MainWindowTest::inOutErrorReachesErrorBox() {
  QFETCH(QString, output);
  QFETCH(QString, text);
  const QString input = folder_->filePath("familie.ged");
  WriteFile(input, kThreeLines);
  QDir(folder_->path()).mkdir("map");
  ShowWindow({"quillmask", input});
  Field("edtBestandOpslaan").setText(folder_->filePath(output));

  TBoxSeen seen;
  TModalAnswer answer([&](QWidget& box) { seen = ReadAndClose(box); });
  Click("tbtnUitvoeren");

  QVERIFY(answer.Answered());
  QVERIFY(seen.isErrorBox);
  QCOMPARE(seen.title, "Quillmask");
  QCOMPARE(seen.text, text);
  QCOMPARE(seen.buttons, QStringList{"OK"});
  // The wait cursor has to go as well when the run ends in an error.
  QVERIFY(!QGuiApplication::overrideCursor());
  QCOMPARE(ReadFile(input), kThreeLines);

  // The program goes on: the next run works.
  Field("edtBestandOpslaan").setText(folder_->filePath("kopie.ged"));
  // No TModalAnswer waits for a box this time, as this run is expected to finish without one.
  Click("tbtnUitvoeren");
  QCOMPARE(StatusBar().PanelText(2), "  geschreven : 3");
}

void MainWindowTest::errorBoxAddsFullStop_data() {
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("shown");
  // A full stop follows a letter, a digit or a slash. Other closing punctuation and a blank leave
  // the text as it is, and so does an empty text, which has no last character to look at.
  QTest::newRow("letter") << "File not found" << "File not found.";
  QTest::newRow("digit") << "I/O error 32" << "I/O error 32.";
  QTest::newRow("full stop") << "Klaar." << "Klaar.";
  QTest::newRow("exclamation mark") << "Klaar!" << "Klaar!";
  QTest::newRow("bracket") << "(fout)" << "(fout)";
  QTest::newRow("comma") << "fout," << "fout,";
  QTest::newRow("dash") << "fout -" << "fout -";
  QTest::newRow("blank") << "fout " << "fout ";
  QTest::newRow("slash") << "map/" << "map/.";
  QTest::newRow("empty") << "" << "";
}

void MainWindowTest::errorBoxAddsFullStop() {
  QFETCH(QString, error);
  QFETCH(QString, shown);
  TBoxSeen seen;
  TModalAnswer answer([&](QWidget& box) { seen = ReadAndClose(box); });
  // The text of an exception thrown inside a handler is what the error box shows, so throwing one
  // here tries the box without a real failure.
  CallHandler([&] { throw std::runtime_error(error.toStdString()); });
  QVERIFY(answer.Answered());
  QVERIFY(seen.isErrorBox);
  QCOMPARE(seen.text, shown);
}

void MainWindowTest::closing_data() {
  QTest::addColumn<bool>("withButton");
  QTest::newRow("Afsluiten") << true;
  QTest::newRow("close box") << false;
}

// The application's event loop ends with the window, without a question.
void MainWindowTest::closing() {
  QFETCH(bool, withButton);
  ShowWindow();
  // Switched on for this test alone; without it exec() would go on after the window had closed.
  QApplication::setQuitOnLastWindowClosed(true);
  // With a delay of 0 the click waits until exec() has started its loop, so that closing the
  // window has a running loop to end.
  QTimer::singleShot(0, window_ ? &*window_ : nullptr, [&] {
    if (withButton) {
      Click("tbtnAfsluiten");
    } else {
      ClickCloseBox(*window_);
    }
  });
  // A guard against hanging: if closing does not end the loop, it is stopped after the longest
  // wait with exit code 1, and the comparison with 0 fails.
  QTimer notEnded;
  connect(&notEnded, &QTimer::timeout, [] { QApplication::exit(1); });
  notEnded.start(kLongestWait);
  const int exitCode = QApplication::exec();
  // Switched back before the checks, because a failed check leaves the function at once and the
  // setting would stay on for later tests.
  QApplication::setQuitOnLastWindowClosed(false);
  QCOMPARE(exitCode, 0);
  // Closing hides the window but does not delete it; window_ still owns it until cleanup().
  QVERIFY(!window_->isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
