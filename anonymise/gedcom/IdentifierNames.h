#pragma once
// The names the thorough copy gives the identifiers that are no plain number
// ("@JanSmit@", "@I 1@"): "@X1@", "@X2@", ... in the order in which the copy
// first writes them, so that the same input gives the same copy in every
// run, and always the same name for the same identifier, so that the
// records stay linked. No name is one that the file itself may keep: the
// first reading notes every "@X<number>@" of the file (in either letter
// case) before the copy names any. Without that reading, a name may be one
// of the file's.
//
// Memory: each renamed identifier with its number, and a number for each
// "@X<number>@" of the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TIdentifierNames {
 public:
  // A line of the first reading, in the file's order and code units
  // (CodeUnits.h).
  template <class Units>
  void NoteKept(std::string_view line);

  // Appends to out, in the same code units, the name of pointer: an
  // identifier in the file's code units that is no plain number.
  template <class Units>
  void AppendName(std::string_view pointer, std::string& out);

 private:
  std::uint64_t NextNumber();
  void SortKept();

  std::unordered_map<std::string, std::uint64_t> numbers_;  // by identifier, in the file's code units
  std::vector<std::uint64_t> kept_;  // the file's numbers, sorted and each once up to sortedKept_
  std::size_t sortedKept_ = 0;
  std::uint64_t lastNumber_ = 0;
  std::size_t keptAbove_ = 0;  // the first of kept_ above lastNumber_ (once sorted)
};
