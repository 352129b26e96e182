#include "CommandLine.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "ConsoleProgress.h"
#include "RunAnonymisation.h"
#include "uTeksten.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitInOutError = 1;
constexpr int kExitUsage = 2;

// Also the source of the manual page's synopsis, description, options and
// exit statuses (packaging/man/make-man-page.sh): keep its layout of a
// "Gebruik:" line, headings ending in ":" after an empty line, and entries
// indented, with two blanks between term and text.
constexpr const char* kUsage =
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
    "                  behoud van de regels\n"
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

struct TCommandLine {
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool thorough = false;
  bool pseudonyms = false;
  bool unknownOption = false;
  std::vector<std::string> names;
};

// Options may stand anywhere before "--"; "-" on its own is a name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.names.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "-q" || argument == "--quiet") {
      line.quiet = true;
    } else if (argument == "--thorough") {
      line.thorough = true;
    } else if (argument == "--pseudonyms") {
      line.pseudonyms = true;
    } else {
      line.unknownOption = true;
    }
  }
  return line;
}

// A console has no busy state to show.
class TConsoleHost final : public IRunHost {
 public:
  void BeginBusy() override {}
  void EndBusy() override {}
};

void PrintMessage(const std::string& text) { std::fprintf(stderr, "quillmask-cli: %s\n", text.c_str()); }

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments) {
  const TCommandLine line = ParseCommandLine(arguments);
  if (line.help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (line.version) {
    std::puts("quillmask-cli " QUILLMASK_VERSION);
    return kExitOk;
  }
  if (line.unknownOption || line.names.size() != 2) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  if (line.pseudonyms && !line.thorough) {
    std::fputs("quillmask-cli: --pseudonyms werkt alleen samen met --thorough.\n", stderr);
    return kExitUsage;
  }

  TConsoleProgress progress(stderr, !line.quiet);
  TConsoleHost host;
  const TRunResult result = RunAnonymisation(line.names[0], line.names[1], progress, host,
                                             TRunOptions{.thorough = line.thorough,
                                                         .pseudonyms = line.pseudonyms,
                                                         .acceptStreamInput = true,
                                                         .dashIsStandardStream = true});
  switch (result.end) {
    case TRunEnd::Refused:
      PrintMessage(RefusalMessage(result.refusal));
      return kExitUsage;
    case TRunEnd::Failed:
      PrintMessage(InOutErrorMessage(result.errorNumber));
      return kExitInOutError;
    case TRunEnd::Done:
      break;
  }
  if (result.unmaskedLines > 0) {
    std::fprintf(stderr,
                 "quillmask-cli: %" PRIu64 " %s met naamdelen of andere persoonsgegevens ongemaskeerd gekopieerd; "
                 "met --thorough worden ze gemaskeerd.\n",
                 result.unmaskedLines, result.unmaskedLines == 1 ? "regel" : "regels");
  }
  return kExitOk;
}
