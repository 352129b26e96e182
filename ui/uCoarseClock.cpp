/*
 * Reads the system's coarse monotonic clock as whole milliseconds, fractions dropped.
 */
#include "uCoarseClock.h"

#include <time.h>

std::int64_t CoarseMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}
