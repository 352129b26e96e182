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

#if defined(__GNUC__)
#define QUILLMASK_NEVER_INLINE __attribute__((noinline))
#else
#define QUILLMASK_NEVER_INLINE
#endif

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

// The table as an open-addressed hash of the packed tags, with a multiplier
// chosen so that no two tags share a slot: a lookup is one multiplication,
// one load and one comparison, cheap enough for every line of a default run.
struct TSlot {
  std::uint64_t tag = 0;
  TTagRule rule = TTagRule::Keep;
};
inline constexpr int kSlotBits = 8;

constexpr std::size_t SlotOf(std::uint64_t packed, std::uint64_t multiplier) {
  return static_cast<std::size_t>((packed * multiplier) >> (64 - kSlotBits));
}

constexpr std::uint64_t FindMultiplier() {
  for (std::uint64_t multiplier = 0x9E3779B97F4A7C15;; multiplier = (multiplier * 6364136223846793005U + 1442695040888963407U) | 1) {
    std::array<bool, 1 << kSlotBits> taken{};
    bool clash = false;
    for (const TEntry& entry : kTable) {
      const std::size_t slot = SlotOf(Packed(entry.tag), multiplier);
      clash = clash || taken[slot];
      taken[slot] = true;
    }
    if (!clash) return multiplier;
  }
}

inline constexpr std::uint64_t kMultiplier = FindMultiplier();

constexpr auto Slots() {
  std::array<TSlot, 1 << kSlotBits> slots{};
  for (const TEntry& entry : kTable) slots[SlotOf(Packed(entry.tag), kMultiplier)] = {Packed(entry.tag), entry.rule};
  return slots;
}

inline constexpr auto kSlots = Slots();

// Which pairs of ASCII units start a tag of the table, one bit per pair:
// most lines of a file are ruled out by the first two units of their tag.
constexpr auto Starts() {
  std::array<std::uint64_t, 128 * 128 / 64> bits{};
  for (const TEntry& entry : kTable) {
    const std::size_t pair = static_cast<std::size_t>(entry.tag[0]) * 128 + static_cast<std::size_t>(entry.tag[1]);
    bits[pair / 64] |= std::uint64_t{1} << (pair % 64);
  }
  return bits;
}

inline constexpr auto kStarts = Starts();
inline constexpr std::size_t kShortestTag = 3;

constexpr bool MayStartTag(char32_t first, char32_t second) {
  if (first >= 128 || second >= 128) return false;
  const std::size_t pair = first * 128 + second;
  return (kStarts[pair / 64] >> (pair % 64) & 1) != 0;
}

}  // namespace masked_tags

namespace masked_tags {

inline TTagRule RuleOfPacked(std::uint64_t packed) {
  const TSlot& slot = kSlots[SlotOf(packed, kMultiplier)];
  return slot.tag == packed && packed != 0 ? slot.rule : TTagRule::Keep;
}

inline bool IsMaskedAnywhere(TTagRule rule) { return rule == TTagRule::Value || rule == TTagRule::Name; }

}  // namespace masked_tags

// The rule for a tag given as code units of the file's encoding.
template <class Units>
TTagRule RuleOf(std::string_view tag) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = tag.size() / w;
  if (units > masked_tags::kLongestTag) return TTagRule::Keep;
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t unit = Units::At(tag.data() + i * w);
    if (unit >= 128) return TTagRule::Keep;
    packed = packed << 8 | unit;
  }
  return masked_tags::RuleOfPacked(packed);
}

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
  return ParseGedcomLine<Units>(line, parts) && parts.xref.empty() && isMasked(RuleOf<Units>(parts.tag), parts.value);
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
  if (line.size() > 3 * w) {
    const char* p = line.data();
    const char32_t level = Units::At(p);
    if (level >= '0' && level <= '9' && Units::At(p + w) == ' ' &&
        !masked_tags::MayStartTag(Units::At(p + 2 * w), Units::At(p + 3 * w))) {
      return false;
    }
  }
  return masked_tags::HoldsMaskedValueAfterAll<Units>(line);
}
