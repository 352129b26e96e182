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
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "CopyBytes.h"
#include "InOutError.h"
#include "uDesignLayout.h"
#include "uTeksten.h"
#include "uWindowPlace.h"

namespace {

constexpr const std::array<int, TStatusBar::kPanelCount>& kDesignWidths = kQuillmaskLayout.sbarQuillmaskPanels;
// The defaults are these words after two spaces; before the first change
// the panels show them without the spaces.
constexpr std::string_view kDefaultWords[TStatusBar::kPanelCount] = {
    kStatusDefaultWords[0], kStatusDefaultWords[1], kStatusDefaultWords[2]};
constexpr std::string_view kIndent = kStatusIndent;
// The widest words a run puts in each panel.
constexpr std::string_view kWidestWords[TStatusBar::kPanelCount] = {"gelezen : 99999999", "49:23:59:59",
                                                                    "geschreven : 99999999"};
constexpr int kPanelGap = 2;  // between the sunken frames of two panels
constexpr int kTopMargin = 2;
constexpr int kSmallestPixelHeight = 6;

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A count changes in its last digits just before the call. Its last two bytes
// are moved one by one: a byte load takes a byte that is still on its way to
// the cache straight from the processor's store queue, where a wider load
// overlapping it would have to wait.
[[gnu::always_inline]] inline void CopyText(char* to, std::string_view text) {
  const std::size_t count = text.size();
  if (count >= 2) {
    CopyBytes(to, text.data(), count - 2);
    to[count - 2] = text[count - 2];
    to[count - 1] = text[count - 1];
  } else if (count == 1) {
    to[0] = text[0];
  }
}

QScreen* ScreenOf(const QWidget* window) {
  return window ? window->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
  for (int i = 0; i < kPanelCount; ++i) {
    TPanel& panel = panels_[i];
    panel.defaultWords = kDefaultWords[i];
    panel.length = panel.defaultWords.size();
    CopyText(panel.words.data(), panel.defaultWords);
    panel.designText = true;
    panel.width = kDesignWidths[i];
  }
}

void TStatusBar::ShowLinesRead(std::string_view text) { Show(panels_[0], text); }
void TStatusBar::ShowElapsed(std::string_view text) { Show(panels_[1], text); }
void TStatusBar::ShowLinesWritten(std::string_view text) { Show(panels_[2], text); }

void TStatusBar::Show(TPanel& panel, std::string_view text) {
  const std::string_view words = text.empty() ? panel.defaultWords : text;
  if (words.size() > panel.words.size()) {
    ShowLong(panel, words);
  } else {
    CopyText(panel.words.data(), words);
    panel.length = words.size();
  }
  panel.designText = false;
  if (!paintRequested_) RequestPaint();
  RepaintIfDue();
}

// Longer than any count: not worth keeping out of the heap.
void TStatusBar::ShowLong(TPanel& panel, std::string_view words) {
  panel.longWords.assign(words);
  panel.length = kInLongWords;
}

void TStatusBar::LayoutStatusPanels() {
  const std::array<int, kPanelCount> widths = StatusPanelWidths(width());
  for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i].width = widths[i];
  FitFont();
  update();
}

void TStatusBar::FitFont() {
  QFont smaller = font();
  if (smaller.pixelSize() <= 0) smaller.setPixelSize(QFontInfo(smaller).pixelSize());
  auto fits = [&] {
    const QFontMetrics metrics(smaller);
    for (int i = 0; i < kPanelCount; ++i) {
      const int room = TextArea(i).width();
      if (metrics.horizontalAdvance(Latin1(kIndent) + Latin1(kDefaultWords[i])) > room ||
          metrics.horizontalAdvance(Latin1(kIndent) + Latin1(kWidestWords[i])) > room) {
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
  const QString words = panel.length == kInLongWords ? Latin1(panel.longWords) : Latin1({panel.words.data(), panel.length});
  return panel.designText ? words : Latin1(kIndent) + words;
}

int TStatusBar::PanelWidth(int index) const { return panels_.at(static_cast<std::size_t>(index)).width; }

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
  // More than one paint per display frame can never be seen, and each one
  // costs as much as thousands of lines.
  if (frames_.FramePassed()) {
    repaint();
    ClearUpperVectorRegisters();
  }
}

void TStatusBar::paintEvent(QPaintEvent*) {
  paintRequested_ = false;
  QPainter painter(this);
  for (int i = 0; i < kPanelCount; ++i) {
    qDrawShadePanel(&painter, FrameRect(i), palette(), true, 1);
    const QRect textArea = TextArea(i);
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
  box.adjustSize();
  CentreOnScreen(box);
  box.exec();
}

void ShowException(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                  QString::fromLocal8Bit(WithFullStop(error.what())), QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
