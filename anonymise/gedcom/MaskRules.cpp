#include "MaskRules.h"

#include <array>
#include <string_view>

#include "GedcomDates.h"
#include "UnitView.h"
#include "ValueShapes.h"
#include "WordLists.h"

namespace mask_rules {
namespace {

using word_lists::TWordList;

constexpr TWordList kAdoptions(std::array<std::string_view, 4>{"Y", "HUSB", "WIFE", "BOTH"});
constexpr TWordList kPedigrees(
    std::array<std::string_view, 6>{"ADOPTED", "BIRTH", "FOSTER", "SEALING", "OTHER", "UNKNOWN"});
constexpr TWordList kStatuses(std::array<std::string_view, 19>{
    "CHALLENGED", "DISPROVEN", "PROVEN", "BIC", "CANCELED", "CHILD", "CLEARED", "COMPLETED", "DNS", "DNS/CAN",
    "DNS_CAN", "EXCLUDED", "INFANT", "PRE-1970", "PRE_1970", "QUALIFIED", "STILLBORN", "SUBMITTED", "UNCLEARED"});
constexpr TWordList kRestrictions(std::array<std::string_view, 3>{"CONFIDENTIAL", "LOCKED", "PRIVACY"});
constexpr TWordList kQualities(std::array<std::string_view, 4>{"0", "1", "2", "3"});
constexpr TWordList kMedia(std::array<std::string_view, 14>{
    "AUDIO", "BOOK", "CARD", "ELECTRONIC", "FICHE", "FILM", "MAGAZINE", "MANUSCRIPT", "MAP", "NEWSPAPER", "PHOTO",
    "TOMBSTONE", "VIDEO", "OTHER"});
constexpr TWordList kRoles(std::array<std::string_view, 15>{
    "CHIL", "HUSB", "WIFE", "MOTH", "FATH", "SPOU", "CLERGY", "FRIEND", "GODP", "MULTIPLE", "NGHBR", "OFFICIATOR",
    "PARENT", "OTHER", "WITN"});
constexpr TWordList kNameTypes(
    std::array<std::string_view, 7>{"AKA", "BIRTH", "IMMIGRANT", "MAIDEN", "MARRIED", "PROFESSIONAL", "OTHER"});
constexpr TWordList kVariantMethods(
    std::array<std::string_view, 5>{"HANGUL", "KANA", "PINYIN", "ROMAJI", "WADEGILES"});
constexpr TWordList kEvents(std::array<std::string_view, 40>{
    "ADOP", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CENS", "CHR",  "CHRA", "CONF", "CREM", "DEAT", "EMIG",
    "FCOM", "GRAD", "IMMI", "NATU", "ORDN", "PROB", "RETI", "WILL", "ANUL", "DIV",  "DIVF", "ENGA", "MARB", "MARC",
    "MARL", "MARR", "MARS", "RESI", "EVEN", "BAPL", "CONL", "ENDL", "INIL", "SLGC", "SLGS", "FACT"});

template <class Units>
bool IsY(std::string_view value) {
  const TUnitView<Units> units(value);
  return units.size() == 1 && units[0] == 'Y';
}

// What a program keeps for itself: a flag, a date, a small count, or a
// pointer to one of the file's records.
template <class Units>
bool IsProgramsOwnValue(std::string_view value) {
  using namespace value_shapes;
  using namespace word_lists;
  const TUnitView<Units> units(value);
  const bool flag = units.size() == 1 && (units[0] == 'Y' || units[0] == 'N');
  return flag || IsSmallCount<Units>(value) || IsPointerValue<Units>(value) || IsProgramsOwnDate<Units>(value);
}

// The mask for a value that is not empty, under a rule whose answer does not
// depend on the lines above.
template <class Units>
TMask MaskByShape(TTagRule rule, std::string_view value) {
  using namespace value_shapes;
  using namespace word_lists;
  auto keptIf = [](bool safe) { return safe ? TMask::None : TMask::Value; };
  switch (FateOf(rule)) {
    case TValueFate::Masked: return rule == TTagRule::Name ? TMask::Name : TMask::Value;
    case TValueFate::Kept: return TMask::None;
    default: break;
  }
  switch (rule) {
    case TTagRule::Alias: return IsPointerValue<Units>(value) ? TMask::None : TMask::Name;
    case TTagRule::Pointer: return keptIf(IsPointerValue<Units>(value));
    // A date that may not be kept becomes a phrase, which is a date too; an
    // interpreted date keeps its date.
    case TTagRule::Date:
      return IsKeptDate<Units>(value) ? TMask::None
             : KeptDateBeforePhrase<Units>(value) > 0 ? TMask::DatePhrase
                                                      : TMask::Phrase;
    case TTagRule::Time: return keptIf(IsTime<Units>(value));
    case TTagRule::Age: return keptIf(IsAge<Units>(value));
    case TTagRule::Sex: return keptIf(IsSex<Units>(value));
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
    // A role that is none of GEDCOM's words is a role's description.
    case TTagRule::Role: return IsWordOf<Units>(kRoles, value) ? TMask::None : TMask::Phrase;
    case TTagRule::ProgramsOwn: return keptIf(IsProgramsOwnValue<Units>(value));
    // A pointer to a note says nothing; a note's text is never written.
    case TTagRule::Note: return keptIf(IsPointerValue<Units>(value));
    default: return TMask::Value;
  }
}

}  // namespace
}  // namespace mask_rules

template <class Units>
TMask MaskOf(TTagRule rule, int level, std::string_view value, TOpen parent) {
  using namespace mask_rules;
  using namespace value_shapes;
  using namespace word_lists;
  if (value.empty()) return TMask::None;
  if (level == 0) return TMask::Value;
  switch (rule) {
    case TTagRule::PersonalName: return Has(parent, TOpen::UnderProgram) ? TMask::None : TMask::Name;
    case TTagRule::NameVariant:
      return Has(parent, TOpen::UnderPlace) ? TMask::None : Has(parent, TOpen::UnderName) ? TMask::Name : TMask::Value;
    case TTagRule::Citation:
      return IsPointerValue<Units>(value) || Has(parent, TOpen::UnderHead) ? TMask::None : TMask::Value;
    // The header keeps only what describes the file and the program that
    // wrote it, each in its place.
    case TTagRule::HeaderLine: return Has(parent, TOpen::UnderHead) ? TMask::None : TMask::Value;
    case TTagRule::Version:
      return Has(parent, TOpen::UnderProgram | TOpen::UnderGedcom | TOpen::UnderGedcomForm | TOpen::UnderCharacterSet)
                 ? TMask::None
                 : TMask::Value;
    case TTagRule::Corporation: return Has(parent, TOpen::UnderProgram) ? TMask::None : TMask::Value;
    // An extension tag is the file's own name for its lines; the URI that
    // defines it names nothing the copy needs, and may be an address.
    case TTagRule::TagDefinition:
      return Has(parent, TOpen::UnderSchema) && IsTagDefinition<Units>(value) ? TMask::Uri : TMask::Value;
    case TTagRule::Kind: {
      const bool listed = (Has(parent, TOpen::UnderName) && IsWordOf<Units>(kNameTypes, value)) ||
                          (Has(parent, TOpen::UnderForm) && IsWordOf<Units>(kMedia, value)) ||
                          (Has(parent, TOpen::UnderVariant) && IsWordOf<Units>(kVariantMethods, value));
      return listed ? TMask::None : TMask::Value;
    }
    default: return MaskByShape<Units>(rule, value);
  }
}

namespace mask_rules {
namespace {

// The lines above that keep the most for a line of this level: the header's
// lines stand at their levels (a level-1 SOUR can be the header's, a level-2
// NAME, VERS or CORP the exporting program's, a level-3 VERS the format's);
// a place keeps its name variants, and each of the lines that a TYPE's lists
// belong to may stand above.
constexpr TOpen kUnderHeaderLinesAt[] = {
    TOpen::None, TOpen::UnderHead,
    TOpen::UnderProgram | TOpen::UnderGedcom | TOpen::UnderCharacterSet | TOpen::UnderSchema, TOpen::UnderGedcomForm};

constexpr TOpen MostKeepingParent(int level) {
  return TOpen::UnderPlace | TOpen::UnderName | TOpen::UnderForm | TOpen::UnderVariant |
         (level < 4 ? kUnderHeaderLinesAt[level] : TOpen::None);
}

}  // namespace
}  // namespace mask_rules

template <class Units>
TMask MaskAlone(TTagRule rule, int level, std::string_view value) {
  return MaskOf<Units>(rule, level, value, mask_rules::MostKeepingParent(level));
}

std::vector<std::string> WordsOfKeptLists() {
  using namespace mask_rules;
  std::vector<std::string> words{"Y", "N", "M", "F", "U", "X"};
  auto add = [&](const auto& list) {
    for (const word_lists::TPackedWord& word : list.words) words.push_back(word_lists::UnpackedWord(word));
  };
  add(kAdoptions);
  add(kPedigrees);
  add(kStatuses);
  add(kRestrictions);
  add(kQualities);
  add(kMedia);
  add(kRoles);
  add(kNameTypes);
  add(kVariantMethods);
  add(kEvents);
  return words;
}

template TMask MaskOf<TByteUnits>(TTagRule, int, std::string_view, TOpen);
template TMask MaskOf<TUtf16Units<false>>(TTagRule, int, std::string_view, TOpen);
template TMask MaskOf<TUtf16Units<true>>(TTagRule, int, std::string_view, TOpen);
template TMask MaskAlone<TByteUnits>(TTagRule, int, std::string_view);
template TMask MaskAlone<TUtf16Units<false>>(TTagRule, int, std::string_view);
template TMask MaskAlone<TUtf16Units<true>>(TTagRule, int, std::string_view);
