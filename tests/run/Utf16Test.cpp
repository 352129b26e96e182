// UTF-16 files are anonymised unit by unit exactly as their single-byte twins.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "OutputProperties.h"
#include "ReferenceAnonymiser.h"
#include "TempFolder.h"
#include "TestSupport.h"

namespace {

struct TForm {
  const char* name;
  bool bigEndian;
  bool byteOrderMark;
};
const TForm kForms[] = {{"LE+BOM", false, true}, {"BE+BOM", true, true}, {"LE", false, false}, {"BE", true, false}};

// Each byte becomes one 16-bit unit of the same value.
std::string Widen(std::string_view bytes, bool bigEndian) {
  std::string units;
  for (char c : bytes) units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return units;
}

std::string Bom(const TForm& form) { return !form.byteOrderMark ? "" : form.bigEndian ? "\xfe\xff" : "\xff\xfe"; }

// Files that start with level 0, as GEDCOM files do, so that the form
// without a byte order mark is recognised too.
const char* const kFiles[] = {
    "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n2 GIVN Jan\r\n1 NOTE private\r\n2 CONT more\r\n2 CONC rest\r\n"
    "1 SEX M\r\n0 @N1@ NOTE\r\n1 CONC text\r\n0 TRLR\r\n",
    "0 HEAD\n1 NAME lf only\n1 NOTE x\n2 CONT y\n0 TRLR",
    "0 HEAD\r1 NAME cr ends\r1 NOTE x\r2 CONT y\r\n0 TRLR\r",
    "0 HEAD\r\n1 NAME before the end mark\r\n\x1a" "1 NAME after it\r\n",
    "0 HEAD\r\n1 N\rAME stray cr\r\n0 @N1@ SNOTE shared\r\n1 CONT more\r\n0 TRLR",
};

TEST(Utf16, EveryRuleAsForTheSingleByteTwin) {
  for (const TForm& form : kForms) {
    for (const char* file : kFiles) {
      const std::string expected = Widen(ReferenceAnonymise(file), form.bigEndian);
      const std::string input = Bom(form) + Widen(file, form.bigEndian);
      // The byte order mark stays at the start of the first line.
      EXPECT_EQ(AnonymiseInMemory(input, 3), Bom(form) + expected) << form.name << ": " << testing::PrintToString(file);
    }
  }
}

TEST(Utf16, OddTrailingByteIsKept) {
  EXPECT_EQ(AnonymiseInMemory(Widen("0 HEAD\r\n1 NAME x", false) + "!"),
            Widen("0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n", false) + "!");
  EXPECT_EQ(AnonymiseInMemory(Widen("0 HEAD\r\n", true) + "!", 1), Widen("0 HEAD\r\n", true) + "!");
}

// Units whose bytes look like markers on their own (U+4E31 is "1N" in
// little-endian order) must not be read as markers, and the other way round.
TEST(Utf16, RandomFilesAgreeWithTheReference) {
  static const std::vector<std::u16string> pieces = {u"0 ", u"1 NAME", u" NOTE ", u" NOTE", u" SNOTE", u"CONT", u"CONC",
                                                     u"\r", u"\n", u"\r\n", u"\x1a", u"N", u"\x4e31", u"\x314e",
                                                     u"\x4e20", u"\x0d0a", u"\xfeff", u"x"};
  std::mt19937 random(1906);
  for (int i = 0; i < 5'000; ++i) {
    const TForm& form = kForms[random() % 4];
    std::u16string units = u"0";
    for (int n = static_cast<int>(random() % 40); n > 0; --n) units += pieces[random() % pieces.size()];
    std::string input = Bom(form);
    for (char16_t u : units) {
      const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xff);
      input += form.bigEndian ? std::string{high, low} : std::string{low, high};
    }
    if (random() % 4 == 0) input += 'x';
    const std::string output = AnonymiseInMemory(input, 1 + random() % 9);
    ASSERT_EQ(output, ReferenceAnonymise(input)) << form.name << " " << testing::PrintToString(input);
    ASSERT_EQ(OutputPropertyViolation(NarrowOutput(input, output)), "") << testing::PrintToString(input);
  }
}

std::vector<std::string> Lines(std::string_view narrow) {
  std::vector<std::string> lines;
  for (std::size_t pos = 0, end; (end = narrow.find("\r\n", pos)) != std::string_view::npos; pos = end + 2) {
    lines.emplace_back(narrow.substr(pos, end - pos));
  }
  return lines;
}

// The corpus holds one family in ASCII and in both UTF-16 byte orders; the
// copies differ only where the inputs do (a few header lines and characters).
TEST(Utf16, CorpusTwinsComeOutAlike) {
  const std::filesystem::path folder = std::filesystem::path(QUILLMASK_CORPUS_DIR) / "gedcom4j-sample";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
  const std::string ascii = ReadFile((folder / "willis-ascii.ged").string());
  const auto expected = Lines(AnonymiseInMemory(ascii));
  for (const char* twin : {"willis-unicode-littleendian.ged", "willis-unicode-bigendian.ged"}) {
    const std::string input = ReadFile((folder / twin).string());
    const auto lines = Lines(NarrowOutput(input, AnonymiseInMemory(input)));
    ASSERT_EQ(lines.size(), expected.size()) << twin;
    int differing = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) differing += lines[i] != expected[i];
    EXPECT_LE(differing, 10) << twin;
    EXPECT_GT(std::count(lines.begin(), lines.end(), "   1 NAME ++++++/*** ******/"), 800) << twin;
  }
}

}  // namespace
