#include "uTeksten.h"

std::string UnmaskedLinesMessage(std::uint64_t lines) {
  return "De kopie bevat nog " + std::to_string(lines) + (lines == 1 ? " regel" : " regels") +
         " met naamdelen of andere persoonsgegevens. Kies \"" + kGrondigItem +
         "\" in het menu onder de rechtermuisknop om ook die te maskeren.";
}
