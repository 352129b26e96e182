#pragma once

#include <string>
#include <string_view>

void RegisterProgramInfo();                 // start-up registration
int NormaliseVersion(std::string_view text);
// Readers of the records (each one TRegRead.Read under the current user's root):
std::string ReadMailAddress();      // program record "Email"  -> main window's MailAddress
std::string ReadHomepageAddress();  // maker record "Homepage" -> main window's HomepageAddress
std::string ReadProgramName();      // program "Naam"
std::string ReadProgramVersion();   // program "Versie"
std::string ReadProgramDate();      // program "Datum"
std::string ReadMakerName();        // maker "Naam"
std::string ReadMakerAddress();     // maker "Adres"
std::string ReadMakerPostCode();    // maker "PostCode"
std::string ReadMakerTown();        // maker "Plaats"
std::string ReadMakerTelephone();   // maker "Telefoon"
std::string ReadMakerLogo();        // maker "Logo"
