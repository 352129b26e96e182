#include "vtInfoTool.h"

#include <chrono>
#include <thread>

#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>

#include "uDesignRect.h"
#include "uFonts.h"
#include "uInfoTexts.h"
#include "uTeksten.h"
#include "uWindowPlace.h"

namespace {

constexpr int kLogoPointSize = 21;

// A panel with a lowered outer and a raised inner bevel, one pixel each.
QFrame* BevelledPanel(QWidget* parent, const char* name, const TDesignRect& place) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);
  panel->setGeometry(ToQRect(place));
  return panel;
}

// A label of fixed size with its text centred; it never sizes itself to the
// text, and texts from the registry are shown literally.
QLabel* CentredLabel(QWidget* parent, const char* name, const TDesignRect& place, const QFont& font,
                     const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setFont(font);
  label->setGeometry(ToQRect(place));
  return label;
}

void SetTextColour(QLabel& label, const QColor& colour) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

TfrmvtInfoTool::TfrmvtInfoTool(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmvtInfoTool");
  setWindowTitle(kInfoCaption);
  setFixedSize(ToQSize(kInfoLayout.clientSize));
  setFont(MsSansSerif(13));

  pnlInfo = new QFrame(this);
  pnlInfo->setObjectName("pnlInfo");
  pnlInfo->setFrameShape(QFrame::NoFrame);
  pnlInfo->setGeometry(ToQRect(kInfoLayout.pnlInfo));

  pnlProgramma = BevelledPanel(pnlInfo, "pnlProgramma", kInfoLayout.pnlProgramma);
  lblProgrammaNaam = CentredLabel(pnlProgramma, "lblProgrammaNaam", kInfoLayout.lblProgrammaNaam,
                                  MsSansSerif(11, true), kProgramNamePlaceholder);
  lblVersieNummer = CentredLabel(pnlProgramma, "lblVersieNummer", kInfoLayout.lblVersieNummer, MsSansSerif(11),
                                 kVersionPlaceholder);
  lblVersieDatum =
      CentredLabel(pnlProgramma, "lblVersieDatum", kInfoLayout.lblVersieDatum, MsSansSerif(11), kDatePlaceholder);

  pnlCopyRight = BevelledPanel(pnlInfo, "pnlCopyRight", kInfoLayout.pnlCopyRight);
  lblCopyRight = CentredLabel(pnlCopyRight, "lblCopyRight", kInfoLayout.lblCopyRight, MsSansSerif(11, true),
                              kInlichtingenLabel);
  lblNaam = CentredLabel(pnlCopyRight, "lblNaam", kInfoLayout.lblNaam, MsSansSerif(12), kMakerNamePlaceholder);
  lblAdres = CentredLabel(pnlCopyRight, "lblAdres", kInfoLayout.lblAdres, MsSansSerif(11), kAddressPlaceholder);
  lblWoonplaats =
      CentredLabel(pnlCopyRight, "lblWoonplaats", kInfoLayout.lblWoonplaats, MsSansSerif(11), kTownPlaceholder);
  lblTelefoon =
      CentredLabel(pnlCopyRight, "lblTelefoon", kInfoLayout.lblTelefoon, MsSansSerif(11), kTelephonePlaceholder);
  lblSoftware =
      CentredLabel(pnlCopyRight, "lblSoftware", kInfoLayout.lblSoftware, GaramondItalic(37), kLogoPlaceholder);

  bbtnSluiten = new QPushButton(kSluitenCaption, pnlInfo);
  bbtnSluiten->setObjectName("bbtnSluiten");
  bbtnSluiten->setFont(MsSansSerif(11, true));
  bbtnSluiten->setGeometry(ToQRect(kInfoLayout.bbtnSluiten));
  connect(bbtnSluiten, &QPushButton::clicked, this, &TfrmvtInfoTool::bbtnSluitenClick);
}

void TfrmvtInfoTool::LoadInfo() {
  const TInfoTexts texts = ReadInfoTexts();
  lblProgrammaNaam->setText(Text(texts.programName));
  lblVersieNummer->setText(Text(texts.version));
  lblVersieDatum->setText(Text(texts.date));
  lblNaam->setText(Text(texts.makerName));
  lblAdres->setText(Text(texts.address));
  lblWoonplaats->setText(Text(texts.town));
  lblTelefoon->setText(Text(texts.telephone));
  lblSoftware->setText(Text(texts.logo));
}

// Texts and the logo's starting place are set before the window is first
// painted, so neither placeholders nor the last showing's logo flash up. The
// slide itself waits until the window is really on screen: before that its
// repaints would show nothing. A window coming back from being minimised is
// no new showing.
void TfrmvtInfoTool::showEvent(QShowEvent* event) {
  if (!placed_) {
    CentreOnScreen(*this);
    placed_ = true;
  }
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  LoadInfo();
  StartLogoAnimation();
  slidePending_ = true;
  if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

bool TfrmvtInfoTool::eventFilter(QObject* watched, QEvent* event) {
  // Queued, so that the window has handled its exposure and painted once.
  if (slidePending_ && event->type() == QEvent::Expose && watched == windowHandle()) {
    QMetaObject::invokeMethod(this, &TfrmvtInfoTool::SlideLogo, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmvtInfoTool::StartLogoAnimation() {
  lblSoftware->setGeometry(ToQRect(kLogoSlide.start));
  lblSoftware->setFont(ComicSansBoldItalic(kLogoPointSize));
  SetTextColour(*lblSoftware, ToQColor(kLogoSlide.sliding));
}

// Runs to its end without handling any event: the pauses sleep and each step
// repaints the window directly. Input given meanwhile waits in the queue.
void TfrmvtInfoTool::SlideLogo() {
  if (!slidePending_ || !isVisible() || !windowHandle()->isExposed()) return;
  slidePending_ = false;
  for (int step = 0; step < kLogoSlide.steps; ++step) {
    lblSoftware->move(lblSoftware->x(), lblSoftware->y() - kLogoSlide.step);
    repaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(kLogoSlide.pauseMilliseconds));
  }
  SetTextColour(*lblSoftware, ToQColor(kLogoSlide.settled));
}

void TfrmvtInfoTool::bbtnSluitenClick() { close(); }
