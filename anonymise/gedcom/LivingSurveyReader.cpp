#include "LivingSurveyReader.h"

#include <algorithm>
#include <array>

#include "CodeUnits.h"
#include "GedcomDates.h"
#include "ValueShapes.h"
#include "WordLists.h"

namespace {

using word_lists::TWordList;

constexpr std::uint64_t kHead = PackedTag("HEAD"), kDate = PackedTag("DATE"), kCreation = PackedTag("CREA"),
                        kPlace = PackedTag("PLAC"), kLocation = PackedTag("_LOC"), kRestriction = PackedTag("RESN"),
                        kLiving = PackedTag("_LIVING"), kEvent = PackedTag("EVEN"), kType = PackedTag("TYPE"),
                        kFamilyAsChild = PackedTag("FAMC"), kFamilyAsSpouse = PackedTag("FAMS"),
                        kHusband = PackedTag("HUSB"), kWife = PackedTag("WIFE"), kChild = PackedTag("CHIL");

constexpr std::array kBirths = {PackedTag("BIRT"), PackedTag("CHR"), PackedTag("BAPM")};
constexpr std::array kDeaths = {PackedTag("DEAT"), PackedTag("BURI"), PackedTag("CREM")};

// The level-1 lines of a person or family that are no event or attribute of
// theirs: the record's changes, sources, media and links, the LDS
// ordinances (dated by when a temple performed them, often long after a
// death) and what only names or numbers the record.
constexpr auto SortedTags(auto tags) {
  std::sort(tags.begin(), tags.end());
  return tags;
}
constexpr auto kNoEvents = SortedTags(std::array{
    PackedTag("CHAN"), PackedTag("CREA"), PackedTag("SOUR"), PackedTag("OBJE"), PackedTag("NOTE"), PackedTag("SNOTE"),
    PackedTag("ASSO"), PackedTag("ALIA"), PackedTag("ANCI"), PackedTag("DESI"), PackedTag("SUBM"), PackedTag("RESN"),
    PackedTag("REFN"), PackedTag("RIN"), PackedTag("UID"), PackedTag("_UID"), PackedTag("EXID"), PackedTag("NAME"),
    PackedTag("SEX"), PackedTag("FAMC"), PackedTag("FAMS"), PackedTag("HUSB"), PackedTag("WIFE"), PackedTag("CHIL"),
    PackedTag("NCHI"), PackedTag("BAPL"), PackedTag("CONL"), PackedTag("ENDL"), PackedTag("INIL"), PackedTag("SLGC"),
    PackedTag("SLGS")});

// RESN's words that keep a record private ("locked" only keeps it from
// being edited), and the types by which an EVEN marks someone living.
constexpr TWordList kPrivacy(std::array<std::string_view, 2>{"CONFIDENTIAL", "PRIVACY"});
constexpr TWordList kLivingTypes(std::array<std::string_view, 2>{"LIVING", "LVG"});
constexpr TWordList kYes(std::array<std::string_view, 1>{"Y"});
constexpr TWordList kNo(std::array<std::string_view, 1>{"N"});

template <std::size_t N>
bool IsOneOf(const std::array<std::uint64_t, N>& tags, std::uint64_t tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A value of one word of list, whatever blanks stand around it ("N ").
template <class Units, std::size_t N>
bool IsSoleWordOf(const TWordList<N>& list, std::string_view value) {
  const word_lists::TWords<Units> words(TUnitView<Units>(value), false);
  return !words.AtEnd() && word_lists::IsWordOf<Units>(list, words.Peek().bytes()) && words.Next().AtEnd();
}

template <class Units>
bool IsPrivacyFlag(std::string_view value) {
  bool flag = false;
  for (word_lists::TWords<Units> words(TUnitView<Units>(value), true); !words.AtEnd(); words.Skip()) {
    flag = flag || word_lists::IsWordOf<Units>(kPrivacy, words.Peek().bytes());
  }
  return flag;
}

// What a level-1 line tells, given that it is no death line saying N:
// asked only when a date stands below it.
TFact FactOf(std::uint64_t tag) {
  if (IsOneOf(kBirths, tag)) return TFact::Birth;
  if (IsOneOf(kDeaths, tag)) return TFact::Death;
  return std::binary_search(kNoEvents.begin(), kNoEvents.end(), tag) ? TFact::None : TFact::Event;
}

}  // namespace

// What a line tells of its record: a person's or family's facts and links
// at level 1 with their dates at level 2, privacy flags, the pointers of its
// places, and the dates of the header and of changes.
template <class Units>
void TLivingSurveyReader::ReadLine(std::string_view line) {
  if (lines_.Ended()) return;
  TOpenLines::TRead read;
  lines_.Read<Units>(line, read);
  if (read.rule == TTagRule::NotATag) {
    lines_.TakeOtherLine<Units>(read.gedcom);
    return;
  }
  const TGedcomLine& parts = read.parts;
  const TOpenLines::TPlace place = lines_.Enter(parts, read.rule);
  if (place.gone) return;
  if (place.beginsRecord) {
    survey_.BeginRecord(lines_.RecordKind(), parts.xref);
    inHeader_ = parts.packedTag == kHead;
    factTag_ = 0;  // a date before the record's first fact belongs to none
  }
  if (read.rule == TTagRule::Note) {
    lines_.Remove(parts.level);
    return;
  }
  const std::uint64_t tag = parts.packedTag;
  const int level = parts.level;
  const bool inChange = Has(place.above, TOpen::InChange);
  const bool change = inChange || tag == tree_tags::kChange;
  lines_.Open(level, TOpen::Gone | (change ? TOpen::InChange : TOpen::None));
  if (level <= placeLevel_) placeLevel_ = -1;
  if (tag == kPlace && placeLevel_ < 0) placeLevel_ = level;
  if (level <= createLevel_) createLevel_ = -1;
  if (tag == kCreation) createLevel_ = level;

  const TRecordKind record = lines_.RecordKind();
  const std::string_view value = parts.value;
  const bool pointer =
      !value.empty() && Units::At(value.data()) == '@' && value_shapes::IsPointerValue<Units>(value);
  if (tag == kDate && (inChange || createLevel_ == level - 1 || (inHeader_ && level == 1))) {
    survey_.NoteClockDate(YearOf(ReadGedcomDate<Units>(value).latestYear));
  }
  if (level <= pointerLevel_) pointerLevel_ = -1;
  if (pointer && (tag == kLocation || (placeLevel_ >= 0 && level > placeLevel_))) {
    survey_.NotePlacePointer(value, pointerLevel_ >= 0 ? std::string_view(pointedAbove_) : std::string_view());
  }
  if (pointer) {
    pointerLevel_ = level;
    pointedAbove_.assign(value);
  }
  if (record == TRecordKind::Other) return;

  if (tag == kRestriction && IsPrivacyFlag<Units>(value)) survey_.NoteFlag();
  if (level == 1) {
    const bool death = IsOneOf(kDeaths, tag) && !IsSoleWordOf<Units>(kNo, value);
    survey_.BeginFact(death);
    factTag_ = IsOneOf(kDeaths, tag) && !death ? 0 : tag;
    if (tag == kLiving && IsSoleWordOf<Units>(kYes, value)) survey_.NoteFlag();
    if (record == TRecordKind::Person && (tag == kFamilyAsChild || tag == kFamilyAsSpouse)) {
      survey_.NoteLink(tag == kFamilyAsChild ? TLinkRole::Child : TLinkRole::Spouse, value, pointer);
    }
    if (record == TRecordKind::Family && (tag == kHusband || tag == kWife || tag == kChild)) {
      survey_.NoteLink(tag == kChild ? TLinkRole::Child : TLinkRole::Spouse, value, pointer);
    }
  } else if (level == 2) {
    if (tag == kDate && !inChange && factTag_ != 0) {
      if (const TFact fact = FactOf(factTag_); fact != TFact::None) {
        survey_.NoteFactDate(fact, YearOf(ReadGedcomDate<Units>(value).latestYear));
      }
    }
    if (tag == kType && factTag_ == kEvent && IsSoleWordOf<Units>(kLivingTypes, value)) survey_.NoteFlag();
  }
}

template void TLivingSurveyReader::ReadLine<TByteUnits>(std::string_view);
template void TLivingSurveyReader::ReadLine<TUtf16Units<false>>(std::string_view);
template void TLivingSurveyReader::ReadLine<TUtf16Units<true>>(std::string_view);
