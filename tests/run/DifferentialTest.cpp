// The run against the rule-by-rule reference on seeded random inputs built
// from the pieces the rules care about, read in random chunk sizes.

#include <gtest/gtest.h>

#include <random>

#include "OutputProperties.h"
#include "ReferenceAnonymiser.h"
#include "TestSupport.h"

namespace {

// Pieces are joined with nothing between them, so "1" and " NOTE" can meet as "1 NOTE"; a length
// of 0 gives an empty input.
std::string RandomInput(std::mt19937& random) {
  // The NUL is built by count because the literal "\0" would convert to an empty string.
  static const std::vector<std::string> pieces = {
      "0 @I1@ INDI", "1 NAME Jan /Smit/", "1 NAME", " NAME", "1 NOTE text", " NOTE", " NOTE ", "0 @N1@ SNOTE", " SNOTE ",
      "SNOTE", "2 CONT more", "CONC", "CON", "NT", "N", "1 ", "1", " ", "S", "\r", "\n", "\r\n", "\n\r", "\x1a",
      std::string(1, '\0'), "\xff", "x"};
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  std::string input;
  for (int n = length(random); n > 0; --n) input += pieces[pick(random)];
  return input;
}

TEST(Differential, RunAgreesWithTheReferenceOnRandomInputs) {
  // The fixed seed brings a failing input back on the next run of the same build.
  std::mt19937 random(20061910);
  std::uniform_int_distribution<std::size_t> chunk(1, 40);
  for (int i = 0; i < 20'000; ++i) {
    const std::string input = RandomInput(random);
    // Chunks of 1 to 40 bytes can split a tag or a CR LF pair.
    const std::string output = AnonymiseInMemory(input, chunk(random));
    ASSERT_EQ(output, ReferenceAnonymise(input)) << testing::PrintToString(input);
    ASSERT_EQ(OutputPropertyViolation(NarrowOutput(input, output)), "") << testing::PrintToString(input);
  }
}

TEST(Differential, BinaryInputAndOneHugeLine) {
  std::mt19937 random(7);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  EXPECT_EQ(AnonymiseInMemory(binary, 4096), ReferenceAnonymise(binary));

  std::string huge(100 << 20, 'x');
  // Both replacements put 8 bytes over 8, so the input stays one line of 100 MiB with the tag 50
  // MiB in.
  huge.replace(50 << 20, 8, " NOTE x ");
  EXPECT_EQ(AnonymiseInMemory(huge), "");
  huge.replace(50 << 20, 8, "1 NAME x");
  EXPECT_EQ(AnonymiseInMemory(huge), "   1 NAME ++++++/*** ******/\r\n");
}

}  // namespace
