/*
 * Computes the expected output of a default run in three steps: cut the bytes into lines, replace
 * name lines and drop notes, then join what is left with CR LF. The kind of line end is settled
 * once, from the first break in the input. The filter carries a single state from line to line,
 * whether it is inside a note.
 */
#include "ReferenceAnonymiser.h"

namespace {

bool Contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// The spaces keep a longer word such as NOTES from matching; ends_with catches a note without
// text.
bool OpensNote(std::string_view line) {
  return Contains(line, " NOTE ") || line.ends_with(" NOTE") || Contains(line, " SNOTE ") || line.ends_with(" SNOTE");
}

std::string WithoutCr(std::string_view raw) {
  std::string line;
  for (char c : raw) {
    if (c != '\r') line += c;
  }
  return line;
}

// True for "a\rb", but false for "a\r\nb", "a\r\rb" and "a\r".
bool UsesCrLineEnds(std::string_view input) {
  const auto first = input.find_first_of("\r\n");
  return first != std::string_view::npos && input[first] == '\r' && first + 1 < input.size() &&
         input[first + 1] != '\r' && input[first + 1] != '\n';
}

}  // namespace

std::vector<std::string> ReferenceLines(std::string_view input) {
  std::vector<std::string> lines;
  const bool crEnds = UsesCrLineEnds(input);
  std::size_t pos = 0;
  while (pos < input.size() && input[pos] != '\x1a') {
    const std::size_t end = input.find_first_of(crEnds ? "\r\n" : "\n", pos);
    if (end == std::string_view::npos) {
      const std::string_view raw = input.substr(pos);
      // An unfinished last line counts unless it holds nothing but CRs.
      if (raw.find_first_not_of('\r') != std::string_view::npos) lines.push_back(WithoutCr(raw));
      break;
    }
    lines.push_back(WithoutCr(input.substr(pos, end - pos)));
    pos = end + 1;
    if (crEnds && input[end] == '\r' && pos < input.size() && input[pos] == '\n') ++pos;
  }
  return lines;
}

std::vector<std::string> ReferenceFilter(const std::vector<std::string>& lines) {
  std::vector<std::string> emitted;
  bool insideNote = false;
  for (const auto& line : lines) {
    if (insideNote) {
      if (Contains(line, "CONT") || Contains(line, "CONC")) continue;
      insideNote = false;
    }
    // Replacing comes before the note test, so "1 NAME A NOTE B" is masked and kept, not dropped
    // as a note.
    const std::string candidate = Contains(line, "1 NAME") ? "   1 NAME ++++++/*** ******/" : line;
    if (OpensNote(candidate)) {
      insideNote = true;
      continue;
    }
    emitted.push_back(candidate);
  }
  return emitted;
}

std::string ReferenceAnonymise(std::string_view input) {
  std::string output;
  for (const auto& line : ReferenceFilter(ReferenceLines(input))) output += line + "\r\n";
  return output;
}
