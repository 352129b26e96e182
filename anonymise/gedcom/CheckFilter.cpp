/*
 * Runs each line through the copying filter and reports what the copy would lose or change, while
 * writing nothing itself. FilterLine takes the filter's verdict, Finding turns that verdict and
 * the filter's own reading of the line into one kind of finding, and findings_ receives it with
 * the line number. The kind of a continuation or nested line depends on what came before it, so
 * record_, last_, goneBelow_ and placeLevel_ carry context from line to line. Lines must therefore
 * be passed once each, in file order, from the first.
 */
#include "CheckFilter.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "CodeUnits.h"
#include "DisplayText.h"
#include "GedcomDates.h"
#include "GedcomLine.h"
#include "MaskedTags.h"
#include "ValueShapes.h"

namespace {

constexpr std::uint64_t kPlace = PackedTag("PLAC"), kMap = PackedTag("MAP"), kName = PackedTag("NAME");

// These four lists split up the values whose rule is plain Text, where the rule alone does not say
// what kind of data was lost. A tag in none of them is reported as FreeText.
constexpr auto kNameParts = std::array{PackedTag("GIVN"), PackedTag("SURN"), PackedTag("NICK"), PackedTag("NPFX"),
                                       PackedTag("SPFX"), PackedTag("NSFX"), PackedTag("_MARNM")};
constexpr auto kContacts = std::array{
    PackedTag("ADDR"), PackedTag("ADR1"),   PackedTag("ADR2"),   PackedTag("ADR3"),  PackedTag("CITY"),
    PackedTag("STAE"), PackedTag("POST"),   PackedTag("CTRY"),   PackedTag("PHON"),  PackedTag("EMAIL"),
    PackedTag("EMAI"), PackedTag("FAX"),    PackedTag("WWW"),    PackedTag("URL"),   PackedTag("_URL"),
    PackedTag("_LINK"), PackedTag("_EMAIL"), PackedTag("_ADDR"), PackedTag("_PHON"), PackedTag("_POST")};
constexpr auto kNumbers = std::array{PackedTag("IDNO"), PackedTag("SSN"), PackedTag("AFN"),  PackedTag("RFN"),
                                     PackedTag("RIN"),  PackedTag("REFN"), PackedTag("UID"), PackedTag("EXID"),
                                     PackedTag("FSID"), PackedTag("_UID"), PackedTag("_FSFTID")};
constexpr auto kFiles = std::array{PackedTag("FILE"), PackedTag("_FILE"), PackedTag("_SCBK"), PackedTag("_PHOTO")};

template <std::size_t N>
bool IsOneOf(const std::array<std::uint64_t, N>& tags, std::uint64_t tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A value of masks alone ("******", "++++++ /******/", the default run's
// name line): what it stood for is gone already.
template <class Units>
bool IsMaskOnly(std::string_view value) {
  // An empty or blank value also counts as masks alone, since no unit speaks against it. Finding
  // relies on this twice: an empty original is no finding, and an empty written value counts as
  // masked.
  const TUnitView<Units> units(value);
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] != '*' && units[i] != '+' && units[i] != '/' && !gedcom_line::IsBlank(units[i])) return false;
  }
  return true;
}

// The value in ASCII, for comparing with what the copy wrote in its place.
template <class Units>
std::string Ascii(std::string_view value) {
  const TUnitView<Units> units(value);
  std::string ascii;
  // One character per code unit. Anything beyond ASCII becomes 127, so it can never pass for a
  // digit, a separator or a letter in the comparisons.
  for (std::size_t i = 0; i < units.size(); ++i) ascii += static_cast<char>(std::min<char32_t>(units[i], 127));
  return ascii;
}

// A programs' own tag's value by its tag's name, or by what it looks like:
// all digits and separators is a number.
template <class Units>
TFindingKind ProgramsOwnKind(std::string_view tag, std::string_view value) {
  // The words below are capitals and are looked for anywhere in the name, so a tag _mobile is
  // raised to _MOBILE and matches MOB. Contact words are tried before file words, and the name
  // before the value.
  std::string name = Ascii<Units>(tag);
  for (char& c : name) c = static_cast<char>(gedcom_line::Capital(static_cast<unsigned char>(c)));
  auto names = [&](std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return name.find(word) != std::string::npos; });
  };
  if (names({"PHON", "TEL", "MOB", "MAIL", "FAX", "ADDR", "ADR", "URL", "WWW", "WEB", "SKYPE", "JABBER", "POST"})) {
    return TFindingKind::Contact;
  }
  if (names({"FILE", "PHOTO", "IMG", "SCBK"})) return TFindingKind::FileName;
  const std::string ascii = Ascii<Units>(value);
  if (ascii.find('@') != std::string::npos || ascii.find("://") != std::string::npos) return TFindingKind::Contact;
  // The digit test is needed because onlyNumber also holds for an empty value or for "--". So
  // "555-1234" is a Number, while "--" and "12 MAR" are FreeText.
  const bool digits = std::any_of(ascii.begin(), ascii.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool onlyNumber = std::all_of(ascii.begin(), ascii.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '+' || c == '(' || c == ')' || c == '.' || c == '/';
  });
  return digits && onlyNumber ? TFindingKind::Number : TFindingKind::FreeText;
}

}  // namespace

template <class Units>
TLineVerdict TCheckFilter::FilterLine(std::string_view line, bool mayHoldMarker) {
  ++lineNumber_;
  const TLineVerdict verdict = filter_.FilterLine<Units>(line, mayHoldMarker);
  TFindingKind kind = TFindingKind::FreeText;
  if (Finding<Units>(verdict, kind)) {
    // The conversion to display text is skipped when only the line number and kind are wanted.
    if (!findings_.WantsText()) {
      findings_.Found(lineNumber_, kind, {}, {});
    } else {
      // The line still holds its byte order mark here, which is cut off so that it does not show
      // up in the reported text.
      const std::size_t mark = lineNumber_ == 1 ? gedcom_line::ByteOrderMarkSize<Units>(line) : 0;
      shownRecord_.clear();
      if (IsOfTheLiving(kind)) AppendDisplayUtf8<Units>(record_, shownRecord_);
      shownText_.clear();
      AppendDisplayUtf8<Units>(line.substr(mark), shownText_);
      findings_.Found(lineNumber_, kind, shownRecord_, shownText_);
    }
  }
  // Drop whatever the inner verdict was, so that the caller has no line to write.
  return TLineVerdict::Drop;
}

// What the copy did to the line, read from the line and what the copy wrote
// for it.
template <class Units>
bool TCheckFilter::Finding(TLineVerdict verdict, TFindingKind& kind) {
  const TOpenLines::TRead& read = filter_.LastRead();
  const TGedcomLine& parts = read.parts;
  if (read.rule == TTagRule::NotATag) {
    if (verdict == TLineVerdict::Keep || gedcom_line::IsBlankLine<Units>(read.gedcom)) return false;
    // A line of GEDCOM's form whose tag no version knows holds text.
    TGedcomLine unknown;
    // Without a level to compare, the line counts as part of a removed structure for as long as
    // one is open.
    kind = goneBelow_ >= 0                                 ? last_
           : ParseGedcomLine<Units>(read.gedcom, unknown) ? TFindingKind::FreeText
                                                           : TFindingKind::NoGedcom;
    return true;
  }
  // Must come before the early returns below, so that later findings name the right record even
  // when this line is no finding. A level 0 record without an identifier empties it.
  if (parts.level == 0) record_.assign(parts.xref);
  // Lines below a removed one share its kind. After a dropped "1 NOTE" goneBelow_ is 1, so "2
  // CONT" is a Note too, and the next level 1 line ends the stretch.
  if (goneBelow_ >= 0 && parts.level > goneBelow_) {
    kind = last_;
    return verdict != TLineVerdict::Keep;
  }
  goneBelow_ = -1;
  const TTagRule rule = read.rule;
  const std::uint64_t tag = parts.packedTag;
  // Kept up to date before the Keep return, because a place line that is kept can still have
  // changed lines below it.
  if (tag == kPlace) placeLevel_ = parts.level;
  else if (parts.level <= placeLevel_) placeLevel_ = -1;
  if (verdict == TLineVerdict::Keep) {
    // A kept continuation leaves last_ alone, as it is still part of the value that last_
    // describes.
    if (rule != TTagRule::Continuation) last_ = TFindingKind::FreeText;
    return false;
  }
  if (verdict == TLineVerdict::Drop) {
    // The copy writes its one trailer at its end.
    if (parts.level == 0 && tag == tree_tags::kTrailer) return false;
    if (rule == TTagRule::Note) {
      kind = TFindingKind::Note;
    } else if (tag == kMap || rule == TTagRule::Coordinate) {
      kind = TFindingKind::Coordinates;
    } else {
      // A continuation of a value that went, or a line after the end.
      kind = rule == TTagRule::Continuation ? last_ : TFindingKind::NoGedcom;
      return true;
    }
    last_ = kind;
    goneBelow_ = parts.level;
    return true;
  }

  // What the copy wrote: its identifier renamed when it is no plain number
  // (ThoroughLineFilter.h), and its value.
  if (!parts.xref.empty() && !value_shapes::IsPlainIdentifier<Units>(parts.xref)) {
    kind = TFindingKind::Identifier;
    return true;
  }
  const std::string_view writtenValue = filter_.RewrittenValue();
  // A rewrite may only have tidied the line's form. With the value unchanged, or nothing but masks
  // to begin with, nothing was lost.
  if (writtenValue == parts.value || IsMaskOnly<Units>(parts.value)) return false;
  if (rule == TTagRule::Continuation) {
    kind = last_;
    return true;
  }
  const bool pointer = !parts.value.empty() && value_shapes::IsPointerValue<Units>(parts.value);
  // A pointer replaced by another value was renamed. One replaced by a mask goes on to the switch
  // and is judged by its tag's rule.
  if (pointer && !value_shapes::IsPlainIdentifier<Units>(parts.value) && !IsMaskOnly<Units>(writtenValue)) {
    kind = TFindingKind::Identifier;
    return true;
  }
  const bool masked = IsMaskOnly<Units>(writtenValue);
  // Whether the copy kept the value's years alone: asked of dates only.
  auto yearsOnly = [&] {
    if (masked) return false;
    std::string years;
    const std::string wrote = Ascii<Units>(writtenValue);
    // With "12 MAR 1950" read as the year 1950, a written "1950" makes it a LivingDate. Years are
    // taken from free text only when the value does not read as a GEDCOM date.
    return ReadGedcomDate<Units>(parts.value, &years).readable ? years == wrote
                                                               : FreeFormYears<Units>(parts.value, years) && years == wrote;
  };
  switch (rule) {
    case TTagRule::Date: kind = yearsOnly() ? TFindingKind::LivingDate : TFindingKind::FreeText; break;
    case TTagRule::Place: kind = TFindingKind::LivingPlace; break;
    case TTagRule::Age: kind = masked ? TFindingKind::FreeText : TFindingKind::LivingAge; break;
    case TTagRule::Time: kind = IsTime<Units>(parts.value) ? TFindingKind::LivingTime : TFindingKind::FreeText; break;
    case TTagRule::Name:
    case TTagRule::Alias:
    case TTagRule::PersonalName: kind = tag == kName ? TFindingKind::Name : TFindingKind::NamePart; break;
    case TTagRule::NameVariant:
      // A variant directly below a place line belongs to the place: with PLAC at level 2, one at
      // level 3 is a LivingPlace. Elsewhere it varies a person's name.
      kind = placeLevel_ >= 0 && parts.level == placeLevel_ + 1 ? TFindingKind::LivingPlace : TFindingKind::NamePart;
      break;
    case TTagRule::ProgramsOwn:
      kind = yearsOnly() ? TFindingKind::LivingDate : ProgramsOwnKind<Units>(parts.tag, parts.value);
      break;
    case TTagRule::Text:
      kind = IsOneOf(kNameParts, tag)  ? TFindingKind::NamePart
             : IsOneOf(kContacts, tag) ? TFindingKind::Contact
             : IsOneOf(kNumbers, tag)  ? TFindingKind::Number
             : IsOneOf(kFiles, tag)    ? TFindingKind::FileName
                                       : TFindingKind::FreeText;
      break;
    default: kind = TFindingKind::FreeText; break;
  }
  // Remembered for the continuation lines that follow, which carry no kind of their own.
  last_ = kind;
  return true;
}

// The template's body is visible only in this source file, so each code unit type that callers use
// needs its instantiation here, or linking fails.
template TLineVerdict TCheckFilter::FilterLine<TByteUnits>(std::string_view, bool);
template TLineVerdict TCheckFilter::FilterLine<TUtf16Units<false>>(std::string_view, bool);
template TLineVerdict TCheckFilter::FilterLine<TUtf16Units<true>>(std::string_view, bool);
