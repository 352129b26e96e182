#pragma once

#include <cstdint>
#include <string>

// The decimal digits of number, padded with leading "0" to width, or cut to
// its last width digits when longer (123 with width 2 gives "23").
std::string PadNumber(std::uint32_t number, std::size_t width);

// A millisecond count as "dd:uu:mm:ss" (days, hours, minutes, seconds);
// milliseconds are dropped, never rounded.
std::string FormatDuration(std::uint32_t milliseconds);
