#pragma once
// The file a program start hands over: named after the program on its
// command line, typed by the user or put there by the shell for a file
// dropped on the program's icon.

#include <string>
#include <string_view>

// The first item after the program's own name in commandLine (as
// GetCommandLineW gives it): items are separated by blanks, tabs or control
// characters outside double quotes, and lose their double quotes; an empty
// pair of quotes is no item. Empty when there is none.
std::wstring FirstArgument(std::wstring_view commandLine);
