#include "InOutError.h"

#include <array>
#include <cerrno>
#include <utility>

namespace {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;

// errno values and the Windows error numbers they stand for. Values not in
// the table keep their own number.
constexpr std::array<std::pair<int, int>, 19> kWindowsErrors{{
    {ENOENT, kFileNotFound},  // creating the output: the folder is missing, kPathNotFound
    {ENOTDIR, kPathNotFound},
    {ENAMETOOLONG, kPathNotFound},
    {ELOOP, kPathNotFound},
    {EMFILE, kTooManyOpenFiles},
    {ENFILE, kTooManyOpenFiles},
    {EACCES, kAccessDenied},
    {EPERM, kAccessDenied},
    {EISDIR, kAccessDenied},  // a folder given as output
    {EROFS, kAccessDenied},
    {EAGAIN, 32},             // sharing violation: the other side holds a lock
    {ETXTBSY, 32},
    {EBUSY, 32},
    {ENOSPC, 112},            // disk full
    {EDQUOT, 112},
    {EIO, 1117},              // ERROR_IO_DEVICE
    {EFBIG, 223},             // ERROR_FILE_TOO_LARGE
    {EINVAL, 87},             // ERROR_INVALID_PARAMETER
    {ENOMEM, 8},              // ERROR_NOT_ENOUGH_MEMORY
}};

std::string TextFor(int errorCode) {
  switch (errorCode) {
    case kFileNotFound: return "File not found";
    case kPathNotFound: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kAccessDenied: return "File access denied";
    default: return "I/O error " + std::to_string(errorCode);
  }
}

}  // namespace

EInOutError::EInOutError(int errorCode) : std::runtime_error(TextFor(errorCode)), errorCode_(errorCode) {}

int WindowsErrorFor(int errnoValue, TFileAction action) {
  if (errnoValue == ENOENT && action == TFileAction::CreateOutput) return kPathNotFound;
  for (const auto& [from, to] : kWindowsErrors) {
    if (from == errnoValue) return to;
  }
  return errnoValue;
}

void RaiseInOutError(int errnoValue, TFileAction action) {
  throw EInOutError(WindowsErrorFor(errnoValue, action));
}

std::string WithFullStop(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}
