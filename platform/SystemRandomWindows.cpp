// rand_s draws from RtlGenRandom, without a library beyond the C runtime.
#define _CRT_RAND_S
#include <stdlib.h>

#include "SystemRandom.h"

#include "InOutError.h"

std::array<std::uint64_t, 2> SystemRandomKey() {
  std::array<std::uint64_t, 2> key{};
  for (std::uint64_t& word : key) {
    for (int half = 0; half < 2; ++half) {
      unsigned int bits = 0;
      if (const errno_t error = rand_s(&bits); error != 0) throw EInOutError(error);
      word = word << 32 | bits;
    }
  }
  return key;
}
