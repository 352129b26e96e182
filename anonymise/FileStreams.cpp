/*
 * Gathers output in a buffer, written out when more bytes meet it full, on Close or on
 * destruction; failures outside the destructor are thrown.
 */
#include "FileStreams.h"

#include <algorithm>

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
  // Reset before the throw, so that the destructor does not write the same bytes again.
  used_ = 0;
  if (error != 0) RaiseTransferError(error);
}

void TOutputFile::Close() {
  Flush();
  if (const int error = file_.Close()) RaiseTransferError(error);
}
