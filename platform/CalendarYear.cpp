/*
 * Floors the system clock to whole days and takes that date's year.
 */
#include "CalendarYear.h"

#include <chrono>

int CurrentYear() {
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return static_cast<int>(today.year());
}
