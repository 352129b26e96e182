#pragma once
// Says once per display frame that a frame has passed, to code that runs a
// long while without returning to the event loop and is asked for every one
// of its small steps, however long each takes: reading a clock at every step
// would cost more than the step. A thread of its own marks the frames; it
// runs only while it is asked, and ends when a whole frame has passed
// without a question.

#include <atomic>
#include <chrono>
#include <thread>

class TFrameTicker {
 public:
  explicit TFrameTicker(std::chrono::milliseconds frame) : frame_(frame) {}
  TFrameTicker(const TFrameTicker&) = delete;
  TFrameTicker& operator=(const TFrameTicker&) = delete;

  // True at the first question after each frame; the first question after
  // a pause starts the count. Only ever asked from one thread.
  bool FramePassed() { return state_.load(std::memory_order_relaxed) != kCounting && Check(); }

 private:
  enum : int { kStopped, kCounting, kPassed };

  bool Check();
  void MarkFrames(const std::stop_token& stop);

  const std::chrono::milliseconds frame_;
  std::atomic<int> state_{kStopped};
  std::jthread marker_;  // last: stopped and joined before the rest goes
};
