#pragma once
// Window tests run in a temporary folder holding the files they need, as the program
// runs in the folder of its data.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace zdarki::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("zdarki-ui-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static void copySample(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(ZDARKI_SOURCE_DIR) / "data" / name, name);
  }

  // Closes every modal message box that opens while `action` runs, keeping their titles
  // and texts in order.
  struct SeenBox {
    QString title;
    QString text;
  };
  template <typename Action>
  std::vector<SeenBox> closingMessageBoxes(Action&& action) {
    std::vector<SeenBox> seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen.push_back({box->windowTitle(), box->text()});
        box->accept();
      }
    });
    closer.start();
    action();
    return seen;
  }

  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace zdarki::testing
