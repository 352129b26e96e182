#pragma once
// Pseudonyms for the values the thorough filter masks, in place of the
// asterisks: each word (a run of letters and digits) is replaced by one of
// the same shape. A plain letter becomes a plain letter of the same case, a
// vowel a vowel and a consonant a consonant; a digit becomes a digit; a
// letter with a diacritic becomes one with a diacritic that takes as many
// code units in the file's encoding; a letter of another script one of the
// same script and case. Everything else, punctuation and symbols beyond
// ASCII too, stays where it is, except a character the encoding does not
// let the pseudonym place in a class: that becomes "*".
//
// A word's pseudonym comes from a keyed hash (SipHash-2-4) of the word in
// small letters (a final sigma as sigma), so the same word gives the same
// pseudonym wherever it stands, with only its letter case following the
// original, and no table of words is kept. The key is secret and new for
// each run: two runs give different pseudonyms, and no one can find a name by
// trying names.

#include <string>
#include <string_view>

#include "SipHash.h"
#include "TextEncodings.h"

class TPseudonyms {
 public:
  using TKey = TSipHashKey;

  explicit TPseudonyms(const TKey& key) : key_(key) {}

  // Appends the pseudonym of value, in a file's code units (see
  // CodeUnits.h), to out. The value is read and written where it stands, so
  // that a long line is held no more than once more.
  template <class Units>
  void Append(std::string_view value, TTextEncoding encoding, std::string& out);

 private:
  TKey key_;
};
