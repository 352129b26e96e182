#pragma once
// The thorough filter: reads every line as GEDCOM, leniently (GedcomLine.h),
// and keeps the open tags by level, so that it knows each line's parents. A
// note (NOTE or SNOTE at any level: text, a pointer to a note, a note record)
// is removed together with every following line of a higher level. A value
// is kept only where the rules of MaskRules.h say it is safe, and masked
// otherwise, its line kept. A CONT or CONC line belongs to the line before
// it, whatever its level, as lenient readers take it: it goes with a removed
// note, with a masked or empty value, and with a masked value's own lines;
// below a kept value it is masked. Tags match without regard to letter case
// and are written as they stand. Every line it writes is a well-formed GEDCOM
// line without leading blanks and with its level unchanged.
//
// A line that is no GEDCOM line (garbage, an indented fragment without a
// level, a line whose tag is no tag, such as a note's text cut by a bare
// line end: "1 January 1900") belongs to the value of the line before it: it
// goes with that line when that line is removed, masked or empty, and is
// written as a masked continuation line of it otherwise. When it starts with
// a level, the lines deeper than that level go with it. An empty line, and
// anything before the first GEDCOM line, is dropped.
//
// Byte order marks at the start of a line and NULs and Ctrl-Zs at its end
// are no part of it; the file's own byte order mark, at the start of its
// first line, is written again. After "0 TRLR" the copy ends. Every CR, LF,
// CR LF and LF CR ends a line for this filter, and a Ctrl-Z at the very end
// of the input is no part of the last line (kLineEnds).
//
// A record's identifier, on its record's line and in every pointer to it,
// is kept when it is a plain number ("@I12@"); any other ("@JanSmit@") is
// renamed to "@X_" and a keyed hash of it, the same for every occurrence in
// a run, so that the records stay linked.
//
// Given pseudonyms, it writes a masked value's pseudonym (Pseudonyms.h) in
// place of the asterisks, in the encoding that the byte order mark or the
// header's CHAR line names.
//
// People who may be alive, and their families, are protected
// (LivingPeople.h): in their records every date outside CHAN keeps only its
// years ("ABT 12 MAR 1961" -> "ABT 1961", GedcomDates.h; one that cannot be
// read becomes the phrase "(******)"), as does a GEDCOM date kept as a
// program's own value, which is masked when it cannot be read; every PLAC
// value is masked, with its name variants, and MAP, LATI and LONG are removed
// with the lines below them. Which records these are, a first reading of the
// file finds, with a filter made for a survey; without one, every person and
// family is protected.
//
// Memory: one entry per level, up to TGedcomLine::kMaxLevel, the line being
// rewritten, and a bit for each record of the protected records.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "GedcomDates.h"
#include "GedcomLine.h"
#include "LineReader.h"
#include "LineVerdict.h"
#include "LivingPeople.h"
#include "MaskRules.h"
#include "MaskedTags.h"
#include "Pseudonyms.h"
#include "SipHash.h"
#include "TextEncodings.h"

class TThoroughLineFilter {
 public:
  static constexpr TLineEnds kLineEnds = TLineEnds::Every;

  using TKey = TSipHashKey;

  // Masks with asterisks; identifiers are renamed under identifierKey, which
  // must be secret and new for each run, so that no one can find a name by
  // trying names.
  explicit TThoroughLineFilter(const TKey& identifierKey) : identifierKey_(identifierKey) {}
  // Masks with pseudonyms.
  TThoroughLineFilter(const TKey& identifierKey, TPseudonyms pseudonyms)
      : identifierKey_(identifierKey), pseudonyms_(std::move(pseudonyms)) {}
  // Reads the file for survey, which learns what each record shows, with
  // SurveyLine only.
  explicit TThoroughLineFilter(TLivingSurvey& survey) : identifierKey_(), survey_(&survey) {}

  // Protects only these people and families, which the survey of the same
  // file found.
  void ProtectOnly(TProtectedRecords records) { protected_ = std::move(records); }

  // mayHoldMarker is the default filter's hint; this filter reads every line.
  template <class Units>
  TLineVerdict FilterLine(std::string_view line, bool mayHoldMarker = true);

  // A survey's reading of a line: it takes its place among the open lines as
  // FilterLine would if every value were masked, so that records and notes
  // are where FilterLine finds them, and tells the survey what it shows.
  template <class Units>
  void SurveyLine(std::string_view line);

  // The line built for the last Rewrite verdict, in the file's code units.
  std::string_view Rewritten() const { return rewritten_; }

 private:
  // What the filter remembers of an open line: the TParentKind bits it
  // gives the lines below it, and this.
  static constexpr std::uint16_t kMasked = 256;  // its value was masked or empty: continuation lines below it go too
  static constexpr std::uint16_t kInChange = 512;  // a CHAN or below one: when the record last changed
  static constexpr int kNothingRemoved = TGedcomLine::kMaxLevel + 1;

  // Where a GEDCOM line stands among the open lines: the verdict when that
  // alone decides it (a line of a removed note, a continuation line), and
  // otherwise the kind of line it stands below and its value's mask.
  struct TPlace {
    std::optional<TLineVerdict> verdict;
    std::uint8_t parent = 0;
    TMask mask = TMask::None;
    bool inChange = false;
  };

  template <class Units>
  TLineVerdict FilterGedcomLine(std::string_view line, const TGedcomLine& parts, TTagRule rule, bool asItStands);
  template <class Units>
  TPlace PlaceAmongOpenLines(const TGedcomLine& parts, TTagRule rule, bool asItStands);
  template <class Units>
  TLineVerdict KeepOrRebuild(std::string_view line, const TGedcomLine& parts, TMask mask, bool asItStands);
  template <class Units>
  void BeginRecord(const TGedcomLine& parts);
  std::uint16_t TakeOpenAbove(int level);
  template <class Units>
  void NoteWhatItShows(const TGedcomLine& parts, TTagRule rule, bool inChange);
  template <class Units>
  bool TakeOtherLine(std::string_view line);
  template <class Units>
  bool IsProtectedDate(const TGedcomLine& parts, TTagRule rule, const TPlace& place) const;
  template <class Units>
  TLineVerdict KeepYearsOnly(std::string_view line, const TGedcomLine& parts, TTagRule rule, bool asItStands);
  template <class Units>
  void AppendLineStart(const TGedcomLine& parts);
  template <class Units>
  void AppendUpToValue(std::string_view line, const TGedcomLine& parts);
  template <class Units>
  TLineVerdict FilterOtherLine(std::string_view line);
  template <class Units>
  TLineVerdict WriteMaskedContinuation(int level, std::string_view tag);
  template <class Units>
  void ReadCharacterSet(std::string_view value);
  template <class Units>
  void AppendAscii(std::string_view ascii);
  template <class Units>
  void AppendMask(TMask mask, std::string_view value);
  template <class Units>
  void AppendLevel(int level);
  template <class Units>
  void AppendPointer(std::string_view pointer);
  std::uint16_t& Open(int level) { return open_[static_cast<std::size_t>(level)]; }

  std::array<std::uint16_t, TGedcomLine::kMaxLevel + 1> open_{};
  int depth_ = -1;                       // level of the last line written or masked; -1 before the first
  int removedAbove_ = kNothingRemoved;   // lines deeper than this belong to a removed line
  bool lastGone_ = false;                // the last line was removed, masked or empty: a continuation line goes with it
  bool firstLine_ = true;
  bool ended_ = false;                   // "0 TRLR" was written
  std::string rewritten_;
  TKey identifierKey_;
  std::optional<TPseudonyms> pseudonyms_;
  TTextEncoding encoding_ = TTextEncoding::Unknown;
  bool encodingMarked_ = false;  // by a byte order mark, which the CHAR line cannot overrule
  TLivingSurvey* survey_ = nullptr;  // set for a survey, which writes nothing
  TProtectedRecords protected_;
  std::uint64_t records_ = 0;  // records begun, counted alike in the survey and the copy
  TRecordKind record_ = TRecordKind::Other;
  bool protecting_ = false;    // the record is a protected person's or family's
  std::string years_;          // a protected date, with its years only, in ASCII
};

namespace thorough_tags {

inline constexpr std::uint64_t kHeadTag = PackedTag("HEAD"), kTrailerTag = PackedTag("TRLR"),
                               kSourTag = PackedTag("SOUR"), kPlaceTag = PackedTag("PLAC"),
                               kFormTag = PackedTag("FORM"),
                               kRomnTag = PackedTag("ROMN"), kFoneTag = PackedTag("FONE"),
                               kCharTag = PackedTag("CHAR"), kIndiTag = PackedTag("INDI"),
                               kFamTag = PackedTag("FAM"), kChanTag = PackedTag("CHAN"),
                               kMapTag = PackedTag("MAP"), kDeatTag = PackedTag("DEAT"),
                               kBuriTag = PackedTag("BURI"), kCremTag = PackedTag("CREM"),
                               kHusbTag = PackedTag("HUSB"), kWifeTag = PackedTag("WIFE");

// The level a line starts with when it is no GEDCOM line, or -1.
template <class Units>
int LeadingLevel(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&](std::size_t i) { return Units::At(line.data() + i * w); };
  std::size_t i = 0;
  while (i < units && gedcom_line::IsBlank(at(i))) ++i;
  const std::size_t start = i;
  int level = 0;
  for (; i < units && at(i) >= '0' && at(i) <= '9'; ++i) {
    level = level * 10 + static_cast<int>(at(i) - '0');
    if (level > TGedcomLine::kMaxLevel) return -1;
  }
  return i > start && i < units && (gedcom_line::IsBlank(at(i)) || at(i) == '@') ? level : -1;
}

}  // namespace thorough_tags

// The file's byte order mark is read past and written again before a
// rewritten first line (a kept line holds it already); any other is dropped.
template <class Units>
TLineVerdict TThoroughLineFilter::FilterLine(std::string_view line, bool) {
  if (ended_) return TLineVerdict::Drop;
  const std::size_t mark = firstLine_ ? gedcom_line::ByteOrderMarkSize<Units>(line) : 0;
  firstLine_ = false;
  if (Units::kWidth == 1 && mark > 0) {
    encoding_ = TTextEncoding::Utf8;
    encodingMarked_ = true;
  }
  const std::string_view gedcom = gedcom_line::WithoutJunk<Units>(line.substr(mark));
  // Kept as it stands only when nothing but the file's mark was left out.
  const bool asItStands = gedcom.data() == line.data() + mark && gedcom.size() + mark == line.size();
  TGedcomLine parts;
  const TTagRule rule = ParseGedcomLine<Units>(gedcom, parts) ? RuleOf<Units>(parts) : TTagRule::NotATag;
  const TLineVerdict verdict = rule != TTagRule::NotATag ? FilterGedcomLine<Units>(gedcom, parts, rule, asItStands)
                                                         : FilterOtherLine<Units>(gedcom);
  if (verdict == TLineVerdict::Rewrite && mark > 0) rewritten_.insert(0, line.substr(0, mark));
  return verdict;
}

template <class Units>
TLineVerdict TThoroughLineFilter::FilterGedcomLine(std::string_view line, const TGedcomLine& parts, TTagRule rule,
                                                   bool asItStands) {
  const TPlace place = PlaceAmongOpenLines<Units>(parts, rule, asItStands);
  // Left to the compiler: marking these lines unlikely saved instructions but
  // cost time (bench/README.md).
  if (place.verdict) return *place.verdict;
  if ((place.parent & kUnderHead) && parts.packedTag == thorough_tags::kCharTag) ReadCharacterSet<Units>(parts.value);
  if (protecting_ && IsProtectedDate<Units>(parts, rule, place)) return KeepYearsOnly<Units>(line, parts, rule, asItStands);
  return KeepOrRebuild<Units>(line, parts, place.mask, asItStands);
}

template <class Units>
void TThoroughLineFilter::BeginRecord(const TGedcomLine& parts) {
  using namespace thorough_tags;
  record_ = parts.packedTag == kIndiTag  ? TRecordKind::Person
            : parts.packedTag == kFamTag ? TRecordKind::Family
                                         : TRecordKind::Other;
  if (survey_ != nullptr) {
    survey_->BeginRecord(record_, parts.xref);
  } else {
    protecting_ = record_ != TRecordKind::Other && protected_.Holds(records_);
  }
  ++records_;
}

template <class Units>
void TThoroughLineFilter::SurveyLine(std::string_view line) {
  using namespace thorough_tags;
  if (ended_) return;
  const std::size_t mark = firstLine_ ? gedcom_line::ByteOrderMarkSize<Units>(line) : 0;
  firstLine_ = false;
  const std::string_view gedcom = gedcom_line::WithoutJunk<Units>(line.substr(mark));
  TGedcomLine parts;
  const TTagRule rule = ParseGedcomLine<Units>(gedcom, parts) ? RuleOf<Units>(parts) : TTagRule::NotATag;
  if (rule == TTagRule::NotATag) {
    TakeOtherLine<Units>(gedcom);
    return;
  }
  // The line before went, as every value does here: so does a continuation.
  const int level = parts.level;
  lastGone_ = true;
  if (level > removedAbove_ || rule == TTagRule::Continuation) return;
  removedAbove_ = kNothingRemoved;
  const std::uint16_t above = TakeOpenAbove(level);
  if (level == 0) BeginRecord<Units>(parts);
  if (rule == TTagRule::Note) {
    removedAbove_ = level;
    depth_ = level - 1;
    return;
  }
  depth_ = level;
  const bool inChange = (above & kInChange) != 0;
  Open(level) = kMasked | (inChange || parts.packedTag == kChanTag ? kInChange : 0);
  if (level == 0 && parts.packedTag == kTrailerTag) ended_ = true;
  NoteWhatItShows<Units>(parts, rule, inChange);
}

// What a line of the survey tells of its record.
template <class Units>
void TThoroughLineFilter::NoteWhatItShows(const TGedcomLine& parts, TTagRule rule, bool inChange) {
  using namespace thorough_tags;
  const std::uint64_t tag = parts.packedTag;
  if (record_ == TRecordKind::Person && parts.level == 1 && (tag == kDeatTag || tag == kBuriTag || tag == kCremTag)) {
    survey_->NoteEndOfLife();
  }
  if (record_ == TRecordKind::Family && parts.level == 1 && (tag == kHusbTag || tag == kWifeTag)) {
    survey_->NoteSpouse(parts.value);
  }
  if (record_ != TRecordKind::Other && rule == TTagRule::Date && !inChange && parts.level > 0 &&
      !survey_->DatesDecideNothing()) {
    if (const std::optional<int> year = ReadGedcomDate<Units>(parts.value).latestYear) survey_->NoteLatestYear(*year);
  }
}

// A date of a protected record that keeps its years only: a DATE's value, or
// a date kept as a program's own value; none below a CHAN.
template <class Units>
bool TThoroughLineFilter::IsProtectedDate(const TGedcomLine& parts, TTagRule rule, const TPlace& place) const {
  if (place.inChange || parts.value.empty()) return false;
  return rule == TTagRule::Date ||
         (rule == TTagRule::ProgramsOwn && place.mask == TMask::None && IsKeptDate<Units>(parts.value, TDateForms::Gedcom));
}

// The date with its years only; a DATE that cannot be read becomes a
// masked phrase, which is a date too, and a program's own value is masked.
// Lines that continue the date go with it.
template <class Units>
TLineVerdict TThoroughLineFilter::KeepYearsOnly(std::string_view line, const TGedcomLine& parts, TTagRule rule,
                                                bool asItStands) {
  lastGone_ = true;
  Open(parts.level) |= kMasked;
  if (!ReadGedcomDate<Units>(parts.value, &years_).readable) {
    if (rule != TTagRule::Date) return KeepOrRebuild<Units>(line, parts, TMask::Value, asItStands);
    years_ = gedcom_dates::kPhraseMask;
  }
  AppendUpToValue<Units>(line, parts);
  AppendAscii<Units>(years_);
  return TLineVerdict::Rewrite;
}

// Takes the line's place among the open lines: closes those at its level
// and deeper and opens it with what it gives the lines below it. Decides
// alone a line that belongs to a removed note or a masked value, and a
// continuation line.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline TThoroughLineFilter::TPlace TThoroughLineFilter::PlaceAmongOpenLines(
    const TGedcomLine& parts, TTagRule rule, bool asItStands) {
  using namespace thorough_tags;
  const int level = parts.level;
  const std::uint64_t tag = parts.packedTag;
  const bool continuation = rule == TTagRule::Continuation;
  if (level > removedAbove_ || (continuation && lastGone_)) {
    lastGone_ = true;
    return {.verdict = TLineVerdict::Drop};
  }
  removedAbove_ = kNothingRemoved;

  // Only a line of level 1 stands right below the header, and only one of
  // level 2 below its SOUR.
  const std::uint16_t above = TakeOpenAbove(level);
  if (level == 0 && !continuation) BeginRecord<Units>(parts);
  auto parent = static_cast<std::uint8_t>(above);
  if (level != 1) parent &= static_cast<std::uint8_t>(~kUnderHead);
  if (level != 2) parent &= static_cast<std::uint8_t>(~kUnderProgram);

  // A protected record's coordinates would find its places.
  const bool coordinates = protecting_ && (tag == kMapTag || rule == TTagRule::Coordinate);
  if (rule == TTagRule::Note || coordinates) {
    removedAbove_ = level;
    depth_ = level - 1;
    lastGone_ = true;
    return {.verdict = TLineVerdict::Drop};
  }
  depth_ = level;
  if ((above & kMasked) && continuation) {
    Open(level) = kMasked;
    lastGone_ = true;
    return {.verdict = TLineVerdict::Drop};
  }
  if (continuation) {
    // The text of a kept value goes on here: it is no part of what the
    // rules keep.
    Open(level) = (parent & kInHeader) | (above & kInChange);
    return {.verdict = parts.value.empty() && parts.canonical && asItStands
                           ? TLineVerdict::Keep
                           : WriteMaskedContinuation<Units>(level, parts.tag)};
  }

  const bool inChange = (above & kInChange) != 0;
  const bool protectedPlace = protecting_ && tag == kPlaceTag;
  const TMask mask =
      protectedPlace && !parts.value.empty() ? TMask::Value : MaskOf<Units>(rule, level, parts.value, parent);
  lastGone_ = mask != TMask::None || parts.value.empty();
  std::uint16_t open = lastGone_ ? kMasked : 0;
  if (inChange || tag == kChanTag) open |= kInChange;
  if ((parent & kInHeader) || (level == 0 && tag == kHeadTag)) open |= kInHeader;
  if (level == 0 && tag == kHeadTag) open |= kUnderHead;
  if ((parent & kUnderHead) && tag == kSourTag) open |= kUnderProgram;
  const bool name = rule == TTagRule::Name || rule == TTagRule::Alias ||
                    (rule == TTagRule::PersonalName && !(parent & kUnderProgram));
  if (name) open |= kUnderName;
  if (tag == kPlaceTag && !protectedPlace) open |= kUnderPlace;
  if (tag == kFormTag) open |= kUnderForm;
  if (tag == kRomnTag || tag == kFoneTag) open |= kUnderVariant;
  Open(level) = open;
  if (level == 0 && tag == kTrailerTag) ended_ = true;
  return {.verdict = std::nullopt, .parent = parent, .mask = mask, .inChange = inChange};
}

// Keeps the line as it stands when it can, or builds it again: its value
// masked, its identifiers renamed, its parts in the canonical form.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline TLineVerdict TThoroughLineFilter::KeepOrRebuild(std::string_view line,
                                                                               const TGedcomLine& parts, TMask mask,
                                                                               bool asItStands) {
  if (mask != TMask::None) {
    AppendUpToValue<Units>(line, parts);
    AppendMask<Units>(mask, parts.value);
    return TLineVerdict::Rewrite;
  }
  const bool renameXref = !parts.xref.empty() && !value_shapes::IsPlainIdentifier<Units>(parts.xref);
  const bool renameValue = !parts.value.empty() && Units::At(parts.value.data()) == '@' &&
                           value_shapes::IsPointerValue<Units>(parts.value) &&
                           !value_shapes::IsPlainIdentifier<Units>(parts.value);
  if (parts.canonical && asItStands && !renameXref && !renameValue) return TLineVerdict::Keep;
  if (parts.value.empty()) {
    AppendLineStart<Units>(parts);
  } else {
    AppendUpToValue<Units>(line, parts);
    if (renameValue) {
      AppendPointer<Units>(parts.value);
    } else {
      rewritten_ += parts.value;
    }
  }
  return TLineVerdict::Rewrite;
}

// Starts the line again with its level, its identifier (renamed) and its
// tag.
template <class Units>
void TThoroughLineFilter::AppendLineStart(const TGedcomLine& parts) {
  rewritten_.clear();
  AppendLevel<Units>(parts.level);
  AppendAscii<Units>(" ");
  if (!parts.xref.empty()) {
    AppendPointer<Units>(parts.xref);
    AppendAscii<Units>(" ");
  }
  rewritten_ += parts.tag;
}

// Starts the line again up to its value, which is not empty: as it stands
// when it can, in the canonical form otherwise.
template <class Units>
void TThoroughLineFilter::AppendUpToValue(std::string_view line, const TGedcomLine& parts) {
  if (parts.canonical && (parts.xref.empty() || value_shapes::IsPlainIdentifier<Units>(parts.xref))) {
    rewritten_.assign(line.data(), static_cast<std::size_t>(parts.value.data() - line.data()));
  } else {
    AppendLineStart<Units>(parts);
    AppendAscii<Units>(" ");
  }
}

template <class Units>
TLineVerdict TThoroughLineFilter::FilterOtherLine(std::string_view line) {
  return TakeOtherLine<Units>(line) ? WriteMaskedContinuation<Units>(depth_ + 1, {}) : TLineVerdict::Drop;
}

// Takes the place of a line that is no GEDCOM line; true when it is written,
// as a masked continuation of the line before.
template <class Units>
bool TThoroughLineFilter::TakeOtherLine(std::string_view line) {
  if (gedcom_line::IsBlankLine<Units>(line)) return false;
  const bool drop =
      depth_ < 0 || depth_ >= TGedcomLine::kMaxLevel || removedAbove_ != kNothingRemoved || lastGone_;
  // What such a line holds is unknown, so whatever follows it as its own
  // continuation or below its level is not kept either.
  lastGone_ = true;
  if (const int level = thorough_tags::LeadingLevel<Units>(line); level >= 0) {
    removedAbove_ = std::min(removedAbove_, level);
  }
  return !drop;
}

// The open line that a line of this level stands below: the nearest open
// line above; a level that skips some takes the last open line's place for
// the skipped ones.
inline std::uint16_t TThoroughLineFilter::TakeOpenAbove(int level) {
  const std::uint16_t last = depth_ < 0 ? 0 : Open(depth_);
  for (int skipped = depth_ + 1; skipped < level; ++skipped) Open(skipped) = last;
  return level == 0 ? 0 : level - 1 <= depth_ ? Open(level - 1) : last;
}

// "<level> CONT ******", or with the given tag in its place; the fixed mask
// even with pseudonyms, as what it stands for is no value of its own.
template <class Units>
TLineVerdict TThoroughLineFilter::WriteMaskedContinuation(int level, std::string_view tag) {
  rewritten_.clear();
  AppendLevel<Units>(level);
  AppendAscii<Units>(" ");
  if (tag.empty()) {
    AppendAscii<Units>("CONT");
  } else {
    rewritten_ += tag;
  }
  AppendAscii<Units>(" ");
  AppendAscii<Units>(masked_tags::kValueMask);
  return TLineVerdict::Rewrite;
}

template <class Units>
void TThoroughLineFilter::ReadCharacterSet(std::string_view value) {
  if (encodingMarked_) return;
  std::string name;
  for (std::size_t i = 0; i < value.size(); i += Units::kWidth) {
    name += static_cast<char>(std::min<char32_t>(Units::At(value.data() + i), 127));
  }
  encoding_ = EncodingNamed(name);
}

template <class Units>
void TThoroughLineFilter::AppendAscii(std::string_view ascii) {
  if constexpr (Units::kWidth == 1) {
    rewritten_ += ascii;
  } else {
    rewritten_ += Units::Encode(ascii);
  }
}

template <class Units>
void TThoroughLineFilter::AppendMask(TMask mask, std::string_view value) {
  if (pseudonyms_) {
    pseudonyms_->Append<Units>(value, Units::kWidth == 2 ? TTextEncoding::Utf16 : encoding_, rewritten_);
  } else {
    AppendAscii<Units>(mask == TMask::Name ? masked_tags::kNameMask : masked_tags::kValueMask);
  }
}

template <class Units>
void TThoroughLineFilter::AppendLevel(int level) {
  char digits[4];
  char* first = std::end(digits);
  do {
    *--first = static_cast<char>('0' + level % 10);
    level /= 10;
  } while (level > 0);
  AppendAscii<Units>(std::string_view(first, static_cast<std::size_t>(std::end(digits) - first)));
}

template <class Units>
void TThoroughLineFilter::AppendPointer(std::string_view pointer) {
  if (value_shapes::IsPlainIdentifier<Units>(pointer)) {
    rewritten_ += pointer;
    return;
  }
  std::uint64_t hash = SipHash24(identifierKey_, pointer);
  char renamed[] = "@X_0000000000000000@";
  for (std::size_t i = 18; i >= 3; --i, hash >>= 4) renamed[i] = "0123456789ABCDEF"[hash & 15];
  AppendAscii<Units>(renamed);
}
