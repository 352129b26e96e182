/*
 * Loads and installs Qt's Dutch texts; a unique_ptr frees the translator if loading fails, and
 * lets go once the application object is its parent.
 */
#include "uTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

QTranslator* InstallDutchQtTexts(const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Dutch, QLocale::Netherlands), "qt", "_", folder)) return nullptr;
  translator->setParent(QCoreApplication::instance());
  QCoreApplication::installTranslator(translator.get());
  return translator.release();
}
