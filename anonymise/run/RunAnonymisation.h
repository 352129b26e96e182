#pragma once
// One anonymisation run: checks the two file names, streams the input through
// the line filter into the output, and reports progress as it goes. The run
// holds no window and no text; it reaches the user only through the
// interfaces and the result of RunInterfaces.h.

#include <string>

#include "RunInterfaces.h"

// Runs once and says how it ended. A wrong file name refuses the run before
// any file is touched. An input/output failure ends it as failed once both
// files are closed (what the output was handed is still written, as far as
// it takes it) and host.EndBusy() has been called. The input file is never
// written to.
TRunResult RunAnonymisation(const std::string& inputName, const std::string& outputName, IRunProgress& progress,
                            IRunHost& host, const TRunOptions& options = {});

// Whether name is a file a run or a check reads: a regular file, or with
// options.acceptStreamInput a pipe. Anything else would be opened but might
// never end, or never begin.
bool IsInput(const std::string& name, const TRunOptions& options);
