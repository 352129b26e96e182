#pragma once
// Every text the windows show, in UTF-8, shared by the Qt window and the
// Windows window so that the two cannot drift apart, and the run's texts
// that the command line shows too (the command line's own texts:
// uCommandLineTexts.h). Spaces inside the texts are part of them
// (" Uitvoeren ", "  regels gelezen").

#include <array>
#include <cstdint>
#include <string>

#include "RunInterfaces.h"

// The application's name: the main window's caption and that of every
// message box and error box.
inline constexpr char kApplicationTitle[] = "Quillmask";

// Main window: the toolbar's buttons, left to right, and the two labels.
inline constexpr char kOpenenCaption[] = "Openen";
inline constexpr char kOpslaanCaption[] = "Opslaan";
inline constexpr char kUitvoerenCaption[] = " Uitvoeren ";
inline constexpr char kAfsluitenCaption[] = "Afsluiten";
inline constexpr char kBestandOpenenLabel[] = "Welk bestand moet geopend worden :";
inline constexpr char kBestandOpslaanLabel[] = "Met welke naam moet het bestand opgeslagen worden :";

// The file dialogs: their titles and their one filter, as shown and as matched.
inline constexpr char kOpenDialogTitle[] = "Openen GedCom bestand";
inline constexpr char kSaveDialogTitle[] = "Opslaan GedCom bestand";
inline constexpr char kFilterName[] = "GedCom bestanden (*.ged)";
inline constexpr char kFilterPattern[] = "*.ged";

// The status bar's panels: the words each shows after two spaces by
// default, and without them before the first change.
inline constexpr char kStatusIndent[] = "  ";
inline constexpr std::array<const char*, 3> kStatusDefaultWords = {"regels gelezen", "(dd:uu:mm:ss)",
                                                                   "regels geschreven"};

// The popup menu, top to bottom; the keys are shown at the right of their items.
inline constexpr char kHelpItem[] = "Help";
inline constexpr char kEmailItem[] = "Email";
inline constexpr char kHomepageItem[] = "Homepage";
inline constexpr char kInfoItem[] = "Info";
inline constexpr char kGrondigItem[] = "Grondig anonimiseren";
inline constexpr char kSchuilnamenItem[] = "Schuilnamen gebruiken";

// The help window.
inline constexpr char kHelpCaption[] = "Help";
inline constexpr char kHelpLabel[] = "Uitleg bij dit programma :";
inline constexpr std::array<const char*, 10> kHelpLines = {
    "Met dit programma is het mogelijk in een GedCom bestand de gegevens :",
    "   - met de tag NAME te wijzigen in \"+++\" en \"***\";",
    "   - met de tag NOTE geheel te verwijderen.",
    "Zo kan het bestand dan als testbestand aan iemand gestuurd worden, zonder dat alle",
    "gegevens vrij gegeven worden.",
    "* Grondig: wie nog kan leven (naar geboorte, overlijden of familie), houdt",
    "     bij data alleen het jaar, en zijn plaatsen worden gemaskeerd.",
    "* Een GedComBestand kan ook geopend worden wanneer het bestand gesleept wordt",
    "     naar dit programma Quillmask en daarop losgelaten wordt.",
    "Via e-mail kunnen problemen, wensen, maar ook goedkeuring geuit worden.",
};
inline constexpr char kSluitenCaption[] = "Sluiten";

// What the windows themselves say when they refuse or fail: after the name
// that the save dialog refuses because its folder does not exist, and when
// a window cannot be made.
inline constexpr char kFolderMissingMessage[] = "\nDe map bestaat niet.\nControleer of de juiste naam is opgegeven.";
inline constexpr char kWindowNotCreatedMessage[] = "Het venster kan niet gemaakt worden.";

// The information window: its fixed texts, and the placeholders that its
// first showing overwrites.
inline constexpr char kInfoCaption[] = "Informatie";
inline constexpr char kVersionPrefix[] = "versie ";
inline constexpr char kTownSeparator[] = "  ";  // between postal code and town
inline constexpr char kInlichtingenLabel[] = "Inlichtingen bij :";
inline constexpr char kProgramNamePlaceholder[] = "Programma naam";
inline constexpr char kVersionPlaceholder[] = "Versie nummer";
inline constexpr char kDatePlaceholder[] = "Versie datum";
inline constexpr char kMakerNamePlaceholder[] = "Naam";
inline constexpr char kAddressPlaceholder[] = "Adres";
inline constexpr char kTownPlaceholder[] = "Postcode  Plaats";
inline constexpr char kTelephonePlaceholder[] = "Telefoon";
inline constexpr char kLogoPlaceholder[] = "Logo";

// The shell requests of "Email" and "Homepage": the verb, and what goes
// before the support address.
inline constexpr char kShellVerb[] = "Open";
inline constexpr char kMailtoPrefix[] = "Mailto:";

// After a default run that copied lines with values the thorough run masks:
// their number, and the menu item that masks them too.
std::string UnmaskedLinesMessage(std::uint64_t lines);

// How a run ended, and its progress, as the command line and both windows
// show them.

// Why a run was refused: the plain message box's text, and the command
// line's message.
const char* RefusalMessage(TRefusal refusal);

// An input/output failure: the error box's text, and the command line's
// message. The Windows error number's text ("File not found", "Invalid
// filename", "Too many open files", "File access denied", and "I/O error 32"
// for any other number) with WithFullStop.
std::string InOutErrorMessage(int errorNumber);

// The text of an error as the error box shows it: a full stop is added
// unless the text is empty or already ends in a character that sorts at or
// below the full stop (".", "!", ")", ",", "-", a blank, ...).
std::string WithFullStop(std::string text);

// The counts of lines read and written: "gelezen : 12", "geschreven : 12".
// The elapsed time is FormatDuration's (Duration.h).
std::string LinesReadText(std::uint64_t lines);
std::string LinesWrittenText(std::uint64_t lines);
