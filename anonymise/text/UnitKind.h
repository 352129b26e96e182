#pragma once
// The kinds of code unit a file's text is read in (see CodeUnits.h): a byte,
// or a 16-bit UTF-16 unit in either byte order.

enum class TUnitKind { Byte, Utf16LittleEndian, Utf16BigEndian };
