#include "uFrameTicker.h"

#include <condition_variable>
#include <mutex>

bool TFrameTicker::Check() {
  int state = kPassed;
  if (state_.compare_exchange_strong(state, kCounting)) return true;
  if (state == kStopped) {
    // The marker of the last series has ended, or is ending, by itself.
    if (marker_.joinable()) marker_.join();
    state_.store(kCounting);
    marker_ = std::jthread([this](std::stop_token stop) { MarkFrames(stop); });
  }
  return false;
}

void TFrameTicker::MarkFrames(const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any stopped;
  std::unique_lock lock(mutex);
  while (!stopped.wait_for(lock, stop, frame_, [] { return false; }) && !stop.stop_requested()) {
    int state = kCounting;
    if (state_.compare_exchange_strong(state, kPassed)) continue;
    // Still marked from the frame before: nobody asked during a whole frame.
    if (state_.compare_exchange_strong(state, kStopped)) return;
  }
}
