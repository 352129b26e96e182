#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "CommandLine.h"
#include "WideText.h"

// wmain: the arguments as the system holds them, in UTF-16, so that names
// outside the ANSI code page arrive intact.
int wmain(int argc, wchar_t* argv[]) {
  // Messages end in LF as on every other system; the run itself reads and
  // writes the standard handles directly, which know no text mode.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8Text(argv[i]));
  return RunCommandLine(arguments);
}
