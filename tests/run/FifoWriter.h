#pragma once
// A FIFO that a thread writes into, for tests of inputs that cannot seek.

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <utility>

// Writes bytes into a FIFO once a reader has opened it. Whoever did not
// read from it lets the writer go by opening it without waiting.
class TFifoWriter {
 public:
  TFifoWriter(std::string name, std::string bytes)
      : name_(std::move(name)), writer_([this, bytes = std::move(bytes)] {
          const int fd = ::open(name_.c_str(), O_WRONLY);
          if (fd < 0) return;
          static_cast<void>(!::write(fd, bytes.data(), bytes.size()));
          ::close(fd);
        }) {}
  ~TFifoWriter() {
    const int fd = ::open(name_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0) ::close(fd);
  }
  TFifoWriter(const TFifoWriter&) = delete;
  TFifoWriter& operator=(const TFifoWriter&) = delete;

 private:
  std::string name_;
  std::thread writer_;
};
