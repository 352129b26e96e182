#include "IdentifierNames.h"

#include <algorithm>

#include "CodeUnits.h"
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

// Looks at every "@" of the line, whatever the line holds: a name that a
// value of text spells is left free as well, which costs nothing.
template <class Units>
void TIdentifierNames::NoteKept(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const char* const end = line.data() + line.size() - line.size() % w;
  for (const char* at = Units::Find(line.data(), end, '@'); at != nullptr; at = Units::Find(at + w, end, '@')) {
    const TUnitView<Units> rest(std::string_view(at + w, static_cast<std::size_t>(end - at - w)));
    if (rest.empty() || (rest[0] != 'X' && rest[0] != 'x')) continue;
    std::uint64_t number = 0;
    std::size_t i = 1;
    for (; i < rest.size() && i <= kMostDigits && rest[i] >= '0' && rest[i] <= '9'; ++i) {
      number = number * 10 + (rest[i] - '0');
    }
    if (i > 1 && i < rest.size() && rest[i] == '@') {
      kept_.push_back(number);
      if (kept_.size() >= 2 * sortedKept_ + kFewestToSort) SortKept();
    }
  }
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
  auto [entry, added] = numbers_.try_emplace(std::string(pointer), 0);
  if (added) entry->second = NextNumber();
  out += Units::Encode("@X" + std::to_string(entry->second) + "@");
}

#define QUILLMASK_IDENTIFIER_NAMES_FOR(Units)                                \
  template void TIdentifierNames::NoteKept<Units>(std::string_view);         \
  template void TIdentifierNames::AppendName<Units>(std::string_view, std::string&);
QUILLMASK_IDENTIFIER_NAMES_FOR(TByteUnits)
QUILLMASK_IDENTIFIER_NAMES_FOR(TUtf16Units<false>)
QUILLMASK_IDENTIFIER_NAMES_FOR(TUtf16Units<true>)
#undef QUILLMASK_IDENTIFIER_NAMES_FOR
