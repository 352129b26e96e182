/*
 * Words the outcome of a run for the windows and the command line: refusals, input/output errors,
 * line counts and the hint about unmasked lines. Error numbers pass through InOutErrorText and
 * then WithFullStop.
 */
#include "uTeksten.h"

std::string UnmaskedLinesMessage(std::uint64_t lines) {
  // The menu item's name comes from kGrondigItem, but "Controleren" is spelled out and has to
  // follow its menu item by hand.
  return "De kopie bevat nog " + std::to_string(lines) + (lines == 1 ? " regel" : " regels") +
         " met naamdelen of andere persoonsgegevens. Kies \"" + kGrondigItem +
         "\" in het menu onder de rechtermuisknop om ook die te maskeren, of \"Controleren\" om ze te zien.";
}

const char* RefusalMessage(TRefusal refusal) {
  switch (refusal) {
    case TRefusal::NoInput: return "Er is geen bestand opgegeven om te openen.";
    case TRefusal::NoOutput: return "Er is geen bestand opgegeven om de gegevens op te slaan.";
    case TRefusal::SameNames: return "Beide bestanden hebben dezelfde naam.";
  }
  // Only for a value outside the enumerators; the result is never null.
  return "";
}

namespace {

// The Windows error numbers with words of their own.
std::string InOutErrorText(int errorNumber) {
  switch (errorNumber) {
    case 2: return "File not found";        // ERROR_FILE_NOT_FOUND
    case 3: return "Invalid filename";      // ERROR_PATH_NOT_FOUND
    case 4: return "Too many open files";   // ERROR_TOO_MANY_OPEN_FILES
    case 5: return "File access denied";    // ERROR_ACCESS_DENIED
    default: return "I/O error " + std::to_string(errorNumber);
  }
}

}  // namespace

std::string InOutErrorMessage(int errorNumber) { return WithFullStop(InOutErrorText(errorNumber)); }

std::string WithFullStop(std::string text) {
  // Compared as unsigned, so a text ending in a UTF-8 letter such as "é" gets its full stop also
  // where char is signed. Digits sort above ".", which makes "I/O error 32" into "I/O error 32."
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string LinesReadText(std::uint64_t lines) { return "gelezen : " + std::to_string(lines); }

std::string LinesWrittenText(std::uint64_t lines) { return "geschreven : " + std::to_string(lines); }
