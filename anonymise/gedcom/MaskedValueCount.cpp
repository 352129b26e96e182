/*
 * Strips junk, parses the line and judges its value by its tag's rule and level, without the lines
 * above.
 */
#include "MaskedValueCount.h"

#include "CodeUnits.h"

template <class Units>
bool HoldsMaskedValueByReading(std::string_view line) {
  line = gedcom_line::WithoutJunk<Units>(line);
  TGedcomLine parts;
  if (!ParseGedcomLine<Units>(line, parts)) return !gedcom_line::IsBlankLine<Units>(line);
  const TTagRule rule = RuleOf<Units>(parts);
  // An unknown tag counts even when its value is empty.
  return rule == TTagRule::NotATag || MaskAlone<Units>(rule, parts.level, parts.value) != TMask::None;
}

// The header only declares the template, so callers link against these instantiations.
template bool HoldsMaskedValueByReading<TByteUnits>(std::string_view);
template bool HoldsMaskedValueByReading<TUtf16Units<false>>(std::string_view);
template bool HoldsMaskedValueByReading<TUtf16Units<true>>(std::string_view);
