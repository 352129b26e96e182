#pragma once
// What an open line of GEDCOM's tree gives the lines below it
// (OpenLines.h), as one set of flags.

#include <cstdint>

// What an open line gives the lines below it, and what a line stands below:
// the kinds of line the rules ask about (MaskRules.h), and what the readings
// remember of it.
enum class TOpen : std::uint16_t {
  None = 0,
  UnderGedcom = 1 << 0,   // right below the header's GEDC, the file's format
  UnderHead = 1 << 1,     // right below the level-0 HEAD
  UnderProgram = 1 << 2,  // right below the header's SOUR, which names the exporting program
  UnderName = 1 << 3,     // right below a person's name (not the exporting program's)
  UnderPlace = 1 << 4,    // right below a PLAC
  UnderForm = 1 << 5,     // right below a FORM
  UnderVariant = 1 << 6,  // right below a ROMN or FONE
  Gone = 1 << 7,          // its value was masked or empty: continuation lines below it go too
  InChange = 1 << 8,      // a CHAN or below one: when the record last changed
  // The header's other lines whose own lines below it keeps.
  UnderCharacterSet = 1 << 9,  // right below the header's CHAR
  UnderSchema = 1 << 10,       // right below the header's SCHMA, which lists the extension tags
  UnderGedcomForm = 1 << 11,   // right below the FORM of the header's GEDC
  Protected = 1 << 12,    // below a pointer to someone who may be alive: the copy protects their facts here too
};

constexpr TOpen operator|(TOpen a, TOpen b) {
  return static_cast<TOpen>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr TOpen operator&(TOpen a, TOpen b) {
  return static_cast<TOpen>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
constexpr TOpen& operator|=(TOpen& a, TOpen b) { return a = a | b; }
constexpr TOpen Without(TOpen set, TOpen flags) {
  return static_cast<TOpen>(static_cast<std::uint16_t>(set) & ~static_cast<std::uint16_t>(flags));
}
constexpr bool Has(TOpen set, TOpen flag) { return (set & flag) != TOpen::None; }
