#pragma once
// Input/output failures of a run. They are thrown as EInOutError with a
// Windows error number on every system; the run ends with that number
// (RunInterfaces.h), and the words the user reads for it are the program's
// own (uTeksten.h). what() only names the number.

#include <stdexcept>

// The Windows error numbers the program names itself.
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorPathNotFound = 3;
inline constexpr int kErrorTooManyOpenFiles = 4;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorSharingViolation = 32;
inline constexpr int kErrorDiskFull = 112;

class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int errorCode);
  int ErrorCode() const noexcept { return errorCode_; }

 private:
  int errorCode_;
};
