// What the popup menu's desktop commands hand over, recorded by a stand-in
// launcher, and that the desktop's own launcher really starts xdg-open with
// the text as one argument, without a shell, detached. For the latter a
// stand-in xdg-open on PATH records the arguments it gets.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

#include "AuxWindowSupport.h"
#include "ProgramInfo.h"
#include "uShellCommands.h"
#include "uShellExecute.h"
#include "WindowTestSupport.h"

// Checks the path from a command's text to the program the desktop starts, at three depths. At the
// first, a recorder takes the launcher's place and the commands are compared by the request they
// make. At the second, LaunchOnDesktop runs a script placed in front of PATH, and at the third the
// installed xdg-open with a private mail handler. The started programs outlive the call, so those
// tests wait for a result file that appears by a rename and is therefore complete once seen. Each
// data row gets its own configuration home, so values stored by one row cannot reach the next.
class ShellExecuteTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void commandTexts_data();
  void commandTexts();
  void commandTextsFromStore_data();
  void commandTextsFromStore();
  void overrideIsUndoneWhenItEnds();
  void desktopLauncherStartsXdgOpen_data();
  void desktopLauncherStartsXdgOpen();
  void realXdgOpenReachesTheMailProgram_data();
  void realXdgOpenReachesTheMailProgram();

 private:
  std::unique_ptr<TTempConfigHome> configHome_;
};

namespace {

// Puts a folder in front of PATH for its lifetime.
class TPathPrefix {
 public:
  explicit TPathPrefix(const QString& folder) : previous_(qgetenv("PATH")) {
    qputenv("PATH", QFile::encodeName(folder) + ":" + previous_);
  }
  ~TPathPrefix() { qputenv("PATH", previous_); }
  // A copy would put PATH back a second time, at the end of its own lifetime.
  TPathPrefix(const TPathPrefix&) = delete;
  TPathPrefix& operator=(const TPathPrefix&) = delete;

 private:
  QByteArray previous_;
};

// Sets environment variables (a null value removes one) for its lifetime.
class TEnvironment {
 public:
  // Give each name once: the destructor restores in list order, so for a repeated name the value
  // saved last, itself an override, would remain.
  explicit TEnvironment(const QList<QPair<const char*, QString>>& values) {
    for (const auto& [name, value] : values) {
      saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
      // Null and empty differ here: {} gives a null QString and removes the variable, while ""
      // would set it to an empty value.
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, QFile::encodeName(value));
      }
    }
  }
  ~TEnvironment() {
    for (const TSaved& saved : saved_) {
      // qgetenv gives an empty array for an unset variable as well as for an empty one, so the
      // flag decides between restoring and removing.
      if (saved.wasSet) {
        qputenv(saved.name, saved.value);
      } else {
        qunsetenv(saved.name);
      }
    }
  }
  TEnvironment(const TEnvironment&) = delete;
  TEnvironment& operator=(const TEnvironment&) = delete;

 private:
  struct TSaved {
    // Only the pointer is kept, so the name must live until the destructor has run; string
    // literals do.
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  QList<TSaved> saved_;
};

// An xdg-open that writes its parent's process id and its arguments, each
// ended by a NUL, to the file "call" beside it, complete or not at all.
void WriteStandInXdgOpen(const QDir& folder) {
  QFile script(folder.filePath("xdg-open"));
  QVERIFY(script.open(QIODevice::WriteOnly));
  // For parent 71 and the argument "mailto:x" the file holds "71", NUL, "mailto:x", NUL. NUL is
  // the one byte an argument cannot contain, so spaces, quotes and newlines in the text cannot be
  // mistaken for a field's end.
  script.write("#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/call\"\n"
               "{ printf '%s\\0' \"$PPID\"; for arg in \"$@\"; do printf '%s\\0' \"$arg\"; done; } > \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n");
  // Closing flushes the text and must come before the script is run: Linux refuses to execute a
  // file that is still open for writing.
  script.close();
  // Without the execute permission the PATH search would pass over the script and could find an
  // installed xdg-open instead.
  QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

}  // namespace

void ShellExecuteTest::init() {
  configHome_ = std::make_unique<TTempConfigHome>();
  QVERIFY(configHome_->IsValid());
}

void ShellExecuteTest::cleanup() { configHome_.reset(); }

void ShellExecuteTest::commandTexts_data() {
  QTest::addColumn<bool>("email");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("handedOver");
  QTest::newRow("email") << true << "quillmask@example.com" << "Mailto:quillmask@example.com";
  QTest::newRow("email, empty address") << true << "" << "Mailto:";
  QTest::newRow("email, address as it stands")
      << true << " a b?subject=x&body=\"y\" " << "Mailto: a b?subject=x&body=\"y\" ";
  QTest::newRow("homepage") << false << "https://www.example.com/" << "https://www.example.com/";
  QTest::newRow("homepage, empty address") << false << "" << "";
  QTest::newRow("homepage, not a web address") << false << "Mailto:x@example.com" << "Mailto:x@example.com";
}

void ShellExecuteTest::commandTexts() {
  QFETCH(bool, email);
  QFETCH(QString, address);
  QFETCH(QString, handedOver);
  // The recorder must exist before the command runs, since it catches requests only during its own
  // lifetime.
  TRecordedRequests recorded;
  if (email) {
    OpenMailTo(address.toStdString());
  } else {
    OpenHomepage(address.toStdString());
  }
  // The size is checked first because a failed QCOMPARE leaves the function, which keeps the
  // indexing below within range.
  QCOMPARE(recorded.requests.size(), 1u);
  QCOMPARE(recorded.requests[0].verb, "Open");
  QCOMPARE(QString::fromStdString(recorded.requests[0].file), handedOver);
}

// The addresses the main window reads at start-up: the program record's
// "Email" and the maker record's "HomePage".
void ShellExecuteTest::commandTextsFromStore_data() {
  QTest::addColumn<bool>("filled");
  QTest::addColumn<QString>("mailTo");
  QTest::addColumn<QString>("homepage");
  QTest::newRow("filled store") << true << "Mailto:support@example.org" << "https://example.org/vantorel";
  QTest::newRow("empty store") << false << "Mailto:" << "";
}

void ShellExecuteTest::commandTextsFromStore() {
  QFETCH(bool, filled);
  QFETCH(QString, mailTo);
  QFETCH(QString, homepage);
  if (filled) {
    WriteProgramValue("Email", "support@example.org");
    WriteMakerValue("HomePage", "https://example.org/vantorel");
  }
  TRecordedRequests recorded;
  // The order of these two calls fixes the indexes below: request 0 is the mail text, request 1
  // the homepage.
  OpenMailTo(ReadMailAddress());
  OpenHomepage(ReadHomepageAddress());
  QCOMPARE(recorded.requests.size(), 2u);
  QCOMPARE(QString::fromStdString(recorded.requests[0].file), mailTo);
  QCOMPARE(QString::fromStdString(recorded.requests[1].file), homepage);
}

void ShellExecuteTest::overrideIsUndoneWhenItEnds() {
  TRecordedRequests outer;
  {
    TRecordedRequests inner;
    ShellExecute("Open", "first");
    QCOMPARE(inner.requests.size(), 1u);
  }
  // With the inner recorder gone, the outer one receives requests again. Its single entry "second"
  // also shows that "first" went to the inner one alone.
  ShellExecute("Open", "second");
  QCOMPARE(outer.requests.size(), 1u);
  QCOMPARE(outer.requests[0].file, "second");
}

// The scheme, before the first ":", reaches xdg-open in lower case; the rest
// is handed over exactly.
void ShellExecuteTest::desktopLauncherStartsXdgOpen_data() {
  QTest::addColumn<QString>("verb");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("handedOver");
  QTest::newRow("mail address") << "Open" << "Mailto:Support@Example.org" << "mailto:Support@Example.org";
  // Only "HTTPS" changes; the capital "A" and "C" stay, though a second colon follows the "C".
  QTest::newRow("web address") << "Open" << "HTTPS://example.org/A?b=C:d&e=f" << "https://example.org/A?b=C:d&e=f";
  QTest::newRow("empty text") << "Open" << "" << "";
  QTest::newRow("verb in other letter case") << "open" << "https://example.org/" << "https://example.org/";
  QTest::newRow("shell syntax stays text")
      << "Open" << "Mailto:a b \"c\" 'd' ; $(touch INJECTED) `touch INJECTED` | > INJECTED & * ~ \\ \n "
      << "mailto:a b \"c\" 'd' ; $(touch INJECTED) `touch INJECTED` | > INJECTED & * ~ \\ \n ";
  QTest::newRow("leading dash") << "Open" << "-x --help" << "-x --help";
  // "/Map/A" stands before the colon but contains slashes, so it is no scheme and keeps its
  // capitals.
  QTest::newRow("no scheme before the colon") << "Open" << "/Map/A:B" << "/Map/A:B";
  QTest::newRow("accented letters") << "Open" << "https://example.org/één" << "https://example.org/één";
}

void ShellExecuteTest::desktopLauncherStartsXdgOpen() {
  QFETCH(QString, verb);
  QFETCH(QString, text);
  QFETCH(QString, handedOver);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QDir dir(folder.path());
  WriteStandInXdgOpen(dir);
  // Declared after the folder, so PATH is restored before the folder is removed.
  const TPathPrefix path(dir.path());
  // Relative names in the text would land here if a shell ever ran it.
  const QString previousCurrent = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));

  LaunchOnDesktop({verb.toStdString(), text.toStdString()});

  const QString callFile = dir.filePath("call");
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(callFile), kLongestWait);
  QVERIFY(QDir::setCurrent(previousCurrent));
  QFile call(callFile);
  QVERIFY(call.open(QIODevice::ReadOnly));
  // "71", NUL, "mailto:x", NUL splits into "71", "mailto:x" and an empty piece. Two fields remain
  // after that piece is taken off: the parent and exactly one argument. An empty text still gives
  // two, whereas a missing argument would give one.
  QList<QByteArray> fields = call.readAll().split('\0');
  QCOMPARE(fields.takeLast(), QByteArray());  // after the last NUL
  QCOMPARE(fields.size(), 2);
  QVERIFY2(fields[0].toLongLong() != QCoreApplication::applicationPid(), "xdg-open is a child of ours");
  QCOMPARE(QString::fromUtf8(fields[1]), handedOver);
  QVERIFY(!QFile::exists(dir.filePath("INJECTED")));
}

// The real xdg-open of a desktop it does not know finds the mail program by
// the scheme as written: "Mailto:" must reach the handler of "mailto".
void ShellExecuteTest::realXdgOpenReachesTheMailProgram_data() {
  QTest::addColumn<QString>("address");
  QTest::newRow("as the menu writes it") << "Mailto:support@example.org";
  QTest::newRow("upper case") << "MAILTO:support@example.org";
  QTest::newRow("lower case") << "mailto:support@example.org";
}

void ShellExecuteTest::realXdgOpenReachesTheMailProgram() {
  QFETCH(QString, address);
  if (QStandardPaths::findExecutable("xdg-open").isEmpty()) QSKIP("no xdg-open");
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QDir dir(folder.path());
  QVERIFY(dir.mkpath("data/applications") && dir.mkpath("config"));
  QFile handler(dir.filePath("mail-program"));
  QVERIFY(handler.open(QIODevice::WriteOnly));
  handler.write(R"(#!/bin/sh
printf '%s' "$1" > "$(dirname "$0")/mail.part"
mv "$(dirname "$0")/mail.part" "$(dirname "$0")/mail"
)");
  handler.close();
  QVERIFY(handler.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QFile entry(dir.filePath("data/applications/quillmask-test-mail.desktop"));
  QVERIFY(entry.open(QIODevice::WriteOnly));
  // arg() fills in %1 only; %u has no digit and stays in the entry, as the place where the address
  // is put when the handler is started.
  entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Mail\nExec=%1 %u\n"
                             "MimeType=x-scheme-handler/mailto;\n")
                  .arg(handler.fileName())
                  .toUtf8());
  entry.close();
  QFile defaults(dir.filePath("config/mimeapps.list"));
  QVERIFY(defaults.open(QIODevice::WriteOnly));
  defaults.write("[Default Applications]\nx-scheme-handler/mailto=quillmask-test-mail.desktop\n");
  defaults.close();
  // A desktop xdg-open has no special case for, with a display (never
  // opened), and a "browser" that takes anything without opening it.
  const TEnvironment environment({{"XDG_DATA_HOME", dir.filePath("data")},
                                  {"XDG_DATA_DIRS", dir.filePath("data")},
                                  {"XDG_CONFIG_HOME", dir.filePath("config")},
                                  {"XDG_CONFIG_DIRS", dir.filePath("config")},
                                  {"DISPLAY", ":quillmask-test"},
                                  {"BROWSER", "true"},
                                  {"XDG_CURRENT_DESKTOP", {}},
                                  {"DESKTOP_SESSION", {}},
                                  {"KDE_FULL_SESSION", {}},
                                  {"GNOME_DESKTOP_SESSION_ID", {}},
                                  {"MATE_DESKTOP_SESSION_ID", {}},
                                  {"WAYLAND_DISPLAY", {}}});

  // The started process inherits the environment as it is at this moment, so the variables above
  // must already be set.
  LaunchOnDesktop({"Open", address.toStdString()});

  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("mail")), kLongestWait);
  QFile mail(dir.filePath("mail"));
  QVERIFY(mail.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(mail.readAll()), "mailto:support@example.org");
}

QTEST_GUILESS_MAIN(ShellExecuteTest)
#include "ShellExecuteTest.moc"
