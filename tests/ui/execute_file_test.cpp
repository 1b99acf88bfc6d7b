// What stands in for the Windows editor and media player, and what is started for them.
#include "ui/execute_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>

#include "../temporary_folder.h"

namespace zdarki {
namespace {

// What the launcher asked for, in order: "start <program> <arguments...>" or "desktop <file>".
struct LaunchLog {
  // Each launch is kept as one string with its parts joined by spaces, so a case compares the
  // whole sequence of launches with a single EXPECT_EQ.
  QStringList calls;
  // Tells the fake desktop launcher whether to report success. It defaults to failure, so only
  // cases that set it reach a desktop text editor.
  bool desktopEditorStarts = false;
  bool programsStart = true;
};

// Variables come from `variables`, and a name listed in `onPath` resolves to "/usr/bin/<name>".
// Any other name resolves to an empty string. With no log, nothing is recorded: program starts
// report success and the desktop editor reports failure.
StandInEnvironment environmentWith(QMap<QString, QString> variables, QStringList onPath,
                                   LaunchLog* log = nullptr) {
  return {[variables](const char* name) { return variables.value(QString::fromLatin1(name)); },
          [onPath](const QString& name) {
            return onPath.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
          },
          QStringLiteral("/opt/zdarki/share/zdarki/zdarki.wav"),
          [log](const StandInCommand& command, const QString&) {
            // Lets the mapping tests, which pass no log, see every program as started.
            if (log == nullptr) return true;
            // The joined form loses word boundaries. A quoted path with a blank reads as "start
            // /opt/my editor/kate -n zdarki.hlp".
            log->calls << (QStringList{QStringLiteral("start"), command.program} + command.arguments)
                              .join(QLatin1Char(' '));
            return log->programsStart;
          },
          [log](const QString& file) {
            if (log == nullptr) return false;
            log->calls << QStringLiteral("desktop ") + file;
            return log->desktopEditorStarts;
          }};
}

TEST(StandIn, MapsThePlayerToWhatTheSystemHas) {
  // The player is asked for with its parameters as given. Each expected command replaces them with
  // the sound path that the environment supplies.
  const ShellRequest player{0, "mplayer.exe", "/play /close c:\\windows\\media\\zdarki.wav", "", 2};
  const QString sound = QStringLiteral("/opt/zdarki/share/zdarki/zdarki.wav");
  struct Case {
    const char* what;
    ShellRequest request;
    QMap<QString, QString> variables;
    QStringList onPath;
    StandInCommand expected;
  };
  // Players are preferred in the order pw-play, paplay, aplay, and ZDARKI_PLAYER wins even with
  // aplay present. No player gives an empty command. Any other program keeps its name as given,
  // since gedit is not on the path, and has its parameters split at blanks.
  const Case cases[] = {
      {"PipeWire first", player, {}, {"aplay", "paplay", "pw-play"}, {"/usr/bin/pw-play", {sound}}},
      {"PulseAudio next", player, {}, {"aplay", "paplay"}, {"/usr/bin/paplay", {sound}}},
      {"ALSA last", player, {}, {"aplay"}, {"/usr/bin/aplay", {sound}}},
      {"chosen player", player, {{"ZDARKI_PLAYER", "/bin/true"}}, {"aplay"}, {"/bin/true", {sound}}},
      {"no player", player, {}, {}, {}},
      {"another program", {0, "gedit", "-s plik.txt", "", 5}, {}, {}, {"gedit", {"-s", "plik.txt"}}},
  };
  for (const Case& c : cases) {
    // Only the mapping is checked here, and nothing is started.
    EXPECT_EQ(standInFor(c.request, environmentWith(c.variables, c.onPath)), c.expected) << c.what;
  }
}

TEST(StandIn, TheEditorIsTheChosenOneThenTheDesktopsTextEditorThenXdgOpen) {
  const ShellRequest help{0, "notepad.exe", "zdarki.hlp", "", 5};
  struct Case {
    const char* what;
    QMap<QString, QString> variables;
    QStringList onPath;
    bool desktopEditorStarts;
    bool programsStart;
    QStringList calls;
    bool started;
  };
  // The cases cover several rules. A chosen editor is split like a command line but runs without a
  // shell, and a chosen editor that fails is not replaced. An all-blank choice counts as none.
  // xdg-open is tried only after the desktop's own editor fails.
  const Case cases[] = {
      {"chosen before the desktop's",
       {{"ZDARKI_EDITOR", "/usr/bin/vi"}},
       {"xdg-open"},
       true,
       true,
       {"start /usr/bin/vi zdarki.hlp"},
       true},
      {"chosen with its arguments",
       {{"ZDARKI_EDITOR", "gvim -f"}},
       {},
       true,
       true,
       {"start gvim -f zdarki.hlp"},
       true},
      {"a quoted program path",
       {{"ZDARKI_EDITOR", "\"/opt/my editor/kate\" -n"}},
       {},
       true,
       true,
       {"start /opt/my editor/kate -n zdarki.hlp"},
       true},
      {"no shell: ; and $ are plain text",
       {{"ZDARKI_EDITOR", "vi; rm $HOME"}},
       {},
       true,
       true,
       {"start vi; rm $HOME zdarki.hlp"},
       true},
      {"a chosen editor that cannot start is not replaced",
       {{"ZDARKI_EDITOR", "gvim"}},
       {"xdg-open"},
       true,
       false,
       {"start gvim zdarki.hlp"},
       false},
      {"blanks alone choose nothing",
       {{"ZDARKI_EDITOR", "   "}},
       {},
       true,
       true,
       {"desktop zdarki.hlp"},
       true},
      {"desktop's text editor", {}, {"xdg-open"}, true, true, {"desktop zdarki.hlp"}, true},
      {"no text editor: xdg-open",
       {},
       {"xdg-open"},
       false,
       true,
       {"desktop zdarki.hlp", "start /usr/bin/xdg-open zdarki.hlp"},
       true},
      {"nothing at all", {}, {}, false, true, {"desktop zdarki.hlp"}, false},
  };
  for (const Case& c : cases) {
    // The initializers follow the field order: calls, then desktopEditorStarts, then
    // programsStart.
    LaunchLog log{{}, c.desktopEditorStarts, c.programsStart};
    // The outcome comes from the launcher's answer alone. The log then shows what was tried on the
    // way there.
    EXPECT_EQ(shellStarted(startStandIn(help, environmentWith(c.variables, c.onPath, &log))), c.started)
        << c.what;
    EXPECT_EQ(log.calls, c.calls) << c.what;
  }
}

TEST(StandIn, EachTextFitsABufferOf80Characters) {
  // 79 characters pass and 80 fail, for each of the three texts checked.
  const std::string fits(79, 'x');
  const std::string tooLong(80, 'x');
  struct Case {
    ShellRequest request;
    bool fits;
  };
  const Case cases[] = {
      {{0, fits, fits, fits, 5}, true},
      {{0, tooLong, "", "", 5}, false},
      {{0, "notepad.exe", tooLong, "", 5}, false},
      {{0, "notepad.exe", "", tooLong, 5}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fitsShellBuffers(c.request), c.fits);
}

// The real launcher, each case in a process of its own (GLib reads the desktop's settings
// once per process) on a desktop set up in the test's folder: its applications, its choice
// for plain text, and a PATH that holds only the recording programs the case puts there.
// Every recording program writes its name, its folder and its arguments to "started".
class EditorOnADesktop : public InTemporaryFolder {
 protected:
  // The folders have separate roles: "bin" is the only PATH, "data/applications" holds the desktop
  // entries and "config" holds mimeapps.list. "none" is an empty system folder, "work" is where
  // the launcher runs, and "elsewhere" is the target of a Path= key.
  void SetUp() override {
    InTemporaryFolder::SetUp();
    for (const char* folder : {"bin", "data/applications", "config", "none", "work", "elsewhere"}) {
      QDir().mkpath(QString::fromLatin1(folder));
    }
    // Puts a real zdarki.txt in "work" so the file the launcher opens exists there.
    write("work/zdarki.txt", "30\n");
  }

  // Names are made absolute because the launcher runs from "work", where relative names would
  // point elsewhere.
  static QString at(const QString& name) { return QDir::current().absoluteFilePath(name); }

  // A program on the desktop's PATH that records how it was started.
  static void recordingProgram(const QString& name) {
    QFile file(at(QStringLiteral("bin/") + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written whole and then marked done, so that the test never reads half a record.
    file.write(
        QStringLiteral("#!/bin/sh\n"
                       "{ printf '%s\\n' \"${0##*/}\" \"$PWD\"; printf '%s\\n' \"$@\"; echo done; } > %1\n")
            .arg(at(QStringLiteral("started")))
            .toUtf8());
    file.close();
    // Without the owner's execute bit, a lookup on PATH would not run the script.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  }

  // The desktop's text editor: an entry for plain text, its choice in mimeapps.list.
  static void textEditorEntry(const QString& keys) {
    // The entry gets fixed keys for plain text, followed by the case's own keys, such as Exec=,
    // Terminal= or TryExec=.
    write("data/applications/editor.desktop",
          ("[Desktop Entry]\nType=Application\nName=Editor\nMimeType=text/plain;\n" + keys).toStdString());
    write("config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop\n");
  }

  // Runs the launcher for `file` from the folder "work"; true when it says an editor started.
  static bool opens(const QString& file, const QString& chosenEditor) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes the tester's own editor choice and session details so that they cannot steer the
    // launcher.
    for (const char* name : {"ZDARKI_EDITOR", "XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS"}) {
      environment.remove(QString::fromLatin1(name));
    }
    if (!chosenEditor.isEmpty()) environment.insert(QStringLiteral("ZDARKI_EDITOR"), chosenEditor);
    environment.insert(QStringLiteral("PATH"), at(QStringLiteral("bin")));
    environment.insert(QStringLiteral("HOME"), QDir::currentPath());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), at(QStringLiteral("data")));
    // Pointing the system data and config folders at an empty folder hides installed applications
    // and system defaults. Only this test's entry can then be chosen.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), at(QStringLiteral("none")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), at(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), at(QStringLiteral("none")));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setWorkingDirectory(at(QStringLiteral("work")));
    // The probe's path comes from a macro. It gets the file name exactly as the case gives it.
    launcher.start(QStringLiteral(OPEN_IN_EDITOR_PROBE), {file});
    EXPECT_TRUE(launcher.waitForFinished(30000));
    // A timeout fails the expectation, but the exit state is still read. Success needs both a
    // normal exit and code 0.
    return launcher.exitStatus() == QProcess::NormalExit && launcher.exitCode() == 0;
  }

  // The record of the program that was started: name, folder, arguments (waits up to 10 s).
  static QStringList started() {
    QFile record(at(QStringLiteral("started")));
    // Tries 200 times, 50 ms apart, for a limit of 10 s.
    for (int i = 0; i < 200; ++i) {
      if (record.open(QIODevice::ReadOnly)) {
        QStringList lines = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
        record.close();
        // The trailing newline leaves an empty last item. For "gui\n/w\nf\ndone\n" the five items
        // end with "done" and "", and the first three are returned.
        if (lines.size() >= 2 && lines.at(lines.size() - 2) == QLatin1String("done"))
          return lines.mid(0, lines.size() - 2);
      }
      QTest::qWait(50);
    }
    return {};
  }
};

TEST_F(EditorOnADesktop, EachDesktopOpensTheFileInItsWay) {
  const QString work = at(QStringLiteral("work"));
  const QString bin = at(QStringLiteral("bin"));
  struct Case {
    const char* what;
    QString file;
    QString chosenEditor;
    QStringList programs;  // recording programs on PATH
    QString entry;         // the keys of the desktop's text editor; empty: none
    QStringList expected;  // name, folder, arguments; empty: nothing started
  };
  // In an empty entry, neither the desktop text editor nor mimeapps.list is written. An empty
  // expectation means the launcher must report failure and no record is read.
  const Case cases[] = {
      {"ZDARKI_EDITOR with its arguments, before the desktop's",
       "zdarki.txt",
       bin + "/chosen --wait -n",
       {"chosen", "gui"},
       "Exec=" + bin + "/gui %F\n",
       {"chosen", work, "--wait", "-n", "zdarki.txt"}},
      {"a terminal program runs in a terminal",
       "zdarki.txt",
       "",
       {"vim", "xterm"},
       "Exec=" + bin + "/vim %F\nTerminal=true\n",
       {"xterm", work, "-e", bin + "/vim", work + "/zdarki.txt"}},
      {"a GUI program with %F",
       "zdarki.txt",
       "",
       {"gui"},
       "Exec=" + bin + "/gui --new-window %F\n",
       {"gui", work, "--new-window", work + "/zdarki.txt"}},
      {"the help file as plain text",
       "zdarki.hlp",
       "",
       {"gui"},
       "Exec=" + bin + "/gui %f\n",
       {"gui", work, work + "/zdarki.hlp"}},
      {"Path: the folder it runs in",
       "zdarki.txt",
       "",
       {"gui"},
       "Exec=" + bin + "/gui %f\nPath=" + at(QStringLiteral("elsewhere")) + "\n",
       {"gui", at(QStringLiteral("elsewhere")), work + "/zdarki.txt"}},
      {"TryExec names a missing program: xdg-open",
       "zdarki.txt",
       "",
       {"gui", "xdg-open"},
       "Exec=" + bin + "/gui %f\nTryExec=" + bin + "/missing\n",
       {"xdg-open", work, "zdarki.txt"}},
      {"a terminal program and no terminal: xdg-open",
       "zdarki.txt",
       "",
       {"vim", "xdg-open"},
       "Exec=" + bin + "/vim %F\nTerminal=true\n",
       {"xdg-open", work, "zdarki.txt"}},
      {"no text editor: xdg-open", "imiona.txt", "", {"xdg-open"}, "", {"xdg-open", work, "imiona.txt"}},
      {"nothing at all", "zdarki.txt", "", {}, "", {}},
      {"a chosen editor that is missing",
       "zdarki.txt",
       bin + "/missing",
       {"gui"},
       "Exec=" + bin + "/gui %f\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's programs, entry, choice and record, so each case sees only its
    // own desktop.
    for (const QString& name : QDir(QStringLiteral("bin")).entryList(QDir::Files))
      QFile::remove("bin/" + name);
    QFile::remove(QStringLiteral("data/applications/editor.desktop"));
    QFile::remove(QStringLiteral("config/mimeapps.list"));
    QFile::remove(QStringLiteral("started"));
    for (const QString& program : c.programs) recordingProgram(program);
    if (!c.entry.isEmpty()) textEditorEntry(c.entry);
    // The launcher must report success exactly when some program is expected to record its start.
    EXPECT_EQ(opens(c.file, c.chosenEditor), !c.expected.isEmpty());
    if (!c.expected.isEmpty()) {
      EXPECT_EQ(started(), c.expected);
    }
  }
}

}  // namespace
}  // namespace zdarki
