#pragma once
// Whether a run's input begins as a GEDCOM file does: its first line that is
// not blank is the header's "0 HEAD", after a byte order mark. A run looks
// at the first bytes it reads, so that standard input and pipes are looked
// at too, without a reading of their own.

#include <cstddef>
#include <string>
#include <string_view>

#include "ByteSource.h"

// start: a file's first bytes, or all of it when it is shorter. The line is
// read as the thorough run reads one (GedcomLine.h), in the code units its
// first bytes announce; every CR and LF ends a line.
bool StartsWithGedcomHeader(std::string_view start);

// input, passed through, keeping its first bytes (up to kKeptBytes) of the
// first reading for StartsWithGedcomHeader.
class TStartKept final : public IRereadableSource {
 public:
  // Far more than the blank lines any file has before its header.
  static constexpr std::size_t kKeptBytes = 4096;

  explicit TStartKept(IRereadableSource& input) : input_(input) {}
  std::size_t Read(char* destination, std::size_t size) override;
  void Rewind() override;
  std::string_view Start() const { return start_; }

 private:
  IRereadableSource& input_;
  std::string start_;
  bool rewound_ = false;
};
