#include "error_box.h"

#include "message_boxes.h"
#include "qt_text.h"

namespace zdarki {

std::string errorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void showErrorBox(const std::exception& error) {
  showMessageBox(QMessageBox::Critical, QStringLiteral("Zdarki"), "ErrorBox", qtText(errorBoxText(error.what())));
}

}  // namespace zdarki
