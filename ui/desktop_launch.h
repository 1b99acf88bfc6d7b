#pragma once
// The desktop's text editor, started as the desktop itself starts it. This is the one file
// of the window that talks to GLib, and its header names nothing of GLib or Qt: Qt's
// `signals` keyword would clash with GLib's headers.
#include <string>

namespace zdarki {

// Opens the local file `path` (relative paths count from the current folder) with the
// desktop's application for plain text, launched through GLib's desktop-entry launcher as
// GNOME launches it: Terminal=true runs the program in a terminal, the field codes take the
// file, TryExec rules out an entry whose program is missing, Path is the folder it runs
// in. Plain text is asked for whatever the file's name: the help file's ".hlp" is typed
// as a Windows help file, which no desktop opens as text. False when there is no such
// application or it could not be started (a terminal program with no terminal, say).
bool openWithDesktopTextEditor(const std::string& path);

}  // namespace zdarki
