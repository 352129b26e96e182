#pragma once
// Hands a file or address to the desktop, the way the shell's "Open" request
// does: "Mailto:someone@example.org" opens the user's e-mail program, a web
// address the browser. A request is fire-and-forget: nothing comes back,
// whether a program took it or not, and nothing waits for that program.

#include <functional>
#include <string>

#include "uShellRequests.h"

using TShellLauncher = std::function<void(const TShellRequest&)>;

// Asks the desktop to apply verb to file, through the launcher in place
// (normally LaunchOnDesktop).
void ShellExecute(std::string verb, std::string file);

// The desktop's own launcher. For the verb "Open" (in any letter case) it
// starts xdg-open with file as its one and only argument, its URI scheme
// (the letters before the first ":") in lower case: directly, so no
// shell ever reads the text, and detached, so it is neither waited for nor
// left behind as a child of ours. Whether it could be started is not looked
// at. Other verbs have no meaning on this desktop and start nothing.
void LaunchOnDesktop(const TShellRequest& request);

// Puts another launcher in place for as long as it lives, then restores the
// one before; lets tests record what would be handed over without opening
// anything.
class TShellLauncherOverride {
 public:
  explicit TShellLauncherOverride(TShellLauncher launcher);
  ~TShellLauncherOverride();
  TShellLauncherOverride(const TShellLauncherOverride&) = delete;
  TShellLauncherOverride& operator=(const TShellLauncherOverride&) = delete;

 private:
  TShellLauncher previous_;
};
