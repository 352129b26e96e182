#pragma once
// Secrets from the system's random source, which no one can predict or
// repeat: getrandom on POSIX systems, the C runtime's rand_s (RtlGenRandom)
// on Windows.

#include <array>
#include <cstdint>

// Throws EInOutError with the system's error number when the source fails.
std::array<std::uint64_t, 2> SystemRandomKey();
