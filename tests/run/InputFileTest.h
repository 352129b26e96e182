#pragma once
// What a run that reads its input twice is given by TInputFile, whatever the
// input is.

#include <gtest/gtest.h>

#include <string>

#include "FileStreams.h"
#include "InOutError.h"

// Numbered lines, so that a byte lost, doubled or out of place shows. By
// default many times what a pipe holds and what the copy takes at a time.
inline std::string ManyLines(int count = 60'000) {
  std::string lines;
  for (int line = 0; line < count; ++line) lines += "1 NOTE line " + std::to_string(line) + "\r\n";
  return lines;
}

inline std::string ReadToEnd(IByteSource& input) {
  std::string bytes;
  char buffer[4096];
  while (const std::size_t got = input.Read(buffer, sizeof buffer)) bytes.append(buffer, got);
  return bytes;
}

// The first reading stops early, as a run's may; every reading after a
// Rewind is the whole input. Compared without printing a megabyte.
inline void ExpectEveryReadingWhole(IRereadableSource& input, const std::string& bytes) {
  std::string start(1000, '\0');
  start.resize(input.Read(start.data(), start.size()));
  EXPECT_FALSE(start.empty());
  EXPECT_TRUE(bytes.starts_with(start));
  for (const char* reading : {"second", "third"}) {
    input.Rewind();
    const std::string read = ReadToEnd(input);
    EXPECT_EQ(read.size(), bytes.size()) << reading << " reading";
    EXPECT_TRUE(read == bytes) << reading << " reading";
  }
}

// The Windows error number that action fails with, 0 if it does not.
template <class TAction>
int InOutErrorOf(TAction action) {
  try {
    action();
  } catch (const EInOutError& error) {
    return error.ErrorCode();
  }
  return 0;
}
