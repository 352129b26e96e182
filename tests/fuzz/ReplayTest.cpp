// The fuzzer's checks on its seeds and on every input a fuzz run has found,
// so that each fault found stays fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzChecks.h"

namespace fs = std::filesystem;

TEST(FuzzReplay, SeedsAndFoundInputsPassEveryCheck) {
  int replayed = 0;
  for (const char* folder : {QUILLMASK_FUZZ_SEEDS, QUILLMASK_FUZZ_FOUND}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << file.rdbuf();
      EXPECT_EQ(FuzzViolation(bytes.str()), "") << entry.path();
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}
