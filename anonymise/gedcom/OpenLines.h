#pragma once
// Where each line of a file stands in GEDCOM's tree, as every reading of the
// file by the thorough rules sees it: the copy (ThoroughLineFilter.h) and the
// survey of who may be alive (LivingSurveyReader.h). Both take their lines'
// places here, so that they agree on which lines a removed note takes with
// it and on the number of every record, by which the survey's verdicts reach
// the copy.
//
// A line is first read (Read): the file's byte order mark on its first line,
// the junk around it (GedcomLine.h), its parts and its tag's rule. A GEDCOM
// line then enters the tree (Enter), below the nearest open line of a lower
// level, and either goes with a removed line or a gone value, or is opened
// with what it gives the lines below it (Open), or is removed with every
// deeper line after it (Remove). A line that is no GEDCOM line belongs to
// the value of the line before it (TakeOtherLine).
//
// A "0 TRLR" is no record and goes, as files joined together hold one in
// the middle; the copy writes one trailer at its end. After it, a record
// goes on, with blank lines or none between them; any other line after it
// ends the file, taken for the junk that programs and old disks leave after
// a trailer.
//
// Memory: one entry per level, up to TGedcomLine::kMaxLevel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GedcomLine.h"
#include "MaskedTags.h"
#include "OpenLineFlags.h"
#include "RecordKind.h"
#include "UnitView.h"

namespace tree_tags {

// The tags the tree itself tells apart; CHAN too, below which both readings
// keep every date as it stands (TOpen::InChange).
inline constexpr std::uint64_t kIndi = PackedTag("INDI"), kFam = PackedTag("FAM"), kTrailer = PackedTag("TRLR"),
                               kChange = PackedTag("CHAN");

}  // namespace tree_tags

class TOpenLines {
 public:
  // A line of input as the thorough rules read it.
  struct TRead {
    std::size_t mark = 0;     // bytes of the file's byte order mark, which only the first line holds
    std::string_view gedcom;  // the line without its marks and junk
    bool asItStands = false;  // nothing but the file's mark was left out
    TGedcomLine parts;
    TTagRule rule = TTagRule::NotATag;  // NotATag: no GEDCOM line, or one whose tag is no tag
  };

  // Where a GEDCOM line stands.
  struct TPlace {
    // It belongs to a removed line, continues a value that went, is a
    // trailer, or ends the file (Ended); it has taken its place already.
    bool gone = false;
    TOpen above = TOpen::None;   // what the open line above it gives
    TOpen parent = TOpen::None;  // above, with only what a line of its level can stand right below
    bool beginsRecord = false;   // a level-0 line: Record() and RecordKind() are its record's
  };

  // Reads a line of input, given in the file's order, into read. Ended()
  // lines are no part of the file.
  template <class Units>
  void Read(std::string_view line, TRead& read);
  bool Ended() const { return ended_; }

  // The place of a GEDCOM line, which it then takes with Open or Remove
  // unless it is gone.
  TPlace Enter(const TGedcomLine& parts, TTagRule rule);
  // Opens the line just entered at level with what it gives the lines below
  // it; TOpen::Gone makes a continuation line after it go too.
  void Open(int level, TOpen open) {
    depth_ = level;
    At(level) = open;
    lastGone_ = Has(open, TOpen::Gone);
  }
  // The value of the line just opened at level went after all.
  void MarkGone(int level) {
    At(level) |= TOpen::Gone;
    lastGone_ = true;
  }
  // Removes the line just entered at level and every deeper line after it.
  void Remove(int level) {
    removedAbove_ = level;
    depth_ = level - 1;
    lastGone_ = true;
  }
  // Takes the place of a line that is no GEDCOM line; true when it may be
  // written, as a masked continuation line at Depth() + 1.
  template <class Units>
  bool TakeOtherLine(std::string_view gedcom);

  // The level of the last line opened; -1 before the first.
  int Depth() const { return depth_; }
  // The record the last line stands in, by its place among the file's
  // records, from 0.
  std::uint64_t Record() const { return records_ - 1; }
  TRecordKind RecordKind() const { return recordKind_; }

 private:
  static constexpr int kNothingRemoved = TGedcomLine::kMaxLevel + 1;
  // removedAbove_ after a trailer: every line is deeper, so that the next
  // one takes the rare way through Enter, where only a record's goes on.
  static constexpr int kAfterTrailer = -1;

  TOpen& At(int level) { return open_[static_cast<std::size_t>(level)]; }
  TOpen TakeOpenAbove(int level);

  std::array<TOpen, TGedcomLine::kMaxLevel + 1> open_{};
  int depth_ = -1;
  int removedAbove_ = kNothingRemoved;  // lines deeper than this belong to a removed line
  bool lastGone_ = false;               // the last line went, or its value: a continuation line goes with it
  bool firstLine_ = true;
  bool ended_ = false;  // a line after a trailer was no record's
  std::uint64_t records_ = 0;
  TRecordKind recordKind_ = TRecordKind::Other;
};

// The file's byte order mark is read past on the first line only; any
// other is junk.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline void TOpenLines::Read(std::string_view line, TRead& read) {
  read.rule = TTagRule::NotATag;
  read.mark = firstLine_ ? gedcom_line::ByteOrderMarkSize<Units>(line) : 0;
  firstLine_ = false;
  read.gedcom = gedcom_line::WithoutJunk<Units>(line.substr(read.mark));
  read.asItStands = read.gedcom.data() == line.data() + read.mark && read.gedcom.size() + read.mark == line.size();
  if (ParseGedcomLine<Units>(read.gedcom, read.parts)) read.rule = RuleOf<Units>(read.parts);
}

namespace open_lines {

// The level a line starts with when it is no GEDCOM line, or -1.
template <class Units>
int LeadingLevel(TUnitView<Units> line) {
  std::size_t i = 0;
  while (i < line.size() && gedcom_line::IsBlank(line[i])) ++i;
  const std::size_t start = i;
  int level = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    level = level * 10 + static_cast<int>(line[i] - '0');
    if (level > TGedcomLine::kMaxLevel) return -1;
  }
  return i > start && i < line.size() && (gedcom_line::IsBlank(line[i]) || line[i] == '@') ? level : -1;
}

}  // namespace open_lines

// What such a line holds is unknown, so whatever follows it as its own
// continuation or below its level goes too; after a trailer, it is junk.
template <class Units>
bool TOpenLines::TakeOtherLine(std::string_view gedcom) {
  if (gedcom_line::IsBlankLine<Units>(gedcom)) return false;
  if (removedAbove_ == kAfterTrailer) {
    ended_ = true;
    return false;
  }
  const bool written = depth_ >= 0 && depth_ < TGedcomLine::kMaxLevel && removedAbove_ == kNothingRemoved && !lastGone_;
  lastGone_ = true;
  if (const int level = open_lines::LeadingLevel(TUnitView<Units>(gedcom)); level >= 0 && level < removedAbove_) {
    removedAbove_ = level;
  }
  return written;
}

// A level that skips some takes the last open line's place for the skipped
// ones.
inline TOpen TOpenLines::TakeOpenAbove(int level) {
  const TOpen last = depth_ < 0 ? TOpen::None : At(depth_);
  for (int skipped = depth_ + 1; skipped < level; ++skipped) At(skipped) = last;
  return level == 0 ? TOpen::None : level - 1 <= depth_ ? At(level - 1) : last;
}

// A line deeper than a removed one, or a continuation of a gone value, goes.
// Any other closes the open lines at its level and deeper; only a line of
// level 1 stands right below the header, only one of level 2 below its SOUR,
// GEDC, CHAR or SCHMA, and only one of level 3 below the GEDC's FORM, so
// that a line that skips levels stands right below none of them. A level-0
// line that is no continuation begins the next record, but for a trailer,
// which goes.
QUILLMASK_ALWAYS_INLINE inline TOpenLines::TPlace TOpenLines::Enter(const TGedcomLine& parts, TTagRule rule) {
  const int level = parts.level;
  const bool continuation = rule == TTagRule::Continuation;
  if (level > removedAbove_ || (continuation && lastGone_)) {
    const bool afterTrailer = removedAbove_ == kAfterTrailer;
    if (!afterTrailer || level > 0 || continuation) {
      ended_ = afterTrailer;
      lastGone_ = true;
      return {.gone = true};
    }
  }
  removedAbove_ = kNothingRemoved;
  TPlace place;
  place.above = TakeOpenAbove(level);
  place.parent = place.above;
  if (level != 1) place.parent = Without(place.parent, TOpen::UnderHead);
  if (level != 2) {
    place.parent = Without(place.parent, TOpen::UnderProgram | TOpen::UnderGedcom | TOpen::UnderCharacterSet |
                                             TOpen::UnderSchema);
  }
  if (level != 3) place.parent = Without(place.parent, TOpen::UnderGedcomForm);
  if (level == 0 && !continuation) {
    if (parts.packedTag == tree_tags::kTrailer) {
      removedAbove_ = kAfterTrailer;
      return {.gone = true};
    }
    place.beginsRecord = true;
    ++records_;
    recordKind_ = parts.packedTag == tree_tags::kIndi  ? TRecordKind::Person
                  : parts.packedTag == tree_tags::kFam ? TRecordKind::Family
                                                       : TRecordKind::Other;
  }
  return place;
}
