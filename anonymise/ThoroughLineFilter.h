#pragma once
// The thorough filter: reads every line as GEDCOM and keeps the open tags by
// level, so that it knows each line's parent. A note (NOTE or SNOTE at any
// level: text, a pointer to a note, a note record) is removed together with
// every following line of a higher level. The values of the tags in
// MaskedTags.h are masked with their lines kept, and the continuation lines
// of a masked value are removed. Every line it writes is a well-formed
// GEDCOM line without leading blanks and with its level unchanged.
//
// A line that is no GEDCOM line (garbage, an indented fragment without a
// level) belongs to the value of the line before it, as lenient readers take
// it: it goes with that line when that line is removed or masked, and is
// written as a masked continuation line of it otherwise. An empty line, and
// anything before the first GEDCOM line, is dropped.
//
// Memory is constant: one entry per level, up to TGedcomLine::kMaxLevel, and
// the line being rewritten.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "GedcomLine.h"
#include "LineVerdict.h"
#include "MaskedTags.h"

class TThoroughLineFilter {
 public:
  // mayHoldMarker is the default filter's hint; this filter reads every line.
  template <class Units>
  TLineVerdict FilterLine(std::string_view line, bool mayHoldMarker = true);

  // The line built for the last Rewrite verdict, in the file's code units.
  std::string_view Rewritten() const { return rewritten_; }

 private:
  // What the filter remembers of an open line.
  enum TOpen : std::uint8_t {
    kMasked = 1,      // its value was masked: continuation lines below it go too
    kHeader = 2,      // level-0 HEAD
    kProgram = 4,     // the header's SOUR, which describes the exporting program
    kName = 8,        // NAME
  };
  static constexpr int kNothingRemoved = TGedcomLine::kMaxLevel + 1;

  template <class Units>
  TLineVerdict FilterGedcomLine(const TGedcomLine& parts);
  template <class Units>
  TLineVerdict FilterOtherLine(std::string_view line);
  template <class Units>
  void AppendAscii(std::string_view ascii);
  template <class Units>
  void AppendLevel(int level);
  std::uint8_t& Open(int level) { return open_[static_cast<std::size_t>(level)]; }

  std::array<std::uint8_t, TGedcomLine::kMaxLevel + 1> open_{};
  int depth_ = -1;                       // level of the last line written or masked; -1 before the first
  int removedAbove_ = kNothingRemoved;   // lines deeper than this belong to a removed note
  bool firstLine_ = true;
  std::string rewritten_;
};

namespace thorough_tags {

inline constexpr std::uint64_t kNoteTag = PackedTag("NOTE"), kSharedNoteTag = PackedTag("SNOTE"),
                               kContTag = PackedTag("CONT"), kConcTag = PackedTag("CONC"), kHeadTag = PackedTag("HEAD"),
                               kSourTag = PackedTag("SOUR"), kNameTag = PackedTag("NAME");

// The byte order mark at the start of a file's first line, if any.
template <class Units>
std::string_view ByteOrderMark(std::string_view line) {
  if constexpr (Units::kWidth == 1) {
    return line.substr(0, line.starts_with("\xef\xbb\xbf") ? 3 : 0);
  } else {
    return line.substr(0, line.size() >= Units::kWidth && Units::At(line.data()) == 0xfeff ? Units::kWidth : 0);
  }
}

}  // namespace thorough_tags

// A byte order mark is no part of the first line's GEDCOM: it is read past
// and written again before a rewritten line (a kept line holds it already).
template <class Units>
TLineVerdict TThoroughLineFilter::FilterLine(std::string_view line, bool) {
  const std::string_view mark = firstLine_ ? thorough_tags::ByteOrderMark<Units>(line) : std::string_view();
  firstLine_ = false;
  line.remove_prefix(mark.size());
  TGedcomLine parts;
  const TLineVerdict verdict =
      ParseGedcomLine<Units>(line, parts) ? FilterGedcomLine<Units>(parts) : FilterOtherLine<Units>(line);
  if (verdict == TLineVerdict::Rewrite && !mark.empty()) rewritten_.insert(0, mark);
  return verdict;
}

template <class Units>
TLineVerdict TThoroughLineFilter::FilterGedcomLine(const TGedcomLine& parts) {
  using namespace thorough_tags;
  const int level = parts.level;
  const std::uint64_t tag = parts.packedTag;
  if (level > removedAbove_) return TLineVerdict::Drop;
  removedAbove_ = kNothingRemoved;

  // The parent is the nearest open line above; a level that skips some
  // takes the last open line's place for the skipped ones.
  const std::uint8_t last = depth_ < 0 ? 0 : Open(depth_);
  const std::uint8_t parent = level == 0 ? 0 : level - 1 <= depth_ ? Open(level - 1) : last;
  for (int skipped = depth_ + 1; skipped < level; ++skipped) Open(skipped) = last;

  if (tag == kNoteTag || tag == kSharedNoteTag) {
    removedAbove_ = level;
    depth_ = level - 1;
    return TLineVerdict::Drop;
  }
  depth_ = level;
  if ((parent & kMasked) && (tag == kContTag || tag == kConcTag)) {
    Open(level) = kMasked;
    return TLineVerdict::Drop;
  }

  bool masked = false;
  std::string_view mask = masked_tags::kValueMask;
  switch (RuleOf(parts)) {
    case TTagRule::Keep:
      break;
    case TTagRule::Value:
      masked = true;
      break;
    case TTagRule::Name:
      masked = true;
      mask = masked_tags::kNameMask;
      break;
    case TTagRule::PersonalName:
      masked = !(parent & kProgram);
      mask = masked_tags::kNameMask;
      break;
    case TTagRule::NameVariant:
      masked = (parent & kName) != 0;
      mask = masked_tags::kNameMask;
      break;
    case TTagRule::Description:
      masked = parts.value.size() != Units::kWidth || Units::At(parts.value.data()) != 'Y';
      break;
  }

  std::uint8_t open = masked ? kMasked : 0;
  if (level == 0 && tag == kHeadTag) open |= kHeader;
  if (level == 1 && (parent & kHeader) && tag == kSourTag) open |= kProgram;
  if (tag == kNameTag) open |= kName;
  Open(level) = open;

  // An empty value or a pointer has nothing to mask, but the line still
  // takes its continuation lines with it.
  masked = masked && !parts.value.empty() && !gedcom_line::IsPointer<Units>(parts.value);
  if (parts.canonical && !masked) return TLineVerdict::Keep;
  rewritten_.clear();
  AppendLevel<Units>(level);
  AppendAscii<Units>(" ");
  if (!parts.xref.empty()) {
    rewritten_ += parts.xref;
    AppendAscii<Units>(" ");
  }
  rewritten_ += parts.tag;
  if (masked) {
    AppendAscii<Units>(" ");
    AppendAscii<Units>(mask);
  } else if (parts.hasValue) {
    AppendAscii<Units>(" ");
    rewritten_ += parts.value;
  }
  return TLineVerdict::Rewrite;
}

template <class Units>
TLineVerdict TThoroughLineFilter::FilterOtherLine(std::string_view line) {
  bool blank = true;
  for (std::size_t i = 0; i < line.size() && blank; i += Units::kWidth) {
    const char32_t unit = Units::At(line.data() + i);
    blank = unit == ' ' || unit == '\t';
  }
  if (blank || depth_ < 0 || depth_ >= TGedcomLine::kMaxLevel || removedAbove_ != kNothingRemoved ||
      (Open(depth_) & kMasked)) {
    return TLineVerdict::Drop;
  }
  rewritten_.clear();
  AppendLevel<Units>(depth_ + 1);
  AppendAscii<Units>(" CONT ");
  AppendAscii<Units>(masked_tags::kValueMask);
  return TLineVerdict::Rewrite;
}

template <class Units>
void TThoroughLineFilter::AppendAscii(std::string_view ascii) {
  if constexpr (Units::kWidth == 1) {
    rewritten_ += ascii;
  } else {
    rewritten_ += Units::Encode(ascii);
  }
}

template <class Units>
void TThoroughLineFilter::AppendLevel(int level) {
  char digits[4];
  char* first = std::end(digits);
  do {
    *--first = static_cast<char>('0' + level % 10);
    level /= 10;
  } while (level > 0);
  AppendAscii<Units>(std::string_view(first, static_cast<std::size_t>(std::end(digits) - first)));
}
