// The check of a file (CheckGedcom.h) over the corpus: a thorough copy
// checks clean, and in a default copy every line the run's warning counts
// is listed, at its line.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AnonymiseStream.h"
#include "CheckFilter.h"
#include "CheckGedcom.h"
#include "MaskedValueCount.h"
#include "TempFolder.h"
#include "TestSupport.h"

namespace {

struct TListed final : ICheckFindings {
  void Found(std::uint64_t line, TFindingKind, std::string_view, std::string_view text) override {
    lines.insert(line);
    texts.push_back(std::to_string(line) + ": " + std::string(text));
  }
  std::set<std::uint64_t> lines;
  std::vector<std::string> texts;
};

TListed Check(const std::string& bytes) {
  TListed listed;
  TStringSource source(bytes, 4096);
  CheckStream(source, listed, kRunYear);
  return listed;
}

// The numbers of the copy's lines, as the check counts them, that the
// default run's count takes for lines it left unmasked: any but its own
// replacement lines.
std::set<std::uint64_t> CountedLines(const std::string& copy) {
  std::set<std::uint64_t> counted;
  TStringSource source(copy);
  WithUnitsOf(source, TUtf16Clue::FirstLevel, [&]<class Units>(std::string_view alreadyRead) {
    TLineReader<Units> reader(source, alreadyRead, TCheckFilter::kLineEnds);
    std::uint64_t number = 0;
    auto take = [&](std::string_view line) {
      ++number;
      if (line != Units::Encode(TGedcomLineFilter::kReplacementLine) && HoldsMaskedValueByReading<Units>(line)) {
        counted.insert(number);
      }
    };
    TNextLine line;
    for (;;) {
      reader.TakeBufferedLines([&](const TLine& buffered) { take(buffered.text); });
      if (!reader.Next(line)) break;
      take(line.text);
    }
  });
  return counted;
}

template <class Body>
void ForEachCorpusFile(Body&& body) {
  if (!std::filesystem::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().string());
    body(ReadFile(entry.path()));
  }
}

TEST(CheckCorpus, ThoroughCopiesCheckClean) {
  ForEachCorpusFile([](const std::string& input) {
    TStringSource source(input);
    TStringOutput copy;
    TRecordingProgress progress;
    AnonymiseThoroughly(source, copy, progress, TThoroughLineFilter(), kRunYear);
    const TListed listed = Check(copy.bytes);
    EXPECT_EQ(listed.texts, std::vector<std::string>());
  });
}

TEST(CheckCorpus, DefaultCopiesListEveryLineTheWarningCounts) {
  ForEachCorpusFile([](const std::string& input) {
    TStringSource source(input);
    TStringOutput copy;
    TRecordingProgress progress;
    const std::uint64_t warned = AnonymiseStream(source, copy, progress).unmaskedLines;
    const std::set<std::uint64_t> counted = CountedLines(copy.bytes);
    EXPECT_EQ(counted.size(), warned);
    const TListed listed = Check(copy.bytes);
    std::vector<std::uint64_t> notListed;
    for (const std::uint64_t line : counted) {
      if (!listed.lines.contains(line)) notListed.push_back(line);
    }
    EXPECT_EQ(notListed, std::vector<std::uint64_t>());
  });
}

}  // namespace
