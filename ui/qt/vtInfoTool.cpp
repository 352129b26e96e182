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

#include "ProgramInfo.h"
#include "StoreBudget.h"
#include "uFonts.h"
#include "uTeksten.h"
#include "uWindowPlace.h"

namespace {

// The logo's way into view: it starts below the maker panel's visible area and
// rises kLogoSteps times by kLogoStep pixels, ending at top 82.
const QRect kLogoStart(6, 127, 159, 33);
constexpr int kLogoSteps = 15;
constexpr int kLogoStep = 3;
constexpr auto kLogoPause = std::chrono::milliseconds(20);
constexpr int kLogoPointSize = 21;
const QColor kLogoSliding(0, 128, 128);
const QColor kLogoSettled(0, 0, 255);

// A panel with a lowered outer and a raised inner bevel, one pixel each.
QFrame* BevelledPanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);
  panel->setGeometry(geometry);
  return panel;
}

// A label of fixed size with its text centred; it never sizes itself to the
// text, and texts from the registry are shown literally.
QLabel* CentredLabel(QWidget* parent, const char* name, const QRect& geometry, const QFont& font, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setFont(font);
  label->setGeometry(geometry);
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
  setFixedSize(184, 239);
  setFont(MsSansSerif(13));

  pnlInfo = new QFrame(this);
  pnlInfo->setObjectName("pnlInfo");
  pnlInfo->setFrameShape(QFrame::NoFrame);
  pnlInfo->setGeometry(rect());

  pnlProgramma = BevelledPanel(pnlInfo, "pnlProgramma", {6, 9, 171, 61});
  lblProgrammaNaam =
      CentredLabel(pnlProgramma, "lblProgrammaNaam", {8, 6, 150, 15}, MsSansSerif(11, true), kProgramNamePlaceholder);
  lblVersieNummer = CentredLabel(pnlProgramma, "lblVersieNummer", {8, 22, 150, 15}, MsSansSerif(11), kVersionPlaceholder);
  lblVersieDatum = CentredLabel(pnlProgramma, "lblVersieDatum", {8, 38, 150, 16}, MsSansSerif(11), kDatePlaceholder);

  pnlCopyRight = BevelledPanel(pnlInfo, "pnlCopyRight", {6, 75, 171, 123});
  lblCopyRight =
      CentredLabel(pnlCopyRight, "lblCopyRight", {8, 9, 150, 15}, MsSansSerif(11, true), kInlichtingenLabel);
  lblNaam = CentredLabel(pnlCopyRight, "lblNaam", {8, 25, 150, 16}, MsSansSerif(12), kMakerNamePlaceholder);
  lblAdres = CentredLabel(pnlCopyRight, "lblAdres", {8, 39, 150, 15}, MsSansSerif(11), kAddressPlaceholder);
  lblWoonplaats = CentredLabel(pnlCopyRight, "lblWoonplaats", {8, 54, 150, 16}, MsSansSerif(11), kTownPlaceholder);
  lblTelefoon = CentredLabel(pnlCopyRight, "lblTelefoon", {8, 69, 150, 16}, MsSansSerif(11), kTelephonePlaceholder);
  lblSoftware = CentredLabel(pnlCopyRight, "lblSoftware", {8, 125, 155, 36}, GaramondItalic(37), kLogoPlaceholder);

  bbtnSluiten = new QPushButton(kSluitenCaption, pnlInfo);
  bbtnSluiten->setObjectName("bbtnSluiten");
  bbtnSluiten->setFont(MsSansSerif(11, true));
  bbtnSluiten->setGeometry(45, 204, 99, 27);
  connect(bbtnSluiten, &QPushButton::clicked, this, &TfrmvtInfoTool::bbtnSluitenClick);
}

// A store locked by another program delays a showing by one budget at most.
void TfrmvtInfoTool::LoadInfo() {
  TStoreBudget budget;
  const TStoreBudgetScope storeWork(budget);
  lblProgrammaNaam->setText(Text(ReadProgramName()));
  lblVersieNummer->setText(kVersionPrefix + Text(ReadProgramVersion()));
  lblVersieDatum->setText(Text(ReadProgramDate()));
  lblNaam->setText(Text(ReadMakerName()));
  lblAdres->setText(Text(ReadMakerAddress()));
  const QString postCode = Text(ReadMakerPostCode());
  lblWoonplaats->setText(postCode + kTownSeparator + Text(ReadMakerTown()));
  lblTelefoon->setText(Text(ReadMakerTelephone()));
  lblSoftware->setText(Text(ReadMakerLogo()));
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
  lblSoftware->setGeometry(kLogoStart);
  lblSoftware->setFont(ComicSansBoldItalic(kLogoPointSize));
  SetTextColour(*lblSoftware, kLogoSliding);
}

// Runs to its end without handling any event: the pauses sleep and each step
// repaints the window directly. Input given meanwhile waits in the queue.
void TfrmvtInfoTool::SlideLogo() {
  if (!slidePending_ || !isVisible() || !windowHandle()->isExposed()) return;
  slidePending_ = false;
  for (int step = 0; step < kLogoSteps; ++step) {
    lblSoftware->move(lblSoftware->x(), lblSoftware->y() - kLogoStep);
    repaint();
    std::this_thread::sleep_for(kLogoPause);
  }
  SetTextColour(*lblSoftware, kLogoSettled);
}

void TfrmvtInfoTool::bbtnSluitenClick() { close(); }
