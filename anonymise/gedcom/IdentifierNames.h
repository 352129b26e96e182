#pragma once
// The names the thorough copy gives the identifiers that are no plain number
// ("@JanSmit@", "@I 1@"): "@X1@", "@X2@", ... in the order in which the copy
// first writes them, so that the same input gives the same copy in every
// run, and always the same name for the same identifier, so that the
// records stay linked. No name is one that the file itself may keep: the
// first reading notes every "@X<number>@" (in either letter case) that
// stands where a line holds a cross-reference or a pointer, before the copy
// names any. Without that reading, a name may be one of the file's.
//
// Memory: each renamed identifier with its number, and a number for each
// such "@X<number>@" of the file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CodeUnits.h"
#include "GedcomLine.h"

class TIdentifierNames {
 public:
  // A line of the first reading, in the file's order and code units
  // (CodeUnits.h). Inline: a line of the usual form, a level of one digit,
  // a space and a tag ("1 BIRT", "2 DATE 1900"), that ends in no pointer is
  // passed at once, as the first reading meets it in most lines, and a call
  // cost more (make bench).
  template <class Units>
  QUILLMASK_ALWAYS_INLINE void NoteKept(std::string_view line) {
    const std::size_t units = line.size() / Units::kWidth;
    const bool usual = units >= 3 && Units::At(line.data()) - '0' < 10 &&
                       Units::At(line.data() + Units::kWidth) == ' ' &&
                       gedcom_line::IsTagUnit(Units::At(line.data() + 2 * Units::kWidth));
    if (usual) {
      const char32_t last = Units::At(line.data() + (units - 1) * Units::kWidth);
      if (last > ' ' && last != '@') return;
    }
    NoteKeptIn<Units>(line, usual);
  }

  // Appends to out, in the same code units, the name of pointer: an
  // identifier in the file's code units that is no plain number.
  template <class Units>
  void AppendName(std::string_view pointer, std::string& out);

 private:
  template <class Units>
  void NoteKeptIn(std::string_view line, bool usual);
  void NoteNumber(std::uint64_t number);
  std::uint64_t NextNumber();
  void SortKept();

  // Looks identifiers up by their view into the line, without a copy.
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view identifier) const { return std::hash<std::string_view>{}(identifier); }
  };

  std::unordered_map<std::string, std::uint64_t, THash, std::equal_to<>> numbers_;  // by identifier, in the file's code units
  std::vector<std::uint64_t> kept_;  // the file's numbers, sorted and each once up to sortedKept_
  std::size_t sortedKept_ = 0;
  std::uint64_t lastNumber_ = 0;
  std::size_t keptAbove_ = 0;  // the first of kept_ above lastNumber_ (once sorted)
};
