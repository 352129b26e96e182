// The default run's count answers most lines at once (HoldsMaskedValue);
// on every line of the corpus, and on the same lines spelled the ways its
// quick reading refuses, it must say what the general reading says.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AnonymiseStream.h"
#include "MaskedValueCount.h"
#include "TempFolder.h"
#include "UnitView.h"

namespace {

// The lines as the thorough run ends them: at every CR and LF.
template <class Units>
std::vector<std::string> Lines(std::string_view text) {
  const TUnitView<Units> units(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= units.size(); ++i) {
    if (i == units.size() || units[i] == kCarriageReturn || units[i] == kLineFeed) {
      lines.emplace_back(units.substr(start, i - start).bytes());
      start = i + 1;
    }
  }
  return lines;
}

// The line spelled as the quick reading does not take it: its tag in small
// letters, a tab after the tag, a blank at the end, a Ctrl-Z at the end.
template <class Units>
std::vector<std::string> Variants(const std::string& line) {
  const TUnitView<Units> units(line);
  std::string small, tabbed;
  bool inTag = false, tabDone = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t unit = units[i];
    if (i == 2) inTag = true;
    if (inTag && unit == ' ') {
      inTag = false;
      if (!tabDone) {
        tabDone = true;
        Units::Put(tabbed, '\t');
        Units::Put(small, unit);
        continue;
      }
    }
    Units::Put(tabbed, unit);
    Units::Put(small, inTag && unit >= 'A' && unit <= 'Z' ? unit + 32 : unit);
  }
  return {line, small, tabbed, line + Units::Encode(" "), line + Units::Encode("\x1a")};
}

template <class Units>
void ExpectBothReadingsAgree(std::string_view text) {
  for (const std::string& line : Lines<Units>(text)) {
    for (const std::string& variant : Variants<Units>(line)) {
      ASSERT_EQ(HoldsMaskedValue<Units>(variant), HoldsMaskedValueByReading<Units>(variant))
          << "line of " << variant.size() << " bytes: " << variant;
    }
  }
}

TEST(MaskedValueCount, QuickAndGeneralReadingAgreeOnEveryCorpusLine) {
  if (!std::filesystem::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string text = ReadFile(entry.path());
    switch (DetectEncoding(text)) {
      case TUnitKind::Byte: ExpectBothReadingsAgree<TByteUnits>(text); break;
      case TUnitKind::Utf16LittleEndian: ExpectBothReadingsAgree<TUtf16Units<false>>(text); break;
      case TUnitKind::Utf16BigEndian: ExpectBothReadingsAgree<TUtf16Units<true>>(text); break;
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
