/*
 * Composes a panel's text anew on each call from what was last kept for it.
 */
#include "uStatusTexts.h"

#include <cstddef>

#include "Duration.h"
#include "uTeksten.h"

std::string TStatusTexts::PanelText(int index) const {
  const auto panel = static_cast<std::size_t>(index);
  // at() throws for an index outside 0 to 2, a negative one included, which keeps the indexing
  // below in range.
  switch (shows_.at(panel)) {
    case TShows::DesignWords: return kStatusDefaultWords[panel];
    case TShows::DefaultWords: return std::string(kStatusIndent) + kStatusDefaultWords[panel];
    case TShows::Number: break;
  }
  switch (panel) {
    case 0: return kStatusIndent + LinesReadText(linesRead_);
    case 1: return kStatusIndent + FormatDuration(elapsed_);
    default: return kStatusIndent + LinesWrittenText(linesWritten_);
  }
}
