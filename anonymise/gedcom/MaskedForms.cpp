#include "MaskedForms.h"

#include <array>
#include <cstddef>

#include "CodeUnits.h"
#include "GedcomLine.h"
#include "UnitView.h"
#include "WordLists.h"

namespace {

using word_lists::TWordList;

// The schemes a URI may keep: registered ones, which name no one.
constexpr TWordList kUriSchemes(
    std::array<std::string_view, 7>{"FILE", "FTP", "HTTP", "HTTPS", "MAILTO", "TAG", "URN"});

// A phrase's own brackets are the phrase's; any other value is all phrase.
template <class Units>
TMaskedForm PhraseOf(TUnitView<Units> value) {
  const bool bracketed = value.size() >= 2 && value[0] == '(' && value[value.size() - 1] == ')';
  return {.kept = {}, .opening = "(", .masked = bracketed ? value.substr(1, value.size() - 2).bytes() : value.bytes(),
          .closing = ")"};
}

// "INT 1900 (Jan Smit)": the date with the blank after it stays, the
// phrase is masked in its brackets.
template <class Units>
TMaskedForm DatePhraseOf(TUnitView<Units> value) {
  std::size_t bracket = 0;
  while (value[bracket] != '(') ++bracket;
  const TMaskedForm phrase = PhraseOf(value.substr(bracket));
  return {.kept = value.substr(0, bracket).bytes(), .opening = "(", .masked = phrase.masked, .closing = ")"};
}

// "_X https://www.example.nl/x": the extension tag and the blanks after it
// stay, and the scheme when it is one of kUriSchemes; every other URI gets
// the scheme "urn".
template <class Units>
TMaskedForm UriOf(TUnitView<Units> value) {
  std::size_t uri = 0;
  while (!gedcom_line::IsBlank(value[uri])) ++uri;
  while (gedcom_line::IsBlank(value[uri])) ++uri;
  std::size_t colon = uri;
  while (value[colon] != ':') ++colon;
  if (word_lists::IsWordOf<Units>(kUriSchemes, value.substr(uri, colon - uri).bytes())) {
    return {.kept = value.substr(0, colon + 1).bytes(), .opening = {}, .masked = value.substr(colon + 1).bytes(),
            .closing = {}};
  }
  return {.kept = value.substr(0, uri).bytes(), .opening = "urn:", .masked = value.substr(uri).bytes(), .closing = {}};
}

}  // namespace

template <class Units>
TMaskedForm MaskedFormOf(TMask mask, std::string_view value) {
  const TUnitView<Units> units(value);
  switch (mask) {
    case TMask::Phrase: return PhraseOf(units);
    case TMask::DatePhrase: return DatePhraseOf(units);
    case TMask::Uri: return UriOf(units);
    default: return {.kept = {}, .opening = {}, .masked = value, .closing = {}};
  }
}

template TMaskedForm MaskedFormOf<TByteUnits>(TMask, std::string_view);
template TMaskedForm MaskedFormOf<TUtf16Units<false>>(TMask, std::string_view);
template TMaskedForm MaskedFormOf<TUtf16Units<true>>(TMask, std::string_view);
