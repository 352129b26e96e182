#pragma once
// A 32-bit millisecond tick counter from the system's steady clock, the same
// code on every system. It wraps after about 49.7 days; differences are taken
// in unsigned 32-bit arithmetic so a wrap between two readings still gives
// the right elapsed time.

#include <cstdint>

std::uint32_t TickCountNow();

inline std::uint32_t TicksBetween(std::uint32_t start, std::uint32_t now) { return now - start; }
