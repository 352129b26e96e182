#pragma once
// Lists of words, packed when the program is built, and the tests of a
// value's words against them: every word of a rule's list (MaskRules.cpp,
// ValueShapes.cpp) and of dates (DateWords.cpp) is looked up this way. A
// word matches in any letter case; one with a unit beyond ASCII matches
// none.

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "GedcomLine.h"
#include "UnitView.h"

namespace word_lists {

// Every list stands at namespace scope: as the static of a function
// template, MinGW put one in a writable section in one object file and in a
// read-only one in another, and the two copies failed to link.

// A word of at most 16 ASCII units in capitals, packed eight bits a unit
// into two numbers, the first unit highest: words compare as numbers, in
// the order of their letters.
struct TPackedWord {
  static constexpr std::size_t kLongest = 16;
  std::uint64_t high = 0, low = 0;
  friend constexpr auto operator<=>(const TPackedWord&, const TPackedWord&) = default;
};

constexpr TPackedWord PackWord(std::string_view ascii) {
  TPackedWord packed;
  for (std::size_t i = 0; i < TPackedWord::kLongest; ++i) {
    const auto unit = static_cast<std::uint64_t>(i < ascii.size() ? gedcom_line::Capital(static_cast<unsigned char>(ascii[i])) : 0);
    (i < 8 ? packed.high : packed.low) |= unit << (8 * (7 - i % 8));
  }
  return packed;
}

// A packed word as its ASCII capitals.
inline std::string UnpackedWord(const TPackedWord& packed) {
  std::string word;
  for (std::size_t i = 0; i < TPackedWord::kLongest; ++i) {
    const auto unit = static_cast<char>(((i < 8 ? packed.high : packed.low) >> (8 * (7 - i % 8))) & 0xFF);
    if (unit == 0) break;
    word += unit;
  }
  return word;
}

// False for a word that is longer than TPackedWord::kLongest or holds a unit
// beyond ASCII.
template <class Units>
bool PackUnits(std::string_view word, TPackedWord& packed) {
  const TUnitView<Units> units(word);
  if (units.size() > TPackedWord::kLongest) return false;
  packed = {};
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (unit >= 128) return false;
    (i < 8 ? packed.high : packed.low) |= std::uint64_t{gedcom_line::Capital(unit)} << (8 * (7 - i % 8));
  }
  return true;
}

// The words of a value one after another, split at blanks and, asked, at
// commas too: every reading of a value's words splits them here.
template <class Units>
class TWords {
 public:
  TWords(TUnitView<Units> value, bool commas) : value_(value), commas_(commas) { Find(0); }

  // The next word, or an empty view at the end.
  TUnitView<Units> Peek() const { return value_.substr(start_, end_ - start_); }
  bool AtEnd() const { return start_ == end_; }
  void Skip() { Find(end_); }
  // The words after the next one.
  TWords Next() const {
    TWords next = *this;
    next.Skip();
    return next;
  }
  // The rest of the value, from its next word.
  TUnitView<Units> Rest() const { return value_.substr(start_); }

 private:
  bool Splits(char32_t unit) const { return gedcom_line::IsBlank(unit) || (commas_ && unit == ','); }
  void Find(std::size_t i) {
    while (i < value_.size() && Splits(value_[i])) ++i;
    start_ = i;
    while (i < value_.size() && !Splits(value_[i])) ++i;
    end_ = i;
  }

  TUnitView<Units> value_;
  bool commas_;
  std::size_t start_ = 0, end_ = 0;
};

// Calls onWord(word) for each word of value, split at blanks and, with
// commas, at commas too. False when onWord says so for a word, or when value
// has no word.
template <class Units, class OnWord>
bool EveryWord(std::string_view value, bool commas, OnWord&& onWord) {
  TWords<Units> words(TUnitView<Units>(value), commas);
  if (words.AtEnd()) return false;
  for (; !words.AtEnd(); words.Skip()) {
    if (!onWord(words.Peek().bytes())) return false;
  }
  return true;
}

// A list of words, packed and sorted when it is made.
template <std::size_t N>
struct TWordList {
  std::array<TPackedWord, N> words;
  consteval explicit TWordList(std::array<std::string_view, N> list) : words() {
    for (std::size_t i = 0; i < N; ++i) {
      if (list[i].size() > TPackedWord::kLongest) throw "a word too long to be packed";
      words[i] = PackWord(list[i]);
    }
    std::sort(words.begin(), words.end());
  }
  bool Holds(const TPackedWord& word) const { return std::binary_search(words.begin(), words.end(), word); }
};

template <class Units, std::size_t N>
bool IsWordOf(const TWordList<N>& list, std::string_view word) {
  TPackedWord packed;
  return PackUnits<Units>(word, packed) && list.Holds(packed);
}

// Every word of value, split at blanks and commas, is one of list.
template <class Units, std::size_t N>
bool IsListOf(const TWordList<N>& list, std::string_view value) {
  return EveryWord<Units>(value, true, [&](std::string_view word) { return IsWordOf<Units>(list, word); });
}

}  // namespace word_lists
