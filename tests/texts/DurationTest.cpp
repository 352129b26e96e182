/*
 * Checks number padding and duration formatting against exact strings; 90,061,000 ms is one day,
 * hour, minute and second, and the last case is the largest 32-bit value.
 */
#include <gtest/gtest.h>

#include "Duration.h"

TEST(PadNumber, PadsOrKeepsTheLastDigits) {
  EXPECT_EQ(PadNumber(7, 2), "07");
  EXPECT_EQ(PadNumber(45, 2), "45");
  EXPECT_EQ(PadNumber(123, 2), "23");
  EXPECT_EQ(PadNumber(0, 2), "00");
}

TEST(FormatDuration, DropsMillisecondsAndSplitsDaysHoursMinutesSeconds) {
  EXPECT_EQ(FormatDuration(0), "00:00:00:00");
  EXPECT_EQ(FormatDuration(999), "00:00:00:00");
  EXPECT_EQ(FormatDuration(1000), "00:00:00:01");
  EXPECT_EQ(FormatDuration(90'061'000), "01:01:01:01");
  EXPECT_EQ(FormatDuration(4'294'967'295U), "49:17:02:47");
}
