// The floor for the time to a first shown window: an empty Qt main window of the size of
// the Zdarki window, nothing read, nothing drawn. Esc closes it.
#include <QApplication>
#include <QMainWindow>
#include <QShortcut>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.resize(630, 430);
  QShortcut close(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(&close, &QShortcut::activated, &window, &QMainWindow::close);
  window.show();
  return QApplication::exec();
}
