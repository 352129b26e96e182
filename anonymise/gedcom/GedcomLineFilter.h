#pragma once
// Decides, line by line, what goes into the anonymised copy: a personal-name
// line becomes the fixed replacement line, a note is dropped together with the
// continuation lines after it, every other line is kept as it is.
//
// Lines are given in input order, without their line ends, as code units of
// the file's encoding (see CodeUnits.h); every test compares unit values. The
// filter works by text patterns only and keeps one flag: inside a note.

#include <cstddef>
#include <string_view>

#include "CodeUnits.h"
#include "LineReader.h"
#include "LineVerdict.h"
#include "UnitView.h"

class TGedcomLineFilter {
 public:
  // Written instead of every name line, whatever that line held.
  static constexpr std::string_view kReplacementLine = "   1 NAME ++++++/*** ******/";
  static constexpr TLineEnds kLineEnds = TLineEnds::AsDetected;

  // mayHoldMarker may be false only when line holds no "N" next to an "A" or
  // "O" (see TBlockMarks); the line is then kept without a search.
  template <class Units>
  TLineVerdict FilterLine(std::string_view line, bool mayHoldMarker = true);

 private:
  bool insideNote_ = false;
};

namespace gedcom_markers {

struct TFound {
  bool continuation = false;  // "CONT" or "CONC"
  bool name = false;          // "1 NAME"
  bool note = false;          // " NOTE " or " SNOTE ", or either without the final blank at the end of the line
};

// Every marker holds an "N", so the line is searched for that unit only and
// the neighbours of each hit are compared.
template <class Units>
TFound FindMarkers(const char* line, std::size_t units) {
  constexpr std::size_t w = Units::kWidth;
  const char* const end = line + units * w;
  const TUnitView<Units> at(std::string_view(line, units * w));
  auto matches = [&](std::size_t i, std::string_view text) {
    if (i + text.size() > units) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (at[i + k] != static_cast<unsigned char>(text[k])) return false;
    }
    return true;
  };

  TFound found;
  for (const char* p = Units::Find(line, end, 'N'); p != nullptr; p = Units::Find(p + w, end, 'N')) {
    const std::size_t i = static_cast<std::size_t>(p - line) / w;
    if (i >= 2 && at[i - 2] == 'C' && at[i - 1] == 'O' && i + 1 < units && (at[i + 1] == 'T' || at[i + 1] == 'C')) {
      found.continuation = true;
    }
    if (i >= 2 && matches(i - 2, "1 NAME")) found.name = true;
    if (matches(i, "NOTE") && (i + 4 == units || at[i + 4] == ' ')) {
      if ((i >= 1 && at[i - 1] == ' ') || (i >= 2 && at[i - 2] == ' ' && at[i - 1] == 'S')) found.note = true;
    }
  }
  return found;
}

// "1 NAME" at the start of the line: compared unit by unit without a branch.
template <class Units>
bool StartsWithNameMarker(std::string_view line) {
  constexpr std::string_view kMarker = "1 NAME";
  constexpr std::size_t w = Units::kWidth;
  if (line.size() < kMarker.size() * w) return false;
  bool same = true;
  for (std::size_t k = 0; k < kMarker.size(); ++k) {
    same &= Units::At(line.data() + k * w) == static_cast<unsigned char>(kMarker[k]);
  }
  return same;
}

}  // namespace gedcom_markers

template <class Units>
QUILLMASK_ALWAYS_INLINE inline TLineVerdict TGedcomLineFilter::FilterLine(std::string_view line, bool mayHoldMarker) {
  if (!mayHoldMarker) {
    insideNote_ = false;
    return TLineVerdict::Keep;
  }
  // Most lines with a marker are name lines written as the grammar has
  // them; outside a note they need no search.
  if (!insideNote_ && gedcom_markers::StartsWithNameMarker<Units>(line)) return TLineVerdict::Replace;
  const auto found = gedcom_markers::FindMarkers<Units>(line.data(), line.size() / Units::kWidth);
  if (insideNote_) {
    if (found.continuation) return TLineVerdict::Drop;
    insideNote_ = false;
  }
  // The replacement line holds no note marker, so a name line never opens a note.
  if (found.name) return TLineVerdict::Replace;
  if (found.note) {
    insideNote_ = true;
    return TLineVerdict::Drop;
  }
  return TLineVerdict::Keep;
}
