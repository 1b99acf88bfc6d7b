// The window tests need one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale::system());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
