#pragma once
// A straightforward, rule-by-rule version of the anonymiser, written for
// clarity rather than speed: whole input in, whole output out. Tests and the
// fuzzer compare the real run against it.

#include <string>
#include <string_view>
#include <vector>

// A line as a string of code units: bytes, or UTF-16 units.
using TUnits = std::u32string;

// The lines of a sequence of code units under the line model of a run;
// endMarkSeen tells whether a Ctrl-Z ended them.
std::vector<TUnits> ReferenceLines(const TUnits& input, bool* endMarkSeen = nullptr);

// The lines the filter emits for the given lines, in order.
std::vector<TUnits> ReferenceFilter(const std::vector<TUnits>& lines);

// The lines a run copies unchanged from a file's bytes, in its encoding, each
// as the input holds it but for its line end: with the CRs the line model
// leaves out. Replacement lines are none of them.
std::vector<std::string> ReferenceCopiedLines(std::string_view input);

// The complete output of a run over a file's bytes, in any of the encodings
// a run recognises.
std::string ReferenceAnonymise(std::string_view input);

// The output of a run over input as single bytes, one per code unit (units
// above 255 become 0x80), without an odd byte at the end: the form in which
// the properties every output must have are checked, whatever the encoding.
std::string NarrowOutput(std::string_view input, std::string_view output);
