#pragma once
// Owner of one open POSIX file descriptor, closed when the owner goes.

#include <cstddef>
#include <utility>

class TSystemFile {
 public:
  TSystemFile() = default;
  explicit TSystemFile(int fd) : fd_(fd) {}
  TSystemFile(TSystemFile&& other) noexcept : fd_(other.Release()) {}
  TSystemFile& operator=(TSystemFile&&) = delete;
  ~TSystemFile() { Close(); }

  bool IsOpen() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  // Closes now and reports the system's error number, 0 on success.
  int Close();
  // Writes every byte; the system's error number of a failure, 0 on success.
  int WriteAll(const char* data, std::size_t size) const;

 private:
  int fd_ = -1;
};

// Throws the EInOutError for a system error number from reading, writing or
// closing.
[[noreturn]] void RaiseTransferError(int systemError);
