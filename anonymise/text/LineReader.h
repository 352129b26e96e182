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
//
// Read with TLineEnds::Every, every CR ends a line as in files with CR line
// ends, whatever the first line end is, so that CR, LF, CR LF and LF CR all
// end lines, mixed (LF CR as a line end and an empty line); and a Ctrl-Z at
// the very end of the input is no part of the last line.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BlockScan.h"
#include "ByteSource.h"
#include "CodeUnits.h"

struct TLine {
  // Readable bytes from the start of text, whatever its length, so that a
  // short text may be copied as one block of fixed size.
  static constexpr std::size_t kReadableFromText = 32;

  std::string_view text;       // without its line end
  std::string_view withCrLf;   // text followed by CR LF when the input held exactly that, else a null view
  bool mayHoldMarker = true;   // false only when no filter marker can be in text (see TBlockMarks)
};

// A line as Next reads it, which unlike the lines of the fast path may have
// had CRs left out. Kept apart so that the fast path stores nothing more.
struct TNextLine : TLine {
  std::string_view withStrayCrs;  // text as the input held it when CRs were left out of it, else a null view
};

enum class TLineEnds {
  AsDetected,  // as the first line end says
  Every,       // every CR and LF
};

template <class Units>
class TLineReader {
 public:
  // alreadyRead: the first bytes of the input, read from source before.
  TLineReader(IByteSource& source, std::string_view alreadyRead, TLineEnds lineEnds = TLineEnds::AsDetected);

  // The next line; false once the input is exhausted. The views stay valid
  // until the next call of Next.
  bool Next(TNextLine& line);

  // The fast path for the common case: hands onLine(const TLine&) each of
  // the lines that follow while they and the unit after their line end are
  // already in the buffer, and they hold no CR that the line model leaves
  // out; stops at the first other line, which Next reads. Works from marks
  // of the scanner that suits the processor, a chunk of blocks at a time.
  // The views stay valid until the next call of Next, so the withCrLf views
  // of consecutive lines are adjacent.
  template <class OnLine>
  QUILLMASK_ALWAYS_INLINE inline void TakeBufferedLines(OnLine&& onLine);

  // The bytes of the input handed out in lines so far, line ends included.
  std::uint64_t BytesTaken() const { return bytesBefore_ + pos_; }

  // After the last line: the bytes of an incomplete last code unit, if the
  // input ended inside one (a UTF-16 file of odd length).
  std::string_view TrailingBytes() const {
    return endMarkSeen_ ? std::string_view() : std::string_view(Base() + pos_, end_ - pos_);
  }

 private:
  static constexpr std::size_t W = Units::kWidth;
  static constexpr std::size_t kInitialCapacity = 256 * 1024;
  static constexpr std::size_t kBlockBytes = kUnitsPerBlock * W;
  static constexpr std::size_t kChunkBlocks = 16;
  // What the block scanner may read around the text: a unit before, and
  // after the text's last unit the rest of its block and a unit more.
  static constexpr std::size_t kSlackBefore = W;
  static constexpr std::size_t kSlackAfter = kBlockBytes + W;
  static_assert(kSlackAfter >= TLine::kReadableFromText);
  enum class TMode { Unknown, Lf, Cr };

  char* Base() { return storage_.data() + kSlackBefore; }
  const char* Base() const { return storage_.data() + kSlackBefore; }
  std::size_t Capacity() const { return storage_.size() - kSlackBefore - kSlackAfter; }
  char32_t At(std::size_t offset) const { return Units::At(Base() + offset); }
  std::size_t Available() const { return end_ - pos_; }
  // end_ less a trailing part of a unit.
  std::size_t WholeUnitsEnd() const { return end_ - (end_ - pos_) % W; }
  // The first CR or LF at or after offset, or end_ when none.
  std::size_t FindBreak(std::size_t offset) const;
  // Moves the unread bytes to the front, grows the buffer when they fill it,
  // and reads more; false at the end of the input.
  bool Fill();
  bool EnsureUnits(std::size_t units);
  void DetectMode();
  bool Emit(TNextLine& line, std::size_t lineEnd, std::size_t next, bool strayCr, bool crLf);

  IByteSource& source_;
  const TScanBlocks scanBlocks_ = BlockScanner(Units::kKind);
  std::vector<char> storage_;
  std::string withoutCr_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t bytesBefore_ = 0;  // taken before the buffer's first byte
  bool endOfInput_ = false;
  bool endMarkSeen_ = false;
  bool lfAfterCrPending_ = false;
  const bool everyLineEnd_;
  TMode mode_;
};

template <class Units>
TLineReader<Units>::TLineReader(IByteSource& source, std::string_view alreadyRead, TLineEnds lineEnds)
    : source_(source),
      storage_(kSlackBefore + std::max(kInitialCapacity, alreadyRead.size()) + kSlackAfter),
      end_(alreadyRead.size()),
      everyLineEnd_(lineEnds == TLineEnds::Every),
      mode_(everyLineEnd_ ? TMode::Cr : TMode::Unknown) {
  std::copy(alreadyRead.begin(), alreadyRead.end(), Base());
}

template <class Units>
std::size_t TLineReader<Units>::FindBreak(std::size_t offset) const {
  const std::size_t whole = WholeUnitsEnd();
  const char* hit = Units::FindLineBreak(Base() + offset, Base() + whole);
  return hit == Base() + whole ? end_ : static_cast<std::size_t>(hit - Base());
}

template <class Units>
bool TLineReader<Units>::Fill() {
  if (endOfInput_) return false;
  if (pos_ > 0) {
    std::copy(Base() + pos_, Base() + end_, Base());
    bytesBefore_ += pos_;
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == Capacity()) storage_.resize(kSlackBefore + 2 * Capacity() + kSlackAfter);
  const std::size_t got = source_.Read(Base() + end_, Capacity() - end_);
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
      from = WholeUnitsEnd();
    }
    const std::size_t scanned = from - pos_;
    if (!Fill()) break;
    from = pos_ + scanned;
  }
  mode_ = TMode::Lf;
}

template <class Units>
template <class OnLine>
void TLineReader<Units>::TakeBufferedLines(OnLine&& onLine) {
  if (mode_ == TMode::Unknown) return;
  const char* const end = Base() + WholeUnitsEnd();
  if (lfAfterCrPending_) {
    if (pos_ + W > WholeUnitsEnd()) return;
    if (At(pos_) == kLineFeed) pos_ += W;
    lfAfterCrPending_ = false;
  }
  // Where lines end: at an LF; with CR line ends also at a CR that no LF
  // follows, which in LF files is a stray CR that Next must leave out.
  const bool crEnds = mode_ == TMode::Cr;
  const char* begin = Base() + pos_;
  // Whether the line that begin starts has a candidate or a stray CR in the
  // blocks before the current one.
  bool candidateBefore = false, strayCrBefore = false;
  TBlockMarks marks[kChunkBlocks];
  for (const char* chunk = begin; chunk < end; chunk += kChunkBlocks * kBlockBytes) {
    const auto blocks = std::min(kChunkBlocks, (static_cast<std::size_t>(end - chunk) + kBlockBytes - 1) / kBlockBytes);
    scanBlocks_(chunk, blocks, marks);
    for (std::size_t b = 0; b < blocks; ++b) {
      const char* const block = chunk + b * kBlockBytes;
      std::uint64_t lineEnds = marks[b].lineFeeds | (crEnds ? marks[b].loneCrs : 0);
      const std::uint64_t strayCrs = crEnds ? 0 : marks[b].loneCrs;
      std::uint64_t candidates = marks[b].candidates;
      // Whether every line that ends in this block may be handed out as far
      // as the buffer and stray CRs go; then only the end mark is checked per line.
      const bool blockClear = block + kBlockBytes < end && !strayCrBefore && strayCrs == 0;
      for (; lineEnds != 0; lineEnds &= lineEnds - 1) {
        const char* const lineEnd = block + static_cast<std::size_t>(std::countr_zero(lineEnds)) * W;
        const std::uint64_t upToLineEnd = lineEnds ^ (lineEnds - 1);
        if ((!blockClear && (lineEnd + W >= end || strayCrBefore || (strayCrs & upToLineEnd) != 0)) ||
            Units::At(begin) == kEndOfFileMark) {
          pos_ = static_cast<std::size_t>(begin - Base());
          return;
        }
        const bool mayHoldMarker = candidateBefore || (candidates & upToLineEnd) != 0;
        candidates &= ~upToLineEnd;
        candidateBefore = false;
        // Within the line no CR is left but the one of a CR LF.
        const auto size = static_cast<std::size_t>(lineEnd - begin);
        if (size > 0 && Units::At(lineEnd - W) == kCarriageReturn) {
          onLine(TLine{{begin, size - W}, {begin, size + W}, mayHoldMarker});
        } else {
          onLine(TLine{{begin, size}, {}, mayHoldMarker});
        }
        begin = lineEnd + W;
      }
      candidateBefore = candidateBefore || candidates != 0;
      strayCrBefore = strayCrBefore || strayCrs != 0;
    }
  }
  pos_ = static_cast<std::size_t>(begin - Base());
}

template <class Units>
bool TLineReader<Units>::Emit(TNextLine& line, std::size_t lineEnd, std::size_t next, bool strayCr, bool crLf) {
  const char* begin = Base() + pos_;
  if (strayCr) {
    withoutCr_.clear();
    for (const char* p = begin; p < Base() + lineEnd; p += W) {
      if (Units::At(p) != kCarriageReturn) withoutCr_.append(p, W);
    }
    const std::size_t size = withoutCr_.size();
    withoutCr_.append(TLine::kReadableFromText, '\0');
    const std::string_view original(begin, lineEnd - pos_);
    // Dropping a CR can join the parts of a marker.
    line = {{{withoutCr_.data(), size}, {}, true}, size < original.size() ? original : std::string_view()};
  } else {
    line = {{{begin, lineEnd - pos_}, crLf ? std::string_view(begin, next - pos_) : std::string_view(), true}, {}};
  }
  pos_ = next;
  return true;
}

template <class Units>
bool TLineReader<Units>::Next(TNextLine& line) {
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
      if (At(hit) == kLineFeed) return Emit(line, hit, hit + W, strayCr, false);
      if (mode_ == TMode::Cr) {
        lfAfterCrPending_ = true;
        return Emit(line, hit, hit + W, false, false);
      }
      if (hit + 2 * W <= end_) {
        if (At(hit + W) == kLineFeed) return Emit(line, hit, hit + 2 * W, strayCr, true);
        strayCr = true;
        from = hit + W;
        continue;
      }
      // A CR at the end of the buffer: whether it ends the line depends on what follows.
      from = hit;
    } else {
      from = WholeUnitsEnd();
    }
    const std::size_t scanned = from - pos_;
    if (!Fill()) break;
    from = pos_ + scanned;
  }

  // The input ended inside a line; CRs alone there are what is left of a line end.
  const std::size_t next = WholeUnitsEnd();
  std::size_t lineEnd = next;
  if (everyLineEnd_) {
    while (lineEnd > pos_ && At(lineEnd - W) == kEndOfFileMark) lineEnd -= W;
  }
  bool onlyCr = true;
  for (std::size_t i = pos_; i < lineEnd && onlyCr; i += W) onlyCr = At(i) == kCarriageReturn;
  if (onlyCr) {
    pos_ = next;
    return false;
  }
  return Emit(line, lineEnd, next, true, false);
}
