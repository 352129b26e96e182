#pragma once
// What quillmask-cli says, beside the run's own texts (uTeksten.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The program speaks Dutch; its help is also written in English, for the
// English manual page.
enum class THelpLanguage : std::uint8_t { Dutch, English };

// The help of --help, in lines of at most kHelpWidth columns, both languages
// from one table of options. Also the source of the manual pages' synopsis,
// description, options and exit statuses (packaging/man/make-man-page.sh):
// it keeps the layout of a first line "Gebruik: ..." ("Usage: ..."),
// headings ending in ":" after an empty line, and entries indented, with two
// blanks between term and text.
inline constexpr std::size_t kHelpWidth = 79;
std::string CommandLineHelp(THelpLanguage language);

// A wrong command line: a first line says what is wrong, after the
// program's name, and this second line where the help is.
inline constexpr char kTryHelp[] = "Probeer 'quillmask-cli --help' voor meer informatie.";
// option as given: "--wrong", "-x".
std::string UnknownOptionMessage(std::string_view option);
inline constexpr char kNamesMissing[] = "INVOER en UITVOER ontbreken";
// input: the one name given.
std::string OutputMissingMessage(std::string_view input);
// name: the first name after INVOER and UITVOER.
std::string ExtraNameMessage(std::string_view name);
inline constexpr char kPseudonymsWithoutThorough[] = "--pseudonyms werkt alleen samen met --thorough.";

// After a run whose input does not begin as a GEDCOM file does; inputName
// as given, "-" for standard input.
std::string NotGedcomMessage(const std::string& inputName);

// After a default run that copied lines with values the thorough run masks:
// their number, and the option that masks them too.
std::string CommandLineUnmaskedLinesMessage(std::uint64_t lines);
