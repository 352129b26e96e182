/*
 * Each function makes a font request in two steps: a shared helper sets the family and the kind of
 * substitute, then the function adds size and style.
 */
#include "uFonts.h"

#include <QStringList>

namespace {

QFont Requested(const QString& family, QFont::StyleHint kind) {
  QFont font(family);
  font.setStyleHint(kind);
  return font;
}

}  // namespace

QFont MsSansSerif(int pixelHeight, bool bold) {
  QFont font = Requested("MS Sans Serif", QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

// Without DejaVu Sans, which every Debian desktop has, a font set-up without
// generic aliases answers with a serif.
QFont MsSansSerifOrNearest(int pixelHeight, bool bold) {
  QFont font = MsSansSerif(pixelHeight, bold);
  // Replaces the single family but keeps size, weight and style hint; Qt tries the names in order,
  // so the wanted face must be repeated first.
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans", "Nimbus Sans",
                    "Helvetica", "DejaVu Sans"});
  return font;
}

QFont GaramondItalic(int pixelHeight) {
  QFont font = Requested("Garamond", QFont::Serif);
  font.setPixelSize(pixelHeight);
  font.setItalic(true);
  return font;
}

QFont ComicSansBoldItalic(int pointSize) {
  QFont font = Requested("Comic Sans MS", QFont::Cursive);
  // Points, unlike the pixel sizes above, scale with the screen's logical DPI.
  font.setPointSize(pointSize);
  font.setBold(true);
  font.setItalic(true);
  return font;
}
