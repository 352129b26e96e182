/*
 * Runs the stored callable on one thread, once per Start, with pending_ and error_ passed between
 * the threads under mutex_.
 */
#include "BackgroundTransfer.h"

#include <utility>

TBackgroundTransfer::TBackgroundTransfer(std::function<int()> transfer)
    : transfer_(std::move(transfer)), thread_([this](std::stop_token stop) { Loop(stop); }) {}

void TBackgroundTransfer::Loop(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // After a stop request this wait still returns true while pending_ is set, so a transfer already
  // started runs before the thread ends.
  while (changed_.wait(lock, stop, [this] { return pending_; })) {
    lock.unlock();
    const int error = transfer_();
    lock.lock();
    error_ = error;
    pending_ = false;
    changed_.notify_all();
  }
}

void TBackgroundTransfer::Start() {
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
  }
  changed_.notify_all();
}

int TBackgroundTransfer::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_; });
  return error_;
}
