#pragma once
// The program's two message dialogs, "Error" and "Information": modal, one OK button,
// centred on the screen. Texts are Windows-1250; a CR starts a new line.
#include <string>

#include "app/startup.h"

class QWidget;

namespace zdarki {

void showErrorMessageBox(const std::string& text, QWidget* parent = nullptr);
void showInformationMessageBox(const std::string& text, QWidget* parent = nullptr);

// What start-up shows before the window exists: the two dialogs and the local clock.
class StartupDialogs : public StartupMessages {
 public:
  void showErrorMessage(const std::string& text) override { showErrorMessageBox(text); }
  void showInformationMessage(const std::string& text) override { showInformationMessageBox(text); }
  double now() const override;
};

}  // namespace zdarki
