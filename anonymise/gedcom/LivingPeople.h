#pragma once
// Who may still be alive, found by a first reading of the file. A person
// (INDI record) may be alive unless the record shows otherwise: a DEAT,
// BURI or CREM line right below it, whatever its value, or a date in the
// record, outside its CHAN, whose latest year lies more than kLifetime years
// before the run's year (GedcomDates.h; a date without an end, a phrase and
// a date that cannot be read show nothing). A family (FAM record) is
// protected when a HUSB or WIFE of it may be alive (or names no person of
// the file), or, naming neither, when none of its own dates is that old.
// Every other record is protected by nothing here.
//
// Records are told apart by their place among the file's records, so that
// both readings agree on them whatever their identifiers; a family finds
// its people by identifier, and an identifier that several people share
// stands for someone alive when any of them may be.
//
// Memory grows with the number of people and families only: about 30 bytes
// a person at the peak, 32 MiB or so for a million people.

#include <cstdint>
#include <string_view>
#include <vector>

#include "RecordKind.h"

// The people and families a second reading protects, by their place among
// the records. Without a survey, and past the records it saw, every one.
class TProtectedRecords {
 public:
  bool Holds(std::uint64_t record) const { return record >= protected_.size() || protected_[record]; }

 private:
  friend class TLivingSurvey;
  std::vector<bool> protected_;
};

// What the first reading tells of each record, in the file's order.
class TLivingSurvey {
 public:
  static constexpr int kLifetime = 110;

  explicit TLivingSurvey(int runYear) : runYear_(runYear) {}

  // A new record starts; xref is its identifier in the file's code units, or
  // empty.
  void BeginRecord(TRecordKind kind, std::string_view xref);
  // A DEAT, BURI or CREM line right below a person's record line.
  void NoteEndOfLife() { current_.old = true; }
  // A date of the record, outside its CHAN, by its latest year.
  void NoteLatestYear(int year) {
    if (runYear_ - year > kLifetime) current_.old = true;
  }
  // Whether no date of the record can change what it shows: a person or
  // family has shown an end of life or an old date already, or a family
  // named a spouse, by whom it goes.
  bool DatesDecideNothing() const { return current_.old || current_.spouses > 0; }
  // A HUSB or WIFE pointer of a family, in the file's code units.
  void NoteSpouse(std::string_view pointer);

  // The records to protect; the survey is done with.
  TProtectedRecords Finish();

 private:
  struct TRecord {
    TRecordKind kind = TRecordKind::Other;
    std::uint64_t xrefHash = 0;
    bool hasXref = false;
    bool old = false;  // a person's end of life or an old date; a family's old date
    std::uint32_t spouses = 0;
  };
  // Two words each: the identifier's hash, and the verdict.
  struct TPerson {
    std::uint64_t xrefHash;
    bool mayBeAlive;
  };
  struct TSpouse {
    std::uint64_t family;
    std::uint64_t xrefHash;
  };

  void EndRecord();

  int runYear_;
  bool inRecord_ = false;
  TRecord current_;
  std::vector<TPerson> people_;
  std::vector<TSpouse> spouses_;
  // Each record's protection as far as its own lines tell; a family's grows
  // with its people's in Finish.
  std::vector<bool> protected_;
};
