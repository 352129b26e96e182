#pragma once
// What the fuzzer checks of one input, shared by the libFuzzer target and by
// the test that replays its seeds and the inputs it has found.

#include <string>
#include <string_view>

// data: a first byte that sets the size of the chunks the input is read in,
// then the input. An empty text when every check holds; otherwise what
// failed, with the line it failed on.
std::string FuzzViolation(std::string_view data);
