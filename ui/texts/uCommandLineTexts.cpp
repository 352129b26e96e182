/*
 * Builds the command line's count message, with the singular for exactly one line.
 */
#include "uCommandLineTexts.h"

std::string CommandLineUnmaskedLinesMessage(std::uint64_t lines) {
  return std::to_string(lines) + (lines == 1 ? " regel" : " regels") +
         " met naamdelen of andere persoonsgegevens ongemaskeerd gekopieerd; met --thorough worden ze gemaskeerd.";
}
