/*
 * Builds the program's modal boxes with one OK button: each wrapper passes its title, object name
 * and text, converted with qtText, to showMessageBox, which parents the box to the visible main
 * window when there is one. StartupDialogs runs its beforeFirstDialog callback before each box it
 * shows.
 */
#include "message_boxes.h"

#include <QApplication>
#include <QMainWindow>

#include "app/clock.h"
#include "pictures.h"
#include "qt_text.h"

namespace zdarki {

QWidget* shownMainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The first visible QMainWindow among the top-level widgets is taken; a hidden one does not
    // count, so before the window shows the box has no parent.
    if (qobject_cast<QMainWindow*>(window) && window->isVisible()) return window;
  }
  return nullptr;
}

void showMessageBox(QMessageBox::Icon icon, const QString& title, const char* objectName,
                    const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, shownMainWindow());
  box.setObjectName(QString::fromLatin1(objectName));
  // Before the main window exists the application has no icon of its own yet.
  box.setWindowIcon(pictureIcon(Picture::LightBulb));
  box.exec();
}

void showErrorMessageBox(const std::string& text) {
  showMessageBox(QMessageBox::Critical, QStringLiteral("Error"), "ErrorMessage", qtText(text));
}

void showInformationMessageBox(const std::string& text) {
  showMessageBox(QMessageBox::Information, QStringLiteral("Information"), "InformationMessage", qtText(text));
}

void StartupDialogs::showErrorMessage(const std::string& text) {
  beforeFirstDialog_();
  showErrorMessageBox(text);
}

void StartupDialogs::showInformationMessage(const std::string& text) {
  beforeFirstDialog_();
  showInformationMessageBox(text);
}

double StartupDialogs::now() const { return localDateTimeNow(); }

}  // namespace zdarki
