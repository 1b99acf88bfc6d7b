#include "message_boxes.h"

#include <QMessageBox>

#include "app/clock.h"
#include "qt_text.h"

namespace zdarki {
namespace {

void showMessageBox(QMessageBox::Icon icon, const char* title, const char* objectName, const std::string& text,
                    QWidget* parent) {
  QMessageBox box(icon, QString::fromLatin1(title), fromCp1250(text), QMessageBox::Ok, parent);
  box.setObjectName(QString::fromLatin1(objectName));
  box.exec();
}

}  // namespace

void showErrorMessageBox(const std::string& text, QWidget* parent) {
  showMessageBox(QMessageBox::Critical, "Error", "ErrorMessage", text, parent);
}

void showInformationMessageBox(const std::string& text, QWidget* parent) {
  showMessageBox(QMessageBox::Information, "Information", "InformationMessage", text, parent);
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
