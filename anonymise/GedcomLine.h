#pragma once
// One line read as GEDCOM: optional leading blanks, a level, an optional
// cross-reference, a tag, and an optional value after one space. Lines are
// code units of the file's encoding (see CodeUnits.h); every unit the
// grammar names is below 128, so a unit of any other value is only ever
// part of a cross-reference or a value.

#include <cstddef>
#include <string_view>

// The parts of a GEDCOM line as views into it, in code units' bytes.
struct TGedcomLine {
  static constexpr int kMaxLevel = 99;  // deeper levels are taken for no GEDCOM line at all

  int level = 0;
  std::string_view xref;   // "@I1@", or empty
  std::string_view tag;
  std::string_view value;  // after the space that follows the tag
  bool hasValue = false;   // a space follows the tag (the value may still be empty)
  // Written as the grammar has it: no leading blanks, the level without
  // leading zeros, and one space between the parts.
  bool canonical = false;
};

namespace gedcom_line {

inline bool IsTagUnit(char32_t unit) {
  return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') || (unit >= '0' && unit <= '9') ||
         unit == '_';
}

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
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&](std::size_t i) { return Units::At(line.data() + i * w); };
  auto view = [&](std::size_t from, std::size_t to) { return line.substr(from * w, (to - from) * w); };
  auto isBlank = [](char32_t unit) { return unit == ' ' || unit == '\t'; };

  std::size_t i = 0;
  while (i < units && isBlank(at(i))) ++i;
  parts.canonical = i == 0;
  const std::size_t levelStart = i;
  int level = 0;
  for (; i < units && at(i) >= '0' && at(i) <= '9'; ++i) {
    level = level * 10 + static_cast<int>(at(i) - '0');
    if (level > TGedcomLine::kMaxLevel) return false;
  }
  if (i == levelStart) return false;
  parts.canonical = parts.canonical && (at(levelStart) != '0' || i == levelStart + 1);
  parts.level = level;

  auto skipDelimiter = [&] {
    const std::size_t start = i;
    while (i < units && at(i) == ' ') ++i;
    parts.canonical = parts.canonical && i == start + 1;
    return i > start;
  };
  if (!skipDelimiter()) return false;

  parts.xref = {};
  if (i < units && at(i) == '@') {
    const std::size_t start = i++;
    while (i < units && at(i) != '@' && !isBlank(at(i))) ++i;
    if (i == units || at(i) != '@' || i == start + 1) return false;
    parts.xref = view(start, ++i);
    if (!skipDelimiter()) return false;
  }

  const std::size_t tagStart = i;
  while (i < units && gedcom_line::IsTagUnit(at(i))) ++i;
  if (i == tagStart) return false;
  parts.tag = view(tagStart, i);
  parts.hasValue = i < units;
  if (parts.hasValue && at(i) != ' ') return false;
  parts.value = parts.hasValue ? view(i + 1, units) : std::string_view();
  return true;
}
