#include "FileStreams.h"

#include <algorithm>

namespace {
constexpr std::size_t kOutputBuffer = 256 * 1024;
constexpr std::size_t kCopyBuffer = 256 * 1024;
}

TInputFile::TInputFile(const std::string& name, TReadings readings)
    : file_(TSystemFile::OpenInput(name)),
      copy_(readings == TReadings::Once || file_.CanSeek() ? TSystemFile() : TSystemFile::CreateTemporary()) {}

// Copied even when it is a file: the shell may have handed it over part-way
// through, and a seek to the file's start would read bytes that were never
// the input.
TInputFile::TInputFile(TStandardStream, TReadings readings)
    : file_(TSystemFile::StandardInput()),
      copy_(readings == TReadings::Once ? TSystemFile() : TSystemFile::CreateTemporary()) {}

std::size_t TInputFile::Read(char* destination, std::size_t size) {
  if (readingCopy_) return copy_.Read(destination, size);
  const std::size_t got = file_.Read(destination, size);
  if (copy_.IsOpen()) {
    if (const int error = copy_.WriteAll(destination, got)) RaiseTransferError(error);
  }
  return got;
}

void TInputFile::Rewind() {
  if (!copy_.IsOpen()) {
    file_.SeekToStart();
    return;
  }
  if (!readingCopy_) {
    std::vector<char> rest(kCopyBuffer);
    while (Read(rest.data(), rest.size()) > 0) {
    }
    readingCopy_ = true;
  }
  copy_.SeekToStart();
}

TOutputFile::TOutputFile(const std::string& name) : file_(TSystemFile::CreateOutput(name)), buffer_(kOutputBuffer) {}

TOutputFile::TOutputFile(TStandardStream) : file_(TSystemFile::StandardOutput()), buffer_(kOutputBuffer) {}

void TOutputFile::WriteInPieces(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == buffer_.size()) Flush();
    const std::size_t piece = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), piece);
    used_ += piece;
    bytes.remove_prefix(piece);
  }
}

// Nothing of the copy is kept, so closing it cannot lose a byte.
void TInputFile::Close() {
  copy_.Close();
  if (const int error = file_.Close()) RaiseTransferError(error);
}

TOutputFile::~TOutputFile() {
  if (file_.IsOpen()) file_.WriteAll(buffer_.data(), used_);
}

void TOutputFile::Flush() {
  const int error = file_.WriteAll(buffer_.data(), used_);
  used_ = 0;
  if (error != 0) RaiseTransferError(error);
}

void TOutputFile::Close() {
  Flush();
  if (const int error = file_.Close()) RaiseTransferError(error);
}
