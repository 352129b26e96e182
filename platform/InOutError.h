#pragma once
// Input/output failures of a run. They leave the run as EInOutError, whose
// text is the one the user reads ("File not found", "I/O error 32", ...).
// Error numbers are Windows error numbers on every system.

#include <stdexcept>
#include <string>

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

// The text of an error as the error box shows it: a full stop is added
// unless the text is empty or already ends in a character that sorts at or
// below the full stop (".", "!", ")", ",", "-", a blank, ...).
std::string WithFullStop(std::string text);
