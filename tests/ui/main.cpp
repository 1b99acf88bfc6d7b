// The window tests need one QApplication for the whole run.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale::system());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
