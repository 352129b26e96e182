#include "InOutError.h"

namespace {

std::string TextFor(int errorCode) {
  switch (errorCode) {
    case kErrorFileNotFound: return "File not found";
    case kErrorPathNotFound: return "Invalid filename";
    case kErrorTooManyOpenFiles: return "Too many open files";
    case kErrorAccessDenied: return "File access denied";
    default: return "I/O error " + std::to_string(errorCode);
  }
}

}  // namespace

EInOutError::EInOutError(int errorCode) : std::runtime_error(TextFor(errorCode)), errorCode_(errorCode) {}

std::string WithFullStop(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}
