#pragma once
// Splits a byte stream into lines.
//
// A line ends at LF; a CR directly before the LF belongs to the line end and
// any other CR is left out of the line. Files whose first line end is a lone
// CR (a CR followed by something other than CR or LF) use CR line ends: there
// every CR ends a line, an LF directly after it belongs to that line end, and
// a lone LF ends a line too. A Ctrl-Z as the first unit of a line ends the
// input. The last line needs no line end, and a line end at the end of the
// input does not start another, empty line; nor do CRs left over after it.
// Lines have no length limit: the buffer grows to hold the longest one.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ByteSource.h"
#include "CodeUnits.h"

template <class Units>
class TLineReader {
 public:
  // buffer holds filled bytes already read from source (it may be empty).
  TLineReader(IByteSource& source, std::vector<char> buffer, std::size_t filled)
      : source_(source), buffer_(std::move(buffer)), end_(filled) {
    if (buffer_.size() < kMinimumBuffer) buffer_.resize(kMinimumBuffer);
  }

  // The next line, without its line end; false once the input is exhausted.
  // The view stays valid until the next call.
  bool Next(std::string_view& line);

 private:
  static constexpr std::size_t W = Units::kWidth;
  static constexpr std::size_t kMinimumBuffer = 64 * 1024;
  enum class TMode { Unknown, Lf, Cr };

  char32_t At(std::size_t offset) const { return Units::At(buffer_.data() + offset); }
  std::size_t Available() const { return end_ - pos_; }
  // The first CR or LF at or after offset, as an offset, or end_ when none.
  std::size_t FindBreak(std::size_t offset) const;
  // Moves the unread bytes to the front, grows the buffer when they fill it,
  // and reads more; false at the end of the input.
  bool Fill();
  bool EnsureUnits(std::size_t units);
  void DetectMode();
  std::string_view Take(std::size_t lineEnd, bool strayCr);

  IByteSource& source_;
  std::vector<char> buffer_;
  std::string withoutCr_;
  std::size_t pos_ = 0;
  std::size_t end_;
  bool endOfInput_ = false;
  bool endMarkSeen_ = false;
  bool lfAfterCrPending_ = false;
  TMode mode_ = TMode::Unknown;
};

template <class Units>
std::size_t TLineReader<Units>::FindBreak(std::size_t offset) const {
  const std::size_t usableEnd = end_ - (end_ - offset) % W;
  const char* hit = Units::FindLineBreak(buffer_.data() + offset, buffer_.data() + usableEnd);
  return hit == nullptr ? end_ : static_cast<std::size_t>(hit - buffer_.data());
}

template <class Units>
bool TLineReader<Units>::Fill() {
  if (endOfInput_) return false;
  if (pos_ > 0) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
  end_ += got;
  endOfInput_ = got == 0;
  return got > 0;
}

template <class Units>
bool TLineReader<Units>::EnsureUnits(std::size_t units) {
  while (Available() < units * W) {
    if (!Fill()) return false;
  }
  return true;
}

template <class Units>
void TLineReader<Units>::DetectMode() {
  std::size_t from = pos_;
  for (;;) {
    const std::size_t hit = FindBreak(from);
    if (hit + W <= end_) {
      if (At(hit) == kLineFeed) break;
      if (hit + 2 * W <= end_) {
        const char32_t next = At(hit + W);
        mode_ = next == kCarriageReturn || next == kLineFeed ? TMode::Lf : TMode::Cr;
        return;
      }
      from = hit;
    } else {
      from = end_ - (end_ - pos_) % W;
    }
    from -= pos_;  // Fill moves the unread bytes to the front
    if (!Fill()) break;
  }
  mode_ = TMode::Lf;
}

template <class Units>
std::string_view TLineReader<Units>::Take(std::size_t lineEnd, bool strayCr) {
  const char* begin = buffer_.data() + pos_;
  const std::size_t size = lineEnd - pos_;
  if (!strayCr) return {begin, size};
  withoutCr_.clear();
  for (std::size_t i = 0; i < size; i += W) {
    if (Units::At(begin + i) != kCarriageReturn) withoutCr_.append(begin + i, W);
  }
  return withoutCr_;
}

template <class Units>
bool TLineReader<Units>::Next(std::string_view& line) {
  if (endMarkSeen_) return false;
  if (lfAfterCrPending_) {
    if (!EnsureUnits(1)) return false;
    if (At(pos_) == kLineFeed) pos_ += W;
    lfAfterCrPending_ = false;
  }
  if (!EnsureUnits(1)) return false;
  if (At(pos_) == kEndOfFileMark) {
    endMarkSeen_ = true;
    return false;
  }
  if (mode_ == TMode::Unknown) DetectMode();

  bool strayCr = false;
  std::size_t from = pos_;
  for (;;) {
    const std::size_t hit = FindBreak(from);
    if (hit + W <= end_) {
      if (At(hit) == kLineFeed) {
        line = Take(hit, strayCr);
        pos_ = hit + W;
        return true;
      }
      if (mode_ == TMode::Cr) {
        line = Take(hit, false);
        pos_ = hit + W;
        lfAfterCrPending_ = true;
        return true;
      }
      if (hit + 2 * W <= end_) {
        if (At(hit + W) == kLineFeed) {
          line = Take(hit, strayCr);
          pos_ = hit + 2 * W;
          return true;
        }
        strayCr = true;
        from = hit + W;
        continue;
      }
      // A CR at the end of the buffer: whether it ends the line depends on what follows.
      from = hit;
    } else {
      from = end_ - (end_ - pos_) % W;
    }
    const std::size_t scanned = from - pos_;
    if (!Fill()) break;
    from = pos_ + scanned;
  }

  // The input ended inside a line.
  const std::size_t lineEnd = end_ - (end_ - pos_) % W;
  const bool onlyCr = [&] {
    for (std::size_t i = pos_; i < lineEnd; i += W) {
      if (At(i) != kCarriageReturn) return false;
    }
    return true;
  }();
  if (onlyCr) {
    pos_ = lineEnd;
    return false;
  }
  line = Take(lineEnd, true);
  pos_ = lineEnd;
  return true;
}
