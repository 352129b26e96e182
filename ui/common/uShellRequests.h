#pragma once
// What the popup menu's "Email" and "Homepage" ask the desktop to open: the
// shell's verb "Open" with the text to open. An empty address is handed
// over as it is.

#include <string>
#include <string_view>

struct TShellRequest {
  std::string verb;  // "Open"
  std::string file;  // the text to open, handed over exactly, empty included
};

// "Email": a new message to mailAddress, by opening "Mailto:" + mailAddress.
TShellRequest MailToRequest(std::string_view mailAddress);

// "Homepage": homepageAddress itself, for the web browser.
TShellRequest HomepageRequest(std::string_view homepageAddress);
