#include "execute_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "desktop_launch.h"
#include "qt_text.h"

namespace zdarki {
namespace {

bool sameName(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The last word of the player's parameters names the sound; the Windows media path of the
// program's own sound stands for the bundled file.
QString soundArgument(const std::string& parameters, const QString& bundled) {
  const QStringList words = qtText(parameters).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return bundled;
  const QString& last = words.last();
  return last.endsWith(QLatin1String("\\zdarki.wav"), Qt::CaseInsensitive) ? bundled : last;
}

// The editor by the desktop's choice for plain text, not by the file's type: the help
// file's name makes xdg-open look for a Windows help viewer, so xdg-open comes last.
bool openInTextEditor(const ShellRequest& request, const StandInEnvironment& environment) {
  const QString file = qtText(request.parameters);
  const QString folder = qtText(request.directory);
  // "gvim -f", "kate -n": the program and its arguments, split at blanks, double quotes
  // keeping a word whole, never run through a shell; the file goes last.
  const QStringList chosen = QProcess::splitCommand(environment.variable("ZDARKI_EDITOR"));
  if (!chosen.isEmpty()) return environment.start({chosen.front(), chosen.mid(1) << file}, folder);
  if (environment.openWithDesktopTextEditor(file)) return true;
  const QString xdgOpen = environment.findProgram(QStringLiteral("xdg-open"));
  return !xdgOpen.isEmpty() && environment.start({xdgOpen, {file}}, folder);
}

StandInCommand playerFor(const ShellRequest& request, const StandInEnvironment& environment) {
  QString player = environment.variable("ZDARKI_PLAYER");
  for (const char* candidate : {"pw-play", "paplay", "aplay"}) {
    if (player.isEmpty()) player = environment.findProgram(QLatin1String(candidate));
  }
  if (player.isEmpty()) return {};
  return {player, {soundArgument(request.parameters, environment.soundFile)}};
}

QString installedSoundFile() {
  const QString besideProgram =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zdarki/zdarki.wav");
  if (QFileInfo::exists(besideProgram)) return QFileInfo(besideProgram).canonicalFilePath();
  return QStringLiteral(ZDARKI_DATA_DIR "/zdarki.wav");  // a program run from its build folder
}

}  // namespace

bool fitsShellBuffers(const ShellRequest& request) {
  return request.file.size() <= kShellTextLimit && request.parameters.size() <= kShellTextLimit &&
         request.directory.size() <= kShellTextLimit;
}

StandInCommand standInFor(const ShellRequest& request, const StandInEnvironment& environment) {
  if (sameName(request.file, "mplayer.exe")) return playerFor(request, environment);
  return {qtText(request.file), QProcess::splitCommand(qtText(request.parameters))};
}

int startStandIn(const ShellRequest& request, const StandInEnvironment& environment) {
  bool started = false;
  if (sameName(request.file, "notepad.exe")) {
    started = openInTextEditor(request, environment);
  } else {
    const StandInCommand command = standInFor(request, environment);
    started = !command.program.isEmpty() && environment.start(command, qtText(request.directory));
  }
  return started ? kShellStarted : kShellFileNotFound;
}

std::string noEditorMessage(const std::string& path) {
  return "Żaden edytor nie otworzył pliku:\r" + path +
         "\rEdytor można wskazać w zmiennej środowiskowej ZDARKI_EDITOR, np. ZDARKI_EDITOR=mousepad";
}

StandInEnvironment systemEnvironment() {
  return {
      [](const char* name) { return qEnvironmentVariable(name); },
      [](const QString& name) { return QStandardPaths::findExecutable(name); }, installedSoundFile(),
      [](const StandInCommand& command, const QString& folder) {
        return QProcess::startDetached(command.program, command.arguments, folder);
      },
      [](const QString& file) { return openWithDesktopTextEditor(QFile::encodeName(file).toStdString()); }};
}

int startDetached(const ShellRequest& request) { return startStandIn(request, systemEnvironment()); }

}  // namespace zdarki
