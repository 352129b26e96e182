#pragma once
// What a line filter decides for one line of input.

enum class TLineVerdict {
  Drop,     // nothing is written for the line
  Keep,     // the line is written as it was read
  Replace,  // the default filter's fixed replacement line is written
  Rewrite,  // the line the filter has just built (its Rewritten()) is written
};
