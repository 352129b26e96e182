#pragma once
// The thorough filter: reads every line as GEDCOM, leniently (GedcomLine.h),
// and keeps the open tags by level, so that it knows each line's parent. A
// note (NOTE or SNOTE at any level: text, a pointer to a note, a note record)
// is removed together with every following line of a higher level. Values
// are masked by the rules of MaskRules.h with their lines kept. A CONT or
// CONC line belongs to the line before it, whatever its level, as lenient
// readers take it: it goes with a removed note and with a masked value, and
// so do the continuation lines under a masked value. Tags match without
// regard to letter case and are written as they stand. Every line it writes
// is a well-formed GEDCOM line without leading blanks and with its level
// unchanged.
//
// A line that is no GEDCOM line (garbage, an indented fragment without a
// level) belongs to the value of the line before it: it goes with that line
// when that line is removed or masked, and is written as a masked
// continuation line of it otherwise. When it starts with a level, the lines
// deeper than that level go with it. An empty line, and anything before the
// first GEDCOM line, is dropped.
//
// Every CR, LF, CR LF and LF CR ends a line for this filter, and a Ctrl-Z at
// the very end of the input is no part of the last line (kLineEnds).
//
// Given pseudonyms, it writes a masked value's pseudonym (Pseudonyms.h) in
// place of the asterisks, in the encoding that the byte order mark or the
// header's CHAR line names.
//
// Memory is constant: one entry per level, up to TGedcomLine::kMaxLevel, and
// the line being rewritten.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "GedcomLine.h"
#include "LineReader.h"
#include "LineVerdict.h"
#include "MaskRules.h"
#include "MaskedTags.h"
#include "Pseudonyms.h"

class TThoroughLineFilter {
 public:
  static constexpr TLineEnds kLineEnds = TLineEnds::Every;

  // Masks with asterisks.
  TThoroughLineFilter() = default;
  // Masks with pseudonyms.
  explicit TThoroughLineFilter(TPseudonyms pseudonyms) : pseudonyms_(std::move(pseudonyms)) {}

  // mayHoldMarker is the default filter's hint; this filter reads every line.
  template <class Units>
  TLineVerdict FilterLine(std::string_view line, bool mayHoldMarker = true);

  // The line built for the last Rewrite verdict, in the file's code units.
  std::string_view Rewritten() const { return rewritten_; }

 private:
  // What the filter remembers of an open line: the TParentKind bits it
  // gives the lines below it, and this.
  static constexpr std::uint8_t kMasked = 128;  // its value was masked: continuation lines below it go too
  static constexpr int kNothingRemoved = TGedcomLine::kMaxLevel + 1;

  template <class Units>
  TLineVerdict FilterGedcomLine(std::string_view line, const TGedcomLine& parts);
  template <class Units>
  TLineVerdict FilterOtherLine(std::string_view line);
  template <class Units>
  void AppendAscii(std::string_view ascii);
  template <class Units>
  void AppendMask(TMask mask, std::string_view value);
  template <class Units>
  void AppendLevel(int level);
  std::uint8_t& Open(int level) { return open_[static_cast<std::size_t>(level)]; }

  std::array<std::uint8_t, TGedcomLine::kMaxLevel + 1> open_{};
  int depth_ = -1;                       // level of the last line written or masked; -1 before the first
  int removedAbove_ = kNothingRemoved;   // lines deeper than this belong to a removed line
  bool lastGone_ = false;                // the last line was removed or masked: a continuation line goes with it
  bool firstLine_ = true;
  std::string rewritten_;
  std::optional<TPseudonyms> pseudonyms_;
  TTextEncoding encoding_ = TTextEncoding::Unknown;
  bool encodingMarked_ = false;  // by a byte order mark, which the CHAR line cannot overrule
};

namespace thorough_tags {

inline constexpr std::uint64_t kNoteTag = PackedTag("NOTE"), kSharedNoteTag = PackedTag("SNOTE"),
                               kContTag = PackedTag("CONT"), kConcTag = PackedTag("CONC"), kHeadTag = PackedTag("HEAD"),
                               kSourTag = PackedTag("SOUR"), kNameTag = PackedTag("NAME"), kFileTag = PackedTag("FILE"),
                               kFormTag = PackedTag("FORM"), kCharTag = PackedTag("CHAR");

// The level a line starts with when it is no GEDCOM line, or -1.
template <class Units>
int LeadingLevel(std::string_view line) {
  constexpr std::size_t w = Units::kWidth;
  const std::size_t units = line.size() / w;
  auto at = [&](std::size_t i) { return Units::At(line.data() + i * w); };
  std::size_t i = 0;
  while (i < units && gedcom_line::IsBlank(at(i))) ++i;
  const std::size_t start = i;
  int level = 0;
  for (; i < units && at(i) >= '0' && at(i) <= '9'; ++i) {
    level = level * 10 + static_cast<int>(at(i) - '0');
    if (level > TGedcomLine::kMaxLevel) return -1;
  }
  return i > start && i < units && gedcom_line::IsBlank(at(i)) ? level : -1;
}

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
  if (Units::kWidth == 1 && !mark.empty()) {
    encoding_ = TTextEncoding::Utf8;
    encodingMarked_ = true;
  }
  line.remove_prefix(mark.size());
  TGedcomLine parts;
  const TLineVerdict verdict =
      ParseGedcomLine<Units>(line, parts) ? FilterGedcomLine<Units>(line, parts) : FilterOtherLine<Units>(line);
  if (verdict == TLineVerdict::Rewrite && !mark.empty()) rewritten_.insert(0, mark);
  return verdict;
}

template <class Units>
TLineVerdict TThoroughLineFilter::FilterGedcomLine(std::string_view line, const TGedcomLine& parts) {
  using namespace thorough_tags;
  const int level = parts.level;
  const std::uint64_t tag = parts.packedTag;
  const bool continuation = tag == kContTag || tag == kConcTag;
  if (level > removedAbove_ || (continuation && lastGone_)) {
    lastGone_ = true;
    return TLineVerdict::Drop;
  }
  removedAbove_ = kNothingRemoved;

  // The parent is the nearest open line above; a level that skips some
  // takes the last open line's place for the skipped ones. Only a line of
  // level 1 stands in the header, and only one of level 2 in its SOUR.
  const std::uint8_t last = depth_ < 0 ? 0 : Open(depth_);
  std::uint8_t parent = level == 0 ? 0 : level - 1 <= depth_ ? Open(level - 1) : last;
  for (int skipped = depth_ + 1; skipped < level; ++skipped) Open(skipped) = last;
  if (level != 1) parent &= static_cast<std::uint8_t>(~kUnderHeader);
  if (level != 2) parent &= static_cast<std::uint8_t>(~kUnderProgram);

  if (tag == kNoteTag || tag == kSharedNoteTag) {
    removedAbove_ = level;
    depth_ = level - 1;
    lastGone_ = true;
    return TLineVerdict::Drop;
  }
  depth_ = level;
  if ((parent & kMasked) && continuation) {
    Open(level) = kMasked;
    lastGone_ = true;
    return TLineVerdict::Drop;
  }

  const TTagRule rule = RuleOf<Units>(parts);
  const TMask mask = rule == TTagRule::Keep ? TMask::None : MaskOf<Units>(rule, parts.value, parent);
  std::uint8_t open = mask != TMask::None ? kMasked : 0;
  if (tag == kNameTag) open |= kUnderName;
  if (tag == kFileTag) open |= kUnderFile;
  if (tag == kFormTag) open |= kUnderForm;
  if (level == 0 && tag == kHeadTag) open |= kUnderHeader;
  if ((parent & kUnderHeader) && tag == kSourTag) open |= kUnderProgram;
  Open(level) = open;
  if ((parent & kUnderHeader) && tag == kCharTag && !encodingMarked_) {
    std::string name;
    for (std::size_t i = 0; i < parts.value.size(); i += Units::kWidth) {
      name += static_cast<char>(std::min<char32_t>(Units::At(parts.value.data() + i), 127));
    }
    encoding_ = EncodingNamed(name);
  }
  // An empty value or a pointer has nothing to mask, but the line still
  // takes its continuation lines with it.
  lastGone_ = mask != TMask::None;
  const bool masked = lastGone_ && HasMaskableValue<Units>(parts.value);
  if (parts.canonical && !masked) return TLineVerdict::Keep;
  if (parts.canonical) {
    // Written as it stands up to the value.
    rewritten_.assign(line.data(), static_cast<std::size_t>(parts.value.data() - line.data()));
    AppendMask<Units>(mask, parts.value);
    return TLineVerdict::Rewrite;
  }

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
    AppendMask<Units>(mask, parts.value);
  } else if (!parts.value.empty()) {
    AppendAscii<Units>(" ");
    rewritten_ += parts.value;
  }
  return TLineVerdict::Rewrite;
}

template <class Units>
TLineVerdict TThoroughLineFilter::FilterOtherLine(std::string_view line) {
  bool blank = true;
  for (std::size_t i = 0; i < line.size() && blank; i += Units::kWidth) {
    blank = gedcom_line::IsBlank(Units::At(line.data() + i));
  }
  if (blank) return TLineVerdict::Drop;
  const bool drop =
      depth_ < 0 || depth_ >= TGedcomLine::kMaxLevel || removedAbove_ != kNothingRemoved || lastGone_;
  // What such a line holds is unknown, so whatever follows it as its own
  // continuation or below its level is not kept either.
  lastGone_ = true;
  if (const int level = thorough_tags::LeadingLevel<Units>(line); level >= 0) {
    removedAbove_ = std::min(removedAbove_, level);
  }
  if (drop) return TLineVerdict::Drop;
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
void TThoroughLineFilter::AppendMask(TMask mask, std::string_view value) {
  if (pseudonyms_) {
    pseudonyms_->Append<Units>(value, Units::kWidth == 2 ? TTextEncoding::Utf16 : encoding_, rewritten_);
  } else {
    AppendAscii<Units>(mask == TMask::Name ? masked_tags::kNameMask : masked_tags::kValueMask);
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
