#include "LivingPeople.h"

#include <algorithm>
#include <unordered_set>

namespace {

// FNV-1a, only for finding equal identifiers: two that hash alike are taken
// for one, so that a collision protects more, never less.
std::uint64_t IdentifierHash(std::string_view xref) {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : xref) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  return hash;
}

// Identifiers and the node each stands for: records that share one are one
// node.
class TNodes {
 public:
  // Gives each record its node: those with an identifier by it, those
  // without one each their own.
  template <class Record>
  explicit TNodes(const std::vector<Record>& records) : of_(records.size()) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> named;
    for (std::uint32_t i = 0; i < records.size(); ++i) {
      if (records[i].hasXref) named.emplace_back(records[i].xrefHash, i);
    }
    std::sort(named.begin(), named.end());
    for (const auto& [hash, record] : named) {
      if (hashes_.empty() || hashes_.back() != hash) hashes_.push_back(hash);
      of_[record] = static_cast<std::uint32_t>(hashes_.size() - 1);
    }
    count_ = static_cast<std::uint32_t>(hashes_.size());
    for (std::uint32_t i = 0; i < records.size(); ++i) {
      if (!records[i].hasXref) of_[i] = count_++;
    }
    index_ = THashIndex(hashes_);
  }

  std::uint32_t Count() const { return count_; }
  std::uint32_t Of(std::uint32_t record) const { return of_[record]; }
  // The node an identifier names, or none.
  bool Find(std::uint64_t hash, std::uint32_t& node) const {
    node = index_.Find(hash);
    return node != THashIndex::kNone;
  }
  // The identifier of a node that has one.
  bool Hash(std::uint32_t node, std::uint64_t& hash) const {
    if (node >= hashes_.size()) return false;
    hash = hashes_[node];
    return true;
  }

 private:
  std::vector<std::uint64_t> hashes_;
  THashIndex index_;
  std::vector<std::uint32_t> of_;
  std::uint32_t count_ = 0;
};

struct TEdge {
  std::uint32_t person, family;
  TLinkRole role;
  auto operator<=>(const TEdge&) const = default;
};

// The earliest year of a family's spouses, and whose it is, and the next:
// a person's spouse is any spouse but themselves.
struct TSpouseYears {
  TYear earliest = kNoYear, next = kNoYear;
  std::uint32_t earliestOf = 0;

  void Add(TYear year, std::uint32_t person) {
    if (year == kNoYear) return;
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
  if (kind == TRecordKind::Family) families_.push_back({.xrefHash = xrefHash_, .hasXref = hasXref_});
}

void TLivingSurvey::BeginFact(TFact fact) {
  EndFact();
  fact_ = fact;
  factDated_ = false;
}

void TLivingSurvey::NoteFactDate(TYear year) {
  if (!inRecord_ || fact_ == TFact::None || year == kNoYear) return;
  factDated_ = true;
  if (kind_ == TRecordKind::Family) {
    families_.back().latest = Later(families_.back().latest, year);
    return;
  }
  if (kind_ != TRecordKind::Person) return;
  TLifeEvidence& life = people_.back().life;
  life.eventsLatest = Later(life.eventsLatest, year);
  if (fact_ == TFact::Birth) life.birth = Later(life.birth, year);
  if (fact_ == TFact::Death) {
    life.deathEarliest = Earlier(life.deathEarliest, year);
    life.deathLatest = Later(life.deathLatest, year);
  }
}

void TLivingSurvey::EndFact() {
  if (fact_ == TFact::Death && !factDated_ && kind_ == TRecordKind::Person) people_.back().life.undatedDeath = true;
  fact_ = TFact::None;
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
  links_.Add({.target = IdentifierHash(pointer), .owner = static_cast<std::uint32_t>(owner), .role = role,
          .fromPerson = fromPerson});
}

void TLivingSurvey::NotePlacePointer(std::string_view pointer) {
  if (!inRecord_) return;
  if (kind_ == TRecordKind::Other) {
    if (hasXref_) otherPlaceLinks_.Add({.owner = xrefHash_, .target = IdentifierHash(pointer)});
    return;
  }
  placeLinks_.Add({.owner = kinds_.size() - 1, .target = IdentifierHash(pointer)});
}

void TLivingSurvey::EndRecord() {
  if (!inRecord_) return;
  EndFact();
  inRecord_ = false;
  links_.EndRecord();
  placeLinks_.EndRecord();
  otherPlaceLinks_.EndRecord();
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
    std::uint32_t node = personNodes.Of(i);
    personYear[node] = Later(personYear[node], people_[i].life.Year());
  }
  for (std::uint32_t i = 0; i < families_.size(); ++i) {
    const std::uint32_t node = familyNodes.Of(i);
    familyLatest[node] = Later(familyLatest[node], families_[i].latest);
    if (families_[i].flagged) familyFlagged[node] = true;
    if (families_[i].namesSomeoneMissing) familyMissing[node] = true;
  }

  // The links as edges between nodes; one the person and the family both
  // name comes twice, which changes no answer below.
  std::vector<TEdge> edges;
  edges.reserve(links_.All().size());
  for (const TLinkRead& link : links_.All()) {
    std::uint32_t person = 0, family = 0;
    if (link.fromPerson) {
      person = personNodes.Of(link.owner);
      if (!familyNodes.Find(link.target, family)) continue;
    } else {
      family = familyNodes.Of(link.owner);
      if (!personNodes.Find(link.target, person)) {
        familyMissing[family] = true;
        continue;
      }
    }
    edges.push_back({person, family, link.role});
  }
  links_.Clear();

  // Each family's earliest spouse and child years, and its grandchildren's
  // through its children's own families.
  std::vector<TSpouseYears> spouseYears(familyNodes.Count());
  std::vector<TYear> childYear(familyNodes.Count(), kNoYear), grandchildYear(familyNodes.Count(), kNoYear),
      ownChildrenYear(personNodes.Count(), kNoYear);
  for (const TEdge& edge : edges) {
    familyNamed[edge.family] = true;
    if (edge.role == TLinkRole::Spouse) {
      spouseYears[edge.family].Add(personYear[edge.person], edge.person);
    } else {
      childYear[edge.family] = Earlier(childYear[edge.family], personYear[edge.person]);
    }
  }
  for (const TEdge& edge : edges) {
    if (edge.role == TLinkRole::Spouse) {
      ownChildrenYear[edge.person] = Earlier(ownChildrenYear[edge.person], childYear[edge.family]);
    }
  }
  for (const TEdge& edge : edges) {
    if (edge.role == TLinkRole::Child) {
      grandchildYear[edge.family] = Earlier(grandchildYear[edge.family], ownChildrenYear[edge.person]);
    }
  }
  ownChildrenYear = {};

  // Whom relatives show to be dead.
  std::vector<std::uint8_t> deadByRelatives(personNodes.Count());
  for (const TEdge& edge : edges) {
    const std::uint32_t f = edge.family;
    const bool dead =
        edge.role == TLinkRole::Child
            ? MoreThan(ThresholdOf(TRelative::Parent), spouseYears[f].earliest, year)
            : MoreThan(ThresholdOf(TRelative::OwnFamily), familyLatest[f], year) ||
                  MoreThan(ThresholdOf(TRelative::Spouse), spouseYears[f].Besides(edge.person), year) ||
                  MoreThan(ThresholdOf(TRelative::Child), childYear[f], year) ||
                  MoreThan(ThresholdOf(TRelative::Grandchild), grandchildYear[f], year);
    if (dead) deadByRelatives[edge.person] = true;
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
  for (const TEdge& edge : edges) {
    if (nodeAlive[edge.person]) familyProtected[edge.family] = true;
  }
  edges = {};

  TProtectedRecords result;
  result.protected_.resize(kinds_.size());
  std::uint32_t person = 0, family = 0;
  for (std::size_t record = 0; record < kinds_.size(); ++record) {
    switch (kinds_[record]) {
      case TRecordKind::Person: result.protected_[record] = personAlive[person++]; break;
      case TRecordKind::Family: result.protected_[record] = familyProtected[familyNodes.Of(family++)]; break;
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
  result.pointed_ = THashIndex(pointed);

  // The places of protected records, and the places those point to.
  std::vector<std::uint64_t> places;
  std::unordered_set<std::uint64_t> found;
  for (const TPlaceLink& link : placeLinks_.All()) {
    if (result.protected_[link.owner] && found.insert(link.target).second) places.push_back(link.target);
  }
  std::vector<TPlaceLink> fromPlaces = otherPlaceLinks_.All();
  std::sort(fromPlaces.begin(), fromPlaces.end());
  for (std::size_t next = 0; next < places.size(); ++next) {
    auto link = std::lower_bound(fromPlaces.begin(), fromPlaces.end(), TPlaceLink{places[next], 0});
    for (; link != fromPlaces.end() && link->owner == places[next]; ++link) {
      if (found.insert(link->target).second) places.push_back(link->target);
    }
  }
  result.places_ = THashIndex(places);
  return result;
}
