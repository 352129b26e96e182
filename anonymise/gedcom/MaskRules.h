#pragma once
// Whether a value is kept: the rule of its tag (MaskedTags.h), the lines it
// stands under, and the value's shape (ValueShapes.h). A value is kept only
// where its rule says so and it has the shape the rule asks for; every other
// value is masked. The thorough filter asks MaskOf, knowing the lines above.
// A default run counts the lines it copies that the thorough filter would
// mask wherever they stand (MaskAlone, HoldsMaskedValue): one reading and one
// table, so that the count and the thorough run never disagree about a line.

#include <array>
#include <cstdint>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomDates.h"
#include "GedcomLine.h"
#include "MaskedTags.h"
#include "ValueShapes.h"

// What the rules ask of the lines that a value stands under.
enum TParentKind : std::uint8_t {
  kInHeader = 1,      // somewhere below the level-0 HEAD
  kUnderHead = 2,     // right below the level-0 HEAD
  kUnderProgram = 4,  // right below the header's SOUR, which names the exporting program
  kUnderName = 8,     // right below a person's name (not the exporting program's)
  kUnderPlace = 16,   // right below a PLAC
  kUnderForm = 32,    // right below a FORM
  kUnderVariant = 64  // right below a ROMN or FONE
};

namespace mask_rules {

using value_shapes::TWordList;

inline constexpr TWordList kAdoptions(std::array<std::string_view, 4>{"Y", "HUSB", "WIFE", "BOTH"});
inline constexpr TWordList kPedigrees(
    std::array<std::string_view, 6>{"ADOPTED", "BIRTH", "FOSTER", "SEALING", "OTHER", "UNKNOWN"});
inline constexpr TWordList kStatuses(std::array<std::string_view, 19>{
    "CHALLENGED", "DISPROVEN", "PROVEN", "BIC", "CANCELED", "CHILD", "CLEARED", "COMPLETED", "DNS", "DNS/CAN",
    "DNS_CAN", "EXCLUDED", "INFANT", "PRE-1970", "PRE_1970", "QUALIFIED", "STILLBORN", "SUBMITTED", "UNCLEARED"});
inline constexpr TWordList kRestrictions(std::array<std::string_view, 3>{"CONFIDENTIAL", "LOCKED", "PRIVACY"});
inline constexpr TWordList kQualities(std::array<std::string_view, 4>{"0", "1", "2", "3"});
inline constexpr TWordList kMedia(std::array<std::string_view, 14>{
    "AUDIO", "BOOK", "CARD", "ELECTRONIC", "FICHE", "FILM", "MAGAZINE", "MANUSCRIPT", "MAP", "NEWSPAPER", "PHOTO",
    "TOMBSTONE", "VIDEO", "OTHER"});
inline constexpr TWordList kRoles(std::array<std::string_view, 15>{
    "CHIL", "HUSB", "WIFE", "MOTH", "FATH", "SPOU", "CLERGY", "FRIEND", "GODP", "MULTIPLE", "NGHBR", "OFFICIATOR",
    "PARENT", "OTHER", "WITN"});
inline constexpr TWordList kNameTypes(
    std::array<std::string_view, 7>{"AKA", "BIRTH", "IMMIGRANT", "MAIDEN", "MARRIED", "PROFESSIONAL", "OTHER"});
inline constexpr TWordList kVariantMethods(
    std::array<std::string_view, 5>{"HANGUL", "KANA", "PINYIN", "ROMAJI", "WADEGILES"});
inline constexpr TWordList kEvents(std::array<std::string_view, 40>{
    "ADOP", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CENS", "CHR",  "CHRA", "CONF", "CREM", "DEAT", "EMIG",
    "FCOM", "GRAD", "IMMI", "NATU", "ORDN", "PROB", "RETI", "WILL", "ANUL", "DIV",  "DIVF", "ENGA", "MARB", "MARC",
    "MARL", "MARR", "MARS", "RESI", "EVEN", "BAPL", "CONL", "ENDL", "INIL", "SLGC", "SLGS", "FACT"});

// "M", "F", "U" or "X", in either case.
template <class Units>
bool IsSex(std::string_view value) {
  if (value.size() != Units::kWidth) return false;
  const char32_t capital = gedcom_line::Capital(Units::At(value.data()));
  return capital == 'M' || capital == 'F' || capital == 'U' || capital == 'X';
}

template <class Units>
bool IsY(std::string_view value) {
  return value.size() == Units::kWidth && Units::At(value.data()) == 'Y';
}

// What a program keeps for itself: a flag, a date, a small count, or a
// pointer to one of the file's records.
template <class Units>
bool IsProgramsOwnValue(std::string_view value) {
  using namespace value_shapes;
  const bool flag = value.size() == Units::kWidth && (Units::At(value.data()) == 'Y' || Units::At(value.data()) == 'N');
  return flag || IsSmallCount<Units>(value) || IsPointerValue<Units>(value) || IsKeptDate<Units>(value, TDateForms::Gedcom);
}

// The mask for a value that is not empty, under a rule whose answer does not
// depend on the lines above.
template <class Units>
TMask MaskByShape(TTagRule rule, std::string_view value) {
  using namespace value_shapes;
  auto keptIf = [](bool safe) { return safe ? TMask::None : TMask::Value; };
  switch (rule) {
    case TTagRule::Name: return TMask::Name;
    case TTagRule::Alias: return IsPointerValue<Units>(value) ? TMask::None : TMask::Name;
    case TTagRule::Pointer: return keptIf(IsPointerValue<Units>(value));
    case TTagRule::Date: return keptIf(IsKeptDate<Units>(value, TDateForms::Free));
    case TTagRule::Time: return keptIf(IsTime<Units>(value));
    case TTagRule::Age: return keptIf(IsAge<Units>(value));
    case TTagRule::Sex: return keptIf(IsSex<Units>(value));
    case TTagRule::Place:
    case TTagRule::Format: return TMask::None;
    case TTagRule::Coordinate: return keptIf(IsCoordinate<Units>(value));
    case TTagRule::MediaType: return keptIf(IsMediaType<Units>(value));
    case TTagRule::Language: return keptIf(IsLanguage<Units>(value));
    case TTagRule::Count: return keptIf(IsSmallCount<Units>(value));
    case TTagRule::Size: return keptIf(IsPlainNumber<Units>(value, 6));
    case TTagRule::Event: return keptIf(IsY<Units>(value));
    case TTagRule::EventList: return keptIf(IsY<Units>(value) || IsListOf<Units>(kEvents, value));
    case TTagRule::Adoption: return keptIf(IsWordOf<Units>(kAdoptions, value));
    case TTagRule::Pedigree: return keptIf(IsWordOf<Units>(kPedigrees, value));
    case TTagRule::Status: return keptIf(IsWordOf<Units>(kStatuses, value));
    case TTagRule::Restriction: return keptIf(IsListOf<Units>(kRestrictions, value));
    case TTagRule::Quality: return keptIf(IsWordOf<Units>(kQualities, value));
    case TTagRule::Medium: return keptIf(IsWordOf<Units>(kMedia, value));
    case TTagRule::Role: return keptIf(IsWordOf<Units>(kRoles, value));
    case TTagRule::ProgramsOwn: return keptIf(IsProgramsOwnValue<Units>(value));
    // A pointer to a note says nothing; a note's text is never written.
    case TTagRule::Note: return keptIf(IsPointerValue<Units>(value));
    default: return TMask::Value;
  }
}

}  // namespace mask_rules

// The mask for value, of a line of this level under rule, standing under
// lines of the kind parent (TParentKind bits). TMask::None when the value is
// kept; an empty value has nothing to mask. A record's own line (level 0)
// keeps no value.
template <class Units>
TMask MaskOf(TTagRule rule, int level, std::string_view value, std::uint8_t parent) {
  using namespace mask_rules;
  using namespace value_shapes;
  if (value.empty()) return TMask::None;
  if (level == 0) return TMask::Value;
  switch (rule) {
    case TTagRule::PersonalName: return parent & kUnderProgram ? TMask::None : TMask::Name;
    case TTagRule::NameVariant:
      return parent & kUnderPlace ? TMask::None : parent & kUnderName ? TMask::Name : TMask::Value;
    case TTagRule::Citation:
      return IsPointerValue<Units>(value) || (parent & kUnderHead) ? TMask::None : TMask::Value;
    case TTagRule::Header: return parent & kInHeader ? TMask::None : TMask::Value;
    case TTagRule::TagDefinition:
      return (parent & kInHeader) && IsTagDefinition<Units>(value) ? TMask::None : TMask::Value;
    case TTagRule::Kind: {
      const bool listed = ((parent & kUnderName) && IsWordOf<Units>(kNameTypes, value)) ||
                          ((parent & kUnderForm) && IsWordOf<Units>(kMedia, value)) ||
                          ((parent & kUnderVariant) && IsWordOf<Units>(kVariantMethods, value));
      return listed ? TMask::None : TMask::Value;
    }
    default: return MaskByShape<Units>(rule, value);
  }
}

namespace mask_rules {

// The lines above that keep the most for a line of this level: the header
// may hold the format's and the program's lines at any level below it, but
// only a level-1 SOUR can be the header's and only a level-2 NAME the
// exporting program's; a place keeps its name variants, and each of the
// lines that a TYPE's lists belong to may stand above.
constexpr std::uint8_t MostKeepingParent(int level) {
  return static_cast<std::uint8_t>(kInHeader | kUnderPlace | kUnderName | kUnderForm | kUnderVariant |
                                   (level == 1 ? kUnderHead : 0) | (level == 2 ? kUnderProgram : 0));
}

}  // namespace mask_rules

// The mask a value gets wherever a line of this level stands.
template <class Units>
TMask MaskAlone(TTagRule rule, int level, std::string_view value) {
  return MaskOf<Units>(rule, level, value, mask_rules::MostKeepingParent(level));
}

// The definition of the default run's count: line, read as the thorough
// filter reads it, holds text that it masks wherever the line stands. A line
// that is no GEDCOM line, or whose tag is none, is text.
template <class Units>
bool HoldsMaskedValueByReading(std::string_view line) {
  line = gedcom_line::WithoutJunk<Units>(line);
  TGedcomLine parts;
  if (!ParseGedcomLine<Units>(line, parts)) return !gedcom_line::IsBlankLine<Units>(line);
  const TTagRule rule = RuleOf<Units>(parts);
  return rule == TTagRule::NotATag || MaskAlone<Units>(rule, parts.level, parts.value) != TMask::None;
}

namespace mask_rules {

// Four units as Units::FourUnits reads them, packed as PackedTag packs a tag
// (the first unit in the highest byte) but as they stand: a tag in capitals
// matches the table, any other spelling takes the general reading.
constexpr std::uint32_t PackedAsWritten(std::uint32_t four) {
  return four << 24 | (four & 0xff00) << 8 | (four >> 8 & 0xff00) | four >> 24;
}

// A record's own line as most are written: a cross-reference and a tag of
// three or four capitals of the table, and no value ("0 @I1@ INDI"), which
// HoldsMaskedValueByReading takes for a line that holds no text.
template <class Units>
bool IsPlainRecordLine(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&line](std::size_t i) { return Units::At(line.data() + i * w); };
  std::size_t i = 3;
  while (i < units && at(i) != '@' && !gedcom_line::IsBlank(at(i))) ++i;
  const std::size_t tag = i + 2;
  if (i == 3 || tag + 3 > units || tag + 4 < units || at(i) != '@' || at(i + 1) != ' ') return false;
  char32_t any = 0;
  std::uint32_t packed = 0;
  for (i = tag; i < units; ++i) {
    any |= at(i);
    packed = packed << 8 | static_cast<std::uint32_t>(at(i) & 0xff);
  }
  // A NUL first would pack as a shorter tag.
  return any < 128 && at(tag) != 0 && masked_tags::RuleOfPacked(packed) != TTagRule::NotATag;
}

}  // namespace mask_rules

// HoldsMaskedValueByReading, called for every line a default run keeps: a
// line of the usual form, a level of one digit, a space, a tag of three or
// four units of the table and nothing or a space and a value that starts
// with no blank, is read here at once, its tag looked up from one load of
// its units as they stand, and so is a record's own line without a value;
// every other takes the general reading.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline bool HoldsMaskedValue(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&line](std::size_t i) { return Units::At(line.data() + i * w); };
  if (units >= 6 && ((at(0) - '0' <= 9) & (at(1) == ' '))) {
    if (at(2) == '@' && at(0) == '0') {
      return !mask_rules::IsPlainRecordLine<Units>(line) && HoldsMaskedValueByReading<Units>(line);
    }
    const std::uint32_t four = Units::FourUnits(line.data() + 2 * w);
    const bool three = (four >> 24) == ' ';
    const std::size_t tagEnd = three ? 5 : 6;
    const char32_t last = at(units - 1);
    const bool valueStartsPlainly = tagEnd + 1 < units && at(tagEnd) == ' ' && !gedcom_line::IsBlank(at(tagEnd + 1));
    // A NUL first would pack as a shorter tag.
    if ((four & 0xff) != 0 && (tagEnd == units || valueStartsPlainly) && last != 0 && last != 0x1a) {
      const std::uint32_t packed = mask_rules::PackedAsWritten(four) >> (three ? 8 : 0);
      const TTagRule rule = masked_tags::RuleOfPacked(packed);
      if (rule != TTagRule::NotATag) {
        if (tagEnd == units) return false;
        if (at(0) == '0') return true;  // a record's own line keeps no value
        const std::string_view value(line.data() + (tagEnd + 1) * w, (units - tagEnd - 1) * w);
        // The rules of most lines, answered here.
        switch (rule) {
          case TTagRule::Text:
          case TTagRule::Continuation: return true;
          case TTagRule::Place:
          case TTagRule::Format: return false;
          case TTagRule::Pointer: return !value_shapes::IsPointerValue<Units>(value);
          case TTagRule::Date: return !IsKeptDate<Units>(value, TDateForms::Free);
          case TTagRule::Sex: return !mask_rules::IsSex<Units>(value);
          default: return MaskAlone<Units>(rule, static_cast<int>(at(0) - '0'), value) != TMask::None;
        }
      }
    }
  }
  return HoldsMaskedValueByReading<Units>(line);
}
