#include "tQuillmask.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>
#include <QToolButton>

#include <algorithm>

#include "CalendarYear.h"
#include "CheckGedcom.h"
#include "RunAnonymisation.h"
#include "tControleren.h"
#include "tHelp.h"
#include "uCheckTexts.h"
#include "uBusy.h"
#include "uCheckFile.h"
#include "uDesignRect.h"
#include "uTeksten.h"
#include "uFonts.h"
#include "uFuncties.h"
#include "uShellCommands.h"
#include "uWindowPlace.h"
#include "vtInfoTool.h"

namespace {

// The window is laid out in the fixed pixels of its design (kQuillmaskLayout);
// these are Qt's own.
constexpr int kEdgeHeight = 2;  // the etched line along the toolbar's top
constexpr int kDesignPixelHeight = 11;  // "MS Sans Serif" 8 points
constexpr int kSmallestPixelHeight = 6;

const QString kFilter = kFilterName;

// A face put in the place of "MS Sans Serif" is usually wider: the font of a
// widget is made smaller until the style needs no more than room pixels to
// draw it, its frame and padding included.
void FitToWidth(QWidget& widget, int room) {
  QFont font = widget.font();
  while (widget.sizeHint().width() > room && font.pixelSize() > kSmallestPixelHeight) {
    font.setPixelSize(font.pixelSize() - 1);
    widget.setFont(font);
  }
}

QFrame* NewPanel(QWidget* parent, const char* name, const TDesignRect& place) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(kPanelBorder);
  panel->setGeometry(ToQRect(place));
  return panel;
}

// A label is as wide as its text, which fits in the width of its place.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, const TDesignRect& place) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  FitToWidth(*label, place.width);
  label->move(place.left, place.top);
  label->adjustSize();
  return label;
}

// The user cannot type in the fields: only the file commands and the command
// line fill them.
QLineEdit* NewField(QWidget* parent, const char* name, const TDesignRect& place) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setEnabled(false);
  field->setFocusPolicy(Qt::NoFocus);
  field->setGeometry(ToQRect(place));
  return field;
}

// The save dialog only takes a name in a folder that exists.
class TSaveDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList names = selectedFiles();
    if (!names.isEmpty() && !QFileInfo(names.first()).absoluteDir().exists()) {
      QMessageBox::warning(this, windowTitle(),
                           QDir::toNativeSeparators(names.first()) + kFolderMissingMessage);
      return;
    }
    QFileDialog::accept();
  }
};

// Qt's own dialogs, so that the options hold on every desktop. They open in
// the program's current folder, not in the one a dialog last showed, and
// keep their size.
void PrepareDialog(QFileDialog& dialog, const char* name) {
  dialog.setObjectName(name);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilter(kFilter);
  dialog.setDirectory(QDir::currentPath());
  dialog.setFixedSize(dialog.sizeHint());
}

// The chosen file's full name goes into the field, and its folder becomes the
// program's current folder, where the next dialog opens.
void TakeChosenFile(const QFileDialog& dialog, QLineEdit& field) {
  const QString name = dialog.selectedFiles().value(0);
  field.setText(QDir::toNativeSeparators(name));
  QDir::setCurrent(QFileInfo(name).absolutePath());
}

// The one local file, not a folder, that a drag carries; empty for anything
// else.
QString DraggedFile(const QMimeData* data) {
  if (!data || data->urls().size() != 1 || !data->urls().first().isLocalFile()) return {};
  const QString file = data->urls().first().toLocalFile();
  return QFileInfo(file).isDir() ? QString() : file;
}

std::string FileName(const QLineEdit& field) { return QFile::encodeName(field.text()).toStdString(); }

}  // namespace

QString FirstArgument(const QStringList& commandLine) {
  for (qsizetype i = 1; i < commandLine.size(); ++i) {
    if (!commandLine[i].isEmpty()) return commandLine[i];
  }
  return {};
}

TfrmQuillmask::TfrmQuillmask(QStringList commandLine, QWidget* parent)
    : QWidget(parent), commandLine_(std::move(commandLine)), startFolder_(QDir::currentPath()) {
  setObjectName("frmQuillmask");
  setWindowTitle(kApplicationTitle);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(MsSansSerifOrNearest(kDesignPixelHeight));
  setFixedSize(ToQSize(kQuillmaskLayout.clientSize));
  setAcceptDrops(true);
  CentreOnScreen(*this);

  // The parts in the order the user sees them; the window's own parts
  // without a place on screen follow them. FormCreate runs once all exist,
  // and the windows the popup menu shows come last.
  CreateKnoppenBalk();
  CreateQuillmaskPanel();
  CreateStatusBalk();
  CreatePopupMenu();
  FormCreate();
  CreateAuxWindows();
}

void TfrmQuillmask::CreateKnoppenBalk() {
  pnlKnoppenBalk = NewPanel(this, "pnlKnoppenBalk", kQuillmaskLayout.pnlKnoppenBalk);
  tbarRostermark = new QWidget(pnlKnoppenBalk);
  tbarRostermark->setObjectName("tbarRostermark");
  tbarRostermark->setFont(MsSansSerifOrNearest(kDesignPixelHeight, true));
  tbarRostermark->setGeometry(pnlKnoppenBalk->contentsRect());
  auto* edge = new QFrame(tbarRostermark);
  edge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  edge->setGeometry(0, 0, tbarRostermark->width(), kEdgeHeight);

  int left = 0;
  AddToolSeparator("tbtnSep01", kQuillmaskLayout.tbtnSep01, left);
  tbtnOpenen = AddToolButton("tbtnOpenen", kOpenenCaption, left, &TfrmQuillmask::tbtnOpenenClick);
  AddToolSeparator("tbtnSep02", kQuillmaskLayout.tbtnSep02, left);
  tbtnOpslaan = AddToolButton("tbtnOpslaan", kOpslaanCaption, left, &TfrmQuillmask::tbtnOpslaanClick);
  AddToolSeparator("tbtnSep03", kQuillmaskLayout.tbtnSep03, left);
  tbtnUitvoeren = AddToolButton("tbtnUitvoeren", kUitvoerenCaption, left, &TfrmQuillmask::tbtnUitvoerenClick);
  AddToolSeparator("tbtnSep04", kQuillmaskLayout.tbtnSep04, left);
  tbtnAfsluiten = AddToolButton("tbtnAfsluiten", kAfsluitenCaption, left, &TfrmQuillmask::tbtnAfsluitenClick);

  // One caption made smaller than the others would stand out: all take the
  // size of the one that needed the smallest.
  const QList<QToolButton*> buttons{tbtnOpenen, tbtnOpslaan, tbtnUitvoeren, tbtnAfsluiten};
  const auto smallest = std::ranges::min(buttons, {}, [](const QToolButton* button) { return button->font().pixelSize(); });
  for (QToolButton* button : buttons) button->setFont(smallest->font());
}

QToolButton* TfrmQuillmask::AddToolButton(const char* name, const char* caption, int& left,
                                          void (TfrmQuillmask::*handler)()) {
  auto* button = new QToolButton(tbarRostermark);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(false);
  button->setFocusPolicy(Qt::NoFocus);
  FitToWidth(*button, kQuillmaskLayout.toolButton.width);
  button->setGeometry(QRect(QPoint(left, kEdgeHeight), ToQSize(kQuillmaskLayout.toolButton)));
  left += kQuillmaskLayout.toolButton.width;
  connect(button, &QToolButton::clicked, this, [this, handler] { CallHandler([this, handler] { (this->*handler)(); }); });
  return button;
}

// A separator of a toolbar with raised buttons is an empty gap.
void TfrmQuillmask::AddToolSeparator(const char* name, int width, int& left) {
  auto* separator = new QWidget(tbarRostermark);
  separator->setObjectName(name);
  separator->setGeometry(left, kEdgeHeight, width, kQuillmaskLayout.toolButton.height);
  left += width;
}

void TfrmQuillmask::CreateQuillmaskPanel() {
  pnlQuillmask = NewPanel(this, "pnlQuillmask", kQuillmaskLayout.pnlQuillmask);
  lblBestandOpenen =
      NewLabel(pnlQuillmask, "lblBestandOpenen", kBestandOpenenLabel, kQuillmaskLayout.lblBestandOpenen);
  edtBestandOpenen = NewField(pnlQuillmask, "edtBestandOpenen", kQuillmaskLayout.edtBestandOpenen);
  lblBestandOpslaan =
      NewLabel(pnlQuillmask, "lblBestandOpslaan", kBestandOpslaanLabel, kQuillmaskLayout.lblBestandOpslaan);
  edtBestandOpslaan = NewField(pnlQuillmask, "edtBestandOpslaan", kQuillmaskLayout.edtBestandOpslaan);
}

void TfrmQuillmask::CreateStatusBalk() {
  pnlStatusBalk = NewPanel(this, "pnlStatusBalk", kQuillmaskLayout.pnlStatusBalk);
  sbarQuillmask = new TStatusBar(pnlStatusBalk);
  sbarQuillmask->setObjectName("sbarQuillmask");
  sbarQuillmask->setGeometry(pnlStatusBalk->contentsRect());
}

void TfrmQuillmask::CreatePopupMenu() {
  pmnuQuillmask = new QMenu(this);
  pmnuQuillmask->setObjectName("pmnuQuillmask");
  pmnuQuillmaskHelp = AddMenuItem("pmnuQuillmaskHelp", kHelpItem, Qt::Key_F1, &TfrmQuillmask::pmnuQuillmaskHelpClick);
  pmnuQuillmask->addSeparator()->setObjectName("pmnuRostermarkLijn01");
  pmnuQuillmaskEmail = AddMenuItem("pmnuQuillmaskEmail", kEmailItem, Qt::Key_F10, &TfrmQuillmask::pmnuQuillmaskEmailClick);
  pmnuQuillmaskHomepage =
      AddMenuItem("pmnuQuillmaskHomepage", kHomepageItem, Qt::Key_F11, &TfrmQuillmask::pmnuQuillmaskHomepageClick);
  pmnuQuillmask->addSeparator()->setObjectName("pmnuRostermarkLijn02");
  pmnuQuillmaskInfo = AddMenuItem("pmnuQuillmaskInfo", kInfoItem, Qt::Key_F12, &TfrmQuillmask::pmnuQuillmaskInfoClick);
  pmnuQuillmask->addSeparator()->setObjectName("pmnuRostermarkLijn03");
  // A choice rather than a command: no key, and checked while thorough runs are on.
  pmnuQuillmaskGrondig = new QAction(kGrondigItem, this);
  pmnuQuillmaskGrondig->setObjectName("pmnuQuillmaskGrondig");
  pmnuQuillmaskGrondig->setCheckable(true);
  connect(pmnuQuillmaskGrondig, &QAction::triggered, this,
          [this] { CallHandler([this] { pmnuQuillmaskGrondigClick(); }); });
  pmnuQuillmask->addAction(pmnuQuillmaskGrondig);
  // A choice within that choice: usable while thorough runs are on.
  pmnuQuillmaskSchuilnamen = new QAction(kSchuilnamenItem, this);
  pmnuQuillmaskSchuilnamen->setObjectName("pmnuQuillmaskSchuilnamen");
  pmnuQuillmaskSchuilnamen->setCheckable(true);
  connect(pmnuQuillmaskSchuilnamen, &QAction::triggered, this,
          [this] { CallHandler([this] { pmnuQuillmaskSchuilnamenClick(); }); });
  pmnuQuillmask->addAction(pmnuQuillmaskSchuilnamen);
  pmnuQuillmask->addSeparator()->setObjectName("pmnuRostermarkLijn04");
  // A command without a key: F1, F10, F11 and F12 are the other commands'.
  pmnuQuillmaskControleren = new QAction(kControlerenItem, this);
  pmnuQuillmaskControleren->setObjectName("pmnuQuillmaskControleren");
  connect(pmnuQuillmaskControleren, &QAction::triggered, this,
          [this] { CallHandler([this] { pmnuQuillmaskControlerenClick(); }); });
  pmnuQuillmask->addAction(pmnuQuillmaskControleren);
  ShowChoices();
}

// A checkable item checks or unchecks itself when it is chosen, as the
// state does in its handler; the state is what counts.
void TfrmQuillmask::ShowChoices() {
  pmnuQuillmaskGrondig->setChecked(state_.Thorough());
  pmnuQuillmaskSchuilnamen->setChecked(state_.Pseudonyms());
  pmnuQuillmaskSchuilnamen->setEnabled(state_.PseudonymsEnabled());
}

// One action is the menu item and the window's key: the key goes through
// Qt's shortcut map before the window handles it in any other way. Its
// context is the window, so the key works only while this window is the
// active one, and not while the help or information window is open in front
// of it.
QAction* TfrmQuillmask::AddMenuItem(const char* name, const char* caption, Qt::Key key,
                                    void (TfrmQuillmask::*handler)()) {
  auto* item = new QAction(caption, this);
  item->setObjectName(name);
  item->setShortcut(key);
  item->setShortcutContext(Qt::WindowShortcut);
  // Some desktops leave the keys out of popup menus unless told otherwise.
  item->setShortcutVisibleInContextMenu(true);
  connect(item, &QAction::triggered, this, [this, handler] { CallHandler([this, handler] { (this->*handler)(); }); });
  pmnuQuillmask->addAction(item);
  addAction(item);
  return item;
}

void TfrmQuillmask::CreateAuxWindows() {
  frmHelp = new TfrmHelp(this);
  frmvtInfoTool = new TfrmvtInfoTool(this);
  frmControleren = new TfrmControleren(this);
}

void TfrmQuillmask::FormCreate() { state_.Register(); }

// A right click on any part of the window reaches the window itself, since
// none of its parts has a menu of its own.
void TfrmQuillmask::contextMenuEvent(QContextMenuEvent* event) {
  CallHandler([this, event] { pmnuQuillmask->popup(event->globalPos()); });
}

// Anything but one local file is refused, so the drag cursor says so.
void TfrmQuillmask::dragEnterEvent(QDragEnterEvent* event) {
  if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfrmQuillmask::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  CallHandler([this, &file] { FormDragDrop(file); });
}

void TfrmQuillmask::FormDragDrop(const QString& file) {
  sbarQuillmask->ShowDefaults();
  edtBestandOpenen->setText(AbsoluteName(file));
}

// The window counts as activated when it is shown: some desktops never hand
// a new window the focus.
void TfrmQuillmask::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CallHandler([this] { FormActivate(); });
}

// Only the first activation counts: the state reads the store.
void TfrmQuillmask::FormActivate() {
  if (!state_.Activate()) return;
  sbarQuillmask->LayoutStatusPanels();
  sbarQuillmask->ShowDefaults();
  ShowChoices();
  if (const QString file = FirstArgument(commandLine_); !file.isEmpty()) edtBestandOpenen->setText(AbsoluteName(file));
}

// The dialogs change the current folder, so a name is kept whole, relative
// to the folder the program was started in.
QString TfrmQuillmask::AbsoluteName(const QString& name) const {
  return QDir::toNativeSeparators(QDir(startFolder_).absoluteFilePath(name));
}

void TfrmQuillmask::tbtnOpenenClick() {
  sbarQuillmask->ShowDefaults();
  QFileDialog odlgQuillmask(this, kOpenDialogTitle);
  PrepareDialog(odlgQuillmask, "odlgQuillmask");
  odlgQuillmask.setAcceptMode(QFileDialog::AcceptOpen);
  odlgQuillmask.setFileMode(QFileDialog::ExistingFile);
  if (odlgQuillmask.exec() == QDialog::Accepted) TakeChosenFile(odlgQuillmask, *edtBestandOpenen);
}

void TfrmQuillmask::tbtnOpslaanClick() {
  sbarQuillmask->ShowDefaults();
  TSaveDialog sdlgQuillmask(this, kSaveDialogTitle);
  PrepareDialog(sdlgQuillmask, "sdlgQuillmask");
  sdlgQuillmask.setAcceptMode(QFileDialog::AcceptSave);
  sdlgQuillmask.setFileMode(QFileDialog::AnyFile);
  if (sdlgQuillmask.exec() == QDialog::Accepted) TakeChosenFile(sdlgQuillmask, *edtBestandOpslaan);
}

// A refused run says why in the plain box, a failed one in the error box. A
// default run that copied identifying values says so, and how to mask them.
// A thorough run says what it did only when its copy is checked.
void TfrmQuillmask::tbtnUitvoerenClick() {
  ClearUpperVectorRegisters();
  const std::string outputName = FileName(*edtBestandOpslaan);
  const TRunOptions options = state_.RunOptions(CurrentYear());
  const TRunResult result =
      RunAnonymisation(FileName(*edtBestandOpenen), outputName, *sbarQuillmask, *this, options);
  thoroughRun_.reset();
  if (result.end == TRunEnd::Done && options.thorough) thoroughRun_ = TThoroughRun{outputName, result.thorough};
  switch (result.end) {
    case TRunEnd::Refused: return ShowMessage(RefusalMessage(result.refusal));
    case TRunEnd::Failed: return ShowErrorBox(QString::fromStdString(InOutErrorMessage(result.errorNumber)));
    case TRunEnd::Done: break;
  }
  if (result.unmaskedLines > 0) ShowMessage(UnmaskedLinesMessage(result.unmaskedLines));
}

void TfrmQuillmask::tbtnAfsluitenClick() { close(); }

void TfrmQuillmask::pmnuQuillmaskHelpClick() { ShowModal(*frmHelp); }

void TfrmQuillmask::pmnuQuillmaskEmailClick() { OpenMailTo(state_.MailAddress()); }

void TfrmQuillmask::pmnuQuillmaskHomepageClick() { OpenHomepage(state_.HomepageAddress()); }

void TfrmQuillmask::pmnuQuillmaskInfoClick() { ShowModal(*frmvtInfoTool); }

void TfrmQuillmask::pmnuQuillmaskGrondigClick() {
  state_.ChooseThorough();
  ShowChoices();
}

void TfrmQuillmask::pmnuQuillmaskSchuilnamenClick() {
  state_.ChoosePseudonyms();
  ShowChoices();
}

// The file is only read. One that cannot be checked is answered as a run
// answers its input: no file in the plain box, a failure in the error box.
void TfrmQuillmask::pmnuQuillmaskControlerenClick() {
  const std::string file = CheckedFileName(FileName(*edtBestandOpenen), FileName(*edtBestandOpslaan));
  const QString shownName = QFile::decodeName(QByteArray::fromStdString(file));
  TFindingList findings(QFileInfo(shownName).fileName().toStdString());
  TCheckResult result;
  {
    const TBusy busy(*this);
    ClearUpperVectorRegisters();
    result = CheckGedcom(file, findings, TRunOptions{.year = CurrentYear()});
  }
  switch (result.end) {
    case TRunEnd::Refused: return ShowMessage(RefusalMessage(TRefusal::NoInput));
    case TRunEnd::Failed: return ShowErrorBox(QString::fromStdString(InOutErrorMessage(result.errorNumber)));
    case TRunEnd::Done: break;
  }
  const bool madeByThoroughRun = thoroughRun_ && thoroughRun_->copy == file;
  const std::string thoroughSummary =
      madeByThoroughRun ? ThoroughSummary(thoroughRun_->work.masked, thoroughRun_->work.notes,
                                          thoroughRun_->work.people, thoroughRun_->work.families)
                        : std::string();
  frmControleren->Fill(QDir::toNativeSeparators(shownName), thoroughSummary, result, findings);
  ShowModal(*frmControleren);
}

// Coming back from a modal window is no new activation (that runs once, at
// the first showing), so the fields and status texts stay as they were.
// Most desktops hand the focus back to the window a dialog came from, but
// not all do (no window manager, the offscreen platform); the main window
// takes it back itself, so that its keys work again at once.
void TfrmQuillmask::ShowModal(QDialog& window) {
  window.exec();
  activateWindow();
}

void TfrmQuillmask::ShowMessage(const std::string& text) { ShowMessageBox(QString::fromStdString(text)); }

void TfrmQuillmask::BeginBusy() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

void TfrmQuillmask::EndBusy() {
  QGuiApplication::restoreOverrideCursor();
  repaint();
}
