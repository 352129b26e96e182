// quillmask: the anonymiser's main window.

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>

#include "tQuillmask.h"
#include "uTeksten.h"
#include "uTranslation.h"

namespace {

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/quillmask-%1.png").arg(size));
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The name is the caption of every message box and error box.
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setApplicationVersion(QUILLMASK_FILE_VERSION);
  QApplication::setOrganizationName("Vantorel");
  QGuiApplication::setDesktopFileName(QUILLMASK_APP_ID);  // the desktop entry's name
  QApplication::setWindowIcon(ApplicationIcon());
  InstallDutchQtTexts(QLibraryInfo::path(QLibraryInfo::TranslationsPath));

  TfrmQuillmask frmQuillmask(QCoreApplication::arguments());
  frmQuillmask.show();
  return QApplication::exec();
}
