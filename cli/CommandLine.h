#pragma once
// quillmask-cli: the anonymising run from the command line.

#include <string>
#include <vector>

// Runs the command line's arguments (without the program's own name, UTF-8
// on every system) and returns the exit status.
int RunCommandLine(const std::vector<std::string>& arguments);
