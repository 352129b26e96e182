#include "LivingSurveyReader.h"

#include <optional>

#include "CodeUnits.h"
#include "GedcomDates.h"

namespace {

// The tags whose lines tell whether someone may be alive.
constexpr std::uint64_t kDeath = PackedTag("DEAT"), kBurial = PackedTag("BURI"), kCremation = PackedTag("CREM"),
                        kHusband = PackedTag("HUSB"), kWife = PackedTag("WIFE");

}  // namespace

// What a line tells of its record: a person's end of life right below the
// record's line, a family's spouses, and a date outside the record's CHAN.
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
  if (place.beginsRecord) survey_.BeginRecord(lines_.RecordKind(), parts.xref);
  if (read.rule == TTagRule::Note) {
    lines_.Remove(parts.level);
    return;
  }
  const bool inChange = Has(place.above, TOpen::InChange);
  const bool change = inChange || parts.packedTag == tree_tags::kChange;
  lines_.Open(parts.level, TOpen::Gone | (change ? TOpen::InChange : TOpen::None));

  const std::uint64_t tag = parts.packedTag;
  const TRecordKind record = lines_.RecordKind();
  if (record == TRecordKind::Person && parts.level == 1 && (tag == kDeath || tag == kBurial || tag == kCremation)) {
    survey_.NoteEndOfLife();
  }
  if (record == TRecordKind::Family && parts.level == 1 && (tag == kHusband || tag == kWife)) {
    survey_.NoteSpouse(parts.value);
  }
  if (record != TRecordKind::Other && read.rule == TTagRule::Date && !inChange && parts.level > 0 &&
      !survey_.DatesDecideNothing()) {
    if (const std::optional<int> year = ReadGedcomDate<Units>(parts.value).latestYear) survey_.NoteLatestYear(*year);
  }
}

template void TLivingSurveyReader::ReadLine<TByteUnits>(std::string_view);
template void TLivingSurveyReader::ReadLine<TUtf16Units<false>>(std::string_view);
template void TLivingSurveyReader::ReadLine<TUtf16Units<true>>(std::string_view);
