#pragma once
// The faces the auxiliary windows were designed in, asked for by name. Where a
// face is not installed the font system puts one of the same kind in its place
// (a sans serif, a serif, a casual hand), usually wider; the windows make sure
// their fixed texts still show whole.

#include <QFont>

// "MS Sans Serif" with characters pixelHeight pixels high.
QFont MsSansSerif(int pixelHeight, bool bold = false);
// The same, else the nearest in width of the sans serifs a desktop usually
// has, else DejaVu Sans: the main window's and the check window's face.
QFont MsSansSerifOrNearest(int pixelHeight, bool bold = false);
// "Garamond" italic with characters pixelHeight pixels high.
QFont GaramondItalic(int pixelHeight);
// "Comic Sans MS" bold italic at pointSize points.
QFont ComicSansBoldItalic(int pointSize);
