#include "uWindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QStyle>
#include <QWidget>

void CentreOnScreen(QWidget& window) {
  const QWidget* parent = window.parentWidget();
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame counts as far as it is known yet; a window manager may only
  // add it once the window is mapped. move() places the frame and marks the
  // position as chosen, so Qt does not centre the dialog on its parent at a
  // later showing and the user's own place is kept.
  const QSize outer = window.frameGeometry().size();
  window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, screen->availableGeometry()).topLeft());
}
