#pragma once
// The program's two message dialogs, "Error" and "Information": modal, one OK button,
// centred on the screen. Texts are Windows-1250; a CR starts a new line.
#include <functional>
#include <string>
#include <utility>

#include "app/startup.h"

class QWidget;

namespace zdarki {

void showErrorMessageBox(const std::string& text, QWidget* parent = nullptr);
void showInformationMessageBox(const std::string& text, QWidget* parent = nullptr);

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
