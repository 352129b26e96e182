#pragma once
// A straightforward, rule-by-rule version of the anonymiser, written for
// clarity rather than speed: whole input in, whole output out. Tests and the
// fuzzer compare the real run against it.

#include <string>
#include <string_view>
#include <vector>

// The lines of a byte stream under the line model of a run.
std::vector<std::string> ReferenceLines(std::string_view input);

// The lines the filter emits for the given lines, in order.
std::vector<std::string> ReferenceFilter(const std::vector<std::string>& lines);

// The complete output of a run over input.
std::string ReferenceAnonymise(std::string_view input);
