/*
 * Numbers from a run go into one text holder and reach the screen either through a queued update
 * or, once a display frame has passed, through a repaint on the spot. Painting derives its
 * rectangles from the stored widths and the bar's current size, so LayoutStatusPanels has to run
 * after a resize to bring widths and font along. The message and error boxes are modal and live on
 * the stack, so a call blocks until its box is closed.
 */
#include "uFuncties.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>
#include <string>
#include <string_view>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "uDesignLayout.h"
#include "uTeksten.h"
#include "uWindowPlace.h"

namespace {

constexpr const std::array<int, TStatusBar::kPanelCount>& kDesignWidths = kQuillmaskLayout.sbarQuillmaskPanels;
constexpr int kPanelGap = 2;  // between the sunken frames of two panels
constexpr int kTopMargin = 2;
constexpr int kSmallestPixelHeight = 6;

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QScreen* ScreenOf(const QWidget* window) {
  return window ? window->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent), widths_(kDesignWidths) {}

void TStatusBar::ShowDefaults() {
  texts_.ShowDefaults();
  Changed();
}

void TStatusBar::ShowLinesRead(std::uint64_t lines) {
  texts_.ShowLinesRead(lines);
  Changed();
}

void TStatusBar::ShowElapsed(std::uint32_t milliseconds) {
  texts_.ShowElapsed(milliseconds);
  Changed();
}

void TStatusBar::ShowLinesWritten(std::uint64_t lines) {
  texts_.ShowLinesWritten(lines);
  Changed();
}

// The flag reduces a burst of changes to one queued update until paintEvent clears it.
void TStatusBar::Changed() {
  if (!paintRequested_) {
    paintRequested_ = true;
    update();
  }
  // More than one paint per display frame can never be seen, and each one
  // costs as much as thousands of lines.
  if (frames_.FramePassed()) {
    repaint();
    ClearUpperVectorRegisters();
  }
}

void TStatusBar::LayoutStatusPanels() {
  widths_ = StatusPanelWidths(width());
  FitFont();
  update();
}

// Shrinks the font one pixel at a time until the widest texts fit, stopping at the smallest size
// even if they don't. It measures against widths_, so those must be set first. The elapsed sample
// stops at 49 days because 32 bits of milliseconds last about 49.7 days.
void TStatusBar::FitFont() {
  QFont smaller = font();
  // A font set in points reports a pixel size of -1, so the resolved size is taken to give the
  // loop a number to count down.
  if (smaller.pixelSize() <= 0) smaller.setPixelSize(QFontInfo(smaller).pixelSize());
  // The defaults, and the widest words a run puts in each panel.
  const std::array<std::array<std::string, 2>, kPanelCount> widest = {{
      {kStatusDefaultWords[0], LinesReadText(99'999'999)},
      {kStatusDefaultWords[1], "49:23:59:59"},
      {kStatusDefaultWords[2], LinesWrittenText(99'999'999)},
  }};
  auto fits = [&] {
    const QFontMetrics metrics(smaller);
    for (int i = 0; i < kPanelCount; ++i) {
      const int room = TextArea(i).width();
      for (const std::string& words : widest[static_cast<std::size_t>(i)]) {
        if (metrics.horizontalAdvance(Latin1(kStatusIndent) + Latin1(words)) > room) return false;
      }
    }
    return true;
  };
  while (smaller.pixelSize() > kSmallestPixelHeight && !fits()) smaller.setPixelSize(smaller.pixelSize() - 1);
  setFont(smaller);
}

QString TStatusBar::PanelText(int index) const { return Latin1(texts_.PanelText(index)); }

// A negative index turns into a huge unsigned one, so at() throws for it as for one past the end.
int TStatusBar::PanelWidth(int index) const { return widths_.at(static_cast<std::size_t>(index)); }

// The last panel takes what truncation leaves over: at width 337 the widths are 126, 84 and 126,
// but panel 2 spans 210 to 337, which is 127.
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

// Keeps the text clear of the one-pixel bevel: a first panel of 123 has a frame of 121 and 116 for
// text.
QRect TStatusBar::TextArea(int index) const { return FrameRect(index).adjusted(3, 1, -2, -1); }

void TStatusBar::paintEvent(QPaintEvent*) {
  paintRequested_ = false;
  QPainter painter(this);
  for (int i = 0; i < kPanelCount; ++i) {
    qDrawShadePanel(&painter, FrameRect(i), palette(), true, 1);
    const QRect textArea = TextArea(i);
    // Cuts off text wider than its panel, which could otherwise run into the next one.
    painter.setClipRect(textArea);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, PanelText(i));
    painter.setClipping(false);
  }
}

#if defined(__x86_64__) || defined(__i386__)
// Built for AVX on its own, so that the compiler knows what the instruction
// does to the registers; the rest of the program stays baseline code.
namespace {
[[gnu::target("avx")]] void ZeroUpperHalves() { _mm256_zeroupper(); }
}  // namespace
#endif

// The check is made at run time because the instruction is illegal on a processor without AVX.
void ClearUpperVectorRegisters() {
#if defined(__x86_64__) || defined(__i386__)
  // The lower halves, all that baseline code uses, are kept.
  if (__builtin_cpu_supports("avx")) ZeroUpperHalves();
#endif
}

void ShowMessageBox(const QString& text) {
  QDialog box(QApplication::activeWindow());
  box.setObjectName("MessageBox");
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  box.setWindowTitle(QGuiApplication::applicationDisplayName());

  auto* label = new QLabel(text, &box);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  const QScreen* screen = ScreenOf(box.parentWidget());
  const int wrapWidth = screen ? screen->geometry().width() / 2 : 400;
  // Measures the text as it will wrap, so a short message gets a narrow box: on a 1920-pixel
  // screen only text wider than 960 wraps.
  const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 0),
                                                          Qt::TextWordWrap | Qt::TextExpandTabs, text);
  label->setFixedWidth(std::min(wrapWidth, wrapped.width()));

  auto* ok = new QPushButton("OK", &box);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

  auto* layout = new QVBoxLayout(&box);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(label);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // The box needs its final size before CentreOnScreen, which centres by the current frame size.
  box.adjustSize();
  CentreOnScreen(box);
  box.exec();
}

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  // Without this Qt guesses the format, and an error text resembling markup would be rendered as
  // such.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ShowException(const std::exception& error) { ShowErrorBox(QString::fromLocal8Bit(WithFullStop(error.what()))); }
