// The progress counter against the decimal text of every count, and across
// each added digit up to a count of nine digits.

#include <gtest/gtest.h>

#include <string>

#include "CountText.h"

namespace {

TEST(CountText, EveryCountReadsAsItsDecimalNumber) {
  TCountText count("gelezen : ");
  EXPECT_EQ(count.Text(), "gelezen : 0");
  for (long n = 1; n <= 1'000'000; ++n) {
    count.Increment();
    ASSERT_EQ(count.Text(), "gelezen : " + std::to_string(n));
  }
}

TEST(CountText, CarriesIntoANinthDigit) {
  TCountText count("geschreven : ");
  long nextPower = 10;
  for (long n = 1; n <= 100'000'001; ++n) {
    count.Increment();
    if (n == nextPower) nextPower *= 10;
    // Around every power of ten, where the carries run furthest, and now and then.
    if (n + 1 == nextPower || n * 10 == nextPower || n % 999'983 == 0) {
      ASSERT_EQ(count.Text(), "geschreven : " + std::to_string(n));
    }
  }
}

}  // namespace
