#include "execute_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kQueryMilliseconds = 5000;  // xdg-mime is a shell script reading a few files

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

// Desktop entries' field codes for the files or addresses the program is given.
bool isFileFieldCode(const QString& word) {
  return word == QLatin1String("%f") || word == QLatin1String("%F") || word == QLatin1String("%u") ||
         word == QLatin1String("%U");
}

// The editor by its desktop, not by the file's type: the help file's name makes xdg-open
// look for a Windows help viewer.
StandInCommand editorFor(const ShellRequest& request, const StandInEnvironment& environment) {
  const QString file = qtText(request.parameters);
  // "gvim -f", "kate -n": the program and its arguments, split at blanks, double quotes
  // keeping a word whole, never run through a shell; the file goes last.
  const QStringList chosen = QProcess::splitCommand(environment.variable("ZDARKI_EDITOR"));
  if (!chosen.isEmpty()) return {chosen.front(), chosen.mid(1) << file};
  StandInCommand desktopEditor = desktopEntryCommand(environment.textEditorExec(), file);
  if (!desktopEditor.program.isEmpty()) return desktopEditor;
  return {QStringLiteral("xdg-open"), {file}};
}

// The Exec line of the desktop's default application for plain text, as xdg-mime names it;
// empty when there is none.
QString defaultTextEditorExec() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
  if (!query.waitForFinished(kQueryMilliseconds) || query.exitStatus() != QProcess::NormalExit) {
    query.kill();
    return {};
  }
  const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput());
  const QString desktopId = answer.split(QRegularExpression(QStringLiteral("[;\\n]"))).first().trimmed();
  if (desktopId.isEmpty()) return {};
  QFile entry(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId));
  if (!entry.open(QIODevice::ReadOnly)) return {};
  return desktopEntryExec(QString::fromUtf8(entry.readAll()));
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
  const bool started = QProcess::startDetached(command.program, command.arguments, qtText(request.directory));
  return started ? kShellStarted : kShellFileNotFound;
}
#endif

}  // namespace

QString desktopEntryExec(const QString& entry) {
  bool inMainGroup = false;
  for (const QString& line : entry.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) inMainGroup = trimmed == QLatin1String("[Desktop Entry]");
    else if (inMainGroup && trimmed.startsWith(QLatin1String("Exec="))) return trimmed.mid(5);
  }
  return {};
}

StandInCommand desktopEntryCommand(const QString& exec, const QString& file) {
  const QStringList words = QProcess::splitCommand(exec);
  if (words.isEmpty() || words.front().startsWith(QLatin1Char('%'))) return {};
  QStringList arguments;
  bool filePlaced = false;
  for (QString word : words) {
    if (isFileFieldCode(word)) {
      if (!filePlaced) arguments << file;
      filePlaced = true;
    } else if (word.size() == 2 && word.front() == QLatin1Char('%') && word != QLatin1String("%%")) {
      continue;  // an icon, a name or the entry's own path: nothing the editor needs
    } else {
      arguments << word.replace(QLatin1String("%%"), QLatin1String("%"));
    }
  }
  if (!filePlaced) arguments << file;
  const QString program = arguments.takeFirst();
  return {program, arguments};
}

bool fitsShellBuffers(const ShellRequest& request) {
  return request.file.size() <= kShellTextLimit && request.parameters.size() <= kShellTextLimit &&
         request.directory.size() <= kShellTextLimit;
}

StandInCommand standInFor(const ShellRequest& request, const StandInEnvironment& environment) {
  if (sameName(request.file, "notepad.exe")) return editorFor(request, environment);
  if (sameName(request.file, "mplayer.exe")) return playerFor(request, environment);
  return {qtText(request.file), QProcess::splitCommand(qtText(request.parameters))};
}

StandInEnvironment systemEnvironment() {
  return {[](const char* name) { return qEnvironmentVariable(name); },
          [](const QString& name) { return QStandardPaths::findExecutable(name); }, installedSoundFile(),
          defaultTextEditorExec};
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
