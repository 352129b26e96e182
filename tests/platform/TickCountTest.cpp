/*
 * Checks tick differences across the 32-bit wrap: 0x100 before plus 0x100 after.
 */
#include <gtest/gtest.h>

#include "TickCount.h"

TEST(TickCount, DifferenceSurvivesTheCounterWrapping) {
  EXPECT_EQ(TicksBetween(0xFFFFFF00U, 0x00000100U), 0x200U);
  EXPECT_EQ(TicksBetween(1000, 1999), 999U);
}
