#pragma once
// The program's message boxes: the "Error" and "Information" dialogs, the "Zdarki" error box
// and the search result. Modal, one OK button, the light bulb as their icon. Texts are
// UTF-8; a CR starts a new line.
#include <QMessageBox>
#include <functional>
#include <string>
#include <utility>

#include "app/startup.h"

class QWidget;

namespace zdarki {

// The window a box belongs to: the program's main window once it shows, nothing before.
// The main window stays on top of every other window, so a box that does not belong to it
// would open behind it.
QWidget* shownMainWindow();

// Shows a modal box above shownMainWindow(), or centred on the screen before it shows.
void showMessageBox(QMessageBox::Icon icon, const QString& title, const char* objectName,
                    const QString& text);

void showErrorMessageBox(const std::string& text);
void showInformationMessageBox(const std::string& text);

// What start-up shows before the window exists: the two dialogs and the local clock.
// `beforeFirstDialog` makes sure the application object exists before a dialog is shown.
class StartupDialogs : public StartupMessages {
 public:
  explicit StartupDialogs(std::function<void()> beforeFirstDialog)
      : beforeFirstDialog_(std::move(beforeFirstDialog)) {}
  void showErrorMessage(const std::string& text) override;
  void showInformationMessage(const std::string& text) override;
  double now() const override;

 private:
  std::function<void()> beforeFirstDialog_;
};

}  // namespace zdarki
