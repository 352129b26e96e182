#pragma once
// Every tag the thorough filter knows, with the rule that says which of its
// values are safe to keep; every other value is masked. A tag of GEDCOM
// (5.3 to 7.0) or of this table is a tag; so is any tag that starts with "_"
// (a program's own). A line with any other tag is text. This table is the
// only place that lists them (docs/rules.md shows it too); MaskRules.h applies
// the rules.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomLine.h"

enum class TTagRule : std::uint8_t {
  NotATag,       // no tag of GEDCOM, of this table or of a program: the line is text
  Text,          // free text: masked
  Name,          // a person's other name: masked as kNameMask
  Alias,         // ALIA: a pointer kept, a name masked as kNameMask
  PersonalName,  // NAME: as Name, but kept as the exporting program's name under the header's SOUR
  NameVariant,   // ROMN, FONE, TRAN: kept under a place, masked as a name under a name, masked elsewhere
  Note,          // NOTE, SNOTE: removed with the lines below them
  Continuation,  // CONT, CONC: the line before's text, never kept
  Pointer,       // a pointer kept (its identifier renamed when it is not a plain number)
  Citation,      // SOUR: a pointer kept; text kept only as the exporting program under the header
  HeaderLine,    // GEDC, CHAR, DEST: kept right below the header, where they describe the file
  Version,       // VERS: kept right below the header's SOUR, GEDC, the GEDC's FORM or CHAR
  Corporation,   // CORP: kept right below the header's SOUR, the company that made the program
  TagDefinition, // TAG: right below the header's SCHMA, an extension tag kept, its URI masked
  Date,          // GEDCOM's dates and the free forms programs write
  Time,
  Age,
  Sex,
  Place,         // PLAC: every place is kept
  Format,        // FORM: a place's parts, a medium's format, the file's form
  Coordinate,    // LATI, LONG
  MediaType,     // MIME
  Language,      // LANG
  Count,         // NCHI, NMR: a small count
  Size,          // CROP's sides: a number of pixels
  Event,         // an event: "Y" (it happened) kept
  EventList,     // EVEN, NO: "Y", or event tags ("BIRT, DEAT")
  Adoption,      // ADOP: "Y", or by whom (HUSB, WIFE, BOTH)
  // PEDI, STAT, RESN, QUAY, MEDI, ROLE: a word (RESN: words) of GEDCOM's list for the tag.
  Pedigree,
  Status,
  Restriction,
  Quality,
  Medium,
  Role,
  Kind,          // TYPE: a word of GEDCOM's list under a name, a medium's form or a name variant
  ProgramsOwn,   // any other tag that starts with "_": Y, N, a GEDCOM date, a small count or a pointer
};

// How a value is masked, so that its line keeps its tag's syntax
// (MaskedForms.h): whole (Value "******", Name "++++++ /******/"), as a
// phrase in brackets (Phrase: a DATE's "(******)", a ROLE's "(******)"), as
// the phrase of an interpreted date whose date stays (DatePhrase: "INT 1900
// (******)"), or as a TAG's URI after its extension tag and scheme (Uri:
// "_X https:******").
enum class TMask : std::uint8_t { None, Value, Name, Phrase, DatePhrase, Uri };

// What a rule does with a value that is not empty, on a line below level 0:
// always masks it, always keeps it, judges it by its shape alone
// (MaskByShape), or by its shape and the lines above it (MaskOf). The
// default run's count (MaskedValueCount.h) reads the same.
enum class TValueFate : std::uint8_t { Masked, Kept, ByShape, ByLinesAbove };

constexpr TValueFate FateOf(TTagRule rule) {
  switch (rule) {
    case TTagRule::NotATag:
    case TTagRule::Text:
    case TTagRule::Name:
    case TTagRule::Continuation: return TValueFate::Masked;
    case TTagRule::Place:
    case TTagRule::Format: return TValueFate::Kept;
    case TTagRule::PersonalName:
    case TTagRule::NameVariant:
    case TTagRule::Citation:
    case TTagRule::HeaderLine:
    case TTagRule::Version:
    case TTagRule::Corporation:
    case TTagRule::TagDefinition:
    case TTagRule::Kind: return TValueFate::ByLinesAbove;
    default: return TValueFate::ByShape;
  }
}

namespace masked_tags {

inline constexpr std::string_view kNameMask = "++++++ /******/";
inline constexpr std::string_view kValueMask = "******";

struct TEntry {
  std::string_view tag;
  TTagRule rule;
};

using enum TTagRule;

inline constexpr TEntry kTable[] = {
    // Records, structure, notes and continuation lines.
    {"HEAD", Text}, {"TRLR", Text}, {"INDI", Text}, {"FAM", Text}, {"SUBN", Pointer}, {"SCHMA", Text},
    {"CHAN", Text}, {"CREA", Text}, {"MAP", Text}, {"NOTE", Note}, {"SNOTE", Note}, {"CONT", Continuation},
    {"CONC", Continuation},
    // Names: a person's, its parts and its other forms.
    {"NAME", PersonalName}, {"ALIA", Alias}, {"AKA", Name}, {"_AKA", Name}, {"_NAME", Name},
    {"GIVN", Text}, {"SURN", Text}, {"NICK", Text}, {"NPFX", Text}, {"SPFX", Text}, {"NSFX", Text},
    {"_MARNM", Text}, {"ROMN", NameVariant}, {"FONE", NameVariant}, {"TRAN", NameVariant},
    // Pointers to records.
    {"FAMC", Pointer}, {"FAMS", Pointer}, {"HUSB", Pointer}, {"WIFE", Pointer}, {"CHIL", Pointer},
    {"ASSO", Pointer}, {"SUBM", Pointer}, {"ANCI", Pointer}, {"DESI", Pointer}, {"REPO", Pointer},
    {"OBJE", Pointer}, {"SOUR", Citation},
    // The header: the file's format and the exporting program.
    {"GEDC", HeaderLine}, {"VERS", Version}, {"CHAR", HeaderLine}, {"DEST", HeaderLine}, {"CORP", Corporation},
    {"TAG", TagDefinition},
    // Dates, places and other values of a fixed shape.
    {"DATE", Date}, {"SDATE", Date}, {"TIME", Time}, {"AGE", Age}, {"SEX", Sex}, {"PLAC", Place},
    {"FORM", Format}, {"LATI", Coordinate}, {"LONG", Coordinate}, {"MIME", MediaType}, {"LANG", Language},
    {"NCHI", Count}, {"NMR", Count}, {"CROP", Text}, {"TOP", Size}, {"LEFT", Size}, {"HEIGHT", Size},
    {"WIDTH", Size},
    // Words of GEDCOM's lists.
    {"EVEN", EventList}, {"NO", EventList}, {"ADOP", Adoption}, {"PEDI", Pedigree}, {"STAT", Status},
    {"RESN", Restriction}, {"QUAY", Quality}, {"MEDI", Medium}, {"ROLE", Role}, {"TYPE", Kind},
    // Events, whose value says that they happened or describes them.
    {"BAPM", Event}, {"BARM", Event}, {"BASM", Event}, {"BIRT", Event}, {"BLES", Event}, {"BURI", Event},
    {"CENS", Event}, {"CHR", Event}, {"CHRA", Event}, {"CONF", Event}, {"CREM", Event}, {"DEAT", Event},
    {"EMIG", Event}, {"FCOM", Event}, {"GRAD", Event}, {"IMMI", Event}, {"NATU", Event}, {"ORDN", Event},
    {"PROB", Event}, {"RETI", Event}, {"WILL", Event}, {"ANUL", Event}, {"DIV", Event}, {"DIVF", Event},
    {"ENGA", Event}, {"MARB", Event}, {"MARC", Event}, {"MARL", Event}, {"MARR", Event}, {"MARS", Event},
    {"RESI", Event}, {"BAPL", Event}, {"CONL", Event}, {"ENDL", Event}, {"INIL", Event}, {"SLGC", Event},
    {"SLGS", Event},
    // Free text: attributes, contact data, addresses, identifiers, texts
    // and titles of sources and media, file names, and what programs add.
    {"CAST", Text}, {"DSCR", Text}, {"EDUC", Text}, {"IDNO", Text}, {"NATI", Text}, {"OCCU", Text},
    {"PROP", Text}, {"RELI", Text}, {"SSN", Text}, {"TITL", Text}, {"FACT", Text}, {"ADDR", Text},
    {"ADR1", Text}, {"ADR2", Text}, {"ADR3", Text}, {"CITY", Text}, {"STAE", Text}, {"POST", Text},
    {"CTRY", Text}, {"PHON", Text}, {"EMAIL", Text}, {"EMAI", Text}, {"FAX", Text}, {"WWW", Text},
    {"URL", Text}, {"AFN", Text}, {"RFN", Text}, {"RIN", Text}, {"REFN", Text}, {"UID", Text},
    {"EXID", Text}, {"FSID", Text}, {"COPR", Text}, {"TEXT", Text}, {"PAGE", Text}, {"AUTH", Text},
    {"FILE", Text}, {"PUBL", Text}, {"ABBR", Text}, {"CAUS", Text}, {"COMM", Text}, {"PHRASE", Text},
    {"AGNC", Text}, {"RELA", Text}, {"FAMF", Text}, {"DATA", Text}, {"BLOB", Text}, {"CALN", Text},
    {"TEMP", Text}, {"ANCE", Text}, {"DESC", Text}, {"ORDI", Text}, {"LEGA", Text},
    // Programs' own tags that hold text whatever it looks like.
    {"_UID", Text}, {"_FSFTID", Text}, {"_URL", Text}, {"_LINK", Text}, {"_EMAIL", Text}, {"_ADDR", Text},
    {"_PHON", Text}, {"_FOOT", Text}, {"_ABBR", Text}, {"_TEXT", Text}, {"_MDCL", Text}, {"_NAMS", Text},
    {"_DCAUSE", Text}, {"_FILE", Text}, {"_SCBK", Text}, {"_WITN", Text},
};

inline constexpr std::size_t kLongestTag = TGedcomLine::kMaxPackedTag;

// The table as an open-addressed hash of the packed tags, with a multiplier
// chosen so that no two tags share a slot: a lookup is one multiplication,
// one load and one comparison. A slot holds the packed tag with its rule in
// the top byte, which no tag of seven units reaches.
inline constexpr int kSlotBits = 12;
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

static_assert(std::all_of(std::begin(kTable), std::end(kTable), [](const TEntry& entry) {
  return !entry.tag.empty() && entry.tag.size() <= kLongestTag && entry.rule != NotATag;
}));

inline TTagRule RuleOfPacked(std::uint64_t packed) {
  constexpr std::uint64_t kTagBits = (std::uint64_t{1} << kRuleShift) - 1;
  const std::uint64_t slot = kSlots[SlotOf(packed, kMultiplier)];
  return (slot & kTagBits) == packed && packed != 0 ? static_cast<TTagRule>(slot >> kRuleShift) : NotATag;
}

// The rule for a tag as TGedcomLine::packedTag holds it, and whether the
// tag starts with "_", which a tag too long to pack may do too.
inline TTagRule RuleOfTag(std::uint64_t packed, bool programsOwn) {
  const TTagRule rule = RuleOfPacked(packed);
  return rule == NotATag && programsOwn ? ProgramsOwn : rule;
}

}  // namespace masked_tags

// The rule for a parsed line's tag.
template <class Units>
TTagRule RuleOf(const TGedcomLine& parts) {
  return masked_tags::RuleOfTag(parts.packedTag, Units::At(parts.tag.data()) == '_');
}
