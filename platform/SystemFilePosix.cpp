#include "SystemFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "WindowsErrorNumbers.h"

namespace {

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

// Where other programs put their temporary files too.
std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace

int TSystemFile::WriteAll(const char* data, std::size_t size) const {
  while (size > 0) {
    const ssize_t done = ::write(handle_, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return 0;
}

int TSystemFile::Close() {
  if (!IsOpen()) return 0;
  return ::close(Release()) == 0 ? 0 : errno;
}

TSystemFile TSystemFile::OpenInput(const std::string& name) {
  TSystemFile file(OpenOrRaise(name, O_RDONLY, TFileAction::OpenInput));
  Lock(file.handle_, F_RDLCK, TFileAction::OpenInput);
  return file;
}

// A file without a name leaves nothing behind, however the process ends. A
// file system that has none gets a named file whose name goes at once. The
// file is created as an output is: a missing folder is a path not found.
TSystemFile TSystemFile::CreateTemporary() {
  const std::string folder = TemporaryFolder();
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return TSystemFile(fd);
  if (errno != EOPNOTSUPP && errno != EISDIR) RaiseInOutError(errno, TFileAction::CreateOutput);

  std::string name = folder + "/quillmask-XXXXXX";
  TSystemFile file(mkostemp(name.data(), O_CLOEXEC));
  if (!file.IsOpen()) RaiseInOutError(errno, TFileAction::CreateOutput);
  if (::unlink(name.c_str()) != 0) RaiseInOutError(errno, TFileAction::CreateOutput);
  return file;
}

TSystemFile TSystemFile::StandardInput() { return TSystemFile(DuplicateOrRaise(STDIN_FILENO, TFileAction::OpenInput)); }

std::size_t TSystemFile::Read(char* destination, std::size_t size) const {
  const ssize_t got = ReadSome(handle_, destination, size);
  if (got < 0) RaiseTransferError(errno);
  return static_cast<std::size_t>(got);
}

bool TSystemFile::CanSeek() const {
  struct stat status {};
  return fstat(handle_, &status) == 0 && S_ISREG(status.st_mode);
}

void TSystemFile::SeekToStart() const {
  if (::lseek(handle_, 0, SEEK_SET) < 0) RaiseTransferError(errno);
}

// No O_TRUNC: the file may be the input under another name, and must not
// lose a byte before the lock has shown that it is not.
TSystemFile TSystemFile::CreateOutput(const std::string& name) {
  TSystemFile file(OpenOrRaise(name, O_WRONLY | O_CREAT, TFileAction::CreateOutput));
  const int fd = file.handle_;
  struct stat status {};
  if (fstat(fd, &status) != 0) RaiseInOutError(errno, TFileAction::CreateOutput);
  // Root may write anywhere; a file without write permission is still treated as read-only.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) RaiseInOutError(EACCES, TFileAction::CreateOutput);
  Lock(fd, F_WRLCK, TFileAction::CreateOutput);
  if (S_ISREG(status.st_mode) && ftruncate(fd, 0) != 0) RaiseInOutError(errno, TFileAction::CreateOutput);
  return file;
}

TSystemFile TSystemFile::StandardOutput() {
  return TSystemFile(DuplicateOrRaise(STDOUT_FILENO, TFileAction::CreateOutput));
}

void RaiseTransferError(int systemError) { RaiseInOutError(systemError, TFileAction::Transfer); }
