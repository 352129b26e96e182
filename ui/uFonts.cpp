#include "uFonts.h"

#include <QStringList>

namespace {

// The face asked for, then the nearest in width of the faces desktops
// usually have, then the DejaVu face of that kind, which every Debian desktop
// has: without it, a font set up without generic aliases may answer a sans
// serif with a serif.
QFont Requested(const QStringList& families, QFont::StyleHint kind) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(kind);
  return font;
}

}  // namespace

QFont MsSansSerif(int pixelHeight, bool bold) {
  QFont font = Requested({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Liberation Sans",
                           "Nimbus Sans", "Helvetica", "DejaVu Sans"},
                          QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

QFont GaramondItalic(int pixelHeight) {
  QFont font = Requested({"Garamond", "DejaVu Serif"}, QFont::Serif);
  font.setPixelSize(pixelHeight);
  font.setItalic(true);
  return font;
}

QFont ComicSansBoldItalic(int pointSize) {
  QFont font = Requested({"Comic Sans MS", "DejaVu Sans"}, QFont::Cursive);
  font.setPointSize(pointSize);
  font.setBold(true);
  font.setItalic(true);
  return font;
}
