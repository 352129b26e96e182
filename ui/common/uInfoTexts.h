#pragma once
// What the information window shows below its fixed texts: its lines as
// they are composed from the program and maker records.

#include <string>

struct TInfoTexts {
  std::string programName;  // lblProgrammaNaam: the program's "Naam"
  std::string version;      // lblVersieNummer: "versie " and the program's "Versie"
  std::string date;         // lblVersieDatum: the program's "Datum"
  std::string makerName;    // lblNaam: the maker's "Naam"
  std::string address;      // lblAdres: the maker's "Adres"
  std::string town;         // lblWoonplaats: the maker's "PostCode", two spaces, "Plaats"
  std::string telephone;    // lblTelefoon: the maker's "Telefoon"
  std::string logo;         // lblSoftware: the maker's "Logo"
};

// Reads, in this order, the program's "Naam", "Versie", "Datum" and the
// maker's "Naam", "Adres", "PostCode" and "Plaats", "Telefoon", "Logo". A
// value that cannot be read is empty: the version line then reads "versie "
// alone, and the town line always holds the two spaces. A store locked by
// another program delays the reading by one budget at most.
TInfoTexts ReadInfoTexts();
