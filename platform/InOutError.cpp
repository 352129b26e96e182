/*
 * Puts the error number into both the what() text and errorCode_.
 */
#include "InOutError.h"

#include <string>

EInOutError::EInOutError(int errorCode)
    : std::runtime_error("Windows error " + std::to_string(errorCode)), errorCode_(errorCode) {}
