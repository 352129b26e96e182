#pragma once
// What a safe value looks like: the shapes the thorough filter keeps a value
// in (an age, a coordinate, a media type, a language, a record's identifier,
// ...; dates and times are GedcomDates.h's, the words of a rule's list
// MaskRules.cpp's). Every test reads code units (CodeUnits.h) and compares
// ASCII only, so a value with a letter beyond ASCII fits no shape but a
// place's. Defined for the code units of CodeUnits.h.

#include <cstddef>
#include <string>
#include <string_view>

#include "GedcomLine.h"

namespace value_shapes {

// One to maxDigits digits and nothing else.
template <class Units>
bool IsPlainNumber(std::string_view value, std::size_t maxDigits);

// A count as programs write one for themselves: at most three digits, no
// sign, blank or separator, so that no telephone number or identifier fits.
template <class Units>
bool IsSmallCount(std::string_view value);

// "42y", "< 8y 3m 2d", ">70", "CHILD", "45": an age in GEDCOM's syntax.
template <class Units>
bool IsAge(std::string_view value);

// An age (IsAge) with its years only, in ASCII: "60y 0m 20d" -> "60y",
// "< 3m" -> "0y"; its words (CHILD, INFANT, STILLBORN) as they stand.
template <class Units>
void AgeInYears(std::string_view age, std::string& years);

// "N52.5123", "W4.25", "-4.25": a latitude or longitude.
template <class Units>
bool IsCoordinate(std::string_view value);

// "text/plain", "image/jpeg": a registered top-level type and a subtype.
template <class Units>
bool IsMediaType(std::string_view value);

// A language GEDCOM 5.5.1 names ("English", "Serbo_Croa"), or a language
// tag ("en", "nl-NL", "zh-Hant").
template <class Units>
bool IsLanguage(std::string_view value);

// "_SKYPEID http://xmlns.com/foaf/0.1/skypeID": an extension tag and the
// address that defines it.
template <class Units>
bool IsTagDefinition(std::string_view value);

// "@I1@", but no calendar escape ("@#DJULIAN@"). Inline: the default run's
// count asks it of every pointer it keeps, and a call cost more (make bench).
template <class Units>
QUILLMASK_ALWAYS_INLINE inline bool IsPointerValue(std::string_view value) {
  return gedcom_line::IsPointer<Units>(value) && Units::At(value.data() + Units::kWidth) != '#';
}

// A record's identifier as programs number them, which says nothing but
// the number: "@I1@", "@f23@", "@123@", and GEDCOM 7's "@VOID@".
template <class Units>
bool IsPlainIdentifier(std::string_view pointer);

}  // namespace value_shapes
