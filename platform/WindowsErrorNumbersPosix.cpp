#include "WindowsErrorNumbers.h"

#include <array>
#include <cerrno>
#include <utility>

namespace {

// errno values and the Windows error numbers they stand for. Values not in
// the table keep their own number.
constexpr std::array<std::pair<int, int>, 19> kWindowsErrors{{
    {ENOENT, kErrorFileNotFound},  // creating the output: the folder is missing, kErrorPathNotFound
    {ENOTDIR, kErrorPathNotFound},
    {ENAMETOOLONG, kErrorPathNotFound},
    {ELOOP, kErrorPathNotFound},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},  // a folder given as output
    {EROFS, kErrorAccessDenied},
    {EAGAIN, kErrorSharingViolation},  // the other side holds a lock
    {ETXTBSY, kErrorSharingViolation},
    {EBUSY, kErrorSharingViolation},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {EIO, 1117},              // ERROR_IO_DEVICE
    {EFBIG, 223},             // ERROR_FILE_TOO_LARGE
    {EINVAL, 87},             // ERROR_INVALID_PARAMETER
    {ENOMEM, 8},              // ERROR_NOT_ENOUGH_MEMORY
}};

}  // namespace

int WindowsErrorFor(int errnoValue, TFileAction action) {
  if (errnoValue == ENOENT && action == TFileAction::CreateOutput) return kErrorPathNotFound;
  for (const auto& [from, to] : kWindowsErrors) {
    if (from == errnoValue) return to;
  }
  return errnoValue;
}

void RaiseInOutError(int errnoValue, TFileAction action) {
  throw EInOutError(WindowsErrorFor(errnoValue, action));
}
