#pragma once
// The rule for who may still be alive, on what a person's own record shows
// and on the years of their relatives. The first step that decides, decides:
//
//   1. a privacy flag protects (RESN confidential or privacy, _LIVING Y, an
//      EVEN typed LVG or Living);
//   2. a death line means dead, unless it says N or all its dates lie after
//      the run's year; but one who died less than kRecentDeath years ago,
//      or whose death has no date and whose birth lies within
//      kUndatedDeathLifetime years, stays protected, as their record holds
//      the facts of the family that outlives them;
//   3. otherwise the person's year decides: their birth (BIRT, CHR or BAPM)
//      when the record has one that no event of theirs contradicts, or else
//      the latest of their own events' dates; more than kLifetime years
//      back means dead, so that no other date, old or cut short, can pass
//      someone young as dead;
//   4. otherwise relatives' years decide, each against its own threshold
//      (TRelative), and failing them the person may be alive.
//
// A year is a date's latest possible year by the one date grammar
// (GedcomDates.h); a date it cannot read is no evidence. docs/rules.md
// tells why each step is there.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

// A year as the survey keeps it, in two bytes; kNoYear: none known.
using TYear = std::int16_t;
inline constexpr TYear kNoYear = std::numeric_limits<TYear>::min();

constexpr TYear YearOf(std::optional<int> year) {
  if (!year) return kNoYear;
  return static_cast<TYear>(std::clamp(*year, kNoYear + 1, static_cast<int>(std::numeric_limits<TYear>::max())));
}

// The earlier and later of two years that may be none.
constexpr TYear Earlier(TYear a, TYear b) { return a == kNoYear ? b : b == kNoYear ? a : std::min(a, b); }
constexpr TYear Later(TYear a, TYear b) { return std::max(a, b); }

namespace living_rule {

inline constexpr int kLifetime = 120;
inline constexpr int kRecentDeath = 20;
inline constexpr int kUndatedDeathLifetime = 110;

// How many years before the run's year a relative's year must lie to show
// that a person is dead (webtrees' thresholds): a parent is at most 45
// years older, a spouse at most 40, one marries after 10, has children
// after 15 and grandchildren after 30.
enum class TRelative : std::uint8_t { Parent, Spouse, OwnFamily, Child, Grandchild };

constexpr int ThresholdOf(TRelative relative) {
  switch (relative) {
    case TRelative::Parent: return kLifetime + 45;
    case TRelative::Spouse: return kLifetime + 40;
    case TRelative::OwnFamily: return kLifetime - 10;
    case TRelative::Child: return kLifetime - 15;
    case TRelative::Grandchild: return kLifetime - 30;
  }
  return kLifetime;
}

// Whether year lies more than years before runYear.
constexpr bool MoreThan(int years, TYear year, int runYear) { return year != kNoYear && runYear - year > years; }

}  // namespace living_rule

// What a person's own record shows of their life.
struct TLifeEvidence {
  bool flagged = false;       // a privacy flag
  bool undatedDeath = false;  // a death line without a date that can be read
  TYear deathEarliest = kNoYear, deathLatest = kNoYear;  // of the death lines' dates
  TYear birth = kNoYear;                                 // the latest of the birth lines' dates
  TYear eventsLatest = kNoYear;                          // the latest of all own events' dates

  // The person's year for steps 3 and 4, and for their relatives: their
  // birth, unless an event of theirs lies more than a lifetime after it,
  // which no life has, so that the birth is wrong (a year cut short,
  // "12 MAR 196"); then their latest event.
  TYear Year() const {
    const bool contradicted =
        birth != kNoYear && eventsLatest != kNoYear && eventsLatest - birth > living_rule::kLifetime;
    return birth != kNoYear && !contradicted ? birth : eventsLatest;
  }
  bool HasBirth() const { return Year() == birth && birth != kNoYear; }
};

enum class TVerdict : std::uint8_t { Dead, MayBeAlive, Undecided };

// Steps 1 to 3: what the record alone decides.
constexpr TVerdict JudgeByOwnRecord(const TLifeEvidence& life, int runYear) {
  using namespace living_rule;
  if (life.flagged) return TVerdict::MayBeAlive;
  const bool died = life.undatedDeath || (life.deathEarliest != kNoYear && life.deathEarliest <= runYear);
  if (died) {
    if (life.deathLatest != kNoYear) {
      return MoreThan(kRecentDeath - 1, life.deathLatest, runYear) ? TVerdict::Dead : TVerdict::MayBeAlive;
    }
    return life.birth != kNoYear && !MoreThan(kUndatedDeathLifetime, life.birth, runYear) ? TVerdict::MayBeAlive
                                                                                             : TVerdict::Dead;
  }
  if (life.Year() == kNoYear) return TVerdict::Undecided;
  if (MoreThan(kLifetime, life.Year(), runYear)) return TVerdict::Dead;
  return life.HasBirth() ? TVerdict::MayBeAlive : TVerdict::Undecided;
}
