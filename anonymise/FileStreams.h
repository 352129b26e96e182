#pragma once
// The run's two files, opened with the sharing rules of the program: the
// input admits other readers but no writer, the output admits readers only.
// Sharing is emulated with open file description locks, so an output name
// that denotes the input in any form (another path, a link, another letter
// case) meets the input's lock and fails before a byte is written.
// The process's standard input and output take no lock: no name can meet
// them. Every failure is thrown as EInOutError; destructors close without
// throwing.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BackgroundTransfer.h"
#include "CopyBytes.h"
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

// Tag for the process's standard input or output in place of a named file.
struct TStandardStream {};

// A regular file is read ahead by a thread of its own, so that the system's
// copying of the next bytes overlaps the run's work on these; a pipe is read
// as the run asks, so that nothing waits on it once the run has stopped.
class TInputFile final : public IByteSource {
 public:
  explicit TInputFile(const std::string& name);
  explicit TInputFile(TStandardStream);
  std::size_t Read(char* destination, std::size_t size) override;
  void Close();

 private:
  explicit TInputFile(TFileDescriptor fd);

  TFileDescriptor fd_;
  bool readAhead_ = false;
  std::vector<char> ready_;  // read, being taken by Read
  std::size_t readySize_ = 0;
  std::size_t taken_ = 0;
  bool ended_ = false;
  std::vector<char> ahead_;  // being read into by the reader thread
  std::size_t aheadSize_ = 0;
  TBackgroundTransfer reader_;  // last: started when the rest exists, joined first
};

// The output is written by a thread of its own, so that filtering the next
// lines overlaps the system's copying of the previous ones into the file. One
// buffer fills while the other is being written; their order is kept.
class TOutputFile {
 public:
  // Creates or replaces the file. An existing file is locked before it is
  // emptied, and one without any write permission bit is refused, as a
  // read-only file would be.
  explicit TOutputFile(const std::string& name);
  // Writes to standard output where it stands: a file it was redirected to
  // is neither emptied nor locked.
  explicit TOutputFile(TStandardStream);
  // After a failure elsewhere, what was handed to Write is still written,
  // as far as the file takes it.
  ~TOutputFile();

  void Write(std::string_view bytes) {
    if (bytes.size() <= filling_.size() - used_) {
      CopyBytes(filling_.data() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
    } else {
      WriteInPieces(bytes);
    }
  }
  // Writes what is left and closes; a failure of any write is thrown here
  // at the latest.
  void Close();

 private:
  void WriteInPieces(std::string_view bytes);
  // Passes the filled buffer to the writer thread once it is done with the
  // one before.
  void HandOver();
  // Waits until the writer thread is idle; throws the failure of its last write.
  void WaitForWriter();

  TFileDescriptor fd_;
  std::vector<char> filling_;
  std::size_t used_ = 0;
  std::vector<char> writing_;
  std::size_t writingSize_ = 0;
  TBackgroundTransfer writer_;  // last: started when the rest exists, joined first
};
