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

// Texts in Windows-1250, as the program passes them.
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
};

struct StandInCommand {
  QString program;  // empty when there is none to start
  QStringList arguments;
  friend bool operator==(const StandInCommand&, const StandInCommand&) = default;
};

// "notepad.exe": ZDARKI_EDITOR or xdg-open, with the file. "mplayer.exe": ZDARKI_PLAYER or the
// first of pw-play, paplay and aplay on PATH, with the bundled sound in place of the Windows
// path. Any other program is started by its own name with its parameters.
StandInCommand standInFor(const ShellRequest& request, const StandInEnvironment& environment);

// The process's environment, PATH and the installed sound file.
StandInEnvironment systemEnvironment();

}  // namespace zdarki
