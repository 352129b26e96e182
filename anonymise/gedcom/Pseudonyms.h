#pragma once
// Pseudonyms for the values the thorough filter masks, in place of the
// asterisks: each word (a run of letters and digits) is replaced by one of
// the same shape. A plain letter becomes a plain letter of the same case, a
// vowel a vowel and a consonant a consonant; a digit becomes a digit; a
// letter with a diacritic becomes one with a diacritic that takes as many
// code units in the file's encoding; a letter of another script one of the
// same script and case. Everything else, punctuation and symbols beyond
// ASCII too, stays where it is, except a character the encoding does not
// let the pseudonym place in a class: that becomes "*". A symbol of a
// single-byte encoding that touches a letter is a letter of another code
// page, and is replaced as one.
//
// A word that the copy keeps in clear somewhere (ClearWords.h) gets, outside
// names, a pseudonym that keeps none of its shape: a length of its own, and
// only its letter case and script. So no masked value can be read back by
// matching its shape to a clear one, and a name that shares a word with a
// clear place does not share that word's pseudonym with a masked place.
//
// A word's pseudonym comes from a keyed hash (SipHash-2-4) of the word in
// small letters (a final sigma as sigma), so the same word gives the same
// pseudonym wherever it stands, with only its letter case following the
// original, and no table of words is kept. The key is secret and new for
// each run: two runs give different pseudonyms, and no one can find a name by
// trying names.

#include <string>
#include <string_view>

#include "ClearWords.h"
#include "SipHash.h"
#include "TextEncodings.h"

class TPseudonyms {
 public:
  using TKey = TSipHashKey;

  // A name or a part of one, whose words keep their shape whatever they are,
  // or any other value.
  enum class TValue : std::uint8_t { Name, Other };

  explicit TPseudonyms(const TKey& key) : key_(key) {}

  // Appends the pseudonym of value, in a file's code units (see
  // CodeUnits.h), to out. The value is read and written where it stands, so
  // that a long line is held no more than once more; a value of a file
  // declared single-byte that is UTF-8 is read as UTF-8 (ReadingOf).
  template <class Units>
  void Append(std::string_view value, TTextEncoding encoding, TValue kind, std::string& out) const;

  // Adds to words the words of value, a value the copy may keep in clear,
  // as Append hashes them: those with a letter, as a number says nothing
  // but its length.
  template <class Units>
  void NoteClearWords(std::string_view value, TTextEncoding encoding, TClearWords& words) const;

  // The words whose pseudonyms keep no shape of theirs outside names.
  void KeepNoShapeOf(TClearWords words) { clearWords_ = std::move(words); }

 private:
  TKey key_;
  TClearWords clearWords_;
};
