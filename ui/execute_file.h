#pragma once
// Starting another program: the one way the window starts the text editor and the sound
// player. The window hands over what it would give the Windows shell; on Linux the request
// is mapped to a stand-in program started detached, with an argument list and no shell.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

namespace zdarki {

// Texts in UTF-8, as the program passes them.
struct ShellRequest {
  WId owner = 0;  // the window that starts the program
  std::string file;
  std::string parameters;
  std::string directory;  // empty: the current folder
  int showCommand = 0;    // a Windows show command, e.g. 5 shown, 2 minimised
};

// Starts a request; returns above 32 when the program started, an error code otherwise.
using ProgramStarter = std::function<int(const ShellRequest&)>;

constexpr int kShellStarted = 33;
constexpr int kShellFileNotFound = 2;

// Each text of a request goes through a buffer of 80 characters, its terminating zero included.
constexpr std::size_t kShellTextLimit = 79;
bool fitsShellBuffers(const ShellRequest& request);

// The platform's starter: on Windows the shell itself, elsewhere the stand-in started detached.
int startDetached(const ShellRequest& request);

// What the Linux stand-in of a request is made of.
struct StandInEnvironment {
  std::function<QString(const char* name)> variable;       // empty when not set
  std::function<QString(const QString& name)> findProgram;  // empty when not on PATH
  QString soundFile;                                        // the bundled zdarki.wav
  std::function<QString()> textEditorExec;  // the desktop's editor for plain text: its Exec line
};

struct StandInCommand {
  QString program;  // empty when there is none to start
  QStringList arguments;
  friend bool operator==(const StandInCommand&, const StandInCommand&) = default;
};

// "notepad.exe": ZDARKI_EDITOR, else the desktop's editor for plain text, else xdg-open, with
// the file. "mplayer.exe": ZDARKI_PLAYER or the
// first of pw-play, paplay and aplay on PATH, with the bundled sound in place of the Windows
// path. Any other program is started by its own name with its parameters.
StandInCommand standInFor(const ShellRequest& request, const StandInEnvironment& environment);

// The Exec line of a desktop entry's main group; empty when it has none.
QString desktopEntryExec(const QString& entry);

// A desktop entry's Exec line as a command that opens `file`: the file in place of the first
// file field code (%f %F %u %U), or last when there is none; other field codes dropped.
// Empty when the line names no program.
StandInCommand desktopEntryCommand(const QString& exec, const QString& file);

// The process's environment, PATH, the installed sound file and the desktop's text editor.
StandInEnvironment systemEnvironment();

}  // namespace zdarki
