#include "error_box.h"

#include <QMessageBox>

#include "qt_text.h"

namespace zdarki {

std::string errorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void showErrorBox(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Zdarki"), fromCp1250(errorBoxText(error.what())),
                  QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

}  // namespace zdarki
