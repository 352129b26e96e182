#include "FileStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "InOutError.h"

namespace {

constexpr std::size_t kOutputBuffer = 1024 * 1024;
constexpr std::size_t kInputBuffer = 256 * 1024;

// Locks the whole file through this open file description; another
// description's conflicting lock is a sharing violation.
void Lock(int fd, short type, TFileAction action) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    RaiseInOutError(errno == EACCES ? EAGAIN : errno, action);
  }
}

int OpenOrRaise(const std::string& name, int flags, TFileAction action) {
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) RaiseInOutError(errno, action);
  return fd;
}

// A descriptor of our own for a standard stream, so that closing it leaves
// the process's stream open.
int DuplicateOrRaise(int fd, TFileAction action) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) RaiseInOutError(errno, action);
  return copy;
}

// The number of bytes read, 0 at the end, or -1 with errno set.
ssize_t ReadSome(int fd, char* destination, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, destination, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// The error number of the failure, 0 when everything was written.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return 0;
}

}  // namespace

TFileDescriptor::~TFileDescriptor() { Close(); }

int TFileDescriptor::Close() {
  if (fd_ < 0) return 0;
  return ::close(Release()) == 0 ? 0 : errno;
}

TInputFile::TInputFile(const std::string& name) : TInputFile([&] {
    TFileDescriptor fd(OpenOrRaise(name, O_RDONLY, TFileAction::OpenInput));
    Lock(fd.Get(), F_RDLCK, TFileAction::OpenInput);
    return fd;
  }()) {}

TInputFile::TInputFile(TStandardStream)
    : TInputFile(TFileDescriptor(DuplicateOrRaise(STDIN_FILENO, TFileAction::OpenInput))) {}

TInputFile::TInputFile(TFileDescriptor fd)
    : fd_(std::move(fd)), ready_(kInputBuffer), ahead_(kInputBuffer), reader_([this] {
        for (;;) {
          const ssize_t got = ::read(fd_.Get(), ahead_.data(), ahead_.size());
          aheadSize_ = got > 0 ? static_cast<std::size_t>(got) : 0;
          if (got >= 0) return 0;
          if (errno != EINTR) return errno;
        }
      }) {
  // A pipe may stay open long after the run has read all it needs.
  struct stat status {};
  readAhead_ = fstat(fd_.Get(), &status) == 0 && S_ISREG(status.st_mode);
  if (readAhead_) reader_.Start();
}

std::size_t TInputFile::Read(char* destination, std::size_t size) {
  if (!readAhead_) {
    const ssize_t got = ReadSome(fd_.Get(), destination, size);
    if (got < 0) RaiseInOutError(errno, TFileAction::Transfer);
    return static_cast<std::size_t>(got);
  }
  if (taken_ == readySize_) {
    if (ended_) return 0;
    if (const int error = reader_.Wait()) RaiseInOutError(error, TFileAction::Transfer);
    std::swap(ready_, ahead_);
    readySize_ = aheadSize_;
    taken_ = 0;
    ended_ = readySize_ == 0;
    if (ended_) return 0;
    reader_.Start();
  }
  const std::size_t piece = std::min(size, readySize_ - taken_);
  std::memcpy(destination, ready_.data() + taken_, piece);
  taken_ += piece;
  return piece;
}

void TInputFile::Close() {
  reader_.Wait();
  if (const int error = fd_.Close()) RaiseInOutError(error, TFileAction::Transfer);
}

// No O_TRUNC: the file may be the input under another name, and must not
// lose a byte before the lock has shown that it is not.
TOutputFile::TOutputFile(const std::string& name)
    : fd_(OpenOrRaise(name, O_WRONLY | O_CREAT, TFileAction::CreateOutput)),
      filling_(kOutputBuffer),
      writing_(kOutputBuffer),
      writer_([this] { return WriteAll(fd_.Get(), writing_.data(), writingSize_); }) {
  const int fd = fd_.Get();
  struct stat status {};
  if (fstat(fd, &status) != 0) RaiseInOutError(errno, TFileAction::CreateOutput);
  // Root may write anywhere; a file without write permission is still treated as read-only.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) RaiseInOutError(EACCES, TFileAction::CreateOutput);
  Lock(fd, F_WRLCK, TFileAction::CreateOutput);
  if (S_ISREG(status.st_mode) && ftruncate(fd, 0) != 0) RaiseInOutError(errno, TFileAction::CreateOutput);
}

TOutputFile::TOutputFile(TStandardStream)
    : fd_(DuplicateOrRaise(STDOUT_FILENO, TFileAction::CreateOutput)),
      filling_(kOutputBuffer),
      writing_(kOutputBuffer),
      writer_([this] { return WriteAll(fd_.Get(), writing_.data(), writingSize_); }) {}

TOutputFile::~TOutputFile() {
  if (fd_.Get() >= 0 && writer_.Wait() == 0) WriteAll(fd_.Get(), filling_.data(), used_);
}

void TOutputFile::WaitForWriter() {
  if (const int error = writer_.Wait()) RaiseInOutError(error, TFileAction::Transfer);
}

void TOutputFile::HandOver() {
  WaitForWriter();
  std::swap(filling_, writing_);
  writingSize_ = std::exchange(used_, 0);
  writer_.Start();
}

void TOutputFile::WriteInPieces(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == filling_.size()) HandOver();
    const std::size_t piece = std::min(bytes.size(), filling_.size() - used_);
    std::memcpy(filling_.data() + used_, bytes.data(), piece);
    used_ += piece;
    bytes.remove_prefix(piece);
  }
}

void TOutputFile::Close() {
  HandOver();
  WaitForWriter();
  if (const int error = fd_.Close()) RaiseInOutError(error, TFileAction::Transfer);
}
