#pragma once
// The kinds of record the rules for people who may be alive tell apart.

#include <cstdint>

enum class TRecordKind : std::uint8_t { Person, Family, Other };
