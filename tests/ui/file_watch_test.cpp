#include "ui/file_watch.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../temporary_folder.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 200ms;

class FileWatchTest : public InTemporaryFolder {
 protected:
  static QString path(const char* name) { return QDir::current().absoluteFilePath(name); }

  // Runs `change` with a watch on zdarki.txt and imiona.txt and counts the `changed`
  // signals until the files have been quiet for well over the settle time.
  static int signalsAfter(const std::function<void()>& change) {
    FileWatch watch({path("zdarki.txt"), path("imiona.txt")}, kSettle);
    QSignalSpy spy(&watch, &FileWatch::changed);
    change();
    QTest::qWait(static_cast<int>(kSettle.count()) * 6);
    return static_cast<int>(spy.count());
  }
};

TEST_F(FileWatchTest, EachWayAnEditorSavesGivesOneChange) {
  const struct {
    const char* how;
    std::function<void()> change;
  } cases[] = {
      {"written in place", [] { std::ofstream("zdarki.txt", std::ios::app) << "0000.01.01 Nowy Rok\r\n"; }},
      {"replaced by a rename",
       [] {
         write("zdarki.txt.new", "30\r\n0000.01.01 Nowy Rok\r\n");
         std::filesystem::rename("zdarki.txt.new", "zdarki.txt");
       }},
      {"removed and written anew",
       [] {
         std::filesystem::remove("zdarki.txt");
         write("zdarki.txt", "30\r\n");
       }},
      {"the names file", [] { write("imiona.txt", "12 24 Adama, Ewy\r\n"); }},
      {"a burst of twenty writes",
       [] {
         for (int i = 0; i < 20; ++i) {
           std::ofstream("zdarki.txt", std::ios::app) << "0000.01.01 Nowy Rok\r\n";
           QTest::qWait(5);
         }
       }},
  };
  for (const auto& c : cases) {
    write("zdarki.txt", "30\r\n");
    write("imiona.txt", "12 24 Adama\r\n");
    EXPECT_EQ(signalsAfter(c.change), 1) << c.how;
  }
}

TEST_F(FileWatchTest, OtherFilesInTheFolderGiveNoChange) {
  write("zdarki.txt", "30\r\n");
  EXPECT_EQ(signalsAfter([] {
              write(".zdarki.txt.swp", "vim");
              write("zdarki.txt~", "30\r\n");
              std::filesystem::remove(".zdarki.txt.swp");
            }),
            0);
}

TEST_F(FileWatchTest, AFileThatAppearsLaterIsWatchedFromThen) {
  write("zdarki.txt", "30\r\n");
  FileWatch watch({path("zdarki.txt"), path("imiona.txt")}, kSettle);
  QSignalSpy spy(&watch, &FileWatch::changed);
  write("imiona.txt", "12 24 Adama\r\n");
  ASSERT_TRUE(spy.wait(2000));
  write("imiona.txt", "12 24 Ewy\r\n");
  ASSERT_TRUE(spy.wait(2000));
  EXPECT_EQ(spy.count(), 2);
}

TEST_F(FileWatchTest, RetryLaterRaisesTheChangeAgain) {
  FileWatch watch({path("zdarki.txt")}, kSettle);
  QSignalSpy spy(&watch, &FileWatch::changed);
  watch.retryLater();
  ASSERT_TRUE(spy.wait(2000));
  EXPECT_EQ(spy.count(), 1);
}

}  // namespace
}  // namespace zdarki
