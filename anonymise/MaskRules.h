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
bool HoldsMaskedValueByReading(std::string_view line) {
  TGedcomLine parts;
  return ParseGedcomLine<Units>(line, parts) &&
         mask_rules::MasksValueAlone<Units>(RuleOf<Units>(parts), parts.level, parts.value);
}

namespace mask_rules {

enum class TQuickAnswer { No, Yes, Unknown };

// Four units below 128 as FourUnits reads them, in capitals, packed as
// PackedTag packs a tag: the first unit in the highest byte.
constexpr std::uint32_t PackedCapitals(std::uint32_t four) {
  // Per byte, no carry: the top bit of four + 0x1f is set from "a" on, that
  // of four + 0x05 from past "z" on.
  const std::uint32_t small = (four + 0x1f1f1f1f) & ~(four + 0x05050505) & 0x80808080;
  const std::uint32_t capitals = four - (small >> 2);
  return capitals << 24 | (capitals & 0xff00) << 8 | (capitals >> 8 & 0xff00) | capitals >> 24;
}

// HoldsMaskedValueByReading for a line whose level is the one digit at its
// start and whose tag starts at unit tag, after one space, with four, the
// tag's first four units as FourUnits reads them: answered at once for a
// tag of three or four units looked up in the table, unless blanks after
// the tag leave the value in doubt.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline TQuickAnswer LookUpShortTag(std::string_view line, std::size_t tag, std::uint32_t four) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&](std::size_t i) { return Units::At(line.data() + i * w); };
  const bool three = (four >> 24) == ' ' || tag + 3 == units;
  if (!three && tag + 4 != units && at(tag + 4) != ' ') return TQuickAnswer::Unknown;
  const std::size_t length = three ? 3 : 4;
  if (three) four &= 0xffffff;
  if ((four & 0x80808080) != 0) return TQuickAnswer::Unknown;
  const std::uint32_t packed = PackedCapitals(four) >> (three ? 8 : 0);
  const TTagRule rule = masked_tags::RuleOfPacked(packed);
  if (rule == TTagRule::Keep) {
    // A tag of these units after all, and no program's own.
    using gedcom_line::IsTagUnit;
    const bool tagUnits = IsTagUnit(four & 0xff) & IsTagUnit(four >> 8 & 0xff) & IsTagUnit(four >> 16 & 0xff) &
                          (three || IsTagUnit(four >> 24)) & ((four & 0xff) != '_');
    return tagUnits ? TQuickAnswer::No : TQuickAnswer::Unknown;
  }
  const std::size_t value = tag + length + 1;
  if (value >= units) return TQuickAnswer::No;
  if (gedcom_line::IsBlank(at(value))) return TQuickAnswer::Unknown;
  const std::string_view text(line.data() + value * w, line.size() - value * w);
  if (rule == TTagRule::Value || rule == TTagRule::Name) {
    return at(value) != '@' || !gedcom_line::IsPointer<Units>(text) ? TQuickAnswer::Yes : TQuickAnswer::No;
  }
  return MasksValueAlone<Units>(rule, static_cast<int>(at(0) - '0'), text) ? TQuickAnswer::Yes : TQuickAnswer::No;
}

// HoldsMaskedValueByReading for a line whose level is the one digit at its
// start and whose tag starts at unit tag, after one space: most tags are
// ruled out by a filter of their first four units, and most others are
// looked up at once. A tag of a program's own may be any, and a blank or "@"
// leaves the tag elsewhere: those take the lookup or the general reading.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline TQuickAnswer LookAtTag(std::string_view line, std::size_t tag) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  // Units that may start a tag of any kind, or leave the tag elsewhere.
  static constexpr auto kUnusual = [] {
    std::array<bool, 256> unusual{};
    for (unsigned char c : {'_', ' ', '\t', '@'}) unusual[c] = true;
    return unusual;
  }();
  auto unusual = [](char32_t first) { return first < 256 && kUnusual[first]; };
  // Else a tag and a value need five units after the level and its space.
  if (units < tag + 5) return unusual(Units::At(line.data() + tag * w)) ? TQuickAnswer::Unknown : TQuickAnswer::No;
  const std::uint32_t four = Units::FourUnits(line.data() + tag * w);
  if ((four & 0x80808080) != 0 || !masked_tags::MayBeTagThatMasksAlone(four)) {
    // A unit beyond ASCII ends the tag before it is one of the table's, or
    // makes the line no GEDCOM line.
    const char32_t first = Units::At(line.data() + tag * w);
    if (!unusual(first)) return TQuickAnswer::No;
    return first == '_' ? LookUpShortTag<Units>(line, tag, four) : TQuickAnswer::Unknown;
  }
  // A fourth unit that is a tag unit makes a tag of four units or more, with
  // no value before unit tag + 6 ("1 BIRT").
  if (units <= tag + 5 && gedcom_line::IsTagUnit(four >> 24) && (four & 0xff) != '_') return TQuickAnswer::No;
  return LookUpShortTag<Units>(line, tag, four);
}

// HoldsMaskedValueByReading, after a look at the tag of a line that starts
// a record ("0 @I1@ INDI"), which the quick look of HoldsMaskedValue leaves.
template <class Units>
QUILLMASK_NEVER_INLINE bool HoldsMaskedValueAfterAll(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&](std::size_t i) { return Units::At(line.data() + i * w); };
  if (units > 3 && at(0) - '0' <= 9 && at(1) == ' ' && at(2) == '@') {
    std::size_t i = 3;
    while (i < units && at(i) != '@') ++i;
    if (i > 3 && i + 3 < units && at(i + 1) == ' ') {
      switch (LookAtTag<Units>(line, i + 2)) {
        case TQuickAnswer::No: return false;
        case TQuickAnswer::Yes: {
          // A blank in the cross-reference makes the line no GEDCOM line.
          bool blank = false;
          for (std::size_t k = 3; k < i; ++k) blank = blank || gedcom_line::IsBlank(at(k));
          return !blank;
        }
        case TQuickAnswer::Unknown: break;
      }
    }
  }
  return HoldsMaskedValueByReading<Units>(line);
}

}  // namespace mask_rules

// HoldsMaskedValueByReading with a fast path for the usual form, a level of
// one digit, a space and a tag (LookAtTag): called for every line a default
// run keeps. Every other form takes the general reading.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline bool HoldsMaskedValue(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  const char* p = line.data();
  auto at = [p](std::size_t i) { return Units::At(p + i * w); };
  // One branch for the usual form, whose parts vary together.
  if (units > 3 && ((at(0) - '0' <= 9) & (at(1) == ' '))) {
    switch (mask_rules::LookAtTag<Units>(line, 2)) {
      case mask_rules::TQuickAnswer::No: return false;
      case mask_rules::TQuickAnswer::Yes: return true;
      case mask_rules::TQuickAnswer::Unknown: break;
    }
  }
  return mask_rules::HoldsMaskedValueAfterAll<Units>(line);
}
