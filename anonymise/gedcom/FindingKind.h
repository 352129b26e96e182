#pragma once
// The kinds of what a check of a file finds (CheckFilter.h), which the
// command line and the windows word for the user.

#include <cstddef>
#include <cstdint>

// What a finding gives away.
enum class TFindingKind : std::uint8_t {
  Name,          // NAME and other names
  NamePart,      // GIVN, SURN, NICK, a name's ROMN, …
  Contact,       // addresses, phone numbers, e-mail and web addresses
  Number,        // identity and record numbers
  FreeText,      // any other text
  Note,          // a note, and the lines that go with it
  FileName,      // FILE and programs' file tags
  Identifier,    // a record's identifier that is no plain number
  LivingDate,    // an exact date of someone who may be alive
  LivingPlace,   // a place of someone who may be alive
  LivingAge,     // an age beyond years of someone who may be alive
  LivingTime,    // a time of day of someone who may be alive
  Coordinates,   // MAP, LATI, LONG of someone who may be alive
  NoGedcom,      // a line that is no GEDCOM line
};
inline constexpr std::size_t kFindingKinds = static_cast<std::size_t>(TFindingKind::NoGedcom) + 1;

// Whether a kind belongs to someone who may be alive, whose record the
// finding names.
constexpr bool IsOfTheLiving(TFindingKind kind) {
  return kind >= TFindingKind::LivingDate && kind <= TFindingKind::Coordinates;
}

