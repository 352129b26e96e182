#pragma once
// One line read as GEDCOM, leniently: optional leading blanks, a level, an
// optional cross-reference, a tag, and an optional value. Runs of blanks and
// tabs separate the parts; one blank or tab separates tag and value, a
// value of blanks and tabs alone is none, and blanks and tabs after a
// pointer are no part of it. A cross-reference and a pointer may hold blanks
// ("@I 1@"), as GEDCOM 5.5.1 allows. Lines are code units of the file's
// encoding (see CodeUnits.h); every unit the grammar names is below 128, so
// a unit of any other value is only ever part of a cross-reference or a
// value.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CodeUnits.h"
#include "UnitView.h"

// The parts of a GEDCOM line as views into it, in code units' bytes.
struct TGedcomLine {
  static constexpr int kMaxLevel = 99;  // deeper levels are taken for no GEDCOM line at all
  static constexpr std::size_t kMaxPackedTag = 7;

  int level = 0;
  std::string_view xref;   // "@I1@", or empty
  std::string_view tag;
  // The tag's units in capitals, eight bits each, as one number (see
  // PackedTag), so that tags match without regard to letter case; 0 for a
  // tag of more than kMaxPackedTag units.
  std::uint64_t packedTag = 0;
  // After the blank or tab that follows the tag; empty when only blanks and
  // tabs follow; a pointer without the blanks after it.
  std::string_view value;
  // Written as the grammar has it: no leading blanks, the level without
  // leading zeros, one space between the parts, and a value that follows
  // its tag's space (and no blank after a pointer).
  bool canonical = false;
};

namespace gedcom_line {

// A unit in capitals when it is a small ASCII letter.
constexpr char32_t Capital(char32_t unit) { return unit - ((unit - U'a' < 26) << 5); }

}  // namespace gedcom_line

// An ASCII tag as TGedcomLine::packedTag holds it, for comparisons.
constexpr std::uint64_t PackedTag(std::string_view ascii) {
  std::uint64_t packed = 0;
  for (char c : ascii) packed = packed << 8 | gedcom_line::Capital(static_cast<unsigned char>(c));
  return ascii.size() <= TGedcomLine::kMaxPackedTag ? packed : 0;
}

namespace gedcom_line {

// Each unit below 128 that may stand in a tag, in capitals; 0 for the others.
constexpr auto TagCapitals() {
  std::array<unsigned char, 128> capitals{};
  for (char32_t c = 0; c < 128; ++c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') capitals[c] = static_cast<unsigned char>(c);
    if (c >= 'a' && c <= 'z') capitals[c] = static_cast<unsigned char>(c - 'a' + 'A');
  }
  return capitals;
}

inline constexpr auto kTagCapitals = TagCapitals();

// The unit in capitals when it may stand in a tag, else 0.
inline unsigned char TagCapital(char32_t unit) { return unit < 128 ? kTagCapitals[unit] : 0; }

inline bool IsTagUnit(char32_t unit) { return TagCapital(unit) != 0; }

constexpr bool IsBlank(char32_t unit) { return unit == ' ' || unit == '\t'; }

// "@", a unit that is neither "@" nor a blank, any units but "@", and "@":
// GEDCOM 5.5.1's pointers may hold blanks ("@I 1@"). Blanks and tabs after
// it are no part of it. Inline: both runs ask it of every pointer, and a
// call cost more (make bench).
template <class Units>
QUILLMASK_ALWAYS_INLINE inline bool IsPointer(std::string_view text) {
  const TUnitView<Units> units(text);
  std::size_t end = units.size();
  while (end > 0 && IsBlank(units[end - 1])) --end;
  if (end < 3 || units[0] != '@' || units[end - 1] != '@' || IsBlank(units[1])) return false;
  for (std::size_t i = 1; i + 1 < end; ++i) {
    if (units[i] == '@') return false;
  }
  return true;
}

// A byte order mark, as the first unit of a line, in the file's encoding.
template <class Units>
std::size_t ByteOrderMarkSize(std::string_view line) {
  if constexpr (Units::kWidth == 1) {
    return line.starts_with("\xef\xbb\xbf") ? 3 : 0;
  } else {
    return line.size() >= Units::kWidth && Units::At(line.data()) == 0xfeff ? Units::kWidth : 0;
  }
}

// line without the byte order marks at its start (files joined together
// leave them) and the NULs and Ctrl-Zs at its end (DOS programs padded files
// with them): none of them is part of its GEDCOM.
template <class Units>
std::string_view WithoutJunk(std::string_view line) {
  // Most lines start with a digit or a blank and end in a printable unit.
  if (line.empty()) return line;
  const char32_t firstUnit = Units::At(line.data()), lastUnit = Units::At(line.data() + line.size() - Units::kWidth);
  if (firstUnit < 128 && lastUnit != 0 && lastUnit != 0x1a) return line;
  while (const std::size_t mark = ByteOrderMarkSize<Units>(line)) line.remove_prefix(mark);
  while (!line.empty()) {
    const char32_t last = Units::At(line.data() + line.size() - Units::kWidth);
    if (last != 0 && last != 0x1a) break;
    line.remove_suffix(Units::kWidth);
  }
  return line;
}

template <class Units>
bool IsBlankLine(std::string_view line) {
  const TUnitView<Units> units(line);
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!IsBlank(units[i])) return false;
  }
  return true;
}

}  // namespace gedcom_line

namespace gedcom_line {

// The level, the blanks after it and the cross-reference with the blanks
// after it; at is then the tag's first unit.
template <class Units>
bool ParseLevelAndXref(std::string_view line, TGedcomLine& parts, std::size_t& at, bool& canonical) {
  constexpr std::size_t w = Units::kWidth;
  const char* const begin = line.data();
  const std::size_t units = line.size() / w;
  const TUnitView<Units> unit(line);

  std::size_t i = 0;
  while (i < units && IsBlank(unit[i])) ++i;
  canonical = i == 0;
  const std::size_t levelStart = i;
  int level = 0;
  for (; i < units && unit[i] >= '0' && unit[i] <= '9'; ++i) {
    level = level * 10 + static_cast<int>(unit[i] - '0');
    if (level > TGedcomLine::kMaxLevel) return false;
  }
  if (i == levelStart) return false;
  canonical = canonical && (unit[levelStart] != '0' || i == levelStart + 1);
  parts.level = level;

  auto skipDelimiter = [&] {
    const std::size_t start = i;
    while (i < units && IsBlank(unit[i])) ++i;
    canonical = canonical && i == start + 1 && unit[start] == ' ';
    return i > start;
  };
  // A cross-reference may follow the level without a blank ("0@I1@ INDI").
  if (i < units && unit[i] == '@') {
    canonical = false;
  } else if (!skipDelimiter()) {
    return false;
  }

  parts.xref = {};
  if (i < units && unit[i] == '@') {
    const std::size_t start = i++;
    if (i == units || unit[i] == '@' || IsBlank(unit[i])) return false;
    while (i < units && unit[i] != '@') ++i;
    if (i == units) return false;
    parts.xref = std::string_view(begin + start * w, (i + 1 - start) * w);
    ++i;
    if (!skipDelimiter()) return false;
  }
  at = i;
  return true;
}

// The tag from unit at on, and the value after it.
template <class Units>
bool ParseTagAndValue(std::string_view line, std::size_t at, bool canonical, TGedcomLine& parts) {
  constexpr std::size_t w = Units::kWidth;
  const char* const begin = line.data();
  const std::size_t units = line.size() / w;
  const TUnitView<Units> unit(line);

  std::size_t i = at;
  std::uint64_t packed = 0;
  for (; i < units; ++i) {
    const unsigned char capital = TagCapital(unit[i]);
    if (capital == 0) break;
    packed = packed << 8 | capital;
  }
  if (i == at || (i < units && !IsBlank(unit[i]))) return false;
  parts.tag = std::string_view(begin + at * w, (i - at) * w);
  parts.packedTag = i - at <= TGedcomLine::kMaxPackedTag ? packed : 0;
  std::size_t valueStart = std::min(i + 1, units);
  std::size_t rest = valueStart;
  while (rest < units && IsBlank(unit[rest])) ++rest;
  if (rest == units) {
    // Blanks after the tag are no value; one space there is kept as it is.
    canonical = canonical && (i == units || (valueStart == units && unit[i] == ' '));
    valueStart = units;
  } else {
    canonical = canonical && unit[i] == ' ';
  }
  std::size_t valueEnd = units;
  if (unit[units - 1] <= ' ' && valueStart < units && unit[valueStart] == '@' &&
      IsPointer<Units>(line.substr(valueStart * w))) {
    while (IsBlank(unit[valueEnd - 1])) --valueEnd;
    canonical = false;
  }
  parts.value = std::string_view(begin + valueStart * w, (valueEnd - valueStart) * w);
  parts.canonical = canonical;
  return true;
}

}  // namespace gedcom_line

// False when line is no GEDCOM line; parts is then unspecified.
template <class Units>
bool ParseGedcomLine(std::string_view line, TGedcomLine& parts) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  const TUnitView<Units> unit(line);
  // Most lines have a level of one digit and a tag right after its space.
  if (units > 2 && unit[0] - '0' <= 9 && unit[1] == ' ' && gedcom_line::IsTagUnit(unit[2])) {
    parts.level = static_cast<int>(unit[0] - '0');
    parts.xref = {};
    return gedcom_line::ParseTagAndValue<Units>(line, 2, true, parts);
  }
  std::size_t tag = 0;
  bool canonical = false;
  return gedcom_line::ParseLevelAndXref<Units>(line, parts, tag, canonical) &&
         gedcom_line::ParseTagAndValue<Units>(line, tag, canonical, parts);
}
