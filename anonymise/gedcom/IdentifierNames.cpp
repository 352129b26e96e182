#include "IdentifierNames.h"

#include <algorithm>

#include "CodeUnits.h"
#include "GedcomLine.h"
#include "UnitView.h"

namespace {

// A plain identifier has at most this many digits (ValueShapes.h); no name
// given reaches more.
constexpr std::size_t kMostDigits = 12;

// Names are given in one sitting: kept numbers noted before that are sorted
// whenever they have doubled, so that a file that repeats a few of them
// holds each once.
constexpr std::size_t kFewestToSort = 4096;

}  // namespace

// An identifier that the copy keeps is a line's cross-reference, which the
// line's first "@" begins, or its value, a pointer, which ends the line but
// for blanks and the junk that GedcomLine.h reads past. Either is looked at
// only as far as it may be an "@X<number>@" (or "@x<number>@"). A line of
// the usual form has no cross-reference: its tag stands where one would.
template <class Units>
void TIdentifierNames::NoteKeptIn(std::string_view line, bool usual) {
  const TUnitView<Units> units(line);
  std::size_t start = 2;
  if (!usual) {
    const char* const first = Units::Find(line.data(), line.data() + units.size() * Units::kWidth, '@');
    if (first == nullptr) return;
    start = static_cast<std::size_t>(first - line.data()) / Units::kWidth;
  }
  auto isDigit = [](char32_t unit) { return unit - '0' < 10; };
  auto isX = [](char32_t unit) { return (unit | 0x20) == 'x'; };
  // "X" and the digits after the first "@", up to "@".
  std::size_t i = start + 1;
  if (!usual && i < units.size() && isX(units[i])) {
    std::uint64_t number = 0;
    for (++i; i < units.size() && i <= start + 1 + kMostDigits && isDigit(units[i]); ++i) {
      number = number * 10 + (units[i] - '0');
    }
    if (i > start + 2 && i < units.size() && units[i] == '@') NoteNumber(number);
  }
  // Back from the last "@" over the digits, to "X" and "@".
  std::size_t last = units.size();
  while (last > start + 3 &&
         (gedcom_line::IsBlank(units[last - 1]) || units[last - 1] == 0 || units[last - 1] == kEndOfFileMark)) {
    --last;
  }
  if (last <= start + 3 || units[last - 1] != '@') return;
  std::size_t digits = last - 1;
  while (digits > start + 2 && last - 1 - digits < kMostDigits && isDigit(units[digits - 1])) --digits;
  if (digits == last - 1 || !isX(units[digits - 1]) || units[digits - 2] != '@') return;
  std::uint64_t number = 0;
  for (std::size_t d = digits; d + 1 < last; ++d) number = number * 10 + (units[d] - '0');
  NoteNumber(number);
}

void TIdentifierNames::NoteNumber(std::uint64_t number) {
  kept_.push_back(number);
  if (kept_.size() >= 2 * sortedKept_ + kFewestToSort) SortKept();
}

void TIdentifierNames::SortKept() {
  std::sort(kept_.begin(), kept_.end());
  kept_.erase(std::unique(kept_.begin(), kept_.end()), kept_.end());
  sortedKept_ = kept_.size();
}

// The next number above the last that the file keeps for none of its own.
std::uint64_t TIdentifierNames::NextNumber() {
  if (kept_.size() != sortedKept_) SortKept();
  ++lastNumber_;
  while (keptAbove_ < kept_.size() && kept_[keptAbove_] < lastNumber_) ++keptAbove_;
  for (; keptAbove_ < kept_.size() && kept_[keptAbove_] == lastNumber_; ++keptAbove_) ++lastNumber_;
  return lastNumber_;
}

template <class Units>
void TIdentifierNames::AppendName(std::string_view pointer, std::string& out) {
  auto entry = numbers_.find(pointer);
  if (entry == numbers_.end()) entry = numbers_.emplace(pointer, NextNumber()).first;
  out += Units::Encode("@X" + std::to_string(entry->second) + "@");
}

#define QUILLMASK_IDENTIFIER_NAMES_FOR(Units)                                \
  template void TIdentifierNames::NoteKeptIn<Units>(std::string_view, bool); \
  template void TIdentifierNames::AppendName<Units>(std::string_view, std::string&);
QUILLMASK_IDENTIFIER_NAMES_FOR(TByteUnits)
QUILLMASK_IDENTIFIER_NAMES_FOR(TUtf16Units<false>)
QUILLMASK_IDENTIFIER_NAMES_FOR(TUtf16Units<true>)
#undef QUILLMASK_IDENTIFIER_NAMES_FOR
