#include "uShellExecute.h"

#include <utility>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

TShellLauncher& CurrentLauncher() {
  static TShellLauncher launcher = LaunchOnDesktop;
  return launcher;
}

}  // namespace

void ShellExecute(std::string verb, std::string file) {
  CurrentLauncher()(TShellRequest{std::move(verb), std::move(file)});
}

void LaunchOnDesktop(const TShellRequest& request) {
  if (QString::fromStdString(request.verb).compare("open", Qt::CaseInsensitive) != 0) return;
  // startDetached executes the program itself with the argument list as
  // given, without a shell, and double-forks so the opener becomes no child
  // of ours. A desktop without xdg-open simply opens nothing, as the shell
  // shows nothing for an address no program handles.
  static_cast<void>(QProcess::startDetached("xdg-open", {QString::fromStdString(request.file)}));
}

TShellLauncherOverride::TShellLauncherOverride(TShellLauncher launcher)
    : previous_(std::exchange(CurrentLauncher(), std::move(launcher))) {}

TShellLauncherOverride::~TShellLauncherOverride() { CurrentLauncher() = std::move(previous_); }
