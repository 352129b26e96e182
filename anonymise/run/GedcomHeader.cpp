/*
 * Decides from the first bytes of an input whether its first line that is not blank has level 0,
 * no cross-reference and the tag HEAD. TStartKept stands between a run and its source and gathers
 * those bytes as they are read. StartsWithGedcomHeader then picks the code unit by the detected
 * encoding, and FirstLineIsHeader walks the lines.
 */
#include "GedcomHeader.h"

#include <algorithm>

#include "AnonymiseStream.h"
#include "GedcomLine.h"

namespace {

template <class Units>
bool FirstLineIsHeader(std::string_view text) {
  const char* at = text.data();
  // Whole units only: 4095 bytes of UTF-16 are walked as 4094.
  const char* const end = at + text.size() / Units::kWidth * Units::kWidth;
  while (at < end) {
    const char* const lineEnd = Units::FindLineBreak(at, end);
    const std::string_view line =
        gedcom_line::WithoutJunk<Units>(std::string_view(at, static_cast<std::size_t>(lineEnd - at)));
    if (!gedcom_line::IsBlankLine<Units>(line)) {
      TGedcomLine parts;
      return ParseGedcomLine<Units>(line, parts) && parts.level == 0 && parts.xref.empty() &&
             parts.packedTag == PackedTag("HEAD");
    }
    // Steps over one unit, so CR LF leaves an empty line between its two halves, which is passed
    // over as blank.
    at = lineEnd + Units::kWidth;
  }
  return false;
}

}  // namespace

bool StartsWithGedcomHeader(std::string_view start) {
  switch (DetectEncoding(start)) {
    case TUnitKind::Utf16LittleEndian: return FirstLineIsHeader<TUtf16Units<false>>(start);
    case TUnitKind::Utf16BigEndian: return FirstLineIsHeader<TUtf16Units<true>>(start);
    case TUnitKind::Byte: break;
  }
  return FirstLineIsHeader<TByteUnits>(start);
}

std::size_t TStartKept::Read(char* destination, std::size_t size) {
  const std::size_t got = input_.Read(destination, size);
  // With 4000 bytes kept, a read of 500 adds only 96. After a rewind the same bytes come again, so
  // a short start must not grow.
  if (!rewound_ && start_.size() < kKeptBytes) start_.append(destination, std::min(got, kKeptBytes - start_.size()));
  return got;
}

void TStartKept::Rewind() {
  rewound_ = true;
  input_.Rewind();
}
