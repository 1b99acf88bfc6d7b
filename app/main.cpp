// Zdarki: the day sheet window. Reads zdarki.txt and imiona.txt from the current folder.
#include <QApplication>
#include <QLocale>
#include <string>
#include <vector>

#include "ui/message_boxes.h"
#include "ui/pictures.h"
#include "ui/tform1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);  // takes Qt's own options out of argv
  QApplication::setApplicationDisplayName(QStringLiteral("Zdarki"));
  QApplication::setWindowIcon(zdarki::pictureIcon(zdarki::Picture::LightBulb));
  // The widgets copy the default locale when created: set it first.
  QLocale::setDefault(QLocale::system());

  const std::vector<std::string> parameters(argv + 1, argv + argc);
  // A second start of the day ends at the gate before the window is built.
  zdarki::ModuleState state;
  zdarki::StartupDialogs dialogs;
  if (zdarki::startupBeforeWindow(state, parameters, dialogs) == zdarki::StartupEnd::Halt) return 0;

  zdarki::TForm1 Form1;
  if (!Form1.FinishStartUp(state)) return 0;  // ended during start-up, nothing shown
  Form1.show();
  QApplication::exec();
  return 0;  // every end of the program gives exit code 0
}
