// Qt's own texts in the program's language: the buttons of a message box and
// of the file dialogs, from Qt's real Dutch translation, whatever the locale
// the tests run in; without the translation files they stay English.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include "WindowTestSupport.h"
#include "uTranslation.h"

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void qtTexts_data();
  void qtTexts();
};

void TranslationTest::qtTexts_data() {
  QTest::addColumn<bool>("installed");
  QTest::addColumn<QStringList>("questionButtons");
  QTest::addColumn<QString>("cancel");
  QTest::newRow("no translation files") << false << QStringList{"Yes", "No"} << "Cancel";
  QTest::newRow("Qt's translations") << true << QStringList{"Ja", "Nee"} << "Annuleren";
}

void TranslationTest::qtTexts() {
  QFETCH(bool, installed);
  QFETCH(QStringList, questionButtons);
  QFETCH(QString, cancel);
  QTemporaryDir empty;
  const QString folder = installed ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : empty.path();
  const std::unique_ptr<QTranslator> translator(InstallDutchQtTexts(folder));
  QCOMPARE(translator != nullptr, installed);

  // The question the save dialog asks before it overwrites a file.
  QMessageBox question(QMessageBox::Warning, "Quillmask", "bestaat.ged", QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(question.button(QMessageBox::Yes)->text().remove('&'), questionButtons[0]);
  QCOMPARE(question.button(QMessageBox::No)->text().remove('&'), questionButtons[1]);

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const auto* buttons = Child<QDialogButtonBox>(dialog, "buttonBox");
  QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'), cancel);
}

QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
