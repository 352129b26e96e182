/*
 * Hands mail and homepage addresses to ShellExecute as "Open" requests.
 */
#include "uShellCommands.h"

#include "uShellExecute.h"

void OpenMailTo(const std::string& mailAddress) { ShellExecute("Open", "Mailto:" + mailAddress); }

void OpenHomepage(const std::string& homepageAddress) { ShellExecute("Open", homepageAddress); }
