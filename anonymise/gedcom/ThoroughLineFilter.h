#pragma once
// The thorough filter: reads every line as GEDCOM, leniently (GedcomLine.h),
// takes its place in the tree (OpenLines.h) and keeps a value only where the
// rules of MaskRules.h say it is safe; every other value is masked, its line
// kept. A note is removed with the lines below it, a record's identifier
// that is no plain number is renamed under a keyed hash, pseudonyms may
// stand in for the asterisks, and people who may be alive, whom a survey of
// the same file finds (LivingSurveyReader.h), keep only the years of their
// dates and none of their places. What each rule keeps, and why, is told in
// docs/rules.md; every line written is a well-formed GEDCOM line without
// leading blanks and with its level unchanged.
//
// Memory: the open lines, the line being rewritten, and a bit for each
// record of the protected records.

#include <optional>
#include <string>
#include <string_view>

#include "LineReader.h"
#include "LineVerdict.h"
#include "LivingPeople.h"
#include "MaskedTags.h"
#include "OpenLines.h"
#include "Pseudonyms.h"
#include "SipHash.h"
#include "TextEncodings.h"

class TThoroughLineFilter {
 public:
  // Every CR, LF, CR LF and LF CR ends a line, and a Ctrl-Z at the very end
  // of the input is no part of the last line.
  static constexpr TLineEnds kLineEnds = TLineEnds::Every;

  using TKey = TSipHashKey;

  // Masks with asterisks; identifiers are renamed under identifierKey, which
  // must be secret and new for each run, so that no one can find a name by
  // trying names.
  explicit TThoroughLineFilter(const TKey& identifierKey) : identifierKey_(identifierKey) {}
  // Masks with pseudonyms.
  TThoroughLineFilter(const TKey& identifierKey, TPseudonyms pseudonyms)
      : identifierKey_(identifierKey), pseudonyms_(std::move(pseudonyms)) {}

  // Protects only these people and families, which the survey of the same
  // file found; without them, every person and family.
  void ProtectOnly(TProtectedRecords records) { protected_ = std::move(records); }

  // The pseudonyms written, or null, for the first reading that finds the
  // words the copy keeps in clear (ClearWordReader.h), and what it found:
  // those words, which then get pseudonyms of no shape of theirs outside
  // names, and the encoding the header's first CHAR line names, in which
  // the values before that line are written too. Without them, every
  // pseudonym keeps its word's shape, and a value before the CHAR line is
  // read as no encoding names it.
  const TPseudonyms* Pseudonyms() const { return pseudonyms_ ? &*pseudonyms_ : nullptr; }
  void UseFirstReading(TClearWords words, TTextEncoding declared) {
    if (pseudonyms_) pseudonyms_->KeepNoShapeOf(std::move(words));
    encoding_.DeclareAhead(declared);
  }

  // mayHoldMarker is the default filter's hint; this filter reads every line.
  // Defined for the code units of CodeUnits.h.
  template <class Units>
  TLineVerdict FilterLine(std::string_view line, bool mayHoldMarker = true);

  // The line built for the last Rewrite verdict, in the file's code units.
  std::string_view Rewritten() const { return rewritten_; }

 private:
  using TRead = TOpenLines::TRead;

  template <class Units>
  TLineVerdict FilterGedcomLine(const TRead& read);
  template <class Units>
  TLineVerdict KeepOrRebuild(const TRead& read, TMask mask, TPseudonyms::TValue kind = TPseudonyms::TValue::Other);
  template <class Units>
  TLineVerdict KeepYearsOnly(const TRead& read);
  template <class Units>
  void AppendLineStart(const TGedcomLine& parts);
  template <class Units>
  void AppendUpToValue(const TRead& read);
  template <class Units>
  TLineVerdict WriteMaskedContinuation(int level, std::string_view tag);
  template <class Units>
  void AppendAscii(std::string_view ascii);
  template <class Units>
  void AppendMask(TMask mask, std::string_view value, TPseudonyms::TValue kind);
  template <class Units>
  void AppendLevel(int level);
  template <class Units>
  void AppendPointer(std::string_view pointer);

  TOpenLines lines_;
  std::string rewritten_;
  TKey identifierKey_;
  std::optional<TPseudonyms> pseudonyms_;
  TFileEncoding encoding_;
  TProtectedRecords protected_;
  bool protecting_ = false;  // the record is a protected person's or family's
  std::string years_;        // a protected date, with its years only, in ASCII
};
