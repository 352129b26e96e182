// libFuzzer target: every input is anonymised in memory, read in chunks of a
// size taken from its first byte. The default run's output is checked against
// the rule-by-rule reference and against the properties every output must
// have, and its count of unmasked values against a count line by line of its
// output; the thorough run's output must consist of well-formed GEDCOM lines,
// and the thorough filter must write nothing for a line inside a note.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "AnonymiseStream.h"
#include "MaskedTags.h"
#include "OutputProperties.h"
#include "ReferenceAnonymiser.h"
#include "TestSupport.h"
#include "ThoroughLineFilter.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(line.size()), line.data());
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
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

// Every line of the output is a kept line or the replacement line, which
// holds no masked value, so the count taken by the line's general test
// (without the shortcuts of the run) must equal the run's.
template <class Units>
std::uint64_t CountUnmaskedLines(std::string_view output) {
  constexpr std::size_t w = Units::kWidth;
  std::uint64_t count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 2 * w <= output.size(); i += w) {
    if (Units::At(output.data() + i) == kCarriageReturn && Units::At(output.data() + i + w) == kLineFeed) {
      count += masked_tags::HoldsMaskedValueAfterAll<Units>(output.substr(start, i - start));
      start = i + 2 * w;
      i += w;
    }
  }
  return count;
}

void CheckUnmaskedCount(std::string_view input, std::string_view output, std::uint64_t counted) {
  std::uint64_t recounted = 0;
  switch (DetectEncoding(input)) {
    case TEncoding::Bytes: recounted = CountUnmaskedLines<TByteUnits>(output); break;
    case TEncoding::Utf16LittleEndian: recounted = CountUnmaskedLines<TUtf16Units<false>>(output); break;
    case TEncoding::Utf16BigEndian: recounted = CountUnmaskedLines<TUtf16Units<true>>(output); break;
  }
  if (counted != recounted) Fail("unmasked count differs from the output's", output);
}

void CheckThoroughOutput(std::string_view input, std::size_t chunk) {
  TStringSource source(input, chunk);
  TStringOutput output;
  TRecordingProgress progress;
  AnonymiseStream<TThoroughLineFilter>(source, output, progress);
  std::string narrow = NarrowOutput(input, output.bytes);
  for (std::string_view mark : {"\xef\xbb\xbf", "\x80"}) {
    if (narrow.starts_with(mark)) narrow.erase(0, mark.size());
  }
  std::string_view rest = narrow;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) {
      if (rest.size() == 1 && input.size() % 2 == 1) return;  // the odd byte of a UTF-16 file
      Fail("thorough output does not end with CR LF", rest);
    }
    if (!IsWellFormed(rest.substr(0, end))) Fail("thorough line not well-formed", rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
}

// A note line (NOTE or SNOTE) and every following line deeper than it, or
// no GEDCOM line at all, is inside a note.
class TNoteTracker {
 public:
  bool Inside(std::string_view line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return noteLevel_ >= 0;
    int level = 0;
    const std::size_t digits = i;
    while (i < line.size() && IsDigit(line[i]) && level <= 99) level = level * 10 + (line[i++] - '0');
    if (i == digits || level > 99 || i == line.size() || line[i] != ' ') return noteLevel_ >= 0;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '@') {
      const std::size_t end = line.find_first_of("@ \t", i + 1);
      if (end == std::string_view::npos || line[end] != '@' || end == i + 1) return noteLevel_ >= 0;
      i = end + 1;
      if (i == line.size() || line[i] != ' ') return noteLevel_ >= 0;
      while (i < line.size() && line[i] == ' ') ++i;
    }
    std::size_t end = i;
    while (end < line.size() && IsTagChar(line[end])) ++end;
    if (end == i || (end < line.size() && line[end] != ' ')) return noteLevel_ >= 0;
    if (noteLevel_ >= 0 && level > noteLevel_) return true;
    const std::string_view tag = line.substr(i, end - i);
    noteLevel_ = tag == "NOTE" || tag == "SNOTE" ? level : -1;
    return noteLevel_ >= 0;
  }

 private:
  int noteLevel_ = -1;
};

void CheckNothingWrittenInsideNotes(std::string_view input) {
  TThoroughLineFilter filter;
  TNoteTracker notes;
  bool first = true;
  for (const TUnits& units : ReferenceLines(TUnits(input.begin(), input.end()))) {
    std::string line;
    for (char32_t u : units) line += static_cast<char>(u);
    // The first line's byte order mark is no part of its GEDCOM.
    const bool mark = first && line.starts_with("\xef\xbb\xbf");
    first = false;
    const bool inside = notes.Inside(std::string_view(line).substr(mark ? 3 : 0));
    if (filter.FilterLine<TByteUnits>(line) != TLineVerdict::Drop && inside) Fail("written inside a note", line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  TStringSource source(input, chunk);
  TStringOutput run;
  TRecordingProgress progress;
  const std::uint64_t unmaskedLines = AnonymiseStream(source, run, progress).unmaskedLines;
  const std::string& output = run.bytes;
  if (output != ReferenceAnonymise(input)) {
    std::fputs("run and reference disagree\n", stderr);
    std::abort();
  }
  if (const std::string violation = OutputPropertyViolation(NarrowOutput(input, output)); !violation.empty()) {
    std::fprintf(stderr, "%s\n", violation.c_str());
    std::abort();
  }
  CheckUnmaskedCount(input, output, unmaskedLines);
  CheckThoroughOutput(input, chunk);
  CheckNothingWrittenInsideNotes(input);
  return 0;
}
