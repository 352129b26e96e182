#pragma once
// The default run's count: the lines it copies unchanged that hold a value
// the thorough run masks wherever the line stands (MaskAlone, MaskRules.h).
// HoldsMaskedValueByReading is its definition; HoldsMaskedValue answers the
// same for every line, most of them at once, as it is asked for every line
// a default run keeps. The stream loop takes the count as a policy
// (TCountMaskedValues, or TCountNothing for the thorough run, which masks
// every such value).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CodeUnits.h"
#include "GedcomDates.h"
#include "GedcomLine.h"
#include "MaskRules.h"
#include "MaskedTags.h"
#include "UnitView.h"
#include "ValueShapes.h"

// Line, read as the thorough filter reads it, holds text that it masks
// wherever the line stands. A line that is no GEDCOM line, or whose tag is
// none, is text.
template <class Units>
bool HoldsMaskedValueByReading(std::string_view line);

namespace mask_rules {

// Four units as Units::FourUnits reads them, packed as PackedTag packs a tag
// (the first unit in the highest byte) but as they stand: a tag in capitals
// matches the table, any other spelling takes the general reading.
constexpr std::uint32_t PackedAsWritten(std::uint32_t four) {
  return four << 24 | (four & 0xff00) << 8 | (four >> 8 & 0xff00) | four >> 24;
}

// A record's own line as most are written: a cross-reference and a tag of
// three or four capitals of the table, and no value ("0 @I1@ INDI"), which
// HoldsMaskedValueByReading takes for a line that holds no text.
template <class Units>
bool IsPlainRecordLine(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  const TUnitView<Units> at(line);
  std::size_t i = 3;
  while (i < units && at[i] != '@' && !gedcom_line::IsBlank(at[i])) ++i;
  const std::size_t tag = i + 2;
  if (i == 3 || tag + 3 > units || tag + 4 < units || at[i] != '@' || at[i + 1] != ' ') return false;
  char32_t any = 0;
  std::uint32_t packed = 0;
  for (i = tag; i < units; ++i) {
    any |= at[i];
    packed = packed << 8 | static_cast<std::uint32_t>(at[i] & 0xff);
  }
  // A NUL first would pack as a shorter tag.
  return any < 128 && at[tag] != 0 && masked_tags::RuleOfPacked(packed) != TTagRule::NotATag;
}

}  // namespace mask_rules

// HoldsMaskedValueByReading, called for every line a default run keeps: a
// line of the usual form, a level of one digit, a space, a tag of three or
// four units of the table and nothing or a space and a value that starts
// with no blank, is read here at once, its tag looked up from one load of
// its units as they stand, and so is a record's own line without a value;
// every other takes the general reading.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline bool HoldsMaskedValue(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  // Read through the line itself: a TUnitView here cost an instruction a
  // line more, measured with make bench.
  auto at = [&line](std::size_t i) { return Units::At(line.data() + i * w); };
  if (units >= 6 && ((at(0) - '0' <= 9) & (at(1) == ' '))) {
    if (at(2) == '@' && at(0) == '0') {
      return !mask_rules::IsPlainRecordLine<Units>(line) && HoldsMaskedValueByReading<Units>(line);
    }
    const std::uint32_t four = Units::FourUnits(line.data() + 2 * w);
    const bool three = (four >> 24) == ' ';
    const std::size_t tagEnd = three ? 5 : 6;
    const char32_t last = at(units - 1);
    const bool valueStartsPlainly = tagEnd + 1 < units && at(tagEnd) == ' ' && !gedcom_line::IsBlank(at(tagEnd + 1));
    // A NUL first would pack as a shorter tag.
    if ((four & 0xff) != 0 && (tagEnd == units || valueStartsPlainly) && last != 0 && last != 0x1a) {
      const std::uint32_t packed = mask_rules::PackedAsWritten(four) >> (three ? 8 : 0);
      const TTagRule rule = masked_tags::RuleOfPacked(packed);
      if (rule != TTagRule::NotATag) {
        if (tagEnd == units) return false;
        if (at(0) == '0') return true;  // a record's own line keeps no value
        const std::string_view value(line.data() + (tagEnd + 1) * w, (units - tagEnd - 1) * w);
        // The shapes of most values, answered here.
        switch (rule) {
          case TTagRule::Pointer: return !value_shapes::IsPointerValue<Units>(value);
          case TTagRule::Date: return !IsKeptDate<Units>(value);
          case TTagRule::Sex: return !mask_rules::IsSex<Units>(value);
          default: break;
        }
        switch (FateOf(rule)) {
          case TValueFate::Masked: return true;
          case TValueFate::Kept: return false;
          default: return MaskAlone<Units>(rule, static_cast<int>(at(0) - '0'), value) != TMask::None;
        }
      }
    }
  }
  return HoldsMaskedValueByReading<Units>(line);
}

// The count of a default run.
struct TCountMaskedValues {
  std::uint64_t lines = 0;

  // A kept line; withStrayCrs is the line with the CRs that the default
  // run's line model left in it, or a null view. The thorough run ends a
  // line at each of those CRs, so each piece between them counts on its own.
  template <class Units>
  QUILLMASK_ALWAYS_INLINE void Kept(std::string_view text, std::string_view withStrayCrs) {
    if (withStrayCrs.data() != nullptr) {
      lines += CountPieces<Units>(withStrayCrs);
    } else if (HoldsMaskedValue<Units>(text)) {
      ++lines;
    }
  }

 private:
  template <class Units>
  QUILLMASK_NEVER_INLINE static std::uint64_t CountPieces(std::string_view withStrayCrs) {
    const TUnitView<Units> units(withStrayCrs);
    std::uint64_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= units.size(); ++i) {
      if (i == units.size() || units[i] == kCarriageReturn) {
        count += HoldsMaskedValue<Units>(units.substr(start, i - start).bytes());
        start = i + 1;
      }
    }
    return count;
  }
};

// The count of a thorough run, which has nothing to count.
struct TCountNothing {
  static constexpr std::uint64_t lines = 0;

  template <class Units>
  void Kept(std::string_view, std::string_view) {}
};
