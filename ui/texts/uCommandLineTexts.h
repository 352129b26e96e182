#pragma once
// What quillmask-cli says, beside the run's own texts (uTeksten.h).

#include <cstdint>
#include <string>

// Also the source of the manual page's synopsis, description, options and
// exit statuses (packaging/man/make-man-page.sh): keep its layout of a
// "Gebruik:" line, headings ending in ":" after an empty line, and entries
// indented, with two blanks between term and text.
inline constexpr char kCommandLineUsage[] =
    "Gebruik: quillmask-cli [OPTIE]... INVOER UITVOER\n"
    "Schrijft een geanonimiseerde kopie van het GEDCOM-bestand INVOER naar UITVOER:\n"
    "naamregels worden gemaskeerd, notities vervallen met hun vervolgregels en\n"
    "elke andere regel wordt overgenomen zoals hij is. INVOER wordt nooit gewijzigd.\n"
    "INVOER is een gewoon bestand of een pijp, gelezen tot de schrijver hem sluit;\n"
    "een apparaat wordt geweigerd. Met - als INVOER wordt de standaardinvoer\n"
    "gelezen, met - als UITVOER wordt naar de standaarduitvoer geschreven.\n"
    "\n"
    "Opties:\n"
    "  -q, --quiet     geen voortgangsregel tonen\n"
    "      --thorough  grondig anonimiseren: elke regel als GEDCOM lezen, elke\n"
    "                  notitie met alle regels eronder weglaten, en van elke\n"
    "                  andere regel alleen een waarde van een bekende veilige\n"
    "                  vorm bewaren (data, plaatsen, geslacht, verwijzingen,\n"
    "                  vaste woorden van GEDCOM); al het andere maskeren met\n"
    "                  behoud van de regels; wie nog kan leven (naar geboorte,\n"
    "                  overlijden, de eigen data en die van de familie), en\n"
    "                  zijn gezin, houdt van elke datum en leeftijd alleen de\n"
    "                  jaren en verliest zijn plaatsen en kaartgegevens\n"
    "      --pseudonyms  met --thorough: schuilnamen in plaats van sterretjes;\n"
    "                  een schuilnaam houdt de lengte, de hoofdletters en de\n"
    "                  plaatsen van klinkers, medeklinkers, letters met een\n"
    "                  accent en cijfers, en is in het hele bestand dezelfde\n"
    "                  voor hetzelfde woord; kies de sterretjes wanneer zelfs\n"
    "                  de lengte van een zeldzame naam te veel zegt\n"
    "      --help      deze tekst tonen\n"
    "      --version   de versie tonen\n"
    "      --          einde van de opties: een volgende naam mag met - beginnen\n"
    "\n"
    "Afsluitstatus:\n"
    "  0  klaar\n"
    "  1  invoer- of uitvoerfout\n"
    "  2  verkeerde bestandsnamen of verkeerd gebruik\n";

// --pseudonyms without --thorough.
inline constexpr char kPseudonymsWithoutThorough[] = "--pseudonyms werkt alleen samen met --thorough.";

// After a default run that copied lines with values the thorough run masks:
// their number, and the option that masks them too.
std::string CommandLineUnmaskedLinesMessage(std::uint64_t lines);
