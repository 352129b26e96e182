#pragma once
// Input/output failures of a run. They leave the run as EInOutError, whose
// text is the one the user reads ("File not found", "I/O error 32", ...).
// Error numbers are Windows error numbers, so a message reads the same on
// every system the program runs on.

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int errorCode);
  int ErrorCode() const noexcept { return errorCode_; }

 private:
  int errorCode_;
};

// What was being done when a system call failed; a missing file means
// something else when opening the input than when creating the output.
enum class TFileAction { OpenInput, CreateOutput, Transfer };

// The Windows error number for an errno value (see the table in the .cpp).
int WindowsErrorFor(int errnoValue, TFileAction action);

// Throws the EInOutError for an errno value.
[[noreturn]] void RaiseInOutError(int errnoValue, TFileAction action);

// The text of an error as the error box shows it: a full stop is added
// unless the text is empty or already ends in a character that sorts at or
// below the full stop (".", "!", ")", ",", "-", a blank, ...).
std::string WithFullStop(std::string text);
