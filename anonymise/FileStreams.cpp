#include "FileStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "InOutError.h"

namespace {

constexpr std::size_t kOutputBuffer = 256 * 1024;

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

TInputFile::TInputFile(const std::string& name) : fd_(OpenOrRaise(name, O_RDONLY, TFileAction::OpenInput)) {
  Lock(fd_.Get(), F_RDLCK, TFileAction::OpenInput);
}

TInputFile::TInputFile(TStandardStream) : fd_(DuplicateOrRaise(STDIN_FILENO, TFileAction::OpenInput)) {}

std::size_t TInputFile::Read(char* destination, std::size_t size) {
  const ssize_t got = ReadSome(fd_.Get(), destination, size);
  if (got < 0) RaiseInOutError(errno, TFileAction::Transfer);
  return static_cast<std::size_t>(got);
}

void TInputFile::Close() {
  if (const int error = fd_.Close()) RaiseInOutError(error, TFileAction::Transfer);
}

// No O_TRUNC: the file may be the input under another name, and must not
// lose a byte before the lock has shown that it is not.
TOutputFile::TOutputFile(const std::string& name)
    : fd_(OpenOrRaise(name, O_WRONLY | O_CREAT, TFileAction::CreateOutput)), buffer_(kOutputBuffer) {
  const int fd = fd_.Get();
  struct stat status {};
  if (fstat(fd, &status) != 0) RaiseInOutError(errno, TFileAction::CreateOutput);
  // Root may write anywhere; a file without write permission is still treated as read-only.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) RaiseInOutError(EACCES, TFileAction::CreateOutput);
  Lock(fd, F_WRLCK, TFileAction::CreateOutput);
  if (S_ISREG(status.st_mode) && ftruncate(fd, 0) != 0) RaiseInOutError(errno, TFileAction::CreateOutput);
}

TOutputFile::TOutputFile(TStandardStream)
    : fd_(DuplicateOrRaise(STDOUT_FILENO, TFileAction::CreateOutput)), buffer_(kOutputBuffer) {}

TOutputFile::~TOutputFile() {
  if (fd_.Get() >= 0) WriteAll(fd_.Get(), buffer_.data(), used_);
}

void TOutputFile::Flush() {
  const int error = WriteAll(fd_.Get(), buffer_.data(), used_);
  used_ = 0;
  if (error != 0) RaiseInOutError(error, TFileAction::Transfer);
}

void TOutputFile::WriteInPieces(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == buffer_.size()) Flush();
    const std::size_t piece = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), piece);
    used_ += piece;
    bytes.remove_prefix(piece);
  }
}

void TOutputFile::Close() {
  Flush();
  if (const int error = fd_.Close()) RaiseInOutError(error, TFileAction::Transfer);
}
