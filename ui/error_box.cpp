#include "error_box.h"

#include "dayview/text_file.h"
#include "failure_text.h"
#include "message_boxes.h"
#include "qt_text.h"

namespace zdarki {

std::string errorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void showErrorBox(const std::exception& error) {
  // A data file that cannot be read is named with the system's reason in the window's language.
  const auto* unreadable = dynamic_cast<const FileUnreadable*>(&error);
  const std::string text = unreadable != nullptr ? polishText(*unreadable) : errorBoxText(error.what());
  showMessageBox(QMessageBox::Critical, QStringLiteral("Zdarki"), "ErrorBox", qtText(text));
}

}  // namespace zdarki
