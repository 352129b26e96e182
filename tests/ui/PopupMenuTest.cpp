// The main window's popup menu and its keys on the offscreen platform, with
// the real help and information windows, the program information store in a
// temporary XDG_CONFIG_HOME and a launcher that records what the desktop
// would be asked to open: the windows created at start-up, the menu's items,
// the right click, F1 and F12 with their modal windows, F10 and F11 with the
// addresses handed over, and the keys while a modal window is open.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AuxWindowSupport.h"
#include "ProgramInfo.h"
#include "WindowTestSupport.h"
#include "tQuillmask.h"
#include "uFuncties.h"

class PopupMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startUpCreatesHelpThenInfo();
  void menuItems();
  void rightClickOpensMenuAtMouse_data();
  void rightClickOpensMenuAtMouse();
  void menuItemRunsItsCommand();
  void addressKeys_data();
  void addressKeys();
  void windowKeys_data();
  void windowKeys();
  void keysWhileWindowOpen_data();
  void keysWhileWindowOpen();
  void thoroughChoiceKeptAcrossStarts();

 private:
  // A shown, activated main window started with the arguments.
  TfrmQuillmask& ShowWindow(const QStringList& arguments = {"quillmask"});
  TStatusBar& StatusBar() { return *Child<TStatusBar>(*window_, "sbarQuillmask"); }
  QMenu& Menu() { return *Child<QMenu>(*window_, "pmnuQuillmask"); }

  std::optional<TTempConfigHome> configHome_;
  std::optional<QTemporaryDir> folder_;
  std::optional<TfrmQuillmask> window_;
};

namespace {

const QList<Qt::Key> kMenuKeys = {Qt::Key_F1, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};

// A key as the keyboard gives it: to a window, through the whole of the
// application's key handling (shortcuts, modality) as a real key press.
void PressKey(QWidget& window, Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

QStringList StatusTexts(const TStatusBar& bar) { return {bar.PanelText(0), bar.PanelText(1), bar.PanelText(2)}; }

// The texts handed to the desktop; every request must use the verb "Open".
QStringList HandedOver(const TRecordedRequests& recorded) {
  QStringList files;
  for (const TShellRequest& request : recorded.requests) {
    files << QString::fromStdString(request.verb == "Open" ? request.file : "verb " + request.verb);
  }
  return files;
}

// Notes every window given the main window as its parent while it is built,
// and whether the program information was in the store by then.
class TWindowCreationRecorder final : public QObject {
 public:
  TWindowCreationRecorder() { qApp->installEventFilter(this); }
  ~TWindowCreationRecorder() override { qApp->removeEventFilter(this); }

  std::vector<std::pair<const QObject*, bool>> created;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded && qobject_cast<TfrmQuillmask*>(watched)) {
      const QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow()) {
        created.emplace_back(child, !ReadProgramName().empty());
      }
    }
    return false;
  }
};

// Records what the menu draws for each item: its text, with the key after a
// tab (drawn at the right), or "-" for a separator line.
class TMenuItemRecorder final : public QProxyStyle {
 public:
  QStringList drawn;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuItem) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        const_cast<TMenuItemRecorder*>(this)->drawn
            << (item->menuItemType == QStyleOptionMenuItem::Separator ? QStringLiteral("-") : item->text);
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void PopupMenuTest::initTestCase() { QApplication::setApplicationName("Quillmask"); }

void PopupMenuTest::init() {
  configHome_.emplace();
  QVERIFY(configHome_->IsValid());
  folder_.emplace();
}

void PopupMenuTest::cleanup() {
  window_.reset();
  folder_.reset();
  configHome_.reset();
}

TfrmQuillmask& PopupMenuTest::ShowWindow(const QStringList& arguments) {
  window_.emplace(arguments);
  window_->show();
  if (!QTest::qWaitForWindowActive(&*window_, kLongestWait)) qFatal("main window not active");
  return *window_;
}

// The help window, the information window and the check window are made
// with the main window, in that order, after its registration in the store,
// and stay hidden until asked.
void PopupMenuTest::startUpCreatesHelpThenInfo() {
  TWindowCreationRecorder recorder;
  window_.emplace(QStringList{"quillmask"});
  const QDialog* frmHelp = Child<QDialog>(*window_, "frmHelp");
  const QDialog* frmvtInfoTool = Child<QDialog>(*window_, "frmvtInfoTool");
  const QDialog* frmControleren = Child<QDialog>(*window_, "frmControleren");

  std::vector<std::pair<const QObject*, bool>> dialogsCreated;
  for (const auto& entry : recorder.created) {
    if (qobject_cast<const QDialog*>(entry.first)) dialogsCreated.push_back(entry);
  }
  const decltype(dialogsCreated) expected = {{frmHelp, true}, {frmvtInfoTool, true}, {frmControleren, true}};
  QVERIFY(dialogsCreated == expected);
  QCOMPARE(window_->findChildren<QDialog*>().size(), 3);

  for (const QDialog* dialog : {frmHelp, frmvtInfoTool, frmControleren}) QVERIFY(!dialog->isVisible());
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(&*window_, kLongestWait));
  for (const QDialog* dialog : {frmHelp, frmvtInfoTool, frmControleren}) QVERIFY(!dialog->isVisible());
}

void PopupMenuTest::menuItems() {
  TfrmQuillmask& window = ShowWindow();
  enum TKind { kSeparator, kCommand, kChoice };
  struct TItem {
    const char* name;
    TKind kind;
    const char* caption;
    const char* key;
  };
  const TItem items[] = {
      {"pmnuQuillmaskHelp", kCommand, "Help", "F1"},
      {"pmnuRostermarkLijn01", kSeparator, nullptr, ""},
      {"pmnuQuillmaskEmail", kCommand, "Email", "F10"},
      {"pmnuQuillmaskHomepage", kCommand, "Homepage", "F11"},
      {"pmnuRostermarkLijn02", kSeparator, nullptr, ""},
      {"pmnuQuillmaskInfo", kCommand, "Info", "F12"},
      {"pmnuRostermarkLijn03", kSeparator, nullptr, ""},
      {"pmnuQuillmaskGrondig", kChoice, "Grondig anonimiseren", ""},
      {"pmnuQuillmaskSchuilnamen", kChoice, "Schuilnamen gebruiken", ""},
      {"pmnuRostermarkLijn04", kSeparator, nullptr, ""},
      {"pmnuQuillmaskControleren", kCommand, "Controleren", ""},
  };
  const QList<QAction*> actions = Menu().actions();
  QCOMPARE(actions.size(), std::size(items));
  QStringList shown;
  for (qsizetype i = 0; i < actions.size(); ++i) {
    const TItem& item = items[i];
    const QAction* action = actions[i];
    QCOMPARE(action->objectName(), item.name);
    QCOMPARE(action->isSeparator(), item.kind == kSeparator);
    QCOMPARE(action->shortcut().toString(QKeySequence::NativeText), item.key);
    if (item.kind == kSeparator) {
      shown << "-";
      continue;
    }
    QCOMPARE(action->text(), item.caption);
    // Pseudonyms wait for thorough runs to be chosen.
    QCOMPARE(action->isEnabled(), action->objectName() != "pmnuQuillmaskSchuilnamen");
    QCOMPARE(action->isCheckable(), item.kind == kChoice);
    if (!*item.key) {
      shown << item.caption;
      continue;
    }
    // The same action is the window's key.
    QVERIFY(window.actions().contains(action));
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    shown << QStringLiteral("%1\t%2").arg(item.caption, item.key);
  }

  // What the open menu draws: each caption with its key at the right.
  TMenuItemRecorder recorder;
  Menu().setStyle(&recorder);
  Menu().popup(window.mapToGlobal(QPoint(20, 60)));
  QVERIFY(QTest::qWaitForWindowExposed(&Menu(), kLongestWait));
  recorder.drawn.clear();
  Menu().grab();
  Menu().close();
  Menu().setStyle(nullptr);
  QCOMPARE(recorder.drawn, shown);
}

void PopupMenuTest::rightClickOpensMenuAtMouse_data() {
  QTest::addColumn<QString>("part");
  QTest::addColumn<QPoint>("place");  // within the part
  QTest::newRow("middle panel") << "pnlQuillmask" << QPoint(200, 60);
  QTest::newRow("disabled input field") << "edtBestandOpenen" << QPoint(100, 10);
  QTest::newRow("toolbar button") << "tbtnOpslaan" << QPoint(30, 10);
  QTest::newRow("status bar") << "sbarQuillmask" << QPoint(300, 14);
}

void PopupMenuTest::rightClickOpensMenuAtMouse() {
  QFETCH(QString, part);
  QFETCH(QPoint, place);
  TfrmQuillmask& window = ShowWindow();
  const QPoint inWindow = Child<QWidget>(window, qPrintable(part))->mapTo(&window, place);
  QVERIFY(!Menu().isVisible());

  QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, inWindow);

  QVERIFY(Menu().isVisible());
  QCOMPARE(QApplication::activePopupWidget(), &Menu());
  QCOMPARE(Menu().pos(), window.mapToGlobal(inWindow));
  QTest::keyClick(&Menu(), Qt::Key_Escape);
  QVERIFY(!Menu().isVisible());
}

// Chosen in the open menu with the mouse, an item runs its command.
void PopupMenuTest::menuItemRunsItsCommand() {
  TfrmQuillmask& window = ShowWindow();
  TRecordedRequests recorded;
  QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, QPoint(100, 60));
  QVERIFY(Menu().isVisible());
  QAction* homepage = Child<QAction>(window, "pmnuQuillmaskHomepage");
  QTest::mouseClick(&Menu(), Qt::LeftButton, {}, Menu().actionGeometry(homepage).center());
  QVERIFY(!Menu().isVisible());
  QCOMPARE(HandedOver(recorded), QStringList{QString::fromStdString(ReadHomepageAddress())});
}

// The addresses come from the store as read at the first showing; an empty
// store hands over the bare "Mailto:" and an empty text.
void PopupMenuTest::addressKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("emptyStore");
  QTest::addColumn<QString>("handedOver");  // for the empty store; else from the store
  QTest::newRow("F10 Email") << int(Qt::Key_F10) << false << "Mailto:";
  QTest::newRow("F11 Homepage") << int(Qt::Key_F11) << false << "";
  QTest::newRow("F10 Email, empty store") << int(Qt::Key_F10) << true << "Mailto:";
  QTest::newRow("F11 Homepage, empty store") << int(Qt::Key_F11) << true << "";
}

void PopupMenuTest::addressKeys() {
  QFETCH(int, key);
  QFETCH(bool, emptyStore);
  QFETCH(QString, handedOver);
  window_.emplace(QStringList{"quillmask"});
  if (emptyStore) {
    QVERIFY(TRegDeleteBool().Delete(TRegRoot::CurrentUser, "Software\\Vantorel\\", ""));
  } else {
    QVERIFY(!ReadMailAddress().empty());
    QVERIFY(!ReadHomepageAddress().empty());
    handedOver += QString::fromStdString(key == Qt::Key_F10 ? ReadMailAddress() : ReadHomepageAddress());
  }
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(&*window_, kLongestWait));
  TRecordedRequests recorded;

  PressKey(*window_, Qt::Key(key));

  QCOMPARE(HandedOver(recorded), QStringList{handedOver});
  // The key ran the command and nothing else: no menu, no other window.
  QVERIFY(!QApplication::activePopupWidget());
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(QApplication::activeWindow(), &*window_);
}

void PopupMenuTest::windowKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("shown");
  QTest::newRow("F1 Help") << int(Qt::Key_F1) << "frmHelp";
  QTest::newRow("F12 Info") << int(Qt::Key_F12) << "frmvtInfoTool";
}

// The window opens modally, the same one at every showing, and closing it
// brings back the main window as it was: no new activation resets the status
// texts, refills the input field or reads the addresses again.
void PopupMenuTest::windowKeys() {
  QFETCH(int, key);
  QFETCH(QString, shown);
  const QString input = folder_->filePath("familie.ged");
  std::ofstream(input.toStdString(), std::ios::binary) << "0 HEAD\r\n1 NAME Jan /Smit/\r\n0 TRLR\r\n";
  TfrmQuillmask& window = ShowWindow({"quillmask", input});
  Child<QLineEdit>(window, "edtBestandOpslaan")->setText(folder_->filePath("kopie.ged"));
  Child<QToolButton>(window, "tbtnUitvoeren")->click();
  Child<QLineEdit>(window, "edtBestandOpenen")->setText("/data/ander.ged");
  const QStringList statusAfterRun = StatusTexts(StatusBar());
  QCOMPARE(statusAfterRun[0], "  gelezen : 3");
  const std::string mailAddress = window_->State().MailAddress();
  WriteProgramValue("Email", "ander@example.com");

  const QWidget* expected = Child<QDialog>(window, qPrintable(shown));
  for (int showing = 1; showing <= 2; ++showing) {
    const QWidget* opened = nullptr;
    bool visibleWhileOpen = false;
    TModalAnswer answer([&](QWidget& modal) {
      opened = &modal;
      visibleWhileOpen = modal.isVisible();
      Child<QPushButton>(modal, "bbtnSluiten")->click();
    });
    PressKey(window, Qt::Key(key));

    QVERIFY(answer.Answered());
    QCOMPARE(opened, expected);
    QVERIFY(visibleWhileOpen);
    QVERIFY(!expected->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&window, kLongestWait));
    QCOMPARE(StatusTexts(StatusBar()), statusAfterRun);
    QCOMPARE(Child<QLineEdit>(window, "edtBestandOpenen")->text(), "/data/ander.ged");
    QCOMPARE(window_->State().MailAddress(), mailAddress);
  }
  QCOMPARE(window.findChildren<QDialog*>().size(), 3);
}

void PopupMenuTest::keysWhileWindowOpen_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("help window open") << int(Qt::Key_F1);
  QTest::newRow("information window open") << int(Qt::Key_F12);
}

// The four keys, given to the open window or reaching the main window behind
// it, run none of the main window's commands. A window they opened by
// mistake is closed at once and noted.
void PopupMenuTest::keysWhileWindowOpen() {
  QFETCH(int, key);
  TfrmQuillmask& window = ShowWindow();
  TRecordedRequests recorded;
  bool secondWindowOpened = false;
  bool stayedOpen = true;
  QWidget* opened = nullptr;

  TModalAnswer answer([&](QWidget& modal) {
    opened = &modal;
    TModalAnswer secondWindow([&](QWidget& second) {
      secondWindowOpened = true;
      second.close();
    });
    for (QWidget* target : {&modal, static_cast<QWidget*>(&window)}) {
      for (Qt::Key menuKey : kMenuKeys) PressKey(*target, menuKey);
    }
    stayedOpen = modal.isVisible() && QApplication::activeModalWidget() == &modal;
    Child<QPushButton>(modal, "bbtnSluiten")->click();
  });
  PressKey(window, Qt::Key(key));

  QVERIFY(answer.Answered());
  QVERIFY(opened);
  QVERIFY(stayedOpen);
  QVERIFY(!secondWindowOpened);
  QCOMPARE(HandedOver(recorded), QStringList{});

  // Back in the main window, the keys work again.
  QVERIFY(QTest::qWaitForWindowActive(&window, kLongestWait));
  PressKey(window, Qt::Key_F11);
  QCOMPARE(HandedOver(recorded), QStringList{QString::fromStdString(window_->State().HomepageAddress())});
}

// Chosen in the open menu, an item is checked and stays so in the store:
// the next start shows it checked, and choosing it again turns it off.
// Pseudonyms can be chosen only while thorough runs are on.
void PopupMenuTest::thoroughChoiceKeptAcrossStarts() {
  const auto item = [this](const char* name) { return Child<QAction>(*window_, name); };
  const auto choose = [this, &item](const char* name) {
    Menu().popup(window_->mapToGlobal(QPoint(20, 60)));
    QVERIFY(QTest::qWaitForWindowExposed(&Menu(), kLongestWait));
    QTest::mouseClick(&Menu(), Qt::LeftButton, {}, Menu().actionGeometry(item(name)).center());
    QVERIFY(!Menu().isVisible());
  };
  const auto checked = [&item](const char* name) { return item(name)->isChecked(); };

  ShowWindow();
  QVERIFY(!checked("pmnuQuillmaskGrondig"));
  QVERIFY(!item("pmnuQuillmaskSchuilnamen")->isEnabled());
  choose("pmnuQuillmaskGrondig");
  QVERIFY(checked("pmnuQuillmaskGrondig"));
  QVERIFY(ReadThoroughChoice());
  choose("pmnuQuillmaskSchuilnamen");
  QVERIFY(checked("pmnuQuillmaskSchuilnamen"));
  QVERIFY(ReadPseudonymChoice());

  window_.reset();
  ShowWindow();
  QVERIFY(checked("pmnuQuillmaskGrondig"));
  QVERIFY(checked("pmnuQuillmaskSchuilnamen"));
  choose("pmnuQuillmaskGrondig");
  QVERIFY(!checked("pmnuQuillmaskGrondig"));
  QVERIFY(!item("pmnuQuillmaskSchuilnamen")->isEnabled());
  window_.reset();
  ShowWindow();
  QVERIFY(!checked("pmnuQuillmaskGrondig"));
  QVERIFY(!item("pmnuQuillmaskSchuilnamen")->isEnabled());
}

QTEST_MAIN(PopupMenuTest)
#include "PopupMenuTest.moc"
