// The floor for any streaming filter: copies a file with 64 KiB reads and writes.
// Usage: plain_copy INPUT OUTPUT

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc != 3) return 2;
  const int in = open(argv[1], O_RDONLY);
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) return 1;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0) return 1;
    if (got == 0) break;
    if (write(out, buffer.data(), static_cast<size_t>(got)) != got) return 1;
  }
  return close(out) == 0 && close(in) == 0 ? 0 : 1;
}
