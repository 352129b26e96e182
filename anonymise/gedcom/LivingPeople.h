#pragma once
// The survey of who may still be alive: a first reading of the file
// (LivingSurveyReader.h) tells it what each record shows, and Finish judges
// every person by the rule of LivingRule.h, with their relatives found
// through FAMC and FAMS and the families' HUSB, WIFE and CHIL wherever in
// the file these stand. It then knows what the copy protects:
//   - a person who may be alive;
//   - a family with a spouse or child who may be alive, a privacy flag, or
//     a person it names who is not in the file, or naming no one;
//   - a place record (GEDCOM-L's _LOC, or any other) that a protected
//     record's places point to, and the places such a record points to.
//
// Records are told apart by their place among the file's records, so that
// both readings agree on them whatever their identifiers; a link finds its
// person or family by identifier, and an identifier that several people
// share stands for someone alive when any of them may be.
//
// Memory grows with the number of records and of distinct links between
// them, never with the number of lines: a link repeated within a record is
// kept once, and a spouse or child line that points at no one only sets a
// flag.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "HashIndex.h"
#include "LivingRule.h"
#include "RecordKind.h"

// The records a second reading protects.
class TProtectedRecords {
 public:
  // Whether the record at this place among the file's records is protected:
  // a person or family as the survey found; another record when it is a
  // protected place. Without a survey, and past the records it saw, every
  // person and family.
  bool Holds(std::uint64_t record, TRecordKind kind, std::string_view xref) const;
  // Whether pointer (in the file's code units) names a protected person or
  // family, whose facts the lines below it may tell; without a survey, none.
  bool PointsAtProtected(std::string_view pointer) const;
  // How many people and families the survey protects.
  std::uint64_t People() const { return people_; }
  std::uint64_t Families() const { return families_; }

 private:
  friend class TLivingSurvey;
  std::uint64_t people_ = 0, families_ = 0;
  std::vector<bool> protected_;  // people and families, by their place among the records
  THashIndex pointed_;           // identifiers of protected people and families
  THashIndex places_;            // identifiers of protected place records
};

// The links a survey has read. A record that repeats a link a million
// times keeps it about once: its links are made distinct whenever they have
// doubled, so that memory stays within twice its distinct links (and a few
// repeats, which change no answer). They are kept in blocks, so that none
// takes twice its room as a growing vector's would.
template <class Link>
class TRecordLinks {
 public:
  void BeginRecord() {
    count_ = 0;
    limit_ = kFirstLimit;
  }
  void Add(const Link& link) {
    if (count_ > 0 && all_.back() == link) return;
    all_.push_back(link);
    if (++count_ >= limit_) {
      KeepDistinct();
      limit_ = std::max(kFirstLimit, 2 * count_);
    }
  }
  std::deque<Link>& All() { return all_; }
  void Clear() { all_ = {}; }

 private:
  static constexpr std::size_t kFirstLimit = 64;

  void KeepDistinct() {
    const auto start = all_.end() - static_cast<std::ptrdiff_t>(count_);
    std::sort(start, all_.end());
    all_.erase(std::unique(start, all_.end()), all_.end());
    count_ = static_cast<std::size_t>(all_.end() - start);
  }

  std::deque<Link> all_;
  std::size_t count_ = 0, limit_ = kFirstLimit;  // the current record's links
};

// What a level-1 line of a person or family tells.
enum class TFact : std::uint8_t {
  None,   // nothing of a life: its dates are no evidence (CHAN, SOUR, ordinances, links, …)
  Event,  // an event or attribute
  Birth,  // BIRT, CHR, BAPM
  Death,  // DEAT, BURI, CREM, unless it says N
};

enum class TLinkRole : std::uint8_t { Spouse, Child };

// What the first reading tells of each record, in the file's order.
class TLivingSurvey {
 public:
  // The run's year is clockYear, or the latest year of the header's and the
  // change dates when that is later, as a clock may be behind. A date after
  // the clock's next year is no evidence: a change typed "2202" would
  // otherwise make every living person old.
  explicit TLivingSurvey(int clockYear) : clockYear_(clockYear), runYear_(clockYear) {}

  // A new record starts; xref is its identifier in the file's code units, or
  // empty.
  void BeginRecord(TRecordKind kind, std::string_view xref);
  // A level-1 line of a person or family; death: it is a death line that
  // does not say N.
  void BeginFact(bool death);
  // A level-2 DATE below it, by its latest year (kNoYear when none can be
  // read), and what the level-1 line tells.
  void NoteFactDate(TFact fact, TYear year);
  // A privacy flag of the current person or family.
  void NoteFlag();
  // A person's FAMC or FAMS, or a family's HUSB, WIFE or CHIL; pointer is
  // the value in the file's code units, which may be no pointer at all.
  void NoteLink(TLinkRole role, std::string_view pointer, bool isPointer);
  // A pointer below a place, or of a _LOC line; pointedAbove: the pointer
  // of the nearest pointer line above it, if any.
  void NotePlacePointer(std::string_view pointer, std::string_view pointedAbove);
  // A date of the header or a change, which the run's year is not before.
  void NoteClockDate(TYear year) {
    if (year <= clockYear_ + 1) runYear_ = std::max(runYear_, static_cast<int>(year));
  }

  // The records to protect; the survey is done with.
  TProtectedRecords Finish();

 private:
  struct TPerson {
    std::uint64_t xrefHash = 0;
    TLifeEvidence life;
    bool hasXref = false;
  };
  struct TFamily {
    std::uint64_t xrefHash = 0;
    TYear latest = kNoYear;  // the latest of its events' dates
    bool hasXref = false;
    bool flagged = false;
    bool namesSomeoneMissing = false;  // a spouse or child line that points at no one
  };
  // A link as read, in twelve bytes: the identifier of the family or
  // person it names, and its owner, the person's or family's number among
  // their kind, with its role and side. Finish turns it into an edge between
  // their nodes in place.
  struct TLinkRead {
    std::uint32_t targetLow, targetHigh;
    std::uint32_t ownerAndRole;  // owner << 2 | from a person << 1 | a child's link
    auto operator<=>(const TLinkRead&) const = default;
  };
  // A place pointer: owner is the record's place among the records, or, for
  // a record that is neither person nor family, its identifier's hash.
  struct TPlaceLink {
    std::uint64_t owner;
    std::uint64_t target;
    auto operator<=>(const TPlaceLink&) const = default;
  };

  void EndFact();
  void EndRecord();

  int clockYear_, runYear_;
  bool inRecord_ = false;
  TRecordKind kind_ = TRecordKind::Other;
  std::uint64_t xrefHash_ = 0;
  bool hasXref_ = false;
  bool inDeath_ = false;  // the level-1 line is a death line
  bool factDated_ = false;

  std::vector<TRecordKind> kinds_;
  std::deque<TPerson> people_;
  std::deque<TFamily> families_;
  TRecordLinks<TLinkRead> links_;
  TRecordLinks<TPlaceLink> placeLinks_;       // of people and families, by record
  TRecordLinks<TPlaceLink> otherPlaceLinks_;  // of other records and of what lines below a pointer point to, by identifier
  std::vector<std::uint64_t> otherRecords_;   // the identifiers of the records that are neither people nor families
};
