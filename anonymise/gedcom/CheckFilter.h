#pragma once
// The check of a file: every line that the thorough copy would mask, cut or
// remove is a finding, with the kind of what it gives away. The check reads
// the file as the thorough run does (ThoroughLineFilter.h, with the survey
// of who may be alive) and writes nothing: as a filter it drops every line,
// and tells each finding to a sink instead. A line the copy would only
// write in GEDCOM's canonical form (blanks, leading zeros) is no finding.
//
// Memory: the thorough filter's, the current record's identifier and the
// line of a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CheckFindings.h"
#include "FindingKind.h"
#include "LineReader.h"
#include "LineVerdict.h"
#include "ThoroughLineFilter.h"

class TCheckFilter {
 public:
  static constexpr TLineEnds kLineEnds = TThoroughLineFilter::kLineEnds;

  TCheckFilter(TThoroughLineFilter filter, ICheckFindings& findings) : filter_(std::move(filter)), findings_(findings) {}

  // Always Drop; tells the line's finding, if any.
  template <class Units>
  TLineVerdict FilterLine(std::string_view line, bool mayHoldMarker = true);

 private:
  template <class Units>
  bool Finding(TLineVerdict verdict, TFindingKind& kind);

  TThoroughLineFilter filter_;
  ICheckFindings& findings_;
  std::uint64_t lineNumber_ = 0;
  std::string record_;               // the current record's identifier
  std::string shownRecord_, shownText_;  // a finding's, for the screen, kept for the next
  TFindingKind last_ = TFindingKind::FreeText;  // what the last line with a value gave away
  int goneBelow_ = -1;               // lines deeper than this go with a removed one, of kind last_
  int placeLevel_ = -1;              // the level of the open PLAC, or -1
};
