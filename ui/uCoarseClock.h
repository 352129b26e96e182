#pragma once
// A millisecond clock cheap enough to read for every line of a run: a few
// nanoseconds a reading, where the precise clock costs ten times that. It
// moves in steps of a few milliseconds, fine enough for display frames.

#include <cstdint>

// Milliseconds since some fixed moment, never going back.
std::int64_t CoarseMilliseconds();
