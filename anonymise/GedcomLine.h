#pragma once
// One line read as GEDCOM, leniently: optional leading blanks, a level, an
// optional cross-reference, a tag, and an optional value. Runs of blanks and
// tabs separate the parts; one blank or tab separates tag and value, and a
// value of blanks and tabs alone is none. Lines are code units of the file's
// encoding (see CodeUnits.h); every unit the grammar names is below 128, so
// a unit of any other value is only ever part of a cross-reference or a
// value.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
  std::string_view value;  // after the blank or tab that follows the tag; empty when only blanks and tabs follow
  // Written as the grammar has it: no leading blanks, the level without
  // leading zeros, one space between the parts, and a value that follows
  // its tag's space.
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

constexpr auto TagUnits() {
  std::array<bool, 128> units{};
  for (char32_t c = 0; c < 128; ++c) {
    units[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  }
  return units;
}

inline constexpr auto kTagUnits = TagUnits();

inline bool IsTagUnit(char32_t unit) { return unit < 128 && kTagUnits[unit]; }

constexpr bool IsBlank(char32_t unit) { return unit == ' ' || unit == '\t'; }

// "@" + at least one unit that is neither "@" nor a blank + "@".
template <class Units>
bool IsPointer(std::string_view text) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = text.size() / w;
  if (units < 3 || Units::At(text.data()) != '@' || Units::At(text.data() + (units - 1) * w) != '@') return false;
  for (std::size_t i = 1; i + 1 < units; ++i) {
    const char32_t unit = Units::At(text.data() + i * w);
    if (unit == '@' || unit == ' ' || unit == '\t') return false;
  }
  return true;
}

}  // namespace gedcom_line

// False when line is no GEDCOM line; parts is then unspecified.
template <class Units>
bool ParseGedcomLine(std::string_view line, TGedcomLine& parts) {
  using gedcom_line::IsBlank;
  constexpr std::size_t w = Units::kWidth;
  const char* const begin = line.data();
  const std::size_t units = line.size() / w;
  auto at = [begin](std::size_t i) { return Units::At(begin + i * w); };
  auto view = [begin](std::size_t from, std::size_t to) { return std::string_view(begin + from * w, (to - from) * w); };

  std::size_t i = 0;
  while (i < units && IsBlank(at(i))) ++i;
  bool canonical = i == 0;
  const std::size_t levelStart = i;
  int level = 0;
  for (; i < units && at(i) >= '0' && at(i) <= '9'; ++i) {
    level = level * 10 + static_cast<int>(at(i) - '0');
    if (level > TGedcomLine::kMaxLevel) return false;
  }
  if (i == levelStart) return false;
  canonical = canonical && (at(levelStart) != '0' || i == levelStart + 1);
  parts.level = level;

  auto skipDelimiter = [&] {
    const std::size_t start = i;
    while (i < units && IsBlank(at(i))) ++i;
    canonical = canonical && i == start + 1 && at(start) == ' ';
    return i > start;
  };
  if (!skipDelimiter()) return false;

  parts.xref = {};
  if (i < units && at(i) == '@') {
    const std::size_t start = i++;
    while (i < units && at(i) != '@' && !IsBlank(at(i))) ++i;
    if (i == units || at(i) != '@' || i == start + 1) return false;
    parts.xref = view(start, ++i);
    if (!skipDelimiter()) return false;
  }

  const std::size_t tagStart = i;
  std::uint64_t packed = 0;
  for (; i < units && gedcom_line::IsTagUnit(at(i)); ++i) packed = packed << 8 | gedcom_line::Capital(at(i));
  if (i == tagStart || (i < units && !IsBlank(at(i)))) return false;
  parts.tag = view(tagStart, i);
  parts.packedTag = i - tagStart <= TGedcomLine::kMaxPackedTag ? packed : 0;
  std::size_t valueStart = std::min(i + 1, units);
  std::size_t rest = valueStart;
  while (rest < units && IsBlank(at(rest))) ++rest;
  if (rest == units) {
    // Blanks after the tag are no value; one space there is kept as it is.
    canonical = canonical && (i == units || (valueStart == units && at(i) == ' '));
    valueStart = units;
  } else {
    canonical = canonical && at(i) == ' ';
  }
  parts.value = view(valueStart, units);
  parts.canonical = canonical;
  return true;
}
