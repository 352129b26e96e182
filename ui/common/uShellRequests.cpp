/*
 * Composes requests that own their text, so the address views need only last the call.
 */
#include "uShellRequests.h"

#include "uTeksten.h"

TShellRequest MailToRequest(std::string_view mailAddress) {
  return {kShellVerb, std::string(kMailtoPrefix).append(mailAddress)};
}

TShellRequest HomepageRequest(std::string_view homepageAddress) { return {kShellVerb, std::string(homepageAddress)}; }
