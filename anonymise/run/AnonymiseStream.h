#pragma once
// The body of a run: reads every line of input, filters it, writes what the
// filter emits with a CR LF line end, and reports the lines read and written
// so far to progress, as numbers, about once a buffer (kBytesPerReport) and
// at the end. Filter is TGedcomLineFilter or TThoroughLineFilter, Count
// the count of kept lines that goes with it (MaskedValueCount.h); the
// thorough run reads its input twice (AnonymiseThoroughly). Output is any
// type with Write(std::string_view); the run uses its output file, tests and
// the fuzzer a string.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"
#include "ClearWordReader.h"
#include "GedcomLineFilter.h"
#include "IdentifierNames.h"
#include "LineReader.h"
#include "LivingSurveyReader.h"
#include "MaskedValueCount.h"
#include "RunInterfaces.h"
#include "ThoroughLineFilter.h"

// A run reports its progress between the batches of lines its reader hands
// out, once at least this many bytes were read since the last report, and
// at the end: about once for each buffer the reader fills (256 KiB at
// first), often enough to be seen live and seldom enough to cost nothing a
// line, whether lines are short or megabytes long.
inline constexpr std::uint64_t kBytesPerReport = 128 * 1024;

// The count that goes with a filter: only the default run counts, as the
// thorough filter masks every such value.
template <class Filter>
struct TCountOf {
  using type = TCountNothing;
};
template <>
struct TCountOf<TGedcomLineFilter> {
  using type = TCountMaskedValues;
};

template <class Units, class Filter, class Count = typename TCountOf<Filter>::type, class Output>
TRunResult AnonymiseLines(IByteSource& input, std::string_view alreadyRead, Output& output, IRunProgress& progress,
                          Filter& filter) {
  Count count;
  // The replacement line with its line end, written in one piece.
  const std::string replacement = Units::Encode(TGedcomLineFilter::kReplacementLine) + std::string(Units::kCrLf);
  // Of a size known here, so that writing it copies a few bytes in place.
  constexpr std::string_view lineEnd = Units::kCrLf;
  TLineReader<Units> reader(input, alreadyRead, Filter::kLineEnds);
  std::uint64_t linesRead = 0, linesWritten = 0;
  std::uint64_t readShown = 0, writtenShown = 0, bytesShown = 0;
  // A count that has not changed is not shown again: a file of notes alone
  // never shows any lines written.
  auto report = [&] {
    bytesShown = reader.BytesTaken();
    if (linesRead != readShown) progress.ShowLinesRead(readShown = linesRead);
    if (linesWritten != writtenShown) progress.ShowLinesWritten(writtenShown = linesWritten);
  };
  TRunResult result;

  // Kept lines whose input bytes, CR LF included, are already what the
  // output needs; they are written in one piece.
  std::string_view verbatim;
  auto writeVerbatim = [&] {
    output.Write(verbatim);
    verbatim = {};
  };
  auto keep = [&](const TLine& line, std::string_view withStrayCrs) QUILLMASK_ALWAYS_INLINE {
    count.template Kept<Units>(line.text, withStrayCrs);
    if (line.withCrLf.data() == nullptr) {
      if (!verbatim.empty()) writeVerbatim();
      if constexpr (requires { output.WriteLine(line.text, lineEnd); }) {
        static_assert(Output::kShortText <= TLine::kReadableFromText && lineEnd.size() <= Output::kLongestLineEnd);
        output.WriteLine(line.text, lineEnd);
      } else {
        output.Write(line.text);
        output.Write(lineEnd);
      }
    } else if (verbatim.data() + verbatim.size() == line.withCrLf.data()) {
      verbatim = {verbatim.data(), verbatim.size() + line.withCrLf.size()};
    } else {
      writeVerbatim();
      verbatim = line.withCrLf;
    }
  };
  // withStrayCrs: as in TNextLine; a null view for the lines of the fast path,
  // so that they pay nothing for it.
  auto process = [&](const TLine& line, std::string_view withStrayCrs) QUILLMASK_ALWAYS_INLINE {
    ++linesRead;
    switch (filter.template FilterLine<Units>(line.text, line.mayHoldMarker)) {
      case TLineVerdict::Drop:
        return;
      case TLineVerdict::Keep:
        keep(line, withStrayCrs);
        break;
      case TLineVerdict::Replace:
        writeVerbatim();
        output.Write(replacement);
        break;
      case TLineVerdict::Rewrite:
        // Only a filter that builds lines of its own gives this verdict.
        if constexpr (requires { filter.Rewritten(); }) {
          writeVerbatim();
          output.Write(filter.Rewritten());
          output.Write(lineEnd);
        }
        break;
    }
    ++linesWritten;
  };

  TNextLine line;
  for (;;) {
    reader.TakeBufferedLines([&](const TLine& buffered) QUILLMASK_ALWAYS_INLINE { process(buffered, {}); });
    writeVerbatim();  // Next may move the reader's buffer
    if (reader.BytesTaken() - bytesShown >= kBytesPerReport) report();
    if (!reader.Next(line)) break;
    process(line, line.withStrayCrs);
  }
  // A filter that ends its copy with a line of its own writes GEDCOM lines
  // only, and no part of a unit after them.
  if constexpr (requires { filter.template LastLine<Units>(); }) {
    if (linesWritten > 0) {
      output.Write(filter.template LastLine<Units>());
      output.Write(lineEnd);
      ++linesWritten;
    }
  } else {
    output.Write(reader.TrailingBytes());
  }
  report();
  result.unmaskedLines = count.lines;
  return result;
}

// The encoding a file's first bytes announce: UTF-16 with a byte order mark,
// or without one when the file starts with the level "0" as a 16-bit unit.
// Anything else is read byte by byte, whatever its character set.
inline TUnitKind DetectEncoding(std::string_view start) {
  using namespace std::string_view_literals;
  if (start.starts_with("\xff\xfe"sv) || start.starts_with("0\0"sv)) return TUnitKind::Utf16LittleEndian;
  if (start.starts_with("\xfe\xff"sv) || start.starts_with("\0" "0"sv)) return TUnitKind::Utf16BigEndian;
  return TUnitKind::Byte;
}

namespace encoding_clues {

// Whether the first unit of start in Units that is no blank, CR or LF is a
// level's digit; none when start holds no such whole unit.
template <class Units>
std::optional<bool> LevelAfterBlanks(std::string_view start) {
  for (std::size_t i = 0; i + Units::kWidth <= start.size(); i += Units::kWidth) {
    const char32_t unit = Units::At(start.data() + i);
    if (unit != ' ' && unit != '\t' && unit != kCarriageReturn && unit != kLineFeed) return unit >= '0' && unit <= '9';
  }
  return std::nullopt;
}

}  // namespace encoding_clues

// As DetectEncoding, but a file without a byte order mark is UTF-16 too when
// its first 16-bit unit that is no blank, CR or LF is a level's digit, as a
// file that starts with an empty line is. None while start holds nothing but
// such units: the bytes after them tell.
inline std::optional<TUnitKind> DetectEncodingAfterBlanks(std::string_view start) {
  using encoding_clues::LevelAfterBlanks;
  if (const TUnitKind kind = DetectEncoding(start); kind != TUnitKind::Byte) return kind;
  const std::optional<bool> little = LevelAfterBlanks<TUtf16Units<false>>(start),
                            big = LevelAfterBlanks<TUtf16Units<true>>(start);
  if (little == true) return TUnitKind::Utf16LittleEndian;
  if (big == true) return TUnitKind::Utf16BigEndian;
  if (!little || !big) return std::nullopt;
  return TUnitKind::Byte;
}

// Which of the two a filter's runs detect encodings by: the thorough
// filter's reads past empty lines and blanks.
enum class TUtf16Clue { FirstUnit, FirstLevel };
template <class Filter>
inline constexpr TUtf16Clue kUtf16ClueOf = TUtf16Clue::FirstUnit;
template <>
inline constexpr TUtf16Clue kUtf16ClueOf<TThoroughLineFilter> = TUtf16Clue::FirstLevel;

// Reads the input's first bytes, as many as clue needs, and calls
// body.template operator()<Units> with them, for the code units they
// announce.
template <class Body>
auto WithUnitsOf(IByteSource& input, TUtf16Clue clue, Body&& body) {
  std::string start;
  std::optional<TUnitKind> kind;
  do {
    char unit[2];
    std::size_t got = 0;
    while (got < sizeof unit) {
      const std::size_t n = input.Read(unit + got, sizeof unit - got);
      if (n == 0) break;
      got += n;
    }
    start.append(unit, got);
    kind = clue == TUtf16Clue::FirstUnit ? DetectEncoding(start) : DetectEncodingAfterBlanks(start);
    if (got < sizeof unit) break;
  } while (!kind);
  switch (kind.value_or(TUnitKind::Byte)) {
    case TUnitKind::Utf16LittleEndian: return body.template operator()<TUtf16Units<false>>(start);
    case TUnitKind::Utf16BigEndian: return body.template operator()<TUtf16Units<true>>(start);
    case TUnitKind::Byte: break;
  }
  return body.template operator()<TByteUnits>(start);
}

template <class Filter = TGedcomLineFilter, class Output>
TRunResult AnonymiseStream(IByteSource& input, Output& output, IRunProgress& progress, Filter filter = Filter()) {
  return WithUnitsOf(input, kUtf16ClueOf<Filter>, [&]<class Units>(std::string_view alreadyRead) {
    return AnonymiseLines<Units>(input, alreadyRead, output, progress, filter);
  });
}

// The first reading of a thorough run: what each record shows of who may
// be alive, by the run's year; in identifiers, the names that renamed
// identifiers must not take; and the words the copy keeps in clear.
inline TProtectedRecords SurveyLivingPeople(IByteSource& input, int runYear, TIdentifierNames& identifiers,
                                            TClearWordReader& clearWords) {
  TLivingSurvey survey(runYear);
  TLivingSurveyReader reading(survey);
  WithUnitsOf(input, kUtf16ClueOf<TThoroughLineFilter>, [&]<class Units>(std::string_view alreadyRead) {
    TLineReader<Units> reader(input, alreadyRead, TThoroughLineFilter::kLineEnds);
    auto readLine = [&](std::string_view text) {
      reading.ReadLine<Units>(text);
      identifiers.NoteKept<Units>(text);
      clearWords.ReadLine<Units>(text);
    };
    TNextLine line;
    for (;;) {
      reader.TakeBufferedLines([&](const TLine& buffered) { readLine(buffered.text); });
      if (!reader.Next(line)) break;
      readLine(line.text);
    }
  });
  return survey.Finish();
}

// The first reading of a thorough run, for filter: who may be alive, the
// names identifiers must not take and the words the copy keeps in clear;
// input is rewound for the second.
inline void ReadFirst(IRereadableSource& input, TThoroughLineFilter& filter, int runYear) {
  TIdentifierNames identifiers;
  TClearWordReader clearWords(filter.Pseudonyms());
  filter.ProtectOnly(SurveyLivingPeople(input, runYear, identifiers, clearWords));
  filter.NameIdentifiers(std::move(identifiers));
  filter.UseFirstReading(clearWords.Finish(), clearWords.FirstDeclared());
  input.Rewind();
}

// The thorough run: a first reading finds the people who may be alive and
// their families, wherever in the file they stand, and the words the copy
// keeps in clear, and the second writes the copy with filter, which
// protects them and gives those words pseudonyms of no shape of theirs.
// Progress shows the second only.
template <class Output>
TRunResult AnonymiseThoroughly(IRereadableSource& input, Output& output, IRunProgress& progress,
                               TThoroughLineFilter filter, int runYear) {
  ReadFirst(input, filter, runYear);
  TRunResult result = WithUnitsOf(input, kUtf16ClueOf<TThoroughLineFilter>, [&]<class Units>(std::string_view alreadyRead) {
    return AnonymiseLines<Units>(input, alreadyRead, output, progress, filter);
  });
  result.thorough = {.masked = filter.MaskedValues(),
                     .notes = filter.RemovedNotes(),
                     .people = filter.Protected().People(),
                     .families = filter.Protected().Families()};
  return result;
}
