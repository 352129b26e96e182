// libFuzzer target: every input is anonymised in memory, read in chunks of a
// size taken from its first byte, and the output is checked against the
// rule-by-rule reference and against the properties every output must have.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "OutputProperties.h"
#include "ReferenceAnonymiser.h"
#include "TestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::string output = AnonymiseInMemory(input, chunk);
  if (output != ReferenceAnonymise(input)) {
    std::fputs("run and reference disagree\n", stderr);
    std::abort();
  }
  if (const std::string violation = OutputPropertyViolation(NarrowOutput(input, output)); !violation.empty()) {
    std::fprintf(stderr, "%s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
