#pragma once
// The run's two files over the system's files (SystemFile.h), which carry
// the sharing rules. Every failure is thrown as EInOutError; destructors
// close without throwing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "CopyBytes.h"
#include "SystemFile.h"

// Tag for the process's standard input or output in place of a named file.
struct TStandardStream {};

// Read straight into the line reader's buffer, on the run's own thread. A
// thread that read ahead into a buffer of its own cost more than it saved:
// its copy, its wake-ups and the second processor it asks for (see
// bench/README.md).
// For a run that reads it twice, a file on a disk is read again through the
// handle it was opened with, so its lock holds from the first reading to the
// last; standard input, a pipe or a FIFO is copied to a temporary file
// (TSystemFile::CreateTemporary) as it is first read, and read again from
// there. A run that reads it once needs no copy.
enum class TReadings : std::uint8_t { Once, Twice };

class TInputFile final : public IRereadableSource {
 public:
  TInputFile(const std::string& name, TReadings readings);
  TInputFile(TStandardStream, TReadings readings);
  std::size_t Read(char* destination, std::size_t size) override;
  // Read twice only: an input that cannot seek is first read on to its end,
  // so that the copy holds all of it. Throws a failure.
  void Rewind() override;
  void Close();

 private:
  TSystemFile file_;
  TSystemFile copy_;  // open only for an input that cannot seek
  bool readingCopy_ = false;
};

// Collects what the run writes and hands it to the system a buffer at a
// time, on the run's own thread, for the same reason as the input.
class TOutputFile {
 public:
  // As TSystemFile::CreateOutput and TSystemFile::StandardOutput.
  explicit TOutputFile(const std::string& name);
  explicit TOutputFile(TStandardStream);
  // After a failure elsewhere, what was handed to Write is still written,
  // as far as the file takes it.
  ~TOutputFile();

  void Write(std::string_view bytes) {
    if (bytes.size() <= buffer_.size() - used_) {
      CopyBytes(buffer_.data() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
    } else {
      WriteInPieces(bytes);
    }
  }
  // Writes text and then lineEnd, a line end of at most kLongestLineEnd
  // bytes. The bytes from the start of text up to kShortText must be
  // readable, as a line reader's are (TLine::kReadableFromText): a short
  // text is then copied as one block of that size, without a branch on its
  // length, which varies from line to line.
  void WriteLine(std::string_view text, std::string_view lineEnd) {
    if (text.size() <= kShortText && buffer_.size() - used_ >= kShortText + kLongestLineEnd) {
      char* const to = buffer_.data() + used_;
      std::memcpy(to, text.data(), kShortText);
      CopyBytes(to + text.size(), lineEnd.data(), lineEnd.size());
      used_ += text.size() + lineEnd.size();
    } else {
      Write(text);
      Write(lineEnd);
    }
  }
  static constexpr std::size_t kShortText = 32;
  static constexpr std::size_t kLongestLineEnd = 4;  // CR LF in UTF-16

  // Writes what is left and closes; a failure of any write is thrown.
  void Close();

 private:
  void WriteInPieces(std::string_view bytes);
  // Writes the buffer's contents to the file; throws a failure.
  void Flush();

  TSystemFile file_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};
