#pragma once
// Whether a value is kept: the rule of its tag (MaskedTags.h), the lines it
// stands under (OpenLineFlags.h), and the value's shape (ValueShapes.h). A
// value is kept only where its rule says so and it has the shape the rule
// asks for; every other value is masked. The thorough filter asks MaskOf,
// knowing the lines above; the default run's count asks MaskAlone, for a
// line wherever it stands (MaskedValueCount.h).

#include <string>
#include <string_view>
#include <vector>

#include "CodeUnits.h"
#include "GedcomLine.h"
#include "MaskedTags.h"
#include "OpenLineFlags.h"

namespace mask_rules {

// "M", "F", "U" or "X", in either case; inline for the default run's count.
template <class Units>
bool IsSex(std::string_view value) {
  if (value.size() != Units::kWidth) return false;
  const char32_t capital = gedcom_line::Capital(Units::At(value.data()));
  return capital == 'M' || capital == 'F' || capital == 'U' || capital == 'X';
}

}  // namespace mask_rules

// The mask for value, of a line of this level under rule, standing under
// lines of the kinds parent holds. TMask::None when the value is kept; an
// empty value has nothing to mask. A record's own line (level 0) keeps no
// value. Defined for the code units of CodeUnits.h.
template <class Units>
TMask MaskOf(TTagRule rule, int level, std::string_view value, TOpen parent);

// The mask a value gets wherever a line of this level stands.
template <class Units>
TMask MaskAlone(TTagRule rule, int level, std::string_view value);

// Every word that a value a rule keeps by a list of GEDCOM's words may
// hold, in capitals: the lists' words, the flags Y and N, and the sexes.
std::vector<std::string> WordsOfKeptLists();
