#pragma once
// The body of a run: reads every line of input, filters it, writes what the
// filter emits with a CR LF line end, and reports each line read and written
// to progress. Output is any type with Write(std::string_view); the run uses
// its output file, tests and the fuzzer a string.

#include <string>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "CountText.h"
#include "GedcomLineFilter.h"
#include "LineReader.h"
#include "RunAnonymisation.h"

template <class Units, class Output>
void AnonymiseLines(IByteSource& input, std::vector<char> buffer, std::size_t filled, Output& output,
                    IRunProgress& progress) {
  const std::string replacement = Units::Encode(TGedcomLineFilter::kReplacementLine);
  const std::string lineEnd = Units::Encode("\r\n");
  TLineReader<Units> reader(input, std::move(buffer), filled);
  TGedcomLineFilter filter;
  TCountText read("gelezen : ");
  TCountText written("geschreven : ");

  std::string_view line;
  while (reader.Next(line)) {
    read.Increment();
    progress.ShowLinesRead(read.Text());
    switch (filter.FilterLine<Units>(line)) {
      case TLineVerdict::Drop: continue;
      case TLineVerdict::Keep: output.Write(line); break;
      case TLineVerdict::Replace: output.Write(replacement); break;
    }
    output.Write(lineEnd);
    written.Increment();
    progress.ShowLinesWritten(written.Text());
  }
}

template <class Output>
void AnonymiseStream(IByteSource& input, Output& output, IRunProgress& progress) {
  AnonymiseLines<TByteUnits>(input, {}, 0, output, progress);
}
