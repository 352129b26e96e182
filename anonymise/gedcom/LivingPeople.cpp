#include "LivingPeople.h"

#include <algorithm>

namespace {

// FNV-1a, only for finding equal identifiers: two that hash alike are taken
// for one, so that a collision protects more, never less.
std::uint64_t IdentifierHash(std::string_view xref) {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : xref) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  return hash;
}

// Identifiers and the node each stands for: records that share one are one
// node, named by the first of them; each record without one is a node of
// its own.
class TNodes {
 public:
  template <class Records>
  explicit TNodes(const Records& records) : of_(records.size()) {
    std::vector<std::uint64_t> named;
    for (const auto& record : records) {
      if (record.hasXref) named.push_back(record.xrefHash);
    }
    index_ = THashIndex(std::move(named));
    std::uint32_t unnamed = static_cast<std::uint32_t>(index_.Size());
    for (std::uint32_t i = 0; i < records.size(); ++i) {
      of_[i] = records[i].hasXref ? index_.Find(records[i].xrefHash) : unnamed++;
    }
    count_ = unnamed;
  }

  std::uint32_t Count() const { return count_; }
  std::uint32_t Of(std::uint32_t record) const { return of_[record]; }
  // The node an identifier names, or THashIndex::kNone.
  std::uint32_t Find(std::uint64_t hash) const { return index_.Find(hash); }
  // The identifier of a node that has one.
  bool Hash(std::uint32_t node, std::uint64_t& hash) const {
    if (node >= index_.Size() || index_.Find(index_.HashAt(node)) != node) return false;
    hash = index_.HashAt(node);
    return true;
  }

 private:
  THashIndex index_;
  std::vector<std::uint32_t> of_;
  std::uint32_t count_ = 0;
};


// The earliest year of a family's spouses, and whose it is, and the next:
// a person's spouse is any spouse but themselves.
struct TSpouseYears {
  TYear earliest = kNoYear, next = kNoYear;
  std::uint32_t earliestOf = 0;

  void Add(TYear year, std::uint32_t person) {
    // A spouse linked both ways comes twice, and is not their own spouse.
    if (year == kNoYear || (earliest != kNoYear && person == earliestOf)) return;
    if (earliest == kNoYear || year < earliest) {
      next = earliest;
      earliest = year;
      earliestOf = person;
    } else {
      next = Earlier(next, year);
    }
  }
  TYear Besides(std::uint32_t person) const { return earliestOf == person ? next : earliest; }
};

}  // namespace

bool TProtectedRecords::Holds(std::uint64_t record, TRecordKind kind, std::string_view xref) const {
  if (kind == TRecordKind::Other) return !xref.empty() && places_.Holds(IdentifierHash(xref));
  return record >= protected_.size() || protected_[record];
}

bool TProtectedRecords::PointsAtProtected(std::string_view pointer) const {
  return pointed_.Holds(IdentifierHash(pointer));
}

void TLivingSurvey::BeginRecord(TRecordKind kind, std::string_view xref) {
  EndRecord();
  inRecord_ = true;
  kind_ = kind;
  hasXref_ = !xref.empty();
  xrefHash_ = hasXref_ ? IdentifierHash(xref) : 0;
  kinds_.push_back(kind);
  links_.BeginRecord();
  placeLinks_.BeginRecord();
  otherPlaceLinks_.BeginRecord();
  if (kind == TRecordKind::Person) people_.push_back({.xrefHash = xrefHash_, .life = {}, .hasXref = hasXref_});
  if (kind == TRecordKind::Other && hasXref_) otherRecords_.push_back(xrefHash_);
  if (kind == TRecordKind::Family) families_.push_back({.xrefHash = xrefHash_, .hasXref = hasXref_});
}

void TLivingSurvey::BeginFact(bool death) {
  EndFact();
  inDeath_ = death;
  factDated_ = false;
}

void TLivingSurvey::NoteFactDate(TFact fact, TYear year) {
  if (!inRecord_ || fact == TFact::None || year == kNoYear) return;
  factDated_ = true;
  if (kind_ == TRecordKind::Family) {
    families_.back().latest = Later(families_.back().latest, year);
    return;
  }
  if (kind_ != TRecordKind::Person) return;
  TLifeEvidence& life = people_.back().life;
  life.eventsLatest = Later(life.eventsLatest, year);
  if (fact == TFact::Birth) life.birth = Later(life.birth, year);
  if (fact == TFact::Death) {
    life.deathEarliest = Earlier(life.deathEarliest, year);
    life.deathLatest = Later(life.deathLatest, year);
  }
}

void TLivingSurvey::EndFact() {
  if (inDeath_ && !factDated_ && kind_ == TRecordKind::Person) people_.back().life.undatedDeath = true;
  inDeath_ = false;
}

void TLivingSurvey::NoteFlag() {
  if (!inRecord_) return;
  if (kind_ == TRecordKind::Person) people_.back().life.flagged = true;
  if (kind_ == TRecordKind::Family) families_.back().flagged = true;
}

void TLivingSurvey::NoteLink(TLinkRole role, std::string_view pointer, bool isPointer) {
  if (!inRecord_ || kind_ == TRecordKind::Other) return;
  const bool fromPerson = kind_ == TRecordKind::Person;
  if (!isPointer) {
    // A family that names someone by no pointer names someone not in the
    // file; a person's family that is none is no relative.
    if (!fromPerson) families_.back().namesSomeoneMissing = true;
    return;
  }
  const std::size_t owner = fromPerson ? people_.size() - 1 : families_.size() - 1;
  const std::uint64_t target = IdentifierHash(pointer);
  links_.Add({.targetLow = static_cast<std::uint32_t>(target),
              .targetHigh = static_cast<std::uint32_t>(target >> 32),
              .ownerAndRole = static_cast<std::uint32_t>(owner << 2 | (fromPerson ? 2U : 0U) |
                                                         (role == TLinkRole::Child ? 1U : 0U))});
}

void TLivingSurvey::NotePlacePointer(std::string_view pointer, std::string_view pointedAbove) {
  if (!inRecord_) return;
  const std::uint64_t target = IdentifierHash(pointer);
  // Below a pointer to someone, the place is theirs too (a witness's ASSO).
  if (!pointedAbove.empty()) otherPlaceLinks_.Add({.owner = IdentifierHash(pointedAbove), .target = target});
  if (kind_ == TRecordKind::Other) {
    if (hasXref_) otherPlaceLinks_.Add({.owner = xrefHash_, .target = target});
    return;
  }
  placeLinks_.Add({.owner = kinds_.size() - 1, .target = target});
}

void TLivingSurvey::EndRecord() {
  if (!inRecord_) return;
  EndFact();
  inRecord_ = false;
}

TProtectedRecords TLivingSurvey::Finish() {
  using living_rule::MoreThan;
  using living_rule::ThresholdOf;
  using living_rule::TRelative;
  EndRecord();
  const int year = runYear_;

  const TNodes personNodes(people_), familyNodes(families_);
  std::vector<TYear> personYear(personNodes.Count(), kNoYear), familyLatest(familyNodes.Count(), kNoYear);
  // Bytes, not bits: every edge reads some (make bench).
  std::vector<std::uint8_t> familyFlagged(familyNodes.Count()), familyMissing(familyNodes.Count()),
      familyNamed(familyNodes.Count());
  for (std::uint32_t i = 0; i < people_.size(); ++i) {
    const std::uint32_t node = personNodes.Of(i);
    personYear[node] = Later(personYear[node], people_[i].life.Year());
  }
  for (std::uint32_t i = 0; i < families_.size(); ++i) {
    const std::uint32_t node = familyNodes.Of(i);
    familyLatest[node] = Later(familyLatest[node], families_[i].latest);
    if (families_[i].flagged) familyFlagged[node] = true;
    if (families_[i].namesSomeoneMissing) familyMissing[node] = true;
  }

  // The links become edges between nodes, in place: a person's node, a
  // family's, and whether the person is the family's child. One that both
  // the person and the family name comes twice, which changes no answer
  // below; one that names no one in the file is dropped.
  std::deque<TLinkRead>& edges = links_.All();
  std::size_t kept = 0;
  for (const TLinkRead& link : edges) {
    const std::uint64_t target = std::uint64_t{link.targetHigh} << 32 | link.targetLow;
    const std::uint32_t owner = link.ownerAndRole >> 2;
    std::uint32_t person = 0, family = 0;
    if (link.ownerAndRole & 2) {
      person = personNodes.Of(owner);
      family = familyNodes.Find(target);
      if (family == THashIndex::kNone) continue;
    } else {
      family = familyNodes.Of(owner);
      person = personNodes.Find(target);
      if (person == THashIndex::kNone) {
        familyMissing[family] = true;
        continue;
      }
    }
    edges[kept++] = {.targetLow = person, .targetHigh = family, .ownerAndRole = link.ownerAndRole & 1};
  }
  edges.resize(kept);
  struct TEdge {
    std::uint32_t person, family;
    bool child;
  };
  auto edge = [](const TLinkRead& link) { return TEdge{link.targetLow, link.targetHigh, link.ownerAndRole == 1}; };

  // Each family's earliest spouse and child years, and its grandchildren's
  // through its children's own families.
  std::vector<TSpouseYears> spouseYears(familyNodes.Count());
  std::vector<TYear> childYear(familyNodes.Count(), kNoYear), grandchildYear(familyNodes.Count(), kNoYear),
      ownChildrenYear(personNodes.Count(), kNoYear);
  for (const TLinkRead& link : edges) {
    const TEdge e = edge(link);
    familyNamed[e.family] = true;
    if (e.child) {
      childYear[e.family] = Earlier(childYear[e.family], personYear[e.person]);
    } else {
      spouseYears[e.family].Add(personYear[e.person], e.person);
    }
  }
  for (const TLinkRead& link : edges) {
    const TEdge e = edge(link);
    if (!e.child) ownChildrenYear[e.person] = Earlier(ownChildrenYear[e.person], childYear[e.family]);
  }
  for (const TLinkRead& link : edges) {
    const TEdge e = edge(link);
    if (e.child) grandchildYear[e.family] = Earlier(grandchildYear[e.family], ownChildrenYear[e.person]);
  }
  ownChildrenYear = {};

  // Whom relatives show to be dead.
  std::vector<std::uint8_t> deadByRelatives(personNodes.Count());
  for (const TLinkRead& link : edges) {
    const TEdge e = edge(link);
    const std::uint32_t f = e.family;
    const bool dead =
        e.child ? MoreThan(ThresholdOf(TRelative::Parent), spouseYears[f].earliest, year)
                : MoreThan(ThresholdOf(TRelative::OwnFamily), familyLatest[f], year) ||
                      MoreThan(ThresholdOf(TRelative::Spouse), spouseYears[f].Besides(e.person), year) ||
                      MoreThan(ThresholdOf(TRelative::Child), childYear[f], year) ||
                      MoreThan(ThresholdOf(TRelative::Grandchild), grandchildYear[f], year);
    if (dead) deadByRelatives[e.person] = true;
  }

  std::vector<std::uint8_t> personAlive(people_.size()), nodeAlive(personNodes.Count());
  for (std::uint32_t i = 0; i < people_.size(); ++i) {
    const TVerdict verdict = JudgeByOwnRecord(people_[i].life, year);
    const std::uint32_t node = personNodes.Of(i);
    personAlive[i] = verdict == TVerdict::MayBeAlive || (verdict == TVerdict::Undecided && !deadByRelatives[node]);
    if (personAlive[i]) nodeAlive[node] = true;
  }
  std::vector<std::uint8_t> familyProtected(familyNodes.Count());
  for (std::uint32_t f = 0; f < familyNodes.Count(); ++f) {
    familyProtected[f] = familyFlagged[f] || familyMissing[f] || !familyNamed[f];
  }
  for (const TLinkRead& link : edges) {
    const TEdge e = edge(link);
    if (nodeAlive[e.person]) familyProtected[e.family] = true;
  }
  links_.Clear();

  TProtectedRecords result;
  result.protected_.resize(kinds_.size());
  std::uint32_t person = 0, family = 0;
  for (std::size_t record = 0; record < kinds_.size(); ++record) {
    switch (kinds_[record]) {
      case TRecordKind::Person:
        result.protected_[record] = personAlive[person++];
        result.people_ += result.protected_[record];
        break;
      case TRecordKind::Family:
        result.protected_[record] = familyProtected[familyNodes.Of(family++)];
        result.families_ += result.protected_[record];
        break;
      case TRecordKind::Other: break;
    }
  }
  std::vector<std::uint64_t> pointed;
  for (std::uint32_t node = 0; node < personNodes.Count(); ++node) {
    std::uint64_t hash = 0;
    if (nodeAlive[node] && personNodes.Hash(node, hash)) pointed.push_back(hash);
  }
  for (std::uint32_t node = 0; node < familyNodes.Count(); ++node) {
    std::uint64_t hash = 0;
    if (familyProtected[node] && familyNodes.Hash(node, hash)) pointed.push_back(hash);
  }
  result.pointed_ = THashIndex(pointed);  // copies: the places below need the list too

  // The place records of protected records and of what points at a
  // protected person or family, and the places those point to in turn:
  // only records of the file, each once.
  const THashIndex records(std::move(otherRecords_));
  std::vector<std::uint8_t> found(records.Size());
  std::vector<std::uint32_t> placeRecords;
  auto reach = [&](std::uint64_t target) {
    const std::uint32_t place = records.Find(target);
    if (place == THashIndex::kNone || found[place]) return;
    found[place] = true;
    placeRecords.push_back(place);
  };
  std::deque<TPlaceLink>& fromPlaces = otherPlaceLinks_.All();
  std::sort(fromPlaces.begin(), fromPlaces.end());
  auto reachFrom = [&](std::uint64_t owner) {
    for (auto link = std::lower_bound(fromPlaces.begin(), fromPlaces.end(), TPlaceLink{owner, 0});
         link != fromPlaces.end() && link->owner == owner; ++link) {
      reach(link->target);
    }
  };
  for (const TPlaceLink& link : placeLinks_.All()) {
    if (result.protected_[link.owner]) reach(link.target);
  }
  for (const std::uint64_t hash : pointed) reachFrom(hash);
  for (std::size_t next = 0; next < placeRecords.size(); ++next) reachFrom(records.HashAt(placeRecords[next]));
  std::vector<std::uint64_t> places;
  places.reserve(placeRecords.size());
  for (const std::uint32_t place : placeRecords) places.push_back(records.HashAt(place));
  result.places_ = THashIndex(places);
  return result;
}
