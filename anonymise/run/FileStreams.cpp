#include "FileStreams.h"

#include <algorithm>

namespace {
constexpr std::size_t kOutputBuffer = 256 * 1024;
}

TInputFile::TInputFile(const std::string& name) : file_(TSystemFile::OpenInput(name)) {}

TInputFile::TInputFile(TStandardStream) : file_(TSystemFile::StandardInput()) {}

std::size_t TInputFile::Read(char* destination, std::size_t size) { return file_.Read(destination, size); }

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

void TInputFile::Close() {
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
