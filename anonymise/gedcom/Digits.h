#pragma once
// Digits as the shapes of values and the dates read them, in code units.

#include <cstddef>

#include "UnitView.h"

namespace digit_shapes {

constexpr bool IsDigit(char32_t unit) { return unit - '0' <= 9; }

// The number of digits that word starts with.
template <class Units>
std::size_t LeadingDigits(TUnitView<Units> word) {
  std::size_t digits = 0;
  while (digits < word.size() && IsDigit(word[digits])) ++digits;
  return digits;
}

// One to maxDigits digits and nothing else.
template <class Units>
bool IsDigits(TUnitView<Units> word, std::size_t maxDigits) {
  return !word.empty() && word.size() <= maxDigits && LeadingDigits(word) == word.size();
}

}  // namespace digit_shapes
