// Zdarki: the day sheet window. Reads zdarki.txt and imiona.txt from the current folder.
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <optional>
#include <string>
#include <vector>

#include "app/module_state.h"
#include "app/startup.h"
#include "ui/display_check.h"
#include "ui/message_boxes.h"
#include "ui/pictures.h"
#include "ui/qt_translation.h"
#include "ui/tform1.h"
#include "ui/window_per_folder.h"
#include "ui/window_system.h"

namespace {

// The application object is made when first needed, so that a start ending at a closed
// once-a-day gate, with nothing to say, never connects to the window system. It is given
// the program's name and the choice of window system alone: every parameter of the command
// line is the program's own.
class Application {
 public:
  explicit Application(char* programName)
      : windowSystem_(zdarki::windowSystemArguments(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"))) {
    argv_.push_back(programName);
    for (QByteArray& argument : windowSystem_) argv_.push_back(argument.data());
    argc_ = static_cast<int>(argv_.size());
    argv_.push_back(nullptr);
  }

  // Qt's own texts in the user's language, before the first widget takes them.
  void speakTheUsersLanguage() { zdarki::installQtTranslation(qtTexts_); }

  void start() {
    if (application_) return;
    {
      const zdarki::DisplayCheck noDisplayEndsTheProgram;  // one clear line and exit status 1
      application_.emplace(argc_, argv_.data());
    }
    // The widgets copy the default locale when created: set it first.
    QLocale::setDefault(QLocale::system());
    speakTheUsersLanguage();
  }

 private:
  QByteArrayList windowSystem_;
  std::vector<char*> argv_;  // QApplication keeps it for the life of the application
  int argc_ = 0;
  std::optional<QApplication> application_;
  QTranslator qtTexts_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  Application application(argv[0]);

  zdarki::ModuleState state;
  zdarki::StartupDialogs dialogs([&application] { application.start(); });
  if (zdarki::startupBeforeWindow(state, parameters, dialogs) == zdarki::StartupEnd::Halt) return 0;

  application.start();
  QApplication::setWindowIcon(zdarki::pictureIcon(zdarki::Picture::LightBulb));
  zdarki::TForm1 Form1;
  if (!Form1.FinishStartUp(state)) return 0;  // ended during start-up, nothing shown
  // One window per data folder: a start that finds one running (its start-up, the gate and
  // the record of the day done as always) brings that one up instead of showing its own.
  zdarki::WindowPerFolder windowPerFolder(QDir::currentPath());
  QObject::connect(&windowPerFolder, &zdarki::WindowPerFolder::activationAsked, &Form1,
                   &zdarki::TForm1::bringToFront);
  if (windowPerFolder.claim() == zdarki::FolderClaim::HandedOver) return 0;
  Form1.show();
  QApplication::exec();
  return 0;  // every end of the program gives exit code 0
}
