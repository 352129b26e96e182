#include "ThoroughLineFilter.h"

#include <iterator>

#include "CodeUnits.h"
#include "GedcomDates.h"
#include "MaskRules.h"
#include "MaskedForms.h"
#include "ValueShapes.h"

// The file's byte order mark is read past and written again before a
// rewritten first line (a kept line holds it already); any other is dropped.
// A line that is no GEDCOM line belongs to the value of the line before it,
// and is written as a masked continuation line of it when that value is
// kept.
namespace {

// The tags whose lines the copy's rules tell apart, beside the tree's.
constexpr std::uint64_t kHead = PackedTag("HEAD"), kSour = PackedTag("SOUR"), kPlace = PackedTag("PLAC"),
                        kForm = PackedTag("FORM"), kRomn = PackedTag("ROMN"), kFone = PackedTag("FONE"),
                        kChar = PackedTag("CHAR"), kMap = PackedTag("MAP"), kGedcom = PackedTag("GEDC"),
                        kSchema = PackedTag("SCHMA"), kPostalCode = PackedTag("_POST"), kHusband = PackedTag("HUSB"),
                        kWife = PackedTag("WIFE"), kChild = PackedTag("CHIL");

}  // namespace

template <class Units>
TLineVerdict TThoroughLineFilter::FilterLine(std::string_view line, bool) {
  if (lines_.Ended()) {
    read_.rule = TTagRule::NotATag;
    read_.gedcom = line;
    return TLineVerdict::Drop;
  }
  TRead& read = read_;
  lines_.Read<Units>(line, read);
  if (Units::kWidth == 1 && read.mark > 0) encoding_.NoteByteOrderMark();
  TLineVerdict verdict;
  if (read.rule != TTagRule::NotATag) {
    verdict = FilterGedcomLine<Units>(read);
  } else {
    verdict = lines_.TakeOtherLine<Units>(read.gedcom) ? WriteMaskedContinuation<Units>(lines_.Depth() + 1, {})
                                                        : TLineVerdict::Drop;
  }
  if (verdict == TLineVerdict::Rewrite && read.mark > 0) {
    rewritten_.insert(0, line.substr(0, read.mark));
    valueAt_ += read.mark;
  }
  return verdict;
}

// A note is removed with the lines below it, and so are a protected
// record's coordinates, which would find its places. A continuation line
// goes with a masked or empty value; below a kept value it is masked, as its
// text is no part of what the rules keep.
template <class Units>
TLineVerdict TThoroughLineFilter::FilterGedcomLine(const TRead& read) {
  const TGedcomLine& parts = read.parts;
  const TTagRule rule = read.rule;
  const int level = parts.level;
  const std::uint64_t tag = parts.packedTag;
  const TOpenLines::TPlace place = lines_.Enter(parts, rule);
  if (place.gone) return TLineVerdict::Drop;
  if (place.beginsRecord) protecting_ = protected_.Holds(lines_.Record(), lines_.RecordKind(), parts.xref);
  const bool protecting = protecting_ || Has(place.above, TOpen::Protected);
  if (rule == TTagRule::Note || (protecting && (tag == kMap || rule == TTagRule::Coordinate))) {
    if (rule == TTagRule::Note) ++removedNotes_;
    lines_.Remove(level);
    return TLineVerdict::Drop;
  }
  const bool inChange = Has(place.above, TOpen::InChange);
  if (rule == TTagRule::Continuation) {
    if (Has(place.above, TOpen::Gone)) {
      lines_.Open(level, TOpen::Gone);
      return TLineVerdict::Drop;
    }
    lines_.Open(level, place.above & TOpen::InChange);
    return parts.value.empty() && parts.canonical && read.asItStands ? TLineVerdict::Keep
                                                                     : WriteMaskedContinuation<Units>(level, parts.tag);
  }

  const TOpen parent = place.parent;
  // A protected record's places, postal codes and times of day are masked.
  const bool protectedPlace = protecting && tag == kPlace;
  const bool protectedValue = protecting && !inChange && (tag == kPlace || tag == kPostalCode || rule == TTagRule::Time);
  const TMask mask =
      protectedValue && !parts.value.empty() ? TMask::Value : MaskOf<Units>(rule, level, parts.value, parent);
  TOpen open = mask != TMask::None || parts.value.empty() ? TOpen::Gone : TOpen::None;
  if (inChange || tag == tree_tags::kChange) open |= TOpen::InChange;
  if (level == 0 && tag == kHead) open |= TOpen::UnderHead;
  if (Has(parent, TOpen::UnderHead)) {
    open |= tag == kSour      ? TOpen::UnderProgram
            : tag == kGedcom  ? TOpen::UnderGedcom
            : tag == kChar    ? TOpen::UnderCharacterSet
            : tag == kSchema  ? TOpen::UnderSchema
                              : TOpen::None;
  }
  if (Has(parent, TOpen::UnderGedcom) && tag == kForm) open |= TOpen::UnderGedcomForm;
  const bool name = rule == TTagRule::Name || rule == TTagRule::Alias ||
                    (rule == TTagRule::PersonalName && !Has(parent, TOpen::UnderProgram));
  if (name) open |= TOpen::UnderName;
  if (tag == kPlace && !protectedPlace) open |= TOpen::UnderPlace;
  if (tag == kForm) open |= TOpen::UnderForm;
  if (tag == kRomn || tag == kFone) open |= TOpen::UnderVariant;
  // The facts below a pointer to someone protected are theirs too (an ASSO
  // of a witness at their baptism). A family left unprotected has no one
  // protected among its spouses and children, so theirs are not looked up.
  const bool ownMember = level == 1 && lines_.RecordKind() == TRecordKind::Family &&
                         (tag == kHusband || tag == kWife || tag == kChild);
  // A masked value is no pointer; the lookup goes first, as a pointer's
  // shape costs more to read than most lookups (make bench).
  if (protecting ? Has(place.above, TOpen::Protected)
                 : !ownMember && mask == TMask::None && !parts.value.empty() && Units::At(parts.value.data()) == '@' &&
                       protected_.PointsAtProtected(parts.value) && value_shapes::IsPointerValue<Units>(parts.value)) {
    open |= TOpen::Protected;
  }
  lines_.Open(level, open);

  if (Has(parent, TOpen::UnderHead) && tag == kChar) encoding_.NoteCharacterSet<Units>(parts.value);
  // A date of a protected record keeps its years only: a DATE's value, or a
  // date kept as a program's own value, and so does a program's own number
  // that a year could be ("61"); none below a CHAN. An age keeps its years.
  if (protecting && !inChange && !parts.value.empty()) {
    if (rule == TTagRule::Date ||
        (rule == TTagRule::ProgramsOwn && mask == TMask::None &&
         (IsProgramsOwnDate<Units>(parts.value) || value_shapes::IsSmallCount<Units>(parts.value)))) {
      return KeepYearsOnly<Units>(read);
    }
    if (rule == TTagRule::Age && mask == TMask::None) return KeepAgeInYears<Units>(read);
  }
  // A name's parts keep its shape with pseudonyms, as the name does.
  const bool namePart = Has(parent, TOpen::UnderName) && (rule == TTagRule::Text || rule == TTagRule::ProgramsOwn);
  return KeepOrRebuild<Units>(read, mask,
                              mask == TMask::Name || namePart ? TPseudonyms::TValue::Name : TPseudonyms::TValue::Other);
}

// The date with its years only. A DATE in a free form keeps its years as
// a date of the grammar ("Tuesday, 9th November 1990" -> "1990"), and one
// without a year becomes a masked phrase, which is a date too; a program's
// own value that is no date of the grammar is masked. Lines that continue
// the date go with it.
template <class Units>
TLineVerdict TThoroughLineFilter::KeepYearsOnly(const TRead& read) {
  lines_.MarkGone(read.parts.level);
  if (!ReadGedcomDate<Units>(read.parts.value, &years_).readable) {
    if (read.rule != TTagRule::Date) return KeepOrRebuild<Units>(read, TMask::Value);
    if (!FreeFormYears<Units>(read.parts.value, years_)) years_ = gedcom_dates::kPhraseMask;
  }
  AppendUpToValue<Units>(read);
  AppendAscii<Units>(years_);
  return TLineVerdict::Rewrite;
}

// "60y 0m 20d" -> "60y": next to an exact date, an age to the day gives the
// birthday.
template <class Units>
TLineVerdict TThoroughLineFilter::KeepAgeInYears(const TRead& read) {
  value_shapes::AgeInYears<Units>(read.parts.value, years_);
  AppendUpToValue<Units>(read);
  AppendAscii<Units>(years_);
  return TLineVerdict::Rewrite;
}

// Keeps the line as it stands when it can, or builds it again: its value
// masked, its identifiers renamed, its parts in the canonical form.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline TLineVerdict TThoroughLineFilter::KeepOrRebuild(const TRead& read, TMask mask,
                                                                                TPseudonyms::TValue kind) {
  const TGedcomLine& parts = read.parts;
  if (mask != TMask::None) {
    AppendUpToValue<Units>(read);
    AppendMask<Units>(mask, parts.value, kind);
    return TLineVerdict::Rewrite;
  }
  const bool renameXref = !parts.xref.empty() && !value_shapes::IsPlainIdentifier<Units>(parts.xref);
  const bool renameValue = !parts.value.empty() && Units::At(parts.value.data()) == '@' &&
                           value_shapes::IsPointerValue<Units>(parts.value) &&
                           !value_shapes::IsPlainIdentifier<Units>(parts.value);
  if (parts.canonical && read.asItStands && !renameXref && !renameValue) return TLineVerdict::Keep;
  if (parts.value.empty()) {
    AppendLineStart<Units>(parts);
  } else {
    AppendUpToValue<Units>(read);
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
  valueAt_ = rewritten_.size();
}

// Starts the line again up to its value, which is not empty: as it stands
// when it can, in the canonical form otherwise.
template <class Units>
void TThoroughLineFilter::AppendUpToValue(const TRead& read) {
  const TGedcomLine& parts = read.parts;
  if (parts.canonical && (parts.xref.empty() || value_shapes::IsPlainIdentifier<Units>(parts.xref))) {
    rewritten_.assign(read.gedcom.data(), static_cast<std::size_t>(parts.value.data() - read.gedcom.data()));
  } else {
    AppendLineStart<Units>(parts);
    AppendAscii<Units>(" ");
  }
  valueAt_ = rewritten_.size();
}

// "<level> CONT ******", or with the given tag in its place; the fixed mask
// even with pseudonyms, as what it stands for is no value of its own.
template <class Units>
TLineVerdict TThoroughLineFilter::WriteMaskedContinuation(int level, std::string_view tag) {
  ++maskedValues_;
  rewritten_.clear();
  AppendLevel<Units>(level);
  AppendAscii<Units>(" ");
  if (tag.empty()) {
    AppendAscii<Units>("CONT");
  } else {
    rewritten_ += tag;
  }
  AppendAscii<Units>(" ");
  valueAt_ = rewritten_.size();
  AppendAscii<Units>(masked_tags::kValueMask);
  return TLineVerdict::Rewrite;
}

template <class Units>
void TThoroughLineFilter::AppendAscii(std::string_view ascii) {
  if constexpr (Units::kWidth == 1) {
    rewritten_ += ascii;
  } else {
    rewritten_ += Units::Encode(ascii);
  }
}

// The mask, or a pseudonym, in the place of the value, or of its masked
// part with the syntax of its tag around it. Most values are masked whole.
template <class Units>
void TThoroughLineFilter::AppendMask(TMask mask, std::string_view value, TPseudonyms::TValue kind) {
  ++maskedValues_;
  const bool whole = mask == TMask::Value || mask == TMask::Name;
  const TMaskedForm form = whole ? TMaskedForm{.kept = {}, .opening = {}, .masked = value, .closing = {}}
                                 : MaskedFormOf<Units>(mask, value);
  if (!whole) {
    rewritten_ += form.kept;
    AppendAscii<Units>(form.opening);
  }
  if (pseudonyms_) {
    pseudonyms_->Append<Units>(form.masked, encoding_.Of<Units>(), kind, rewritten_);
  } else {
    AppendAscii<Units>(mask == TMask::Name ? masked_tags::kNameMask : masked_tags::kValueMask);
  }
  if (!whole) AppendAscii<Units>(form.closing);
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

// A plain number ("@I12@") is kept; any other identifier ("@JanSmit@")
// is renamed.
template <class Units>
void TThoroughLineFilter::AppendPointer(std::string_view pointer) {
  if (value_shapes::IsPlainIdentifier<Units>(pointer)) {
    rewritten_ += pointer;
    return;
  }
  identifierNames_.AppendName<Units>(pointer, rewritten_);
}

template <class Units>
std::string_view TThoroughLineFilter::LastLine() {
  rewritten_.clear();
  AppendAscii<Units>("0 TRLR");
  return rewritten_;
}

template TLineVerdict TThoroughLineFilter::FilterLine<TByteUnits>(std::string_view, bool);
template TLineVerdict TThoroughLineFilter::FilterLine<TUtf16Units<false>>(std::string_view, bool);
template TLineVerdict TThoroughLineFilter::FilterLine<TUtf16Units<true>>(std::string_view, bool);
template std::string_view TThoroughLineFilter::LastLine<TByteUnits>();
template std::string_view TThoroughLineFilter::LastLine<TUtf16Units<false>>();
template std::string_view TThoroughLineFilter::LastLine<TUtf16Units<true>>();
