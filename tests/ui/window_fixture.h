#pragma once
// Window tests run in a temporary folder holding the files they need, as the program
// runs in the folder of its data.
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "../temporary_folder.h"

namespace zdarki::testing {

class WindowTest : public InTemporaryFolder {
 protected:
  static void copySample(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(ZDARKI_SOURCE_DIR) / "data" / name, name);
  }

  // Closes every modal message box that opens while `action` runs, keeping their titles,
  // texts, the windows they belong to and their icons in order.
  struct SeenBox {
    QString title;
    QString text;
    const QWidget* parent = nullptr;
    QImage icon;  // 16 x 16
  };
  template <typename Action>
  std::vector<SeenBox> closingMessageBoxes(Action&& action) {
    std::vector<SeenBox> seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen.push_back({box->windowTitle(), box->text(), box->parentWidget(), box->windowIcon().pixmap(16).toImage()});
        box->accept();
      }
    });
    closer.start();
    action();
    return seen;
  }
};

}  // namespace zdarki::testing
