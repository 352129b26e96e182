#pragma once
// The tags whose values give people away: the thorough filter masks their
// values and keeps their lines, and a default run counts the lines it copies
// with such a value unchanged. This table is the only place that lists them
// (the README shows it too).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "GedcomLine.h"

enum class TTagRule : std::uint8_t {
  Keep,          // not in the table
  Value,         // masked as kValueMask wherever it stands
  Name,          // masked as kNameMask wherever it stands
  PersonalName,  // NAME: as Name, except in the header's SOUR, where it names the exporting program
  NameVariant,   // masked as kNameMask under a NAME; elsewhere it belongs to a place or a file
  PersonTitle,   // masked as kValueMask directly under a level-0 INDI; elsewhere it titles a source or a file
};

namespace masked_tags {

inline constexpr std::string_view kNameMask = "++++++ /******/";
inline constexpr std::string_view kValueMask = "******";

struct TEntry {
  std::string_view tag;
  TTagRule rule;
};

inline constexpr TEntry kTable[] = {
    // Personal names, their parts and their other forms.
    {"NAME", TTagRule::PersonalName},
    {"GIVN", TTagRule::Value},
    {"SURN", TTagRule::Value},
    {"NICK", TTagRule::Value},
    {"NPFX", TTagRule::Value},
    {"SPFX", TTagRule::Value},
    {"NSFX", TTagRule::Value},
    {"_MARNM", TTagRule::Value},
    {"_AKA", TTagRule::Name},
    {"ALIA", TTagRule::Name},
    {"ROMN", TTagRule::NameVariant},
    {"FONE", TTagRule::NameVariant},
    {"TRAN", TTagRule::NameVariant},
    // Contact data and addresses.
    {"ADDR", TTagRule::Value},
    {"ADR1", TTagRule::Value},
    {"ADR2", TTagRule::Value},
    {"ADR3", TTagRule::Value},
    {"POST", TTagRule::Value},
    {"PHON", TTagRule::Value},
    {"EMAIL", TTagRule::Value},
    {"EMAI", TTagRule::Value},
    {"FAX", TTagRule::Value},
    {"WWW", TTagRule::Value},
    // Person and record identifiers.
    {"SSN", TTagRule::Value},
    {"IDNO", TTagRule::Value},
    {"AFN", TTagRule::Value},
    {"RFN", TTagRule::Value},
    {"REFN", TTagRule::Value},
    {"FSID", TTagRule::Value},
    {"_FSFTID", TTagRule::Value},
    {"UID", TTagRule::Value},
    {"_UID", TTagRule::Value},
    {"EXID", TTagRule::Value},
    // Free text that names people.
    {"TEXT", TTagRule::Value},
    {"PAGE", TTagRule::Value},
    {"AUTH", TTagRule::Value},
    {"FILE", TTagRule::Value},
    {"TITL", TTagRule::PersonTitle},
};

inline constexpr std::size_t kLongestTag = 8;

// A tag of ASCII units as one number, for the lookup; 0 for a tag that
// cannot be in the table.
constexpr std::uint64_t Packed(std::string_view ascii) {
  if (ascii.size() > kLongestTag) return 0;
  std::uint64_t packed = 0;
  for (char c : ascii) packed = packed << 8 | static_cast<unsigned char>(c);
  return packed;
}

struct TPackedEntry {
  std::uint64_t tag;
  TTagRule rule;
};

constexpr auto SortedTable() {
  std::array<TPackedEntry, std::size(kTable)> sorted{};
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = {Packed(kTable[i].tag), kTable[i].rule};
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
  return sorted;
}

inline constexpr auto kSorted = SortedTable();

}  // namespace masked_tags

// The rule for a tag given as code units of the file's encoding.
template <class Units>
TTagRule RuleOf(std::string_view tag) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = tag.size() / w;
  if (units > masked_tags::kLongestTag) return TTagRule::Keep;
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < units; ++i) packed = packed << 8 | Units::At(tag.data() + i * w);  // tag units are ASCII
  const auto& table = masked_tags::kSorted;
  const auto hit = std::lower_bound(table.begin(), table.end(), packed,
                                    [](const masked_tags::TPackedEntry& entry, std::uint64_t key) { return entry.tag < key; });
  return hit != table.end() && hit->tag == packed ? hit->rule : TTagRule::Keep;
}

// A line the default filter keeps although it holds a value that the table
// masks wherever it stands: not empty and no pointer. Rules that depend on
// where the line stands are left out, since the default run does not look
// beyond the line.
template <class Units>
bool HoldsMaskedValue(std::string_view line) {
  TGedcomLine parts;
  if (!ParseGedcomLine<Units>(line, parts) || parts.value.empty()) return false;
  const TTagRule rule = RuleOf<Units>(parts.tag);
  return (rule == TTagRule::Value || rule == TTagRule::Name) && !gedcom_line::IsPointer<Units>(parts.value);
}
