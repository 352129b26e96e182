/*
 * Cuts the steady clock's reading down to 32-bit milliseconds.
 */
#include "TickCount.h"

#include <chrono>

std::uint32_t TickCountNow() {
  const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the count modulo 2^32: 4294967301 ms gives 5.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}
