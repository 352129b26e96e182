// The status bar on its own: panel layout, texts and defaults, what a run
// shows in it, and that a long run does not repaint per line.

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "RunAnonymisation.h"
#include "WindowTestSupport.h"
#include "uFuncties.h"

namespace {

// A run shows its progress at least this often, in milliseconds.
constexpr qint64 kMostBetweenPaints = 50;

// A run's host without a window.
class TQuietHost final : public IRunHost {
 public:
  void BeginBusy() override {}
  void EndBusy() override {}
};

// Passes every call on to the bar, then notes what the bar shows.
class TRecordingProgress final : public IRunProgress {
 public:
  // The bar is kept by reference and must outlive this object, so a test declares the bar first.
  explicit TRecordingProgress(TStatusBar& bar) : bar_(bar) {}
  void ShowDefaults() override {
    bar_.ShowDefaults();
    // Recording comes after the call is passed on, so each entry holds the texts that this call
    // left behind. The other three calls keep the same order.
    Record();
  }
  void ShowLinesRead(std::uint64_t lines) override {
    bar_.ShowLinesRead(lines);
    Record();
  }
  void ShowElapsed(std::uint32_t milliseconds) override {
    bar_.ShowElapsed(milliseconds);
    Record();
  }
  void ShowLinesWritten(std::uint64_t lines) override {
    bar_.ShowLinesWritten(lines);
    Record();
  }
  // One entry per progress call, in call order, each with the texts of panels 0, 1 and 2. The
  // number of entries is therefore the number of calls a run made.
  QList<QStringList> shown;

 private:
  // Reads all three panels whichever one was set, so a change to the wrong panel shows up as well.
  void Record() { shown.append({bar_.PanelText(0), bar_.PanelText(1), bar_.PanelText(2)}); }
  TStatusBar& bar_;
};

// Counts the bar's paints.
class TPaintCounter final : public QObject {
 public:
  // Returning false lets the event go on to the bar, which still paints as it would without the
  // counter.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// Binary mode writes the "\r\n" line ends exactly as given. The stream is a temporary that closes
// at the end of the statement, so the bytes are written out before a run reads the file.
void WriteFile(const QString& name, const std::string& bytes) {
  std::ofstream(name.toStdString(), std::ios::binary) << bytes;
}

// These begin with two spaces, unlike the texts of a new bar that designState checks.
const QString kDefaultRead = "  regels gelezen";
const QString kDefaultElapsed = "  (dd:uu:mm:ss)";
const QString kDefaultWritten = "  regels geschreven";

}  // namespace

// Every test builds its own bar, so none depends on what an earlier one left in the panels.
class StatusBarTest : public QObject {
  Q_OBJECT

 private slots:
  void designState();
  void layout_data();
  void layout();
  void texts_data();
  void texts();
  void resetShowsDefaultsExactly();
  void textsShowWhole();
  void runShowsTheCounts();
  void longRunPaintsAboutOncePerFrame();
  void slowLinesStillPaint();
};

void StatusBarTest::designState() {
  // The parent is declared before the bar, so the bar is destroyed first and leaves its parent's
  // list of children. In the other order the parent would delete an object on the stack.
  QWidget parent;
  const TStatusBar bar(&parent);
  QCOMPARE(bar.PanelText(0), "regels gelezen");
  QCOMPARE(bar.PanelText(1), "(dd:uu:mm:ss)");
  QCOMPARE(bar.PanelText(2), "regels geschreven");
  QCOMPARE(bar.PanelWidth(0), 123);
  QCOMPARE(bar.PanelWidth(1), 90);
  QCOMPARE(bar.PanelWidth(2), 123);
}

void StatusBarTest::layout_data() {
  QTest::addColumn<int>("barWidth");
  QTest::addColumn<QList<int>>("widths");
  QTest::addColumn<QList<int>>("edges");  // where each panel ends
  // The widths are 3/8, 1/4 and 3/8 of the bar, rounded down: 359 gives 134, 89 and 134. Those add
  // up to 357, and the last panel ends at the bar's edge, 359, not at 357.
  QTest::newRow("design width") << 359 << QList<int>{134, 89, 134} << QList<int>{134, 223, 359};
  QTest::newRow("wider") << 400 << QList<int>{150, 100, 150} << QList<int>{150, 250, 400};
  QTest::newRow("truncated") << 15 << QList<int>{5, 3, 5} << QList<int>{5, 8, 15};
}

void StatusBarTest::layout() {
  QFETCH(int, barWidth);
  QFETCH(QList<int>, widths);
  QFETCH(QList<int>, edges);
  QWidget parent;
  TStatusBar bar(&parent);
  bar.resize(barWidth, 28);
  // Called by hand because a widget that is not shown gets its resize event only when it is about
  // to be shown.
  bar.LayoutStatusPanels();
  int left = 0;
  for (int i = 0; i < TStatusBar::kPanelCount; ++i) {
    QCOMPARE(bar.PanelWidth(i), widths[i]);
    // The rectangle follows the edges, not the widths: at 359 the last panel has width 134 but a
    // rectangle of 359 - 223 = 136 pixels.
    QCOMPARE(bar.PanelRect(i), QRect(left, 0, edges[i] - left, 28));
    left = edges[i];
  }
}

void StatusBarTest::texts_data() {
  QTest::addColumn<int>("panel");
  QTest::addColumn<quint64>("number");
  QTest::addColumn<QString>("shown");
  QTest::newRow("read") << 0 << quint64{12} << "  gelezen : 12";
  // 3,723,000 ms is 3723 seconds, or 1 hour, 2 minutes and 3 seconds, after a day field of 00.
  QTest::newRow("elapsed") << 1 << quint64{3'723'000} << "  00:01:02:03";
  // Part of a second is dropped, not rounded up.
  QTest::newRow("elapsed, below a second") << 1 << quint64{999} << "  00:00:00:00";
  QTest::newRow("written") << 2 << quint64{7} << "  geschreven : 7";
  // Counts of every length are kept whole.
  for (const quint64 count : {quint64{1}, quint64{99}, quint64{100}, quint64{99'999'999}, quint64{100'000'000},
                              quint64{UINT64_MAX}}) {
    QTest::addRow("%llu lines read", count) << 0 << count << "  gelezen : " + QString::number(count);
    QTest::addRow("%llu lines written", count) << 2 << count << "  geschreven : " + QString::number(count);
  }
}

void StatusBarTest::texts() {
  QFETCH(int, panel);
  QFETCH(quint64, number);
  QFETCH(QString, shown);
  QWidget parent;
  TStatusBar bar(&parent);
  // Taken from the bar itself, so the check below is that the other two panels keep their texts,
  // whatever those are.
  const QStringList before = {bar.PanelText(0), bar.PanelText(1), bar.PanelText(2)};
  switch (panel) {
    case 0: bar.ShowLinesRead(number); break;
    case 1: bar.ShowElapsed(static_cast<std::uint32_t>(number)); break;
    case 2: bar.ShowLinesWritten(number); break;
  }
  for (int i = 0; i < TStatusBar::kPanelCount; ++i) QCOMPARE(bar.PanelText(i), i == panel ? shown : before[i]);
}

void StatusBarTest::resetShowsDefaultsExactly() {
  QWidget parent;
  TStatusBar bar(&parent);
  // All three panels are changed first, so that each default has to be put back by ShowDefaults.
  bar.ShowLinesRead(3);
  bar.ShowElapsed(1000);
  bar.ShowLinesWritten(3);
  bar.ShowDefaults();
  QCOMPARE(bar.PanelText(0), kDefaultRead);
  QCOMPARE(bar.PanelText(1), kDefaultElapsed);
  QCOMPARE(bar.PanelText(2), kDefaultWritten);
}

// Whatever face the bar ends up with, the defaults and large counts fit.
void StatusBarTest::textsShowWhole() {
  QWidget parent;
  TStatusBar bar(&parent);
  bar.resize(359, 28);
  bar.LayoutStatusPanels();
  // The elapsed time is a 32-bit count of milliseconds, which ends at 49:17:02:47, so 49:23:59:59
  // lies beyond any time the panel can be given.
  const QStringList widest[] = {{kDefaultRead, "  gelezen : 99999999"},
                                {kDefaultElapsed, "  49:23:59:59"},
                                {kDefaultWritten, "  geschreven : 99999999"}};
  const QFontMetrics metrics(bar.font());
  for (int i = 0; i < TStatusBar::kPanelCount; ++i) {
    for (const QString& text : widest[i]) {
      // Four pixels of each panel must stay free: the first one is 134 wide here, so its texts
      // must measure less than 130.
      QVERIFY2(metrics.horizontalAdvance(text) < bar.PanelRect(i).width() - 4, qPrintable(text));
    }
  }
}

// A 3-line file without notes: the counts show the totals, read before
// written, and the time panel keeps its default until the run has ended.
void StatusBarTest::runShowsTheCounts() {
  QTemporaryDir folder;
  const QString input = folder.filePath("in.ged");
  WriteFile(input, "0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n");
  QWidget parent;
  TStatusBar bar(&parent);
  TRecordingProgress progress(bar);
  TQuietHost host;

  const TRunResult result =
      RunAnonymisation(input.toStdString(), folder.filePath("out.ged").toStdString(), progress, host);

  QVERIFY(result.end == TRunEnd::Done);
  // One call for the defaults, two for the counts and one for the time. A failed QCOMPARE leaves
  // the test, so the indexing below never runs past the list.
  QCOMPARE(progress.shown.size(), 1 + 2 + 1);
  QCOMPARE(progress.shown[0], (QStringList{kDefaultRead, kDefaultElapsed, kDefaultWritten}));
  const QList<QStringList> lines(progress.shown.begin() + 1, progress.shown.begin() + 3);
  const QList<QStringList> expected = {
      {"  gelezen : 3", kDefaultElapsed, kDefaultWritten},
      {"  gelezen : 3", kDefaultElapsed, "  geschreven : 3"},
  };
  QCOMPARE(lines, expected);
  const QStringList end = progress.shown.last();
  QCOMPARE(end[0], "  gelezen : 3");
  // The duration differs from run to run, so only its form is checked.
  QVERIFY2(QRegularExpression("^  \\d\\d:\\d\\d:\\d\\d:\\d\\d$").match(end[1]).hasMatch(), qPrintable(end[1]));
  QCOMPARE(end[2], "  geschreven : 3");
}

// Painting costs far more than a line: a visible bar is painted at most once
// per display frame during a run, never once per line. That it is painted at
// all shows in slowLinesStillPaint, whose run lasts long on every machine.
void StatusBarTest::longRunPaintsAboutOncePerFrame() {
  constexpr int kLines = 200'000;
  QTemporaryDir folder;
  const QString input = folder.filePath("in.ged");
  std::string bytes;
  for (int line = 0; line < kLines; ++line) bytes += "1 DATE 3 MAR 1901\r\n";
  WriteFile(input, bytes);
  QWidget window;
  window.resize(359, 28);
  TStatusBar bar(&window);
  bar.resize(359, 28);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window, kLongestWait));
  TPaintCounter counter;
  bar.installEventFilter(&counter);
  TQuietHost host;

  RunAnonymisation(input.toStdString(), folder.filePath("out.ged").toStdString(), bar, host);

  QVERIFY2(counter.paints < kLines / 100, qPrintable(QString::number(counter.paints)));
  QCOMPARE(bar.PanelText(0), "  gelezen : 200000");
  QCOMPARE(bar.PanelText(2), "  geschreven : 200000");
}

// Lines of megabytes take milliseconds each: the bar still shows the count
// about once per frame, not only when the run ends.
void StatusBarTest::slowLinesStillPaint() {
  constexpr int kLines = 60;
  constexpr auto kPerLine = std::chrono::milliseconds(5);
  QWidget window;
  window.resize(359, 28);
  TStatusBar bar(&window);
  bar.resize(359, 28);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window, kLongestWait));
  TPaintCounter counter;
  bar.installEventFilter(&counter);

  for (std::uint64_t line = 1; line <= kLines; ++line) {
    bar.ShowLinesRead(line);
    const auto lineEnd = std::chrono::steady_clock::now() + kPerLine;
    while (std::chrono::steady_clock::now() < lineEnd) {
    }
    bar.ShowLinesWritten(line);
  }

  // Each line lasts kPerLine by the clock, so the run lasts at least this
  // long on every machine; a busy one only gives the bar more frames.
  constexpr qint64 kShortestRun = kLines * kPerLine.count();
  QVERIFY2(counter.paints >= kShortestRun / kMostBetweenPaints, qPrintable(QString::number(counter.paints)));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(StatusBarTest)
#include "StatusBarTest.moc"
