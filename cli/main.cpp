/*
 * Passes on the arguments after argv[0], the program's own name.
 */
#include "CommandLine.h"

int main(int argc, char* argv[]) { return RunCommandLine({argv + 1, argv + argc}); }
