#pragma once
// Copies bytes with at most two overlapping moves of a fixed size, which the
// compiler turns into a few register moves. A call of the library's copy for
// every line cost more than the line itself where the library picks its
// AVX-512 variant.

#include <cstddef>
#include <cstring>

#if defined(__GNUC__)
#define QUILLMASK_COPY_INLINE __attribute__((always_inline))
#else
#define QUILLMASK_COPY_INLINE
#endif

QUILLMASK_COPY_INLINE inline void CopyBytes(char* to, const char* from, std::size_t count) {
  if (count > 32) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}
