#pragma once
// Owner of one open Windows file handle, closed when the owner goes.

#include <cstddef>
#include <utility>

class TSystemFile {
 public:
  using THandle = void*;  // HANDLE, without bringing <windows.h> to every includer

  TSystemFile() = default;
  explicit TSystemFile(THandle handle) : handle_(handle) {}
  TSystemFile(TSystemFile&& other) noexcept : handle_(other.Release()) {}
  TSystemFile& operator=(TSystemFile&&) = delete;
  ~TSystemFile() { Close(); }

  bool IsOpen() const { return handle_ != nullptr; }
  THandle Get() const { return handle_; }
  THandle Release() { return std::exchange(handle_, nullptr); }
  // Closes now and reports the system's error number, 0 on success.
  int Close();
  // Writes every byte; the system's error number of a failure, 0 on success.
  int WriteAll(const char* data, std::size_t size) const;

 private:
  THandle handle_ = nullptr;  // never INVALID_HANDLE_VALUE: a failed open is thrown
};

// Throws the EInOutError for a system error number from reading, writing or
// closing.
[[noreturn]] void RaiseTransferError(int systemError);
