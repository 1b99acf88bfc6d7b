// Opens a file as the window's file commands do, in a process of its own: GLib reads the
// desktop's settings once per process, so each case of the editor table starts one of these
// with the desktop it sets up. Exit code 0 when an editor started, 1 when none did.
//   open_in_editor FILE
#include <QCoreApplication>

#include "ui/execute_file.h"

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  if (argc != 2) return 2;
  const zdarki::ShellRequest request{0, "notepad.exe", argv[1], "", 5};
  return zdarki::shellStarted(zdarki::startDetached(request)) ? 0 : 1;
}
