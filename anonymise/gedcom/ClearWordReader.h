#pragma once
// The part of a thorough run's first reading that finds the words the copy
// may keep in clear, for pseudonyms (Pseudonyms.h): the words of every value
// that the rules keep wherever its line stands (MaskAlone), whoever's record
// it is in, read in the encoding the copy reads it in. Values whose words
// are GEDCOM's own (dates, flags, sexes, the words of GEDCOM's lists) are
// not read: every word they may hold is among the clear words from the
// start. A pointer's value names a record, and holds no words.
//
// Most lines hold none of the other values, and are passed over by their
// level and the first letters of their tag.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ClearWords.h"
#include "CodeUnits.h"
#include "MaskedTags.h"
#include "OpenLines.h"
#include "Pseudonyms.h"
#include "TextEncodings.h"

namespace clear_words {

// Whether the values that rule keeps on a line of this level hold words of
// the file's own: places and their parts' names, the header's program and
// format, an extension tag's address, ages, languages, media types and
// coordinates as the file writes them. Every rule is named, so that a new
// one is placed here.
constexpr bool KeepsWordsOfItsOwn(TTagRule rule, int level) {
  switch (rule) {
    case TTagRule::Place:
    case TTagRule::Format:
    case TTagRule::NameVariant:
    case TTagRule::HeaderLine:
    case TTagRule::Version:
    case TTagRule::Corporation:
    case TTagRule::TagDefinition:
    case TTagRule::Age:
    case TTagRule::Language:
    case TTagRule::MediaType:
    case TTagRule::Coordinate: return true;
    case TTagRule::Citation: return level == 1;
    case TTagRule::PersonalName: return level == 2;
    // Never kept, or kept only as a record's name or a number.
    case TTagRule::NotATag:
    case TTagRule::Text:
    case TTagRule::Name:
    case TTagRule::Alias:
    case TTagRule::Continuation:
    case TTagRule::Note:
    case TTagRule::Pointer:
    case TTagRule::Count:
    case TTagRule::Size:
    case TTagRule::Quality:
    // Kept with GEDCOM's own words only, which WordsOfKeptDates
    // (GedcomDates.h) and WordsOfKeptLists (MaskRules.h) name.
    case TTagRule::Date:
    case TTagRule::Time:
    case TTagRule::Sex:
    case TTagRule::Event:
    case TTagRule::EventList:
    case TTagRule::Adoption:
    case TTagRule::Pedigree:
    case TTagRule::Status:
    case TTagRule::Restriction:
    case TTagRule::Medium:
    case TTagRule::Role:
    case TTagRule::Kind:
    case TTagRule::ProgramsOwn: return false;
  }
  return false;
}

// The first two letters, in any case, of the tags of the table whose
// values hold words of the file's own on a line of level 1, of level 2, and
// deeper. A line whose tag begins with two letters of no such tag holds
// none, and neither does one whose tag begins with "_": a program's own.
class TOwnWordsPrefixes {
 public:
  consteval TOwnWordsPrefixes() {
    for (const masked_tags::TEntry& entry : masked_tags::kTable) {
      for (int level = 1; level <= 3; ++level) {
        if (!KeepsWordsOfItsOwn(entry.rule, level)) continue;
        if (entry.tag[0] == '_') throw "a program's own tag that keeps words of the file's own";
        if (entry.tag.size() >= 2 && IsLetter(entry.tag[0]) && IsLetter(entry.tag[1])) {
          bits_[Slot(level, entry.tag[0], entry.tag[1])] = true;
        }
      }
    }
  }
  // Whether a tag that begins with these units may hold such words on a
  // line of level 1 to 9.
  constexpr bool MayBegin(int level, char32_t first, char32_t second) const {
    if (first == '_') return false;
    return !IsLetter(first) || !IsLetter(second) || bits_[Slot(level, first, second)];
  }

 private:
  static constexpr bool IsLetter(char32_t unit) { return (unit | 0x20) - 'a' < 26; }
  static constexpr std::size_t Slot(int level, char32_t first, char32_t second) {
    return static_cast<std::size_t>(std::min(level, 3) - 1) * 26 * 26 + ((first | 0x20) - 'a') * 26 +
           ((second | 0x20) - 'a');
  }

  std::array<bool, 3 * 26 * 26> bits_{};
};

inline constexpr TOwnWordsPrefixes kOwnWordsPrefixes;

// Whether a line's tag and level may hold a value whose words are the
// file's own and kept, for a line of the common form "<level 1 to 9> <tag>
// <value>"; true for any other line but one of level 0, which keeps no
// value.
template <class Units>
bool TagMayHoldOwnWords(std::string_view line);

// The quick reading of a line: false when it surely holds no such value,
// true when it is to be read in full.
template <class Units>
QUILLMASK_ALWAYS_INLINE inline bool MayHoldOwnWords(std::string_view line) {
  const TUnitView<Units> unit(line);
  if (unit.size() < 4 || unit[0] - '1' > 8 || unit[1] != ' ') return TagMayHoldOwnWords<Units>(line);
  return kOwnWordsPrefixes.MayBegin(static_cast<int>(unit[0] - '0'), unit[2], unit[3]) &&
         TagMayHoldOwnWords<Units>(line);
}

}  // namespace clear_words

class TClearWordReader {
 public:
  // pseudonyms: the copy's, by whose hash the words are found; without them
  // (null), the reading finds nothing.
  explicit TClearWordReader(const TPseudonyms* pseudonyms);

  // A line of the file, in the file's order and code units (CodeUnits.h).
  template <class Units>
  void ReadLine(std::string_view line) {
    if (pseudonyms_ != nullptr && (firstLine_ || clear_words::MayHoldOwnWords<Units>(line))) ReadInFull<Units>(line);
  }

  // The words found; the reading is done with.
  TClearWords Finish() { return std::move(words_); }
  // The encoding the file's first CHAR line of level 1 names, in which the
  // values before it are read too (Unknown without one).
  TTextEncoding FirstDeclared() const { return firstDeclared_; }

 private:
  template <class Units>
  void ReadInFull(std::string_view line);

  const TPseudonyms* pseudonyms_;
  TOpenLines lines_;       // for reading a line only
  bool firstLine_ = true;  // which alone may hold the file's byte order mark
  TFileEncoding encoding_;
  TTextEncoding firstDeclared_ = TTextEncoding::Unknown;
  // Values whose words were noted last, by a hash of their units: a place
  // is most often one named before.
  std::array<std::string, 64> recent_;
  TClearWords words_;
};
