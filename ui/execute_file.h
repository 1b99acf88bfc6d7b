#pragma once
// Starting another program: the one way the window starts the text editor and the sound
// player. The window hands over what it would give the Windows shell; on Linux the request
// is mapped to a stand-in: a program started detached with an argument list and no shell,
// or the desktop's text editor started as the desktop starts it.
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
constexpr bool shellStarted(int result) { return result > 32; }

// Each text of a request goes through a buffer of 80 characters, its terminating zero included.
constexpr std::size_t kShellTextLimit = 79;
bool fitsShellBuffers(const ShellRequest& request);

// The platform's starter: on Windows the shell itself, elsewhere the stand-in started detached.
int startDetached(const ShellRequest& request);

struct StandInCommand {
  QString program;  // empty when there is none to start
  QStringList arguments;
  friend bool operator==(const StandInCommand&, const StandInCommand&) = default;
};

// What the Linux stand-in of a request is made of.
struct StandInEnvironment {
  std::function<QString(const char* name)> variable;        // empty when not set
  std::function<QString(const QString& name)> findProgram;  // empty when not on PATH
  QString soundFile;                                        // the bundled zdarki.wav
  // Starts a command detached in a folder (empty: the current one); true when it started.
  std::function<bool(const StandInCommand& command, const QString& folder)> start;
  // Opens a file with the desktop's application for plain text; true when it started.
  std::function<bool(const QString& file)> openWithDesktopTextEditor;
};

// "mplayer.exe": ZDARKI_PLAYER or the first of pw-play, paplay and aplay on PATH, with the
// bundled sound in place of the Windows path. Any other program but the editor is started
// by its own name with its parameters.
StandInCommand standInFor(const ShellRequest& request, const StandInEnvironment& environment);

// Starts the stand-in of a request; returns as the shell does. "notepad.exe" opens its file
// with the first of: ZDARKI_EDITOR (a program and its arguments, split at blanks without a
// shell, the file last); the desktop's application for plain text; xdg-open. An editor
// named in ZDARKI_EDITOR that cannot start is not replaced by another.
int startStandIn(const ShellRequest& request, const StandInEnvironment& environment);

// What the window says when no editor opened a file: the file's full path and where to name
// an editor.
std::string noEditorMessage(const std::string& path);

// The process's environment, PATH, the installed sound file, detached processes and the
// desktop's text editor.
StandInEnvironment systemEnvironment();

}  // namespace zdarki
