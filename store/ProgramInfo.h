#pragma once
// The maker record ("Software\Vantorel\") and this program's record (subkey
// "Programma" of "Software\Vantorel\Quillmask\1.00\") under the current user's
// registry root. The program writes them at start-up from built-in values; the
// windows read them back with the readers below. Nothing here reports a
// failure: what cannot be written stays unwritten, what is missing reads "".

#include <string>
#include <string_view>

// Writes the maker's identity values if either is missing, the contact values
// unless a contact group of version "4" or newer is stored, deletes the
// obsolete key "Software\Vantorel\Programma" with everything below it, and
// writes the seven program values, "Path" being the running program's folder.
void RegisterProgramInfo();                 // start-up registration
// A version text as a number for comparing: the first "." removed, "0"s
// appended up to three characters, read as a decimal integer ("4" 400, "4.1"
// 410, "10" 100). An empty text, or one that is no number, gives 0.
int NormaliseVersion(std::string_view text);
// Readers of the records (each one TRegRead.Read under the current user's root):
std::string ReadMailAddress();      // program record "Email"  -> the main window's mail address
std::string ReadHomepageAddress();  // maker record "Homepage" -> the main window's homepage
std::string ReadProgramName();      // program "Naam"
std::string ReadProgramVersion();   // program "Versie"
std::string ReadProgramDate();      // program "Datum"
std::string ReadMakerName();        // maker "Naam"
std::string ReadMakerAddress();     // maker "Adres"
std::string ReadMakerPostCode();    // maker "PostCode"
std::string ReadMakerTown();        // maker "Plaats"
std::string ReadMakerTelephone();   // maker "Telefoon"
std::string ReadMakerLogo();        // maker "Logo"

// The window's choice of the thorough run, kept in the program record as
// "Grondig" = "1" or "0" across starts; a missing value reads false.
bool ReadThoroughChoice();
void WriteThoroughChoice(bool thorough);
// The window's choice of pseudonyms for thorough runs, kept beside it as
// "Schuilnamen" = "1" or "0"; a missing value reads false.
bool ReadPseudonymChoice();
void WritePseudonymChoice(bool pseudonyms);
