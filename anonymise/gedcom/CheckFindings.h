#pragma once
// Where the check of a file (CheckFilter.h) tells its findings: all that a
// caller of the check needs, without the filter's own headers, whose names
// Qt's keywords would break (it defines "slots" away) in the Qt window.

#include <cstdint>
#include <string_view>

#include "FindingKind.h"

class ICheckFindings {
 public:
  // line: its number in the file, from 1; record: the identifier of the
  // record of someone who may be alive it stands in, or empty; text: the
  // line as it stands; both as UTF-8 for a screen (DisplayText.h).
  virtual void Found(std::uint64_t line, TFindingKind kind, std::string_view record, std::string_view text) = 0;
  // False when only the findings' kinds count: record and text stay empty.
  virtual bool WantsText() const { return true; }

 protected:
  ~ICheckFindings() = default;
};
