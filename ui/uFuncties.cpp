/*
 * Draws the three-panel status bar that a run reports to, and shows the modal message and error
 * boxes. A new text is copied into its panel's buffer, after which one paint request stays pending
 * until paintEvent answers it. As a busy run may not return to the event loop, Show also checks
 * the clock once in a fixed number of calls and repaints directly when a frame interval has
 * passed. LayoutStatusPanels divides the width first and then shrinks the font to suit it.
 */
#include "uFuncties.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>
#include <cstring>

#include "InOutError.h"

namespace {

constexpr int kDesignWidths[TStatusBar::kPanelCount] = {123, 90, 123};
constexpr std::string_view kDesignTexts[TStatusBar::kPanelCount] = {"regels gelezen", "(dd:uu:mm:ss)",
                                                                    "regels geschreven"};
constexpr std::string_view kDefaultTexts[TStatusBar::kPanelCount] = {"  regels gelezen", "  (dd:uu:mm:ss)",
                                                                     "  regels geschreven"};
// The widest texts a run puts in each panel.
constexpr std::string_view kWidestTexts[TStatusBar::kPanelCount] = {"  gelezen : 99999999", "  49:23:59:59",
                                                                    "  geschreven : 99999999"};
constexpr int kPanelGap = 2;  // between the sunken frames of two panels
constexpr int kTopMargin = 2;
constexpr int kSmallestPixelHeight = 6;

// Each byte becomes one character, so the texts passed here must be Latin-1, not UTF-8.
QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies a short text with at most two overlapping moves of a fixed size,
// which the compiler turns into a few register moves. A call of the library's
// copy for every line costs more than the line itself on processors where it
// uses the widest vector registers, as these slow the run's own code down.
void CopyBytes(char* to, const char* from, std::size_t count) {
  if (count > 32) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    // With 20 bytes the two moves cover 0 to 15 and 4 to 19. The shared bytes are written twice
    // with the same values, so any length from 16 to 32 needs no loop.
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    // For one byte all three writes hit index 0, for two they hit 0, 1 and 1, for three 0, 1 and
    // 2.
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

QScreen* ScreenOf(const QWidget* window) {
  return window ? window->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
  for (int i = 0; i < kPanelCount; ++i) {
    TPanel& panel = panels_[i];
    panel.defaultText = kDefaultTexts[i];
    // Room for far longer texts than any count, so a run never allocates.
    panel.shown.resize(64);
    // The first text stands without the two leading blanks that any later Show puts there.
    panel.length = kDesignTexts[i].size();
    CopyBytes(panel.shown.data(), kDesignTexts[i].data(), panel.length);
    panel.width = kDesignWidths[i];
  }
}

void TStatusBar::ShowLinesRead(std::string_view text) { Show(panels_[0], text); }
void TStatusBar::ShowElapsed(std::string_view text) { Show(panels_[1], text); }
void TStatusBar::ShowLinesWritten(std::string_view text) { Show(panels_[2], text); }

void TStatusBar::Show(TPanel& panel, std::string_view text) {
  std::string_view from = panel.defaultText;
  std::size_t offset = 0;
  // A given text goes after the two blanks. The default already contains them, so it is copied
  // from offset 0 over the blanks written below.
  if (!text.empty()) {
    from = text;
    offset = 2;
  }
  const std::size_t length = offset + from.size();
  if (length > panel.shown.size()) panel.shown.resize(length);
  panel.shown[0] = ' ';
  panel.shown[1] = ' ';
  CopyBytes(panel.shown.data() + offset, from.data(), from.size());
  // Bytes of an earlier, longer text may remain in the buffer; PanelText reads no further than
  // this length.
  panel.length = length;
  // One request covers all changes until the next paint, so update() is not called again for every
  // line.
  if (!paintRequested_) RequestPaint();
  // The countdown is shared by the three panels, which keeps the clock reading out of most calls.
  if (--callsUntilClockCheck_ == 0) RepaintIfDue();
}

void TStatusBar::LayoutStatusPanels() {
  // Integer division may lose pixels: a width of 100 gives 37, 25 and 37. PanelRect lets the last
  // panel run to the edge, so the remaining pixel is not left bare.
  const int barWidth = width();
  panels_[0].width = barWidth * 3 / 8;
  panels_[1].width = barWidth * 2 / 8;
  panels_[2].width = barWidth * 3 / 8;
  // Must follow the new widths, because FitFont measures the room through TextArea.
  FitFont();
  update();
}

void TStatusBar::FitFont() {
  QFont smaller = font();
  // A font set in points reports a pixel size of -1; the loop below needs the real one to count
  // down from.
  if (smaller.pixelSize() <= 0) smaller.setPixelSize(QFontInfo(smaller).pixelSize());
  auto fits = [&] {
    const QFontMetrics metrics(smaller);
    // Both the default and the widest text must fit, so that the font need not change during a
    // run.
    for (int i = 0; i < kPanelCount; ++i) {
      const int room = TextArea(i).width();
      if (metrics.horizontalAdvance(Latin1(kDefaultTexts[i])) > room ||
          metrics.horizontalAdvance(Latin1(kWidestTexts[i])) > room) {
        return false;
      }
    }
    return true;
  };
  while (smaller.pixelSize() > kSmallestPixelHeight && !fits()) smaller.setPixelSize(smaller.pixelSize() - 1);
  setFont(smaller);
}

QString TStatusBar::PanelText(int index) const {
  const TPanel& panel = panels_.at(static_cast<std::size_t>(index));
  return Latin1({panel.shown.data(), panel.length});
}

int TStatusBar::PanelWidth(int index) const { return panels_.at(static_cast<std::size_t>(index)).width; }

// The left edge is the sum of the widths before it; the maximum with 0 keeps a very narrow bar
// from giving a negative width.
QRect TStatusBar::PanelRect(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i) left += PanelWidth(i);
  const int right = index == kPanelCount - 1 ? width() : left + PanelWidth(index);
  return {left, 0, std::max(0, right - left), height()};
}

// The panel's sunken frame leaves a gap before the next panel.
QRect TStatusBar::FrameRect(int index) const {
  QRect frame = PanelRect(index).adjusted(0, kTopMargin, 0, 0);
  if (index < kPanelCount - 1) frame.setRight(frame.right() - kPanelGap);
  return frame;
}

QRect TStatusBar::TextArea(int index) const { return FrameRect(index).adjusted(3, 1, -2, -1); }

void TStatusBar::RequestPaint() {
  paintRequested_ = true;
  update();
}

void TStatusBar::RepaintIfDue() {
  // Restarted whether or not a paint follows; otherwise the count would run past zero and the next
  // check would not come when due.
  callsUntilClockCheck_ = kCallsPerClockCheck;
  // More than one paint per display frame can never be seen, and each one
  // costs as much as thousands of lines.
  if (std::chrono::steady_clock::now() - lastPaint_ >= kFrameInterval) repaint();
}

void TStatusBar::paintEvent(QPaintEvent*) {
  // Cleared before drawing, so the next Show asks for a paint again. The time noted below also
  // counts paints that the window system asked for, which postpones the next direct repaint.
  paintRequested_ = false;
  lastPaint_ = std::chrono::steady_clock::now();
  QPainter painter(this);
  for (int i = 0; i < kPanelCount; ++i) {
    qDrawShadePanel(&painter, FrameRect(i), palette(), true, 1);
    const QRect textArea = TextArea(i);
    // Cuts off a text that is still too wide at the smallest font, before it runs over the frame.
    painter.setClipRect(textArea);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, PanelText(i));
    painter.setClipping(false);
  }
}

// An empty text makes the status bar's Show fall back on each panel's default words.
void ResetStatusTexts(IRunProgress& progress) {
  progress.ShowLinesRead({});
  progress.ShowElapsed({});
  progress.ShowLinesWritten({});
}

void ShowMessageBox(const QString& text) {
  // Without an active window the parent is null, and ScreenOf falls back on the primary screen.
  QDialog box(QApplication::activeWindow());
  box.setObjectName("MessageBox");
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  box.setWindowTitle(QGuiApplication::applicationDisplayName());

  auto* label = new QLabel(text, &box);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  const QScreen* screen = ScreenOf(box.parentWidget());
  const int wrapWidth = screen ? screen->geometry().width() / 2 : 400;
  const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 0),
                                                          Qt::TextWordWrap | Qt::TextExpandTabs, text);
  // A short text gets a box of its own width; a long one wraps at half the screen, or at 400
  // pixels when there is no screen.
  label->setFixedWidth(std::min(wrapWidth, wrapped.width()));

  auto* ok = new QPushButton("OK", &box);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

  auto* layout = new QVBoxLayout(&box);
  // Ties the box to the layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(label);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  box.adjustSize();
  if (screen) {
    box.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box.size(), screen->availableGeometry())
                 .topLeft());
  }
  box.exec();
}

void ShowException(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  QString::fromLocal8Bit(WithFullStop(error.what())), QMessageBox::Ok, QApplication::activeWindow());
  // Plain text, so that characters such as "<" in an error or file name are shown as they are.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
