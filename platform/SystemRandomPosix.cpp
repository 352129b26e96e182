/*
 * Fills a 16-byte key from getrandom, or throws.
 */
#include "SystemRandom.h"

#include <sys/random.h>

#include <cerrno>

#include "WindowsErrorNumbers.h"

std::array<std::uint64_t, 2> SystemRandomKey() {
  std::array<std::uint64_t, 2> key{};
  auto* bytes = reinterpret_cast<unsigned char*>(key.data());
  std::size_t got = 0;
  // A call may deliver fewer bytes than asked or be interrupted by a signal, so it repeats until
  // the key is full.
  while (got < sizeof key) {
    const ssize_t n = getrandom(bytes + got, sizeof key - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseInOutError(errno, TFileAction::Transfer);
    got += static_cast<std::size_t>(n);
  }
  return key;
}
