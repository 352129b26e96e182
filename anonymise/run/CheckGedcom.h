#pragma once
// A check of a GEDCOM file: reads it as the thorough run does, the survey of
// who may be alive included, writes nothing, and tells every finding
// (CheckFindings.h). The file is only read; a wrong name refuses the check and
// an input failure ends it, as for a run (RunInterfaces.h).

#include <array>
#include <cstdint>
#include <string>

#include "ByteSource.h"
#include "CheckFindings.h"
#include "RunInterfaces.h"

struct TCheckResult {
  TRunEnd end = TRunEnd::Done;
  int errorNumber = 0;  // when failed, as in TRunResult
  std::array<std::uint64_t, kFindingKinds> counts{};

  std::uint64_t Findings() const {
    std::uint64_t all = 0;
    for (const std::uint64_t count : counts) all += count;
    return all;
  }
};

// Checks input, read twice, by the year runYear; returns the findings by
// kind. Input failures throw, as in a run.
std::array<std::uint64_t, kFindingKinds> CheckStream(IRereadableSource& input, ICheckFindings& findings, int runYear);

// Checks the file inputName (or standard input for "-" with
// options.dashIsStandardStream), by the year options.year; the output
// options are not used.
TCheckResult CheckGedcom(const std::string& inputName, ICheckFindings& findings, const TRunOptions& options);
