#pragma once
// POSIX failures as the Windows error numbers that EInOutError carries, so a
// message reads the same on every system the program runs on. POSIX only: on
// Windows the system's own numbers are already these.

#include "InOutError.h"

// What was being done when a system call failed; a missing file means
// something else when opening the input than when creating the output.
enum class TFileAction { OpenInput, CreateOutput, Transfer };

// The Windows error number for an errno value (see the table in the .cpp).
int WindowsErrorFor(int errnoValue, TFileAction action);

// Throws the EInOutError for an errno value.
[[noreturn]] void RaiseInOutError(int errnoValue, TFileAction action);
