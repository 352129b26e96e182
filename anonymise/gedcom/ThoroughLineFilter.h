#pragma once
// The thorough filter: reads every line as GEDCOM, leniently (GedcomLine.h),
// takes its place in the tree (OpenLines.h) and keeps a value only where the
// rules of MaskRules.h say it is safe; every other value is masked, its line
// kept. A note is removed with the lines below it, a record's identifier
// that is no plain number is renamed (IdentifierNames.h), pseudonyms may
// stand in for the asterisks, and people who may be alive, whom a survey of
// the same file finds (LivingSurveyReader.h), keep only the years of their
// dates and none of their places. What each rule keeps, and why, is told in
// docs/rules.md; every line written is a well-formed GEDCOM line without
// leading blanks and with its level unchanged, and the copy ends with one
// trailer (LastLine).
//
// Memory: the open lines, the line being rewritten, a bit for each record of
// the protected records, and the renamed identifiers.

#include <optional>
#include <string>
#include <string_view>

#include "IdentifierNames.h"
#include "LineReader.h"
#include "LineVerdict.h"
#include "LivingPeople.h"
#include "MaskedTags.h"
#include "OpenLines.h"
#include "Pseudonyms.h"
#include "TextEncodings.h"

class TThoroughLineFilter {
 public:
  // Every CR, LF, CR LF and LF CR ends a line, and a Ctrl-Z at the very end
  // of the input is no part of the last line.
  static constexpr TLineEnds kLineEnds = TLineEnds::Every;

  // Masks with asterisks.
  TThoroughLineFilter() = default;
  // Masks with pseudonyms.
  explicit TThoroughLineFilter(TPseudonyms pseudonyms) : pseudonyms_(std::move(pseudonyms)) {}

  // Protects only these people and families, which the survey of the same
  // file found; without them, every person and family.
  void ProtectOnly(TProtectedRecords records) { protected_ = std::move(records); }
  // Renames identifiers with names, which the first reading of the same file
  // has filled; without it, a new name may be one that the file holds.
  void NameIdentifiers(TIdentifierNames names) { identifierNames_ = std::move(names); }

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

  // The line built for the last Rewrite verdict, in the file's code units,
  // and its value.
  std::string_view Rewritten() const { return rewritten_; }
  std::string_view RewrittenValue() const { return std::string_view(rewritten_).substr(valueAt_); }

  // The last line as this filter read it: its parts and its tag's rule
  // (NotATag for no GEDCOM line, and after the file's end).
  const TOpenLines::TRead& LastRead() const { return read_; }

  // Values masked so far, continuation lines too, and notes removed.
  std::uint64_t MaskedValues() const { return maskedValues_; }
  std::uint64_t RemovedNotes() const { return removedNotes_; }
  // The people and families protected, as the survey found them.
  const TProtectedRecords& Protected() const { return protected_; }

  // The line that ends a copy that holds any, after the last line: the
  // trailer, which the copy leaves out wherever the input holds it.
  template <class Units>
  std::string_view LastLine();

 private:
  using TRead = TOpenLines::TRead;

  template <class Units>
  TLineVerdict FilterGedcomLine(const TRead& read);
  template <class Units>
  TLineVerdict KeepOrRebuild(const TRead& read, TMask mask, TPseudonyms::TValue kind = TPseudonyms::TValue::Other);
  template <class Units>
  TLineVerdict KeepYearsOnly(const TRead& read);
  template <class Units>
  TLineVerdict KeepAgeInYears(const TRead& read);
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
  TRead read_;
  std::string rewritten_;
  std::size_t valueAt_ = 0;  // where the value starts in rewritten_
  TIdentifierNames identifierNames_;
  std::optional<TPseudonyms> pseudonyms_;
  TFileEncoding encoding_;
  TProtectedRecords protected_;
  bool protecting_ = false;  // the record is protected (TProtectedRecords::Holds)
  std::string years_;        // a protected date or age, with its years only, in ASCII
  std::uint64_t maskedValues_ = 0, removedNotes_ = 0;
};
