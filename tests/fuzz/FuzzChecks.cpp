// Every input is anonymised in memory, read in chunks of a size taken from
// its first byte. The default run's output is checked against the
// rule-by-rule reference and against the properties every output must have,
// and its count of unmasked values against the count's definition applied to
// each line it copied, piece by piece between CRs; the thorough run's output
// must consist of well-formed GEDCOM lines ending with one trailer, with
// pseudonyms as with asterisks and differing in the masked values only, the
// thorough filter must write nothing for a line inside a note, and a
// protected person's or family's record must hold no day or month, no
// place, no time and no age beyond years; nor the record of a person whom
// the copy itself shows may be alive. The check of the input and of its
// copy shows its findings in order and as safe UTF-8.

#include "FuzzChecks.h"

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "AnonymiseStream.h"
#include "CheckFilter.h"
#include "CheckGedcom.h"
#include "MaskedValueCount.h"
#include "OutputProperties.h"
#include "ReferenceAnonymiser.h"
#include "TestSupport.h"
#include "ThoroughLineFilter.h"

namespace {

std::string Violation(std::string_view what, std::string_view line) {
  return std::string(what) + ": " + std::string(line);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsTagChar(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// Level without leading zeros, one space, an optional cross-reference and
// one space, a tag, and nothing or a space and a value.
bool IsWellFormed(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsDigit(line[i])) ++i;
  if (i == 0 || (line[0] == '0' && i > 1) || i == line.size() || line[i++] != ' ') return false;
  if (i < line.size() && line[i] == '@') {
    const std::size_t end = line.find('@', i + 1);
    if (end == std::string_view::npos || end == i + 1 || line.substr(i, end - i).find(' ') != std::string_view::npos) {
      return false;
    }
    i = end + 1;
    if (i == line.size() || line[i++] != ' ') return false;
  }
  const std::size_t tag = i;
  while (i < line.size() && IsTagChar(line[i])) ++i;
  return i > tag && (i == line.size() || line[i] == ' ');
}

// The thorough run ends a line at every CR, so the definition applied to each
// piece between the CRs of each line the run copied must give the run's count.
template <class Units>
std::uint64_t CountUnmaskedPieces(const std::vector<std::string>& copiedLines) {
  constexpr std::size_t w = Units::kWidth;
  std::uint64_t count = 0;
  for (std::string_view rest : copiedLines) {
    for (;;) {
      std::size_t cr = 0;
      while (cr < rest.size() && Units::At(rest.data() + cr) != kCarriageReturn) cr += w;
      count += HoldsMaskedValueByReading<Units>(rest.substr(0, cr));
      if (cr == rest.size()) break;
      rest.remove_prefix(cr + w);
    }
  }
  return count;
}

std::string UnmaskedCountViolation(std::string_view input, std::string_view output, std::uint64_t counted) {
  const std::vector<std::string> copied = ReferenceCopiedLines(input);
  std::uint64_t recounted = 0;
  switch (DetectEncoding(input)) {
    case TUnitKind::Byte: recounted = CountUnmaskedPieces<TByteUnits>(copied); break;
    case TUnitKind::Utf16LittleEndian: recounted = CountUnmaskedPieces<TUtf16Units<false>>(copied); break;
    case TUnitKind::Utf16BigEndian: recounted = CountUnmaskedPieces<TUtf16Units<true>>(copied); break;
  }
  return counted == recounted ? std::string() : Violation("unmasked count differs from the copied lines'", output);
}

// Both readings of a thorough run; without a survey, every person and family
// is protected.
std::string ThoroughOutput(std::string_view input, std::size_t chunk, TThoroughLineFilter filter, bool survey = true) {
  TStringSource source(input, chunk);
  TStringOutput output;
  TRecordingProgress progress;
  if (survey) {
    AnonymiseThoroughly(source, output, progress, std::move(filter), kRunYear);
  } else {
    AnonymiseStream(source, output, progress, std::move(filter));
  }
  std::string narrow = NarrowThoroughText(input, output.bytes);
  for (std::string_view mark : {"\xef\xbb\xbf", "\x80"}) {
    if (narrow.starts_with(mark)) narrow.erase(0, mark.size());
  }
  return narrow;
}

// Well-formed lines, CR LF after each, and one trailer, the last line, in a
// copy that holds any.
std::string ThoroughOutputViolation(std::string_view narrow) {
  std::string_view rest = narrow, last;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) return Violation("thorough output does not end with CR LF", rest);
    const std::string_view line = rest.substr(0, end);
    if (!IsWellFormed(line)) return Violation("thorough line not well-formed", line);
    if (last == "0 TRLR") return Violation("thorough line after the trailer", line);
    last = line;
    rest.remove_prefix(end + 2);
  }
  return narrow.empty() || last == "0 TRLR" ? std::string() : Violation("thorough output ends without a trailer", last);
}

bool SameTag(std::string_view tag, std::string_view capitals) {
  if (tag.size() != capitals.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    const char c = tag[i] >= 'a' && tag[i] <= 'z' ? static_cast<char>(tag[i] - 'a' + 'A') : tag[i];
    if (c != capitals[i]) return false;
  }
  return true;
}

// The words a date keeps when only its years are left, besides the years.
bool IsYearsOnlyWord(std::string_view word) {
  for (std::string_view kept : {"ABT", "CAL", "EST", "BEF", "AFT", "BET", "AND", "FROM", "TO", "INT", "B.C.",
                                "@#DGREGORIAN@", "@#DJULIAN@", "@#DHEBREW@", "@#DFRENCH", "R@", "GREGORIAN", "JULIAN",
                                "HEBREW", "FRENCH_R", "(******)"}) {
    if (word == kept) return true;
  }
  const std::size_t slash = word.find('/');
  const std::string_view year = word.substr(0, slash);
  auto digits = [](std::string_view text, std::size_t most) {
    return !text.empty() && text.size() <= most && std::all_of(text.begin(), text.end(), IsDigit);
  };
  return digits(year, 4) && (slash == std::string_view::npos || digits(word.substr(slash + 1), 2));
}

// "60y", "< 0y", "CHILD", or masked: an age with its years only.
bool IsAgeInYears(std::string_view age) {
  if (age.empty() || age == "******") return true;
  std::string_view words = age;
  while (!words.empty()) {
    const std::size_t end = std::min(words.find(' '), words.size());
    const std::string_view word = words.substr(0, end);
    const bool years = word.size() > 1 && word.back() == 'y' &&
                       std::all_of(word.begin(), word.end() - 1, IsDigit);
    if (!years && word != "<" && word != ">" && word != "CHILD" && word != "INFANT" && word != "STILLBORN") {
      return false;
    }
    words.remove_prefix(std::min(end + 1, words.size()));
  }
  return true;
}

// In a copy where every person and family is protected: their records'
// dates, outside CHAN, hold years only, their places are masked and their
// coordinates gone.
std::string ProtectedRecordViolation(std::string_view copy) {
  bool inRecord = false;
  int changeLevel = -1;
  while (!copy.empty()) {
    const std::size_t end = copy.find("\r\n");
    if (end == std::string_view::npos) break;
    const std::string_view line = copy.substr(0, end);
    copy.remove_prefix(end + 2);
    const std::size_t space = line.find(' ');
    const int level = std::stoi(std::string(line.substr(0, space)));
    std::string_view rest = line.substr(space + 1);
    if (rest.starts_with('@')) rest.remove_prefix(rest.find(' ') + 1);
    const std::size_t tagEnd = std::min(rest.find(' '), rest.size());
    const std::string_view tag = rest.substr(0, tagEnd), value = rest.substr(std::min(tagEnd + 1, rest.size()));
    if (level == 0) inRecord = SameTag(tag, "INDI") || SameTag(tag, "FAM");
    if (changeLevel >= 0 && level <= changeLevel) changeLevel = -1;
    if (changeLevel < 0 && SameTag(tag, "CHAN")) changeLevel = level;
    if (!inRecord || changeLevel >= 0) continue;
    if (SameTag(tag, "MAP") || SameTag(tag, "LATI") || SameTag(tag, "LONG")) {
      return Violation("coordinates in a protected record", line);
    }
    if (SameTag(tag, "PLAC") && !value.empty() && value != "******") return Violation("place in a protected record", line);
    if (SameTag(tag, "TIME") && !value.empty() && value != "******") return Violation("time in a protected record", line);
    if (SameTag(tag, "AGE") && !IsAgeInYears(value)) return Violation("age beyond years in a protected record", line);
    if (SameTag(tag, "DATE") || SameTag(tag, "SDATE")) {
      std::string_view words = value;
      while (!words.empty()) {
        const std::size_t wordEnd = std::min(words.find(' '), words.size());
        if (!IsYearsOnlyWord(words.substr(0, wordEnd))) return Violation("day or month in a protected record", line);
        words.remove_prefix(std::min(wordEnd + 1, words.size()));
      }
    }
  }
  return {};
}

// The copy with pseudonyms is the copy with asterisks but for the masked
// values, line for line.
std::string PseudonymOutputViolation(std::string_view asterisks, std::string_view pseudonyms) {
  while (!asterisks.empty() || !pseudonyms.empty()) {
    const std::size_t end = asterisks.find("\r\n"), pseudonymEnd = pseudonyms.find("\r\n");
    if (end == std::string_view::npos || pseudonymEnd == std::string_view::npos) {
      return asterisks == pseudonyms ? std::string() : Violation("pseudonym copy ends otherwise", pseudonyms);
    }
    const std::string_view masked = asterisks.substr(0, end), line = pseudonyms.substr(0, pseudonymEnd);
    // A line that is no GEDCOM line stays "CONT ******" under the line
    // before, and a kept value's continuation line "CONT ******" or "CONC ******".
    const std::string_view rest = masked.substr(masked.find(' ') + 1);
    const bool notGedcom = rest.size() == 11 && rest.ends_with(" ******") &&
                           (SameTag(rest.substr(0, 4), "CONT") || SameTag(rest.substr(0, 4), "CONC"));
    std::size_t value = masked.size();
    for (const std::string_view mask : {" ******", " ++++++ /******/", " (******)", ":******"}) {
      if (masked.ends_with(mask) && !notGedcom) value = masked.size() - mask.size() + 1;
    }
    if (value == masked.size() ? line != masked : line.substr(0, value) != masked.substr(0, value) || line.size() == value) {
      return Violation("pseudonym line differs from the masked line", line);
    }
    asterisks.remove_prefix(end + 2);
    pseudonyms.remove_prefix(pseudonymEnd + 2);
  }
  return {};
}


// A note line (NOTE or SNOTE in any letter case) is inside a note, and so is
// every following line that is deeper than it, a continuation line (CONT
// or CONC at any level), or no GEDCOM line at all.
class TNoteTracker {
 public:
  bool Inside(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    int level = 0;
    const std::size_t digits = i;
    while (i < line.size() && IsDigit(line[i]) && level <= 99) level = level * 10 + (line[i++] - '0');
    // A cross-reference may follow the level without a blank ("0@I1@ INDI").
    if (i == digits || level > 99 || i == line.size() || (!IsBlank(line[i]) && line[i] != '@')) {
      return noteLevel_ >= 0;
    }
    while (i < line.size() && IsBlank(line[i])) ++i;
    // An identifier may hold blanks, but starts with none.
    if (i < line.size() && line[i] == '@') {
      const std::size_t end = line.find('@', i + 1);
      if (end == std::string_view::npos || end == i + 1 || IsBlank(line[i + 1])) return noteLevel_ >= 0;
      i = end + 1;
      if (i == line.size() || !IsBlank(line[i])) return noteLevel_ >= 0;
      while (i < line.size() && IsBlank(line[i])) ++i;
    }
    std::size_t end = i;
    while (end < line.size() && IsTagChar(line[end])) ++end;
    if (end == i || (end < line.size() && !IsBlank(line[end]))) return noteLevel_ >= 0;
    const std::string_view tag = line.substr(i, end - i);
    if (noteLevel_ >= 0 && (level > noteLevel_ || SameTag(tag, "CONT") || SameTag(tag, "CONC"))) return true;
    noteLevel_ = SameTag(tag, "NOTE") || SameTag(tag, "SNOTE") ? level : -1;
    return noteLevel_ >= 0;
  }

 private:
  int noteLevel_ = -1;
};

// The input's lines as the thorough run takes them: every CR and LF ends
// one (empty lines between them are dropped by the filter anyway).
std::string NothingWrittenInsideNotesViolation(std::string_view input) {
  TThoroughLineFilter filter;
  TNoteTracker notes;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find_first_of("\r\n"), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    // Byte order marks at a line's start and NULs and Ctrl-Zs at its end are
    // no part of its GEDCOM.
    std::string_view gedcom = line;
    while (gedcom.starts_with("\xef\xbb\xbf")) gedcom.remove_prefix(3);
    while (gedcom.ends_with('\0') || gedcom.ends_with('\x1a')) gedcom.remove_suffix(1);
    const bool inside = notes.Inside(gedcom);
    if (filter.FilterLine<TByteUnits>(line) != TLineVerdict::Drop && inside) {
      return Violation("written inside a note", line);
    }
  }
  return {};
}

// "1961", "MAR 1961" or "12 MAR 1961" within 120 years: a date whose year
// the grammar reads as the latest.
bool IsRecentPlainDate(std::string_view date) {
  static const std::regex kPlain("^(([0-9]{1,2} )?(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC) )?([0-9]{4})$");
  std::match_results<std::string_view::const_iterator> match;
  return std::regex_match(date.begin(), date.end(), match, kPlain) && kRunYear - std::stoi(match[4].str()) <= 120;
}

// In a copy made with the survey: a person's record that the copy itself
// shows may be alive must be protected. It may, whatever its other dates,
// when it has no death line at all and a birth, christening or baptism
// whose year, kept as the copy wrote it, lies within 120 years; or when it
// keeps a privacy flag.
std::string LivingRecordViolation(std::string_view copy) {
  auto isLine = [](const std::string& line, std::string_view tag) {
    return line.starts_with(tag) && (line.size() == tag.size() || line[tag.size()] == ' ');
  };
  while (!copy.empty()) {
    std::size_t end = copy.find("\r\n0 ");
    end = end == std::string_view::npos ? copy.size() : end + 2;
    const std::string_view record = copy.substr(0, end);
    copy.remove_prefix(end);
    if (!record.starts_with("0 @") || record.find(" INDI\r\n") > record.find("\r\n")) continue;
    bool death = false, young = false, flag = false, inBirth = false;
    for (std::string_view rest = record; !rest.empty();) {
      const std::size_t lineEnd = std::min(rest.find("\r\n"), rest.size());
      std::string line(rest.substr(0, lineEnd));
      rest.remove_prefix(std::min(lineEnd + 2, rest.size()));
      // Tags in any letter case, as the copy keeps them.
      for (char& c : line) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      if (line.starts_with("1 ")) {
        death = death || isLine(line, "1 DEAT") || isLine(line, "1 BURI") || isLine(line, "1 CREM");
        inBirth = isLine(line, "1 BIRT") || isLine(line, "1 CHR") || isLine(line, "1 BAPM");
        flag = flag || line == "1 RESN PRIVACY" || line == "1 RESN CONFIDENTIAL" || line == "1 _LIVING Y";
      }
      if (inBirth && line.starts_with("2 DATE ")) young = young || IsRecentPlainDate(std::string_view(line).substr(7));
    }
    if ((young && !death) || flag) {
      if (std::string violation = ProtectedRecordViolation(record); !violation.empty()) return "by the survey, " + violation;
    }
  }
  return {};
}

// The check of a file: its findings come in the order of their lines, and
// what they show is UTF-8 with no control character or mark that turns the
// text around, which could steer a terminal.
class TCheckedFindings final : public ICheckFindings {
 public:
  void Found(std::uint64_t line, TFindingKind, std::string_view record, std::string_view text) override {
    if (line <= last_ && violation.empty()) violation = "check's findings out of order";
    last_ = line;
    for (const std::string_view shown : {record, text}) {
      if (violation.empty() && !IsSafeUtf8(shown)) violation = Violation("check shows an unsafe line", shown);
    }
  }
  std::string violation;

 private:
  static bool IsSafeUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
      if (length == 0 || i + length > text.size()) return false;
      char32_t c = length == 1 ? lead : lead & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        c = c << 6 | (next & 0x3F);
      }
      if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
        return false;
      }
      i += length;
    }
    return true;
  }
  std::uint64_t last_ = 0;
};

std::string CheckViolation(std::string_view bytes, std::size_t chunk) {
  TStringSource source(bytes, chunk);
  TCheckedFindings findings;
  CheckStream(source, findings, kRunYear);
  return findings.violation;
}

}  // namespace

std::string FuzzViolation(std::string_view data) {
  if (data.empty()) return {};
  const std::size_t chunk = 1 + static_cast<unsigned char>(data[0]) % 64;
  const std::string_view input = data.substr(1);

  TStringSource source(input, chunk);
  TStringOutput run;
  TRecordingProgress progress;
  const std::uint64_t unmaskedLines = AnonymiseStream(source, run, progress).unmaskedLines;
  const std::string& output = run.bytes;
  if (output != ReferenceAnonymise(input)) return "run and reference disagree";
  if (std::string violation = OutputPropertyViolation(NarrowOutput(input, output)); !violation.empty()) {
    return violation;
  }
  const std::string asterisks = ThoroughOutput(input, chunk, TThoroughLineFilter());
  const std::string pseudonyms =
      ThoroughOutput(input, chunk, TThoroughLineFilter(TPseudonyms({0x5EED5EED5EED5EED, 0xC0FFEE})));
  const std::string everyoneProtected = ThoroughOutput(input, chunk, TThoroughLineFilter(), false);
  for (std::string violation :
       {UnmaskedCountViolation(input, output, unmaskedLines), ThoroughOutputViolation(asterisks),
        ThoroughOutputViolation(pseudonyms), PseudonymOutputViolation(asterisks, pseudonyms),
        ThoroughOutputViolation(everyoneProtected), ProtectedRecordViolation(everyoneProtected),
        LivingRecordViolation(asterisks),
        NothingWrittenInsideNotesViolation(input), CheckViolation(input, chunk), CheckViolation(asterisks, chunk)}) {
    if (!violation.empty()) return violation;
  }
  return {};
}
