#pragma once
// The folder of the running program file, ending in the system's separator
// ("/" or "\"); "" when the process cannot name its own file.

#include <string>

std::string ProgramFolder();
