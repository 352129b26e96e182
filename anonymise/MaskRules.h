#pragma once
// Whether a value is masked: the rule of its tag (MaskedTags.h), the line it
// stands under, and for some rules the value itself. The thorough filter asks
// MaskOf, knowing the line above. A default run counts the lines it copies
// that the thorough filter reads as GEDCOM lines with a value it masks
// wherever such a line may stand (MaskAlone): one reading and one table, so
// that the count and the thorough run never disagree about a line.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomLine.h"
#include "MaskedTags.h"

namespace mask_rules {

// Calls onWord(packed, word) for each word of value, the words being split
// at blanks and, with commas, at commas too; packed is the word in capitals
// as PackedTag packs it, 0 when it is longer or holds a unit beyond ASCII.
// False when onWord says so for a word, or when value has no word.
template <class Units, class OnWord>
bool EveryWord(std::string_view value, bool commas, OnWord&& onWord) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = value.size() / w;
  auto at = [&](std::size_t i) { return Units::At(value.data() + i * w); };
  auto splits = [&](char32_t unit) { return gedcom_line::IsBlank(unit) || (commas && unit == ','); };
  bool any = false;
  for (std::size_t i = 0; i < units;) {
    if (splits(at(i))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::uint64_t packed = 0;
    bool ascii = true;
    for (; i < units && !splits(at(i)); ++i) {
      ascii = ascii && at(i) < 128;
      packed = packed << 8 | gedcom_line::Capital(at(i));
    }
    if (!ascii || i - start > TGedcomLine::kMaxPackedTag) packed = 0;
    if (!onWord(packed, value.substr(start * w, (i - start) * w))) return false;
    any = true;
  }
  return any;
}

// word equals ascii, a word in capitals, without regard to letter case.
template <class Units>
bool SameWord(std::string_view word, std::string_view ascii) {
  if (word.size() != ascii.size() * Units::kWidth) return false;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    if (gedcom_line::Capital(Units::At(word.data() + i * Units::kWidth)) != static_cast<unsigned char>(ascii[i])) {
      return false;
    }
  }
  return true;
}

template <class Units>
bool IsOneUnit(std::string_view value, char32_t unit) {
  return value.size() == Units::kWidth && Units::At(value.data()) == unit;
}

// "BIRT, DEAT": the events a source records, as tags.
template <class Units>
bool IsEventList(std::string_view value) {
  static constexpr std::array kOrdinances = {PackedTag("BAPL"), PackedTag("CONL"), PackedTag("ENDL"),
                                             PackedTag("INIL"), PackedTag("SLGC"), PackedTag("SLGS")};
  return EveryWord<Units>(value, true, [](std::uint64_t packed, std::string_view) {
    const TTagRule rule = masked_tags::RuleOfPacked(packed);
    return rule == TTagRule::Description || rule == TTagRule::EventList ||
           std::find(kOrdinances.begin(), kOrdinances.end(), packed) != kOrdinances.end();
  });
}

// The roles GEDCOM lists for a person in an event; anything else, such as
// "(godfather, uncle Piet)", describes the person.
template <class Units>
bool IsListedRole(std::string_view value) {
  static constexpr std::string_view kRoles[] = {"CHIL",  "HUSB",     "WIFE",  "MOTH",       "FATH",
                                                "SPOU",  "CLERGY",   "FRIEND", "GODP",      "MULTIPLE",
                                                "NGHBR", "OFFICIATOR", "PARENT", "OTHER",   "WITN"};
  return std::any_of(std::begin(kRoles), std::end(kRoles), [value](std::string_view role) {
    return SameWord<Units>(value, role);
  });
}

// "Y", "N", or words of a date or a number with at least one digit: "12 MAR
// 2020 10:04:11", "ABT 1850", "@#DJULIAN@ 1700", "3.5". A month on its own
// is no date: "Jan" is a name as well.
template <class Units>
bool IsFlagNumberOrDate(std::string_view value) {
  constexpr std::size_t w = Units::kWidth;
  if (IsOneUnit<Units>(value, 'Y') || IsOneUnit<Units>(value, 'N')) return true;
  static constexpr std::array kDateWords = {
      PackedTag("JAN"),  PackedTag("FEB"),  PackedTag("MAR"),  PackedTag("APR"),  PackedTag("MAY"),  PackedTag("JUN"),
      PackedTag("JUL"),  PackedTag("AUG"),  PackedTag("SEP"),  PackedTag("OCT"),  PackedTag("NOV"),  PackedTag("DEC"),
      PackedTag("VEND"), PackedTag("BRUM"), PackedTag("FRIM"), PackedTag("NIVO"), PackedTag("PLUV"), PackedTag("VENT"),
      PackedTag("GERM"), PackedTag("FLOR"), PackedTag("PRAI"), PackedTag("MESS"), PackedTag("THER"), PackedTag("FRUC"),
      PackedTag("COMP"), PackedTag("TSH"),  PackedTag("CSH"),  PackedTag("KSL"),  PackedTag("TVT"),  PackedTag("SHV"),
      PackedTag("ADR"),  PackedTag("ADS"),  PackedTag("NSN"),  PackedTag("IYR"),  PackedTag("SVN"),  PackedTag("TMZ"),
      PackedTag("AAV"),  PackedTag("ELL"),  PackedTag("ABT"),  PackedTag("CAL"),  PackedTag("EST"),  PackedTag("BEF"),
      PackedTag("AFT"),  PackedTag("BET"),  PackedTag("AND"),  PackedTag("FROM"), PackedTag("TO"),   PackedTag("BC"),
      PackedTag("B.C."), PackedTag("BCE")};
  // A calendar escape: "@#DJULIAN@", or "@#DFRENCH R@" as two words.
  auto isEscape = [](std::string_view word) {
    return (word.size() >= 2 * w && Units::At(word.data()) == '@' && Units::At(word.data() + w) == '#') ||
           SameWord<Units>(word, "R@");
  };
  bool digit = false;
  return EveryWord<Units>(value, false,
                          [&](std::uint64_t packed, std::string_view word) {
                            bool number = true, digits = false;
                            for (std::size_t i = 0; i < word.size() && number; i += w) {
                              const char32_t unit = Units::At(word.data() + i);
                              digits = digits || (unit >= '0' && unit <= '9');
                              number = (unit >= '0' && unit <= '9') || unit == '.' || unit == ':' || unit == '/' ||
                                       unit == '-' || unit == '+';
                            }
                            digit = digit || (number && digits);
                            return (number && digits) || isEscape(word) ||
                                   std::find(kDateWords.begin(), kDateWords.end(), packed) != kDateWords.end();
                          }) &&
         digit;
}

}  // namespace mask_rules

// The mask for a value under rule, standing under a line of the kind parent
// (TParentKind bits). TMask::None when the value is kept.
template <class Units>
TMask MaskOf(TTagRule rule, std::string_view value, std::uint8_t parent) {
  using namespace mask_rules;
  switch (rule) {
    case TTagRule::Keep: return TMask::None;
    case TTagRule::Value: return TMask::Value;
    case TTagRule::Name: return TMask::Name;
    case TTagRule::PersonalName: return parent & kUnderProgram ? TMask::None : TMask::Name;
    case TTagRule::NameVariant:
      return parent & kUnderName ? TMask::Name : parent & kUnderFile ? TMask::Value : TMask::None;
    case TTagRule::Description: return IsOneUnit<Units>(value, 'Y') ? TMask::None : TMask::Value;
    case TTagRule::EventList:
      return IsOneUnit<Units>(value, 'Y') || IsEventList<Units>(value) ? TMask::None : TMask::Value;
    case TTagRule::Citation: return parent & kUnderHeader ? TMask::None : TMask::Value;
    case TTagRule::Kind: return parent & (kUnderName | kUnderForm) ? TMask::None : TMask::Value;
    case TTagRule::Role: return IsListedRole<Units>(value) ? TMask::None : TMask::Value;
    case TTagRule::ProgramsOwn: return IsFlagNumberOrDate<Units>(value) ? TMask::None : TMask::Value;
  }
  return TMask::None;
}

// The mask a value gets whatever line a line of this level stands under:
// only a level-2 NAME can be the exporting program's name, and only a
// level-1 SOUR the header's; a name variant's and a TYPE's mask depend on
// the line above.
template <class Units>
TMask MaskAlone(TTagRule rule, int level, std::string_view value) {
  switch (rule) {
    case TTagRule::PersonalName: return level == 2 ? TMask::None : TMask::Name;
    case TTagRule::Citation: return level == 1 ? TMask::None : TMask::Value;
    case TTagRule::NameVariant:
    case TTagRule::Kind: return TMask::None;
    default: return MaskOf<Units>(rule, value, 0);
  }
}

// A value with something to mask: pointers and empty values never are.
template <class Units>
bool HasMaskableValue(std::string_view value) {
  return !value.empty() && !gedcom_line::IsPointer<Units>(value);
}

namespace mask_rules {

template <class Units>
QUILLMASK_NEVER_INLINE bool MasksValueAlone(TTagRule rule, int level, std::string_view value) {
  return MaskAlone<Units>(rule, level, value) != TMask::None && HasMaskableValue<Units>(value);
}

}  // namespace mask_rules

// The definition of the default run's count: line, read as the thorough
// filter reads it, is a GEDCOM line whose value it masks wherever the line
// stands.
template <class Units>
QUILLMASK_NEVER_INLINE bool HoldsMaskedValueByReading(std::string_view line) {
  TGedcomLine parts;
  return ParseGedcomLine<Units>(line, parts) &&
         mask_rules::MasksValueAlone<Units>(RuleOf<Units>(parts), parts.level, parts.value);
}

// HoldsMaskedValueByReading with a fast path for the usual form, a level of
// one digit, a space and a tag: called for every line a default run keeps,
// so most lines are ruled out here by the first two units of their tag, and
// most others by a tag of four units looked up at once. Every other form
// takes the general reading.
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
    if (units >= 6 && (units == 6 || at(6) == ' ') && (first | second | at(4) | at(5)) < 128) {
      using gedcom_line::Capital;
      const TTagRule rule = masked_tags::RuleOfPacked(Capital(first) << 24 | Capital(second) << 16 |
                                                      Capital(at(4)) << 8 | Capital(at(5)));
      if (rule == TTagRule::Keep) {
        if (first != '_' && gedcom_line::IsTagUnit(first) && gedcom_line::IsTagUnit(second) &&
            gedcom_line::IsTagUnit(at(4)) && gedcom_line::IsTagUnit(at(5))) {
          return false;
        }
      } else if (units <= 7) {
        return false;
      } else if (!gedcom_line::IsBlank(at(7))) {
        return mask_rules::MasksValueAlone<Units>(rule, static_cast<int>(at(0) - '0'), line.substr(7 * w));
      }
    }
  }
  return HoldsMaskedValueByReading<Units>(line);
}
