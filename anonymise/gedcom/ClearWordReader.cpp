#include "ClearWordReader.h"

#include "GedcomDates.h"
#include "MaskRules.h"
#include "ValueShapes.h"

namespace {

constexpr std::uint64_t kChar = PackedTag("CHAR");

}  // namespace

namespace clear_words {

template <class Units>
bool TagMayHoldOwnWords(std::string_view line) {
  const TUnitView<Units> unit(line);
  if (unit.size() < 3 || unit[0] - '0' > 9 || unit[1] != ' ') return true;
  if (unit[0] == '0') return false;
  std::uint64_t packed = 0;
  std::size_t end = 2;
  for (; end < unit.size() && gedcom_line::IsTagUnit(unit[end]); ++end) {
    packed = packed << 8 | gedcom_line::TagCapital(unit[end]);
  }
  if (end == 2 || (end < unit.size() && unit[end] != ' ')) return true;
  const TTagRule rule = masked_tags::RuleOfTag(end - 2 <= TGedcomLine::kMaxPackedTag ? packed : 0, unit[2] == '_');
  return end < unit.size() && KeepsWordsOfItsOwn(rule, static_cast<int>(unit[0] - '0'));
}

template bool TagMayHoldOwnWords<TByteUnits>(std::string_view);
template bool TagMayHoldOwnWords<TUtf16Units<false>>(std::string_view);
template bool TagMayHoldOwnWords<TUtf16Units<true>>(std::string_view);

}  // namespace clear_words

// GEDCOM's own words are the words of dates and of the rules' lists.
TClearWordReader::TClearWordReader(const TPseudonyms* pseudonyms) : pseudonyms_(pseudonyms) {
  if (pseudonyms_ == nullptr) return;
  for (const std::vector<std::string>& words : {WordsOfKeptDates(), WordsOfKeptLists()}) {
    for (const std::string& word : words) pseudonyms_->NoteClearWords<TByteUnits>(word, TTextEncoding::Ascii, words_);
  }
}

// The encoding is the copy's: a byte order mark, or the CHAR line of level
// 1 (GEDCOM's only one is the header's). A value before any, which the copy
// reads in the encoding the first CHAR line names, is noted as each
// single-byte encoding reads it.
template <class Units>
void TClearWordReader::ReadInFull(std::string_view line) {
  firstLine_ = false;
  TOpenLines::TRead read;
  lines_.Read<Units>(line, read);
  if (Units::kWidth == 1 && read.mark > 0) encoding_.NoteByteOrderMark();
  if (read.rule == TTagRule::NotATag) return;
  const TGedcomLine& parts = read.parts;
  if (parts.level == 1 && parts.packedTag == kChar) {
    const bool first = !encoding_.Declared();
    encoding_.NoteCharacterSet<Units>(parts.value);
    if (first) firstDeclared_ = encoding_.Of<Units>();
    recent_.fill({});  // values are read anew
  }
  if (parts.value.empty() || !clear_words::KeepsWordsOfItsOwn(read.rule, parts.level) ||
      MaskAlone<Units>(read.rule, parts.level, parts.value) != TMask::None ||
      value_shapes::IsPointerValue<Units>(parts.value)) {
    return;
  }
  std::string& recent = recent_[TWordHash::Of(parts.value, parts.value.size(), 0) % recent_.size()];
  if (recent == parts.value) return;
  recent.assign(parts.value);
  if (Units::kWidth == 1 && !encoding_.Declared()) {
    for (const TTextEncoding encoding :
         {TTextEncoding::Ascii, TTextEncoding::Ansi, TTextEncoding::IbmPc, TTextEncoding::Ansel}) {
      pseudonyms_->NoteClearWords<Units>(parts.value, encoding, words_);
    }
  } else {
    pseudonyms_->NoteClearWords<Units>(parts.value, encoding_.Of<Units>(), words_);
  }
}

template void TClearWordReader::ReadInFull<TByteUnits>(std::string_view);
template void TClearWordReader::ReadInFull<TUtf16Units<false>>(std::string_view);
template void TClearWordReader::ReadInFull<TUtf16Units<true>>(std::string_view);
