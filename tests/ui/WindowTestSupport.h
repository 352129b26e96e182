#pragma once
// Support for the tests of the program's windows: finding a window's parts by
// name, answering a modal window from inside its own event loop, and how long
// to wait for the window system.

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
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

// How long a test waits at most for the window system or another process,
// in milliseconds. Only a safety net for a busy machine: every wait ends as
// soon as what it waits for has happened.
constexpr int kLongestWait = 60'000;

// Answers the next modal window that opens, from inside its own event loop,
// once it is the active window: only then has it given the focus to its
// first control, as the user finds it, however fast the machine.
class TModalAnswer {
 public:
  explicit TModalAnswer(std::function<void(QWidget&)> answer)
      : previous_(QApplication::activeModalWidget()), answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == previous_) return;
      if (QApplication::activeWindow() != modal) {
        if (!opened_.isValid()) opened_.start();
        if (opened_.hasExpired(kLongestWait)) qFatal("modal window %s never active", qPrintable(modal->objectName()));
        return;
      }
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
  QElapsedTimer opened_;
  bool answered_ = false;
};
