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

// An input that can be read again from its first byte, for a run that reads
// it twice.
class IRereadableSource : public IByteSource {
 public:
  // The next Read starts again at the first byte, and reads the same bytes.
  virtual void Rewind() = 0;

 protected:
  ~IRereadableSource() = default;
};
