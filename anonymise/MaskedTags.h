#pragma once
// The tags whose values give people away: the thorough filter masks their
// values and keeps their lines, and a default run counts the lines it copies
// with such a value unchanged. This table is the only place that lists them
// (the README shows it too).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomLine.h"


enum class TTagRule : std::uint8_t {
  Keep,          // not in the table
  Value,         // masked as kValueMask wherever it stands
  Name,          // masked as kNameMask wherever it stands
  PersonalName,  // NAME: as Name, except in the header's SOUR, where it names the exporting program
  NameVariant,   // masked as kNameMask under a NAME; elsewhere it belongs to a place or a file
  Description,   // an event's or attribute's free text: masked as kValueMask unless it is "Y"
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
    // Address parts and the copyright line, which names the file's author.
    {"CITY", TTagRule::Value},
    {"STAE", TTagRule::Value},
    {"CTRY", TTagRule::Value},
    {"COPR", TTagRule::Value},
    // Free text that names people: source texts, citations, titles of
    // people, sources and media, and what programs add of their own.
    {"TEXT", TTagRule::Value},
    {"PAGE", TTagRule::Value},
    {"AUTH", TTagRule::Value},
    {"FILE", TTagRule::Value},
    {"TITL", TTagRule::Value},
    {"PUBL", TTagRule::Value},
    {"ABBR", TTagRule::Value},
    {"CAUS", TTagRule::Value},
    {"_FOOT", TTagRule::Value},
    {"_ABBR", TTagRule::Value},
    {"_TEXT", TTagRule::Value},
    {"_MDCL", TTagRule::Value},
    {"_NAMS", TTagRule::Value},
    {"_DCAUSE", TTagRule::Value},
    {"COMM", TTagRule::Value},
    {"PHRASE", TTagRule::Value},
    // Events and attributes, whose value is free text ("1 BURI Willis
    // Cemetery", "1 MARR Rev. Albert Tenney", "1 OCCU Lord of Raby").
    {"ADOP", TTagRule::Description}, {"BAPM", TTagRule::Description}, {"BARM", TTagRule::Description},
    {"BASM", TTagRule::Description}, {"BIRT", TTagRule::Description}, {"BLES", TTagRule::Description},
    {"BURI", TTagRule::Description}, {"CENS", TTagRule::Description}, {"CHR", TTagRule::Description},
    {"CHRA", TTagRule::Description}, {"CONF", TTagRule::Description}, {"CREM", TTagRule::Description},
    {"DEAT", TTagRule::Description}, {"EMIG", TTagRule::Description}, {"FCOM", TTagRule::Description},
    {"GRAD", TTagRule::Description}, {"IMMI", TTagRule::Description}, {"NATU", TTagRule::Description},
    {"ORDN", TTagRule::Description}, {"PROB", TTagRule::Description}, {"RETI", TTagRule::Description},
    {"WILL", TTagRule::Description}, {"EVEN", TTagRule::Description}, {"ANUL", TTagRule::Description},
    {"DIV", TTagRule::Description}, {"DIVF", TTagRule::Description}, {"ENGA", TTagRule::Description},
    {"MARB", TTagRule::Description}, {"MARC", TTagRule::Description}, {"MARL", TTagRule::Description},
    {"MARR", TTagRule::Description}, {"MARS", TTagRule::Description}, {"CAST", TTagRule::Description},
    {"DSCR", TTagRule::Description}, {"EDUC", TTagRule::Description}, {"NATI", TTagRule::Description},
    {"NCHI", TTagRule::Description}, {"NMR", TTagRule::Description}, {"OCCU", TTagRule::Description},
    {"PROP", TTagRule::Description}, {"RELI", TTagRule::Description}, {"RESI", TTagRule::Description},
    {"FACT", TTagRule::Description},
};

inline constexpr std::size_t kLongestTag = TGedcomLine::kMaxPackedTag;

// The table as an open-addressed hash of the packed tags, with a multiplier
// chosen so that no two tags share a slot: a lookup is one multiplication,
// one load and one comparison. A slot holds the packed tag with its rule in
// the top byte, which no tag of seven units reaches.
inline constexpr int kSlotBits = 10;
inline constexpr int kRuleShift = 56;

constexpr std::size_t SlotOf(std::uint64_t packed, std::uint64_t multiplier) {
  return static_cast<std::size_t>((packed * multiplier) >> (64 - kSlotBits));
}

constexpr std::uint64_t FindMultiplier() {
  for (std::uint64_t multiplier = 0x9E3779B97F4A7C15;; multiplier = (multiplier * 6364136223846793005U + 1442695040888963407U) | 1) {
    std::array<bool, 1 << kSlotBits> taken{};
    bool clash = false;
    for (std::size_t i = 0; i < std::size(kTable) && !clash; ++i) {
      const std::size_t slot = SlotOf(PackedTag(kTable[i].tag), multiplier);
      clash = taken[slot];
      taken[slot] = true;
    }
    if (!clash) return multiplier;
  }
}

inline constexpr std::uint64_t kMultiplier = FindMultiplier();

constexpr auto Slots() {
  std::array<std::uint64_t, 1 << kSlotBits> slots{};
  for (const TEntry& entry : kTable) {
    slots[SlotOf(PackedTag(entry.tag), kMultiplier)] =
        PackedTag(entry.tag) | std::uint64_t{static_cast<std::uint8_t>(entry.rule)} << kRuleShift;
  }
  return slots;
}

inline constexpr auto kSlots = Slots();

// Which pairs of units below 256 start a tag that is masked wherever it
// stands, one bit per pair: most lines of a file are ruled out by the first
// two units of their tag. Every byte is such a unit, so a file of bytes
// needs no range check.
constexpr auto Starts() {
  std::array<std::uint64_t, 256 * 256 / 64> bits{};
  for (const TEntry& entry : kTable) {
    if (entry.rule != TTagRule::Value && entry.rule != TTagRule::Name) continue;
    const std::size_t pair = static_cast<std::size_t>(entry.tag[0]) * 256 + static_cast<std::size_t>(entry.tag[1]);
    bits[pair / 64] |= std::uint64_t{1} << (pair % 64);
  }
  return bits;
}

inline constexpr auto kStarts = Starts();
inline constexpr std::size_t kShortestTag = 3;
static_assert(std::all_of(std::begin(kTable), std::end(kTable), [](const TEntry& entry) {
  return entry.tag.size() >= kShortestTag && entry.tag.size() <= kLongestTag;
}));

constexpr bool MayStartTag(char32_t first, char32_t second) {
  if (first >= 256 || second >= 256) return false;
  const std::size_t pair = first * 256 + second;
  return (kStarts[pair / 64] >> (pair % 64) & 1) != 0;
}

}  // namespace masked_tags

namespace masked_tags {

inline TTagRule RuleOfPacked(std::uint64_t packed) {
  constexpr std::uint64_t kTagBits = (std::uint64_t{1} << kRuleShift) - 1;
  const std::uint64_t slot = kSlots[SlotOf(packed, kMultiplier)];
  return (slot & kTagBits) == packed && packed != 0 ? static_cast<TTagRule>(slot >> kRuleShift) : TTagRule::Keep;
}

inline bool IsMaskedAnywhere(TTagRule rule) { return rule == TTagRule::Value || rule == TTagRule::Name; }

}  // namespace masked_tags

// The rule for a parsed line's tag.
inline TTagRule RuleOf(const TGedcomLine& parts) { return masked_tags::RuleOfPacked(parts.packedTag); }

namespace masked_tags {

// HoldsMaskedValue for a line that the first two units of its tag do not
// rule out; kept out of line, so that the run's per-line step stays small
// enough to be inlined whole.
template <class Units>
QUILLMASK_NEVER_INLINE bool HoldsMaskedValueAfterAll(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&](std::size_t i) { return Units::At(line.data() + i * w); };
  auto isMasked = [](TTagRule rule, std::string_view value) {
    return IsMaskedAnywhere(rule) && !value.empty() && !gedcom_line::IsPointer<Units>(value);
  };
  // The common form, a level of one digit and the tag right after it, in
  // one pass: a word that matches a tag of the table is a well-formed tag.
  if (units > 3 && at(0) >= '0' && at(0) <= '9' && at(1) == ' ') {
    std::uint64_t packed = 0;
    std::size_t i = 2;
    for (; i < units && at(i) != ' '; ++i) {
      if (at(i) >= 128) return false;
      packed = packed << 8 | at(i);
    }
    if (i - 2 > kLongestTag) return false;
    return isMasked(RuleOfPacked(packed), line.substr(std::min(i + 1, units) * w));
  }
  TGedcomLine parts;
  return ParseGedcomLine<Units>(line, parts) && parts.xref.empty() && isMasked(RuleOf(parts), parts.value);
}

}  // namespace masked_tags

// A line the default filter keeps although it holds a value that the table
// masks wherever it stands: not empty and no pointer. Rules that depend on
// where the line stands are left out, since the default run does not look
// beyond the line; so are lines with a cross-reference, which start records,
// and no record's tag is in the table.
//
// Called for every line a default run keeps, so most lines are ruled out
// here by the first two units of their tag, without a call.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline bool HoldsMaskedValue(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  const char* p = line.data();
  auto at = [p](std::size_t i) { return Units::At(p + i * w); };
  // One branch for the usual form, whose parts vary together.
  if (units > 3 && ((at(0) - '0' <= 9) & (at(1) == ' '))) {
    const char32_t first = at(2), second = at(3);
    if (!masked_tags::MayStartTag(first, second)) return false;
    // Most tags have four units: looked up at once.
    if (units >= 6 && (units == 6 || at(6) == ' ') && (at(4) | at(5)) < 128) {
      const TTagRule rule = masked_tags::RuleOfPacked(first << 24 | second << 16 | at(4) << 8 | at(5));
      return masked_tags::IsMaskedAnywhere(rule) && units > 7 &&
             (at(7) != '@' || !gedcom_line::IsPointer<Units>(line.substr(7 * w)));
    }
  }
  return masked_tags::HoldsMaskedValueAfterAll<Units>(line);
}
