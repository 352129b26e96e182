/*
 * Stores the maker's and the program's details as registry values and reads them back. Nothing is
 * cached: each reader is a fresh registry operation and gives what the store holds at that moment.
 * A failed read comes back as "", which the version comparison takes as 0 and the choice readers
 * as false.
 */
#include "ProgramInfo.h"

#include <charconv>
#include <initializer_list>

#include "BuildSettings.h"
#include "ProgramFolder.h"
#include "RegistryAccess.h"

namespace {

constexpr TRegRoot kRoot = TRegRoot::CurrentUser;
constexpr std::string_view kMakerKey = "Software\\Vantorel\\";
constexpr std::string_view kProgramBase = "Software\\Vantorel\\Quillmask\\1.00\\";
constexpr std::string_view kContactVersion = "4";

struct TNamedValue {
  std::string_view name;
  std::string_view data;
};

// Each value is an operation of its own, so the values written before a failure stay.
void WriteAll(std::string_view basePath, std::string_view suffix, std::initializer_list<TNamedValue> values) {
  const TRegWrite writer;
  for (const TNamedValue& value : values) writer.Write(kRoot, basePath, suffix, value.name, value.data);
}

std::string ReadMaker(std::string_view name) { return TRegRead().Read(kRoot, kMakerKey, "", name); }
std::string ReadProgram(std::string_view name) { return TRegRead().Read(kRoot, kProgramBase, "Programma", name); }

}  // namespace

int NormaliseVersion(std::string_view text) {
  if (text.empty()) return 0;
  std::string digits(text);
  if (const std::size_t point = digits.find('.'); point != std::string::npos) digits.erase(point, 1);
  if (digits.size() < 3) digits.append(3 - digits.size(), '0');
  int number = 0;
  // The check on end is needed because from_chars stops at a second point without an error:
  // "4.1.2" becomes "41.2", is read as 41 and gives 0.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

void RegisterProgramInfo() {
  if (ReadMaker("Logo").empty() || ReadMaker("Naam").empty()) {
    WriteAll(kMakerKey, "", {{"Logo", "Vantorel"}, {"Naam", kMakerName}});
  }

  // A newer program of the same maker may have left newer contact data.
  if (NormaliseVersion(ReadMaker("Versie")) < NormaliseVersion(kContactVersion)) {
    // "Versie" goes last: a start cut off before it leaves the old number, or none, so the next
    // start writes the whole group again.
    WriteAll(kMakerKey, "",
             {{"Adres", kMakerAddress},
              {"Postcode", kMakerPostCode},
              {"Plaats", kMakerTown},
              {"Telefoon", kMakerTelephone},
              {"GiroNummer", kMakerGiroNumber},
              {"Email", kMakerEmail},
              {"HomePage", kMakerHomepage},
              {"Versie", kContactVersion}});
  }

  // Takes the key directly below the maker's, not the program record of the same name below
  // "Quillmask\1.00".
  TRegDeleteBool().Delete(kRoot, kMakerKey, "Programma");
  const std::string folder = ProgramFolder();
  // "Grondig" and "Schuilnamen" are not among these values, so the user's choices survive a new
  // start.
  WriteAll(kProgramBase, "Programma\\",
           {{"Naam", "Quillmask"},
            {"Versie", kProgramVersion},
            {"Datum", "10 september 2006"},
            {"Exe", "Quillmask.exe"},
            {"Help", "Quillmask.hlp"},
            {"Email", kSupportEmail},
            {"Path", folder}});
}

std::string ReadMailAddress() { return ReadProgram("Email"); }
// Finds the value written as "HomePage", since names match without regard to letter case.
std::string ReadHomepageAddress() { return ReadMaker("Homepage"); }
std::string ReadProgramName() { return ReadProgram("Naam"); }
std::string ReadProgramVersion() { return ReadProgram("Versie"); }
std::string ReadProgramDate() { return ReadProgram("Datum"); }
std::string ReadMakerName() { return ReadMaker("Naam"); }
std::string ReadMakerAddress() { return ReadMaker("Adres"); }
std::string ReadMakerPostCode() { return ReadMaker("PostCode"); }
std::string ReadMakerTown() { return ReadMaker("Plaats"); }
std::string ReadMakerTelephone() { return ReadMaker("Telefoon"); }
std::string ReadMakerLogo() { return ReadMaker("Logo"); }

// Anything but exactly "1" counts as false.
bool ReadThoroughChoice() { return ReadProgram("Grondig") == "1"; }
void WriteThoroughChoice(bool thorough) { WriteAll(kProgramBase, "Programma\\", {{"Grondig", thorough ? "1" : "0"}}); }
bool ReadPseudonymChoice() { return ReadProgram("Schuilnamen") == "1"; }
void WritePseudonymChoice(bool pseudonyms) {
  WriteAll(kProgramBase, "Programma\\", {{"Schuilnamen", pseudonyms ? "1" : "0"}});
}
