#pragma once
// One open file of the system, closed when its owner goes, opened with the
// sharing rules of a run: the input admits other readers but no writer, the
// output admits readers only. On Windows these are the system's own sharing
// modes; on POSIX systems they are emulated with open file description locks.
// Either way an output name that denotes the input in any form (another path,
// a link, another letter case) fails before a byte is written.
// The process's standard input and output take no lock: no name can meet
// them. Every failure to open or read is thrown as EInOutError.
// A temporary file is its owner's alone: no other program opens it, and the
// system removes it once it is closed, also when the process dies.

#include <cstddef>
#include <string>
#include <utility>

class TSystemFile {
 public:
  // Opens an existing file to read.
  static TSystemFile OpenInput(const std::string& name);
  // Creates or replaces the file. An existing file is locked before it is
  // emptied, and one without any write permission bit is refused, as a
  // read-only file would be.
  static TSystemFile CreateOutput(const std::string& name);
  // Handles of their own for the process's standard streams, so that closing
  // them leaves the process's streams open. Standard output is written where
  // it stands: a file it was redirected to is neither emptied nor locked.
  static TSystemFile StandardInput();
  static TSystemFile StandardOutput();
  // A new empty file to write and read back, private to the user, in the
  // system's folder for temporary files ($TMPDIR or /tmp, on Windows the one
  // GetTempPathW names).
  static TSystemFile CreateTemporary();

  TSystemFile() = default;
  TSystemFile(TSystemFile&& other) noexcept : handle_(other.Release()) {}
  TSystemFile& operator=(TSystemFile&&) = delete;
  ~TSystemFile() { Close(); }

  bool IsOpen() const { return handle_ != kClosed; }
  // Up to size bytes; 0 at the end of the input. Throws a failure.
  std::size_t Read(char* destination, std::size_t size) const;
  // Writes every byte; the system's error number of a failure, 0 on success.
  int WriteAll(const char* data, std::size_t size) const;
  // Whether SeekToStart works: a file on a disk, not a pipe, FIFO or device.
  bool CanSeek() const;
  // The next Read or write starts at the first byte. Throws a failure.
  void SeekToStart() const;
  // Closes now and reports the system's error number, 0 on success.
  int Close();

 private:
#ifdef _WIN32
  using THandle = void*;  // HANDLE, without bringing <windows.h> to every includer
  static constexpr THandle kClosed = nullptr;  // never INVALID_HANDLE_VALUE: a failed open is thrown
#else
  using THandle = int;
  static constexpr THandle kClosed = -1;
#endif
  explicit TSystemFile(THandle handle) : handle_(handle) {}
  THandle Release() { return std::exchange(handle_, kClosed); }

  THandle handle_ = kClosed;
};

// Throws the EInOutError for a system error number from reading, writing or
// closing.
[[noreturn]] void RaiseTransferError(int systemError);
