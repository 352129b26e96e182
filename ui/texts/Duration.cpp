/*
 * Splits a millisecond count into days, hours, minutes and seconds by integer division and joins
 * them as two-digit fields.
 */
#include "Duration.h"

std::string PadNumber(std::uint32_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) return std::string(width - digits.size(), '0') + digits;
  return digits.substr(digits.size() - width);
}

std::string FormatDuration(std::uint32_t milliseconds) {
  constexpr std::uint32_t kDay = 86'400'000, kHour = 3'600'000, kMinute = 60'000, kSecond = 1'000;
  // 3,723,004 gives 00:01:02:03. The largest 32-bit count stays below 50 days, so PadNumber never
  // cuts the days.
  const std::uint32_t days = milliseconds / kDay;
  const std::uint32_t hours = milliseconds % kDay / kHour;
  const std::uint32_t minutes = milliseconds % kDay % kHour / kMinute;
  const std::uint32_t seconds = milliseconds % kDay % kHour % kMinute / kSecond;
  return PadNumber(days, 2) + ":" + PadNumber(hours, 2) + ":" + PadNumber(minutes, 2) + ":" + PadNumber(seconds, 2);
}
