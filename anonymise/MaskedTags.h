#pragma once
// The tags whose values give people away: the thorough filter masks their
// values and keeps their lines, and a default run counts the lines it copies
// with a value that the thorough filter would mask wherever the line stands.
// This table is the only place that lists them (the README shows it too).

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomLine.h"


enum class TTagRule : std::uint8_t {
  Keep,          // not in the table, and no tag of a program's own
  Value,         // masked as kValueMask wherever it stands
  Name,          // masked as kNameMask wherever it stands
  PersonalName,  // NAME: as Name, except in the header's SOUR, where it names the exporting program
  NameVariant,   // as Name under a NAME, as Value under a FILE (a file name's translation); elsewhere a place's
  Description,   // an event's or attribute's free text: masked as kValueMask unless it is "Y"
  EventList,     // EVEN: as Description, but a list of event tags ("BIRT, DEAT") is kept
  Citation,      // SOUR: text masked as kValueMask, except the header's, which names the exporting program
  Kind,          // TYPE: masked as kValueMask, except the few words that classify a NAME or a FORM
  Role,          // ROLE: masked as kValueMask unless it is one of the roles GEDCOM lists
  ProgramsOwn,   // any other tag starting with "_": masked as kValueMask unless Y, N, a number or a date
};

// What the rules ask of the line that a value stands under.
enum TParentKind : std::uint8_t {
  kUnderName = 1,     // NAME
  kUnderFile = 2,     // FILE
  kUnderForm = 4,     // FORM
  kUnderHeader = 8,   // the level-0 HEAD
  kUnderProgram = 16, // the header's SOUR
};

enum class TMask : std::uint8_t { None, Value, Name };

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
    {"AKA", TTagRule::Name},
    {"_NAME", TTagRule::Name},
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
    {"URL", TTagRule::Value},
    {"_URL", TTagRule::Value},
    {"_LINK", TTagRule::Value},
    {"_EMAIL", TTagRule::Value},
    {"_ADDR", TTagRule::Value},
    {"_PHON", TTagRule::Value},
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
    // people, sources and media, agencies, relations, media and file names,
    // embedded photos, the tree's name in the header, and what programs add
    // of their own.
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
    {"AGNC", TTagRule::Value},
    {"RELA", TTagRule::Value},
    {"FAMF", TTagRule::Value},
    {"DATA", TTagRule::Value},
    {"OBJE", TTagRule::Value},
    {"BLOB", TTagRule::Value},
    {"_FILE", TTagRule::Value},
    {"_PHOTO", TTagRule::Value},
    {"_SCBK", TTagRule::Value},
    {"_WITN", TTagRule::Value},
    // Rules that look at the value or at the line above.
    {"SOUR", TTagRule::Citation},
    {"TYPE", TTagRule::Kind},
    {"ROLE", TTagRule::Role},
    {"EVEN", TTagRule::EventList},
    // Events and attributes, whose value is free text ("1 BURI Willis
    // Cemetery", "1 MARR Rev. Albert Tenney", "1 OCCU Lord of Raby").
    {"ADOP", TTagRule::Description}, {"BAPM", TTagRule::Description}, {"BARM", TTagRule::Description},
    {"BASM", TTagRule::Description}, {"BIRT", TTagRule::Description}, {"BLES", TTagRule::Description},
    {"BURI", TTagRule::Description}, {"CENS", TTagRule::Description}, {"CHR", TTagRule::Description},
    {"CHRA", TTagRule::Description}, {"CONF", TTagRule::Description}, {"CREM", TTagRule::Description},
    {"DEAT", TTagRule::Description}, {"EMIG", TTagRule::Description}, {"FCOM", TTagRule::Description},
    {"GRAD", TTagRule::Description}, {"IMMI", TTagRule::Description}, {"NATU", TTagRule::Description},
    {"ORDN", TTagRule::Description}, {"PROB", TTagRule::Description}, {"RETI", TTagRule::Description},
    {"WILL", TTagRule::Description}, {"ANUL", TTagRule::Description},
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
inline constexpr int kSlotBits = 11;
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

// Whether a value under this rule may be masked whatever line it stands
// under (see MaskAlone in MaskRules.h).
constexpr bool MayMaskAlone(TTagRule rule) {
  return rule != TTagRule::Keep && rule != TTagRule::NameVariant && rule != TTagRule::Kind;
}

// A filter of the first four units of the tags that may mask alone, as
// they stand in a line: every letter case, and a tag of three units with the
// blank or tab after it. A tag not in it is none of them; most lines of a
// file are ruled out by it with one load and one multiplication.
inline constexpr int kFilterBits = 16;

constexpr std::size_t FilterSlot(std::uint32_t four) {
  return static_cast<std::size_t>((four * std::uint32_t{0x9E3779B1}) >> (32 - kFilterBits));
}

// Four units below 128, the first in the lowest byte, as Units::FourUnits
// reads them from a line.
constexpr std::uint32_t FourUnits(char32_t a, char32_t b, char32_t c, char32_t d) {
  return static_cast<std::uint32_t>(a | b << 8 | c << 16 | d << 24);
}

constexpr auto TagFilter() {
  std::array<std::uint64_t, (std::size_t{1} << kFilterBits) / 64> bits{};
  auto cases = [](char c) {
    const char32_t small = c >= 'A' && c <= 'Z' ? static_cast<char32_t>(c - 'A' + 'a') : static_cast<char32_t>(c);
    return std::array<char32_t, 2>{static_cast<char32_t>(c), small};
  };
  for (const TEntry& entry : kTable) {
    if (!MayMaskAlone(entry.rule)) continue;
    for (char32_t a : cases(entry.tag[0])) {
      for (char32_t b : cases(entry.tag[1])) {
        for (char32_t c : cases(entry.tag[2])) {
          const auto fourths = entry.tag.size() == 3 ? std::array<char32_t, 2>{U' ', U'\t'} : cases(entry.tag[3]);
          for (char32_t d : fourths) {
            const std::size_t slot = FilterSlot(FourUnits(a, b, c, d));
            bits[slot / 64] |= std::uint64_t{1} << (slot % 64);
          }
        }
      }
    }
  }
  return bits;
}

inline constexpr auto kTagFilter = TagFilter();

constexpr bool MayBeTagThatMasksAlone(std::uint32_t four) {
  const std::size_t slot = FilterSlot(four);
  return (kTagFilter[slot / 64] >> (slot % 64) & 1) != 0;
}

inline constexpr std::size_t kShortestTag = 3;
static_assert(std::all_of(std::begin(kTable), std::end(kTable), [](const TEntry& entry) {
  return entry.tag.size() >= kShortestTag && entry.tag.size() <= kLongestTag;
}));

}  // namespace masked_tags

namespace masked_tags {

inline TTagRule RuleOfPacked(std::uint64_t packed) {
  constexpr std::uint64_t kTagBits = (std::uint64_t{1} << kRuleShift) - 1;
  const std::uint64_t slot = kSlots[SlotOf(packed, kMultiplier)];
  return (slot & kTagBits) == packed && packed != 0 ? static_cast<TTagRule>(slot >> kRuleShift) : TTagRule::Keep;
}

// The rule for a tag as TGedcomLine::packedTag holds it, and whether the
// tag starts with "_", which a tag too long to pack may do too.
inline TTagRule RuleOfTag(std::uint64_t packed, bool programsOwn) {
  const TTagRule rule = RuleOfPacked(packed);
  return rule == TTagRule::Keep && programsOwn ? TTagRule::ProgramsOwn : rule;
}

}  // namespace masked_tags

// The rule for a parsed line's tag.
template <class Units>
TTagRule RuleOf(const TGedcomLine& parts) {
  return masked_tags::RuleOfTag(parts.packedTag, Units::At(parts.tag.data()) == '_');
}
