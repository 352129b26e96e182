/*
 * Composes the command line's help and its error messages. The help's words stand in constant
 * tables that hold Dutch and English side by side, and CommandLineHelp sends them through one
 * layout path: the usage line as it is, the description through AppendWrapped, then options and
 * exit statuses through AppendSection, which wraps each entry's text with AppendWrapped too.
 * Widths are counted by Columns in characters rather than bytes, so accented letters do not
 * disturb the alignment. The messages below are plain concatenations that share Quoted.
 */
#include "uCommandLineTexts.h"

#include <algorithm>

namespace {

// A text of the help in both its languages.
struct TBoth {
  std::string_view dutch;
  std::string_view english;

  // Everything but Dutch yields English, so a third language needs a field here and a real choice.
  std::string_view In(THelpLanguage language) const { return language == THelpLanguage::Dutch ? dutch : english; }
};

// A term and what it means: an option or an exit status.
struct TEntry {
  std::string_view term;
  TBoth text;
};

constexpr TBoth kUsageLine = {"Gebruik: quillmask-cli [OPTIE]... INVOER UITVOER",
                              "Usage: quillmask-cli [OPTION]... INPUT OUTPUT"};

// Adjacent literals are joined with nothing between them, so each piece but the last ends in a
// blank; without it two words would run together. AppendWrapped decides where the lines break, not
// the pieces here.
constexpr TBoth kDescription = {
    "Schrijft een geanonimiseerde kopie van het GEDCOM-bestand INVOER naar UITVOER: naamregels worden gemaskeerd, "
    "notities vervallen met hun vervolgregels en elke andere regel wordt overgenomen zoals hij is. INVOER wordt "
    "nooit gewijzigd. INVOER is een gewoon bestand of een pijp, gelezen tot de schrijver hem sluit; een apparaat "
    "wordt geweigerd. Met - als INVOER wordt de standaardinvoer gelezen, met - als UITVOER wordt naar de "
    "standaarduitvoer geschreven.",
    "Writes an anonymised copy of the GEDCOM file INPUT to OUTPUT: name lines are masked, notes are left out with "
    "their continuation lines and every other line is copied as it stands. INPUT is never modified. INPUT is a "
    "regular file or a pipe, read until its writer closes it; a device is refused. With - as INPUT standard input "
    "is read, with - as OUTPUT standard output is written."};

constexpr TBoth kOptionsHeading = {"Opties:", "Options:"};
// A term without a short form starts with four blanks, the width of "-q, ", so that the long names
// stand under each other. Those blanks count towards the term's width in AppendSection.
constexpr TEntry kOptions[] = {
    {"-q, --quiet", {"geen voortgangsregel tonen", "show no progress line"}},
    {"    --thorough",
     {"grondig anonimiseren: elke regel als GEDCOM lezen, elke notitie met alle regels eronder weglaten, en van elke "
      "andere regel alleen een waarde van een bekende veilige vorm bewaren (data, plaatsen, geslacht, verwijzingen, "
      "vaste woorden van GEDCOM); al het andere maskeren met behoud van de regels; wie nog kan leven (naar "
      "geboorte, overlijden, de eigen data en die van de familie), en zijn gezin, houdt van elke datum en leeftijd "
      "alleen de jaren en verliest zijn plaatsen en kaartgegevens",
      "anonymise thoroughly: read every line as GEDCOM, leave out every note with all the lines below it, and of "
      "every other line keep only a value of a known safe shape (dates, places, sexes, pointers, GEDCOM's own "
      "words); mask everything else, keeping the lines; whoever may still be alive (by their "
      "birth, their death, their own dates and their relatives'), and their family, keep only the years of each "
      "date and age and lose their places and map data"}},
    {"    --pseudonyms",
     {"met --thorough: schuilnamen in plaats van sterretjes; een schuilnaam houdt de lengte, de hoofdletters en de "
      "plaatsen van klinkers, medeklinkers, letters met een accent en cijfers, en is in het hele bestand dezelfde "
      "voor hetzelfde woord; kies de sterretjes wanneer zelfs de lengte van een zeldzame naam te veel zegt",
      "with --thorough: pseudonyms instead of asterisks; a pseudonym keeps the length, the capitals and the places "
      "of vowels, consonants, accented letters and digits, and is the same for the same word throughout the file; "
      "choose the asterisks when even the length of a rare name says too much"}},
    {"    --check",
     {"quillmask-cli --check BESTAND: geen kopie maken, maar elke regel van BESTAND (- voor de standaardinvoer) "
      "tonen die de grondige anonimisering zou maskeren, inkorten of weglaten, een regel per vondst, als "
      "BESTAND:REGEL: soort: regel, en aan het eind een overzicht per soort; met --quiet alleen het overzicht; "
      "afsluitstatus 3 als er iets gevonden is",
      "quillmask-cli --check FILE: make no copy, but show every line of FILE (- for standard input) that the "
      "thorough anonymisation would mask, cut or leave out, one finding a line, as FILE:LINE: kind: line, and at "
      "the end a summary by kind; with --quiet only the summary; exit status 3 when anything was found"}},
    {"-h, --help", {"deze tekst tonen", "show this text"}},
    {"-V, --version", {"naam, versie en auteursrecht tonen", "show the name, the version and the copyright"}},
    {"    --", {"einde van de opties: een volgende naam mag met - beginnen",
                "end of the options: a name after it may begin with -"}},
};

constexpr TBoth kExitHeading = {"Afsluitstatus:", "Exit status:"};
constexpr TEntry kExitStatuses[] = {
    {"0", {"klaar", "done"}},
    {"1", {"invoer- of uitvoerfout", "input or output error"}},
    {"2", {"verkeerde bestandsnamen of verkeerd gebruik", "wrong file names or wrong usage"}},
    {"3", {"--check heeft iets gevonden", "--check found something"}},
};

// The columns UTF-8 text takes: one for each character.
std::size_t Columns(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character and are skipped, so "één" is five bytes but
  // three columns. Characters that a terminal shows double width, or combines with the one before,
  // would be miscounted.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// Appends text's words, filling lines up to kHelpWidth columns; the first
// goes on at column, each further line starts with indent blanks.
void AppendWrapped(std::string& help, std::string_view text, std::size_t column, std::size_t indent) {
  bool lineHasWord = false;
  while (!text.empty()) {
    // Without a further blank find gives npos, which min turns into the end of the text: the last
    // word is then everything that is left.
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    // Drops the word and the blank after it. The last word has no such blank, and remove_prefix
    // may not go past the end, hence the min.
    text.remove_prefix(std::min(end + 1, text.size()));
    // The 1 is the blank before the word. At column 70 a word of 8 still fits, since 70 + 1 + 8 is
    // 79, and one of 9 moves to the next line. The first word of a line is never moved, so a word
    // wider than the line is written whole and sticks out rather than leaving an empty line.
    if (lineHasWord && column + 1 + Columns(word) > kHelpWidth) {
      help += '\n';
      help.append(indent, ' ');
      column = indent;
      lineHasWord = false;
    }
    if (lineHasWord) {
      help += ' ';
      ++column;
    }
    help += word;
    column += Columns(word);
    lineHasWord = true;
  }
  // Ends the last line here, so callers add no line break of their own; an empty text still gives
  // one.
  help += '\n';
}

// A heading after an empty line, then its entries, every text starting in
// the column after the longest term.
template <std::size_t N>
void AppendSection(std::string& help, TBoth heading, const TEntry (&entries)[N], THelpLanguage language) {
  std::size_t longest = 0;
  for (const TEntry& entry : entries) longest = std::max(longest, Columns(entry.term));
  // Two blanks before the term and at least two after it. For the options the longest term is "
  // --pseudonyms" with 16 columns, so the texts start at column 20; for the one-digit exit
  // statuses they start at column 5.
  const std::size_t textColumn = 2 + longest + 2;
  help += '\n';
  help += heading.In(language);
  help += '\n';
  for (const TEntry& entry : entries) {
    help += "  ";
    help += entry.term;
    // Pads the term up to textColumn, less the two blanks already written: "-q, --quiet" takes 11
    // columns and gets 7 blanks, 20 - 2 - 11. The longest term gets exactly two, so the
    // subtraction cannot go below zero.
    help.append(textColumn - 2 - Columns(entry.term), ' ');
    // The text goes on behind the term, and its further lines are indented to the same column.
    AppendWrapped(help, entry.text.In(language), textColumn, textColumn);
  }
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

std::string CommandLineHelp(THelpLanguage language) {
  // The usage line is not wrapped, so it has to stay within kHelpWidth by itself.
  std::string help(kUsageLine.In(language));
  help += '\n';
  AppendWrapped(help, kDescription.In(language), 0, 0);
  AppendSection(help, kOptionsHeading, kOptions, language);
  AppendSection(help, kExitHeading, kExitStatuses, language);
  return help;
}

std::string UnknownOptionMessage(std::string_view option) { return "onbekende optie " + Quoted(option); }

std::string OutputMissingMessage(std::string_view input) { return "UITVOER ontbreekt na " + Quoted(input); }

std::string ExtraNameMessage(std::string_view name) { return "overbodig argument " + Quoted(name); }

std::string NotGedcomMessage(const std::string& inputName) {
  // The message opens with the name, so "-" is replaced by words that can begin a sentence.
  return (inputName == "-" ? std::string("De standaardinvoer") : inputName) +
         " lijkt geen GEDCOM-bestand: het begint niet met 0 HEAD.";
}

std::string CommandLineUnmaskedLinesMessage(std::uint64_t lines) {
  return std::to_string(lines) + (lines == 1 ? " regel" : " regels") +
         " met naamdelen of andere persoonsgegevens ongemaskeerd gekopieerd; met --thorough worden ze gemaskeerd, "
         "met --check op de kopie zie je ze.";
}
