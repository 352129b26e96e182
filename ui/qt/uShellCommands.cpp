/*
 * Turns each address into a request, then moves its verb and file into ShellExecute, which takes
 * both by value.
 */
#include "uShellCommands.h"

#include <utility>

#include "uShellExecute.h"
#include "uShellRequests.h"

namespace {

void Open(TShellRequest request) { ShellExecute(std::move(request.verb), std::move(request.file)); }

}  // namespace

void OpenMailTo(const std::string& mailAddress) { Open(MailToRequest(mailAddress)); }

void OpenHomepage(const std::string& homepageAddress) { Open(HomepageRequest(homepageAddress)); }
