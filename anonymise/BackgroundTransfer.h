#pragma once
// One transfer at a time on a thread of its own, so that the system's
// copying of a file's bytes overlaps the run's work on the bytes before or
// after them. The owner hands a buffer over with Start and takes it back
// with Wait; the transfer (a read or a write) never runs while it holds it.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class TBackgroundTransfer {
 public:
  // transfer moves the buffer handed over and returns the system's error
  // number, 0 on success.
  explicit TBackgroundTransfer(std::function<int()> transfer);

  // Runs the transfer once; the transfer before must have been waited for.
  void Start();
  // Waits until the transfer is done; its error number, 0 when none.
  int Wait();

 private:
  void Loop(const std::stop_token& stop);

  std::function<int()> transfer_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  bool pending_ = false;  // started and not yet done
  int error_ = 0;
  std::jthread thread_;  // last: started when the rest exists, joined first
};
