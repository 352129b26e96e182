#pragma once
// Support for the tests of the program's windows: finding a window's parts by
// name, and answering a modal window from inside its own event loop.

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// The window's part of that name and type; ends the test program when there
// is none, since every check after it would be meaningless.
template <typename T>
T* Child(const QWidget& window, const QString& name) {
  T* child = window.findChild<T*>(name);
  if (!child) qFatal("no child %s", qPrintable(name));
  return child;
}

// What the window system does when the user clicks a shown window's close
// box: a close event for its native window, which the widget may refuse.
inline void ClickCloseBox(QWidget& window) {
  QCloseEvent event;
  QApplication::sendEvent(window.windowHandle(), &event);
}

// Answers the next modal window that opens, from inside its own event loop.
class TModalAnswer {
 public:
  explicit TModalAnswer(std::function<void(QWidget&)> answer)
      : previous_(QApplication::activeModalWidget()), answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == previous_) return;
      timer_.stop();
      answered_ = true;
      answer_(*modal);
    });
    timer_.start();
  }
  bool Answered() const { return answered_; }

 private:
  QWidget* previous_;
  std::function<void(QWidget&)> answer_;
  QTimer timer_;
  bool answered_ = false;
};
