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

TProtectedRecords TLivingSurvey::Finish() {
  EndRecord();
  auto byHash = [](const TPerson& a, const TPerson& b) { return a.xrefHash < b.xrefHash; };
  std::sort(people_.begin(), people_.end(), byHash);
  auto mayBeAlive = [&](std::uint64_t xrefHash) {
    const auto [first, last] = std::equal_range(people_.begin(), people_.end(), TPerson{xrefHash, false}, byHash);
    // No such person: nothing shows that someone is not alive.
    return first == last || std::any_of(first, last, [](const TPerson& person) { return person.mayBeAlive; });
  };
  for (const TSpouse& spouse : spouses_) {
    if (mayBeAlive(spouse.xrefHash)) protected_[spouse.family] = true;
  }
  TProtectedRecords result;
  result.protected_ = std::move(protected_);
  return result;
}
