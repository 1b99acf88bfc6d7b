// What stands in for the Windows editor and media player, and what is started for them.
#include "ui/execute_file.h"

#include <QMap>
#include <gtest/gtest.h>

namespace zdarki {
namespace {

StandInEnvironment environmentWith(QMap<QString, QString> variables, QStringList onPath, QString textEditorExec = {}) {
  return {[variables](const char* name) { return variables.value(QString::fromLatin1(name)); },
          [onPath](const QString& name) { return onPath.contains(name) ? QStringLiteral("/usr/bin/") + name : QString(); },
          QStringLiteral("/opt/zdarki/share/zdarki/zdarki.wav"), [textEditorExec] { return textEditorExec; }};
}

TEST(StandIn, MapsTheEditorAndThePlayerToWhatTheSystemHas) {
  const ShellRequest editor{0, "notepad.exe", "zdarki.txt", "", 5};
  const ShellRequest player{0, "mplayer.exe", "/play /close c:\\windows\\media\\zdarki.wav", "", 2};
  const QString sound = QStringLiteral("/opt/zdarki/share/zdarki/zdarki.wav");
  struct Case {
    const char* what;
    ShellRequest request;
    QMap<QString, QString> variables;
    QStringList onPath;
    StandInCommand expected;
  };
  const Case cases[] = {
      {"desktop editor", editor, {}, {}, {"xdg-open", {"zdarki.txt"}}},
      {"chosen editor", editor, {{"ZDARKI_EDITOR", "/usr/bin/mousepad"}}, {}, {"/usr/bin/mousepad", {"zdarki.txt"}}},
      {"any letter case", {0, "NOTEPAD.EXE", "imiona.txt", "", 5}, {}, {}, {"xdg-open", {"imiona.txt"}}},
      {"PipeWire first", player, {}, {"aplay", "paplay", "pw-play"}, {"/usr/bin/pw-play", {sound}}},
      {"PulseAudio next", player, {}, {"aplay", "paplay"}, {"/usr/bin/paplay", {sound}}},
      {"ALSA last", player, {}, {"aplay"}, {"/usr/bin/aplay", {sound}}},
      {"chosen player", player, {{"ZDARKI_PLAYER", "/bin/true"}}, {"aplay"}, {"/bin/true", {sound}}},
      {"no player", player, {}, {}, {}},
      {"another program", {0, "gedit", "-s plik.txt", "", 5}, {}, {}, {"gedit", {"-s", "plik.txt"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(standInFor(c.request, environmentWith(c.variables, c.onPath)), c.expected) << c.what;
  }
}

TEST(StandIn, TheEditorIsTheChosenOneThenTheDesktopsTextEditorThenXdgOpen) {
  const ShellRequest help{0, "notepad.exe", "zdarki.hlp", "", 5};
  struct Case {
    const char* what;
    QMap<QString, QString> variables;
    QString textEditorExec;
    StandInCommand expected;
  };
  const Case cases[] = {
      {"chosen before the desktop's", {{"ZDARKI_EDITOR", "/usr/bin/vi"}}, "gedit %U", {"/usr/bin/vi", {"zdarki.hlp"}}},
      {"desktop's text editor", {}, "gedit %U", {"gedit", {"zdarki.hlp"}}},
      {"no text editor", {}, "", {"xdg-open", {"zdarki.hlp"}}},
      {"an entry without a program", {}, "%f", {"xdg-open", {"zdarki.hlp"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(standInFor(help, environmentWith(c.variables, {}, c.textEditorExec)), c.expected) << c.what;
  }
}

TEST(StandIn, ADesktopEntrysExecLineGetsTheFileInPlaceOfItsFieldCode) {
  const QString file = QStringLiteral("zdarki.hlp");
  struct Case {
    QString exec;
    StandInCommand expected;
  };
  const Case cases[] = {
      {"gedit %U", {"gedit", {file}}},
      {"mousepad %F", {"mousepad", {file}}},
      {"kate -b %u", {"kate", {"-b", file}}},
      {"featherpad", {"featherpad", {file}}},
      {"\"/opt/My Editor/edit\" --new %f --icon %i %c", {"/opt/My Editor/edit", {"--new", file, "--icon"}}},
      {"edit --percent=100%% %f", {"edit", {"--percent=100%", file}}},
      {"edit %f %F", {"edit", {file}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(desktopEntryCommand(c.exec, file), c.expected) << c.exec.toStdString();
}

TEST(StandIn, TheExecLineComesFromTheMainGroupOfTheEntry) {
  struct Case {
    QString entry;
    QString exec;
  };
  const Case cases[] = {
      {"[Desktop Entry]\nType=Application\nExec=gedit %U\n", "gedit %U"},
      {"[Desktop Entry]\r\nExec=kate -b %u\r\n", "kate -b %u"},
      {"[Desktop Action new-window]\nExec=gedit --new-window\n[Desktop Entry]\nExec=gedit %U\n", "gedit %U"},
      {"[Desktop Entry]\nName=No program\n", ""},
      {"Exec=outside any group\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(desktopEntryExec(c.entry), c.exec) << c.entry.toStdString();
}

TEST(StandIn, EachTextFitsABufferOf80Characters) {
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

}  // namespace
}  // namespace zdarki
