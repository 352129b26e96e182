#include "LivingPeople.h"

#include <algorithm>

namespace {

// FNV-1a, only for finding equal identifiers: two that hash alike are taken
// for one person, who then may be alive when either may, so that a collision
// protects more, never less.
std::uint64_t IdentifierHash(std::string_view xref) {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : xref) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3;
  return hash;
}

}  // namespace

void TLivingSurvey::BeginRecord(TRecordKind kind, std::string_view xref) {
  EndRecord();
  current_ = {.kind = kind, .xrefHash = xref.empty() ? 0 : IdentifierHash(xref), .hasXref = !xref.empty()};
  inRecord_ = true;
}

void TLivingSurvey::NoteSpouse(std::string_view pointer) {
  spouses_.push_back({.family = protected_.size(), .xrefHash = IdentifierHash(pointer)});
  ++current_.spouses;
}

void TLivingSurvey::EndRecord() {
  if (!inRecord_) return;
  inRecord_ = false;
  switch (current_.kind) {
    case TRecordKind::Person:
      protected_.push_back(!current_.old);
      // One without an identifier is named by no family.
      if (current_.hasXref) people_.push_back({.xrefHash = current_.xrefHash, .mayBeAlive = !current_.old});
      break;
    case TRecordKind::Family: protected_.push_back(current_.spouses == 0 && !current_.old); break;
    case TRecordKind::Other: protected_.push_back(false); break;
  }
}

// People and spouses are sorted by identifier and walked side by side: a
// search per spouse would miss the cache for every step of it.
TProtectedRecords TLivingSurvey::Finish() {
  EndRecord();
  std::sort(people_.begin(), people_.end(), [](const TPerson& a, const TPerson& b) { return a.xrefHash < b.xrefHash; });
  std::sort(spouses_.begin(), spouses_.end(),
            [](const TSpouse& a, const TSpouse& b) { return a.xrefHash < b.xrefHash; });
  auto person = people_.begin();
  for (const TSpouse& spouse : spouses_) {
    while (person != people_.end() && person->xrefHash < spouse.xrefHash) ++person;
    bool found = false, mayBeAlive = false;
    for (auto same = person; same != people_.end() && same->xrefHash == spouse.xrefHash; ++same) {
      found = true;
      mayBeAlive = mayBeAlive || same->mayBeAlive;
    }
    // No such person: nothing shows that someone is not alive.
    if (!found || mayBeAlive) protected_[spouse.family] = true;
  }
  TProtectedRecords result;
  result.protected_ = std::move(protected_);
  return result;
}
