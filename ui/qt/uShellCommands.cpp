#include "uShellCommands.h"

#include "uShellExecute.h"
#include "uTeksten.h"

void OpenMailTo(const std::string& mailAddress) { ShellExecute(kShellVerb, kMailtoPrefix + mailAddress); }

void OpenHomepage(const std::string& homepageAddress) { ShellExecute(kShellVerb, homepageAddress); }
