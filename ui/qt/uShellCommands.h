#pragma once
// The popup menu's two desktop commands, given the addresses the main window
// read at start-up. Both go through ShellExecute with the verb "Open" and
// report nothing; an empty address is handed over as it is.

#include <string>

// "Email": opens a new message to mailAddress, by opening "Mailto:" + mailAddress.
void OpenMailTo(const std::string& mailAddress);

// "Homepage": opens homepageAddress itself in the web browser.
void OpenHomepage(const std::string& homepageAddress);
