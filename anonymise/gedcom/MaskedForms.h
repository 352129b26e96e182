#pragma once
// How a masked value is written, so that its line keeps its tag's syntax
// (TMask, MaskedTags.h): the part of the value that stays, the part that the
// mask or a pseudonym replaces, and what is written around it.

#include <string_view>

#include "MaskedTags.h"

struct TMaskedForm {
  std::string_view kept;     // the value's start, written as it stands, in the file's units
  std::string_view opening;  // ASCII written before the mask: "(", or a URI's scheme for one that may not stay
  std::string_view masked;   // the rest of the value, which the mask replaces, in the file's units
  std::string_view closing;  // ASCII written after the mask: ")"
};

// The form of value under mask, which is not TMask::None; views of value
// and of constants. Defined for the code units of CodeUnits.h.
template <class Units>
TMaskedForm MaskedFormOf(TMask mask, std::string_view value);
