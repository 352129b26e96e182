#pragma once

#include <cstddef>

// Where a line reader gets its bytes from: an open input file, or a string in
// tests.
class IByteSource {
 public:
  // Reads up to size bytes into destination; returns how many, 0 at the end
  // of the input. Failures are thrown (EInOutError for files).
  virtual std::size_t Read(char* destination, std::size_t size) = 0;

 protected:
  ~IByteSource() = default;
};
