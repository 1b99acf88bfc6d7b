#include "execute_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

#include "qt_text.h"

namespace zdarki {
namespace {

bool sameName(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The last word of the player's parameters names the sound; the Windows media path of the
// program's own sound stands for the bundled file.
QString soundArgument(const std::string& parameters, const QString& bundled) {
  const QStringList words = fromCp1250(parameters).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return bundled;
  const QString& last = words.last();
  return last.endsWith(QLatin1String("\\zdarki.wav"), Qt::CaseInsensitive) ? bundled : last;
}

StandInCommand editorFor(const ShellRequest& request, const StandInEnvironment& environment) {
  const QString chosen = environment.variable("ZDARKI_EDITOR");
  return {chosen.isEmpty() ? QStringLiteral("xdg-open") : chosen, {fromCp1250(request.parameters)}};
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
  const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zdarki/zdarki.wav");
  if (QFileInfo::exists(besideProgram)) return QFileInfo(besideProgram).canonicalFilePath();
  return QStringLiteral(ZDARKI_DATA_DIR "/zdarki.wav");  // a program run from its build folder
}

#ifndef Q_OS_WIN
int startStandIn(const ShellRequest& request) {
  const StandInCommand command = standInFor(request, systemEnvironment());
  if (command.program.isEmpty()) return kShellFileNotFound;
  const bool started = QProcess::startDetached(command.program, command.arguments, fromCp1250(request.directory));
  return started ? kShellStarted : kShellFileNotFound;
}
#endif

}  // namespace

bool fitsShellBuffers(const ShellRequest& request) {
  return request.file.size() <= kShellTextLimit && request.parameters.size() <= kShellTextLimit &&
         request.directory.size() <= kShellTextLimit;
}

StandInCommand standInFor(const ShellRequest& request, const StandInEnvironment& environment) {
  if (sameName(request.file, "notepad.exe")) return editorFor(request, environment);
  if (sameName(request.file, "mplayer.exe")) return playerFor(request, environment);
  return {fromCp1250(request.file), QProcess::splitCommand(fromCp1250(request.parameters))};
}

StandInEnvironment systemEnvironment() {
  return {[](const char* name) { return qEnvironmentVariable(name); },
          [](const QString& name) { return QStandardPaths::findExecutable(name); }, installedSoundFile()};
}

int startDetached(const ShellRequest& request) {
#ifdef Q_OS_WIN
  // The shell applies the file's default action; a result above 32 means started.
  const auto result = ShellExecuteA(reinterpret_cast<HWND>(request.owner), nullptr, request.file.c_str(),
                                    request.parameters.c_str(), request.directory.c_str(), request.showCommand);
  return static_cast<int>(reinterpret_cast<INT_PTR>(result));
#else
  return startStandIn(request);
#endif
}

}  // namespace zdarki
