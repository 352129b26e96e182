#pragma once
// The run's two files, opened with the sharing rules of the program: the
// input admits other readers but no writer, the output admits readers only.
// Sharing is emulated with open file description locks, so an output name
// that denotes the input in any form (another path, a link, another letter
// case) meets the input's lock and fails before a byte is written.
// Every failure is thrown as EInOutError; destructors close without throwing.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ByteSource.h"

class TFileDescriptor {
 public:
  TFileDescriptor() = default;
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  TFileDescriptor(TFileDescriptor&& other) noexcept : fd_(other.Release()) {}
  TFileDescriptor& operator=(TFileDescriptor&&) = delete;
  ~TFileDescriptor();

  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  // Closes now and reports the system's error number, 0 on success.
  int Close();

 private:
  int fd_ = -1;
};

class TInputFile final : public IByteSource {
 public:
  explicit TInputFile(const std::string& name);
  std::size_t Read(char* destination, std::size_t size) override;
  void Close();

 private:
  TFileDescriptor fd_;
};

class TOutputFile {
 public:
  // Creates or replaces the file. An existing file is locked before it is
  // emptied, and one without any write permission bit is refused, as a
  // read-only file would be.
  explicit TOutputFile(const std::string& name);
  // After a failure, what was handed to Write before it is still written.
  ~TOutputFile();

  void Write(std::string_view bytes) {
    if (bytes.size() <= buffer_.size() - used_) {
      std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
      used_ += bytes.size();
    } else {
      WriteThrough(bytes);
    }
  }
  void Close();

 private:
  void WriteThrough(std::string_view bytes);
  void Flush();

  TFileDescriptor fd_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};
