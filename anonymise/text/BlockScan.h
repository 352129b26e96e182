#pragma once
// The hot scan of a run: marks, 64 code units at a time, the units the line
// model and the filter care about, with the widest vectors the processor has.
// The line reader walks the marks instead of the text.

#include <cstddef>
#include <cstdint>

#include "UnitKind.h"

constexpr std::size_t kUnitsPerBlock = 64;

// Bit i stands for unit i of the block.
struct TBlockMarks {
  std::uint64_t lineFeeds;  // LF
  std::uint64_t loneCrs;    // CR not directly followed by LF
  // "N" directly followed by "A" or "O" or directly preceded by "O", as in
  // every marker of the line filter ("1 NAME", "NOTE", "CONT", "CONC"): a
  // line without one holds no marker.
  std::uint64_t candidates;
};

// Marks blocks consecutive blocks from begin on. Reads one unit before begin
// and one after the last block; their values only decide the marks at the
// edges.
using TScanBlocks = void (*)(const char* begin, std::size_t blocks, TBlockMarks* marks);

// The fastest scanner this processor can run, chosen once.
TScanBlocks BlockScanner(TUnitKind kind);
// The scanner every processor of the platform can run (SSE2 on x86-64).
TScanBlocks BaselineBlockScanner(TUnitKind kind);
// The AVX2 scanner, or nullptr when the build or the processor has none.
TScanBlocks Avx2BlockScanner(TUnitKind kind);
// The same without asking the processor (defined in BlockScanAvx2.cpp).
TScanBlocks Avx2BlockScannerUnchecked(TUnitKind kind);
