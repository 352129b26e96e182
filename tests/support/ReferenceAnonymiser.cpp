/*
 * Computes the expected output of an anonymisation in the plainest way, so that tests can compare
 * the program with it. The whole input is decoded into units, split into lines and judged line by
 * line, and what remains is encoded again in the form it came in. Lines exist in two versions with
 * the same indices: raw ones with their stray CRs, and ones without CRs, on which the verdicts are
 * based. ReferenceAnonymise writes the CR-free lines, while ReferenceCopiedLines returns the raw
 * bytes of those kept.
 */
#include "ReferenceAnonymiser.h"

namespace {

constexpr char32_t kCr = 13, kLf = 10, kCtrlZ = 26;

// For ASCII text only: where char is signed, a byte above 127 would widen to a huge unit.
TUnits Ascii(std::string_view text) { return TUnits(text.begin(), text.end()); }

bool Contains(const TUnits& line, std::string_view text) { return line.find(Ascii(text)) != TUnits::npos; }
bool EndsWith(const TUnits& line, std::string_view text) { return line.ends_with(Ascii(text)); }

// SNOTE needs its own tests because the space stands before the S. " NOTES" opens nothing: NOTE
// must be followed by a space or the end of the line.
bool OpensNote(const TUnits& line) {
  return Contains(line, " NOTE ") || EndsWith(line, " NOTE") || Contains(line, " SNOTE ") || EndsWith(line, " SNOTE");
}

TUnits WithoutCr(const TUnits& raw) {
  TUnits line;
  for (char32_t u : raw) {
    if (u != kCr) line += u;
  }
  return line;
}

// Only the first CR or LF decides, for the whole input. "0 HEAD\r1 NAME" uses CR ends; a first CR
// followed by LF, by another CR or by nothing does not.
bool UsesCrLineEnds(const TUnits& input) {
  const auto first = input.find_first_of(Ascii("\r\n"));
  return first != TUnits::npos && input[first] == kCr && first + 1 < input.size() && input[first + 1] != kCr &&
         input[first + 1] != kLf;
}

enum class TForm { Bytes, Utf16Le, Utf16Be };

TForm FormOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  // Without a mark, a leading "0" beside a zero byte gives the byte order away. The sv suffix
  // keeps that zero byte: as a plain literal "\0" "0" would be empty and match every input.
  if (bytes.starts_with("\xff\xfe"sv) || bytes.starts_with("0\0"sv)) return TForm::Utf16Le;
  if (bytes.starts_with("\xfe\xff"sv) || bytes.starts_with("\0" "0"sv)) return TForm::Utf16Be;
  return TForm::Bytes;
}

TUnits Decode(std::string_view bytes, TForm form) {
  TUnits units;
  if (form == TForm::Bytes) {
    for (char c : bytes) units += static_cast<unsigned char>(c);
    return units;
  }
  // Leaves out an odd last byte, which ReferenceAnonymise puts back. A byte order mark is decoded
  // like any unit and so stays on the first line.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    units += form == TForm::Utf16Le ? char32_t(b << 8 | a) : char32_t(a << 8 | b);
  }
  return units;
}

std::string Encode(const TUnits& units, TForm form) {
  std::string bytes;
  for (char32_t u : units) {
    const auto high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xff);
    if (form == TForm::Bytes) {
      bytes += low;
    } else if (form == TForm::Utf16Le) {
      bytes += {low, high};
    } else {
      bytes += {high, low};
    }
  }
  return bytes;
}

// The lines of input under the line model of a run, each as the input holds
// it but for its line end: with the CRs the line model leaves out.
std::vector<TUnits> RawLines(const TUnits& input, bool* endMarkSeen) {
  std::vector<TUnits> lines;
  if (endMarkSeen != nullptr) *endMarkSeen = false;
  const bool crEnds = UsesCrLineEnds(input);
  std::size_t pos = 0;
  while (pos < input.size()) {
    // Tested only where a line starts, so a Ctrl-Z further on in a line is ordinary text.
    if (input[pos] == kCtrlZ) {
      if (endMarkSeen != nullptr) *endMarkSeen = true;
      break;
    }
    const std::size_t end = input.find_first_of(Ascii(crEnds ? "\r\n" : "\n"), pos);
    if (end == TUnits::npos) {
      const TUnits rest = input.substr(pos);
      // A last line without an end counts unless it holds nothing but CRs.
      if (rest.find_first_not_of(kCr) != TUnits::npos) lines.push_back(rest);
      break;
    }
    TUnits line = input.substr(pos, end - pos);
    if (!crEnds && line.ends_with(kCr)) line.pop_back();  // the CR of a CR LF
    lines.push_back(line);
    pos = end + 1;
    // With CR ends a CR LF is still one end: "a\rb\r\nc" gives three lines, not four.
    if (crEnds && input[end] == kCr && pos < input.size() && input[pos] == kLf) ++pos;
  }
  return lines;
}

enum class TVerdict { Drop, Keep, Replace };

// What the filter does with each of the given lines, in order.
std::vector<TVerdict> Verdicts(const std::vector<TUnits>& lines) {
  std::vector<TVerdict> verdicts;
  bool insideNote = false;
  for (const auto& line : lines) {
    // Comes before the name test, so inside a note a line with both CONT and "1 NAME" is dropped,
    // not masked. Outside a note, CONT lines are kept.
    if (insideNote && (Contains(line, "CONT") || Contains(line, "CONC"))) {
      verdicts.push_back(TVerdict::Drop);
      continue;
    }
    insideNote = false;
    // Comes before the note test: "1 NAME x NOTE y" is masked and opens no note, so a CONT line
    // after it stays.
    if (Contains(line, "1 NAME")) {
      verdicts.push_back(TVerdict::Replace);
    } else if (OpensNote(line)) {
      insideNote = true;
      verdicts.push_back(TVerdict::Drop);
    } else {
      verdicts.push_back(TVerdict::Keep);
    }
  }
  return verdicts;
}

}  // namespace

std::vector<TUnits> ReferenceLines(const TUnits& input, bool* endMarkSeen) {
  std::vector<TUnits> lines;
  for (const TUnits& raw : RawLines(input, endMarkSeen)) lines.push_back(WithoutCr(raw));
  return lines;
}

std::vector<TUnits> ReferenceFilter(const std::vector<TUnits>& lines) {
  const std::vector<TVerdict> verdicts = Verdicts(lines);
  std::vector<TUnits> emitted;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (verdicts[i] == TVerdict::Keep) emitted.push_back(lines[i]);
    if (verdicts[i] == TVerdict::Replace) emitted.push_back(Ascii("   1 NAME ++++++/*** ******/"));
  }
  return emitted;
}

std::vector<std::string> ReferenceCopiedLines(std::string_view input) {
  const TForm form = FormOf(input);
  const TUnits units = Decode(input, form);
  const std::vector<TUnits> raw = RawLines(units, nullptr);
  // Judged without CRs but copied with them: "1 N\rAME" counts as a name. The indices match
  // because ReferenceLines turns each raw line into exactly one line.
  const std::vector<TVerdict> verdicts = Verdicts(ReferenceLines(units));
  std::vector<std::string> copied;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (verdicts[i] == TVerdict::Keep) copied.push_back(Encode(raw[i], form));
  }
  return copied;
}

std::string ReferenceAnonymise(std::string_view input) {
  const TForm form = FormOf(input);
  const TUnits units = Decode(input, form);
  bool endMarkSeen = false;
  TUnits output;
  for (const auto& line : ReferenceFilter(ReferenceLines(units, &endMarkSeen))) {
    output += line;
    output += Ascii("\r\n");
  }
  std::string bytes = Encode(output, form);
  // An odd byte at the end of a UTF-16 file is no unit, and is kept as it is,
  // unless a Ctrl-Z ended the input before it.
  if (form != TForm::Bytes && input.size() % 2 == 1 && !endMarkSeen) bytes += input.back();
  return bytes;
}

std::string NarrowOutput(std::string_view input, std::string_view output) {
  std::string narrow;
  // The form is taken from the input, since an output starting with a masked name has no leading
  // "0" to recognise. Units above 255 become 0x80, which cannot form part of an ASCII marker.
  for (char32_t u : Decode(output, FormOf(input))) narrow += static_cast<char>(u > 255 ? 0x80 : u);
  return narrow;
}
