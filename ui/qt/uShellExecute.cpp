#include "uShellExecute.h"

#include <utility>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

TShellLauncher& CurrentLauncher() {
  static TShellLauncher launcher = LaunchOnDesktop;
  return launcher;
}

// A URI's scheme is case-insensitive, but some desktops look up its handler
// by the scheme as it is written: "Mailto:" would find no mail program.
QString WithLowerCaseScheme(QString text) {
  static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*(?=:)");
  const QRegularExpressionMatch match = scheme.match(text);
  if (match.hasMatch()) text.replace(0, match.capturedLength(), match.captured().toLower());
  return text;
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
  static_cast<void>(QProcess::startDetached("xdg-open", {WithLowerCaseScheme(QString::fromStdString(request.file))}));
}

TShellLauncherOverride::TShellLauncherOverride(TShellLauncher launcher)
    : previous_(std::exchange(CurrentLauncher(), std::move(launcher))) {}

TShellLauncherOverride::~TShellLauncherOverride() { CurrentLauncher() = std::move(previous_); }
