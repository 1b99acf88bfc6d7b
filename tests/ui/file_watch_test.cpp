#include "ui/file_watch.h"

#include <fcntl.h>
#include <stdio.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dayview/date.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

constexpr FileSettling kSettling{200ms, 800ms};
constexpr auto kSettle = kSettling.quiet;

class FileWatchTest : public InTemporaryFolder {
 protected:
  static QString path(const char* name) { return QDir::current().absoluteFilePath(name); }

  // Runs `change` with a watch on zdarki.txt and imiona.txt and counts the `changed`
  // signals until the files have been quiet for well over the settle time.
  static int signalsAfter(const std::function<void()>& change) {
    FileWatch watch({path("zdarki.txt"), path("imiona.txt")}, kSettling);
    QSignalSpy spy(&watch, &FileWatch::changed);
    change();
    QTest::qWait(static_cast<int>(kSettle.count()) * 6);
    return static_cast<int>(spy.count());
  }

  // The occasions file emptied, as a writer that pauses before writing leaves it; the
  // receiver takes the change and reads the files.
  static void emptyTheFileAndTakeTheChange(FileWatch& watch, QSignalSpy& spy) {
    write("zdarki.txt", "");
    ASSERT_TRUE(spy.wait(2000));
    watch.filesRead();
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
      {"emptied, and written after a pause shorter than the quiet time",
       [] {
         write("zdarki.txt", "");
         QTest::qWait(static_cast<int>(kSettle.count()) / 2);
         write("zdarki.txt", "30\r\n0000.01.01 Nowy Rok\r\n");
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

// A file replaced under its name is a new file: what is written into it later, in place, is
// a change too (the watch follows the name, not the file it first found there).
TEST_F(FileWatchTest, AFileReplacedUnderItsNameIsFollowedInPlaceAfterwards) {
  const struct {
    const char* how;
    std::function<void()> replace;
  } cases[] = {
      {"renamed over",
       [] {
         write("zdarki.txt.new", "30\r\n0000.01.01 Nowy Rok\r\n");
         std::filesystem::rename("zdarki.txt.new", "zdarki.txt");
       }},
      {"removed and written anew",
       [] {
         std::filesystem::remove("zdarki.txt");
         write("zdarki.txt", "30\r\n0000.01.01 Nowy Rok\r\n");
       }},
      // As this program's writer replaces it: the two names swapped, the old file removed.
      {"exchanged with a new file",
       [] {
         write("zdarki.txt.new", "30\r\n0000.01.01 Nowy Rok\r\n");
         ASSERT_EQ(::renameat2(AT_FDCWD, "zdarki.txt.new", AT_FDCWD, "zdarki.txt", RENAME_EXCHANGE), 0);
         std::filesystem::remove("zdarki.txt.new");
       }},
  };
  for (const auto& c : cases) {
    write("zdarki.txt", "30\r\n");
    FileWatch watch({path("zdarki.txt"), path("imiona.txt")}, kSettling);
    QSignalSpy spy(&watch, &FileWatch::changed);
    c.replace();
    ASSERT_TRUE(spy.wait(2000)) << c.how;
    watch.filesRead();
    QTest::qWait(static_cast<int>(kSettle.count()) * 2);
    std::ofstream("zdarki.txt", std::ios::app) << "0000.05.01 Majówka\r\n";
    EXPECT_TRUE(spy.wait(2000)) << c.how << ": an append after the replacement went unnoticed";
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
  FileWatch watch({path("zdarki.txt"), path("imiona.txt")}, kSettling);
  QSignalSpy spy(&watch, &FileWatch::changed);
  write("imiona.txt", "12 24 Adama\r\n");
  ASSERT_TRUE(spy.wait(2000));
  write("imiona.txt", "12 24 Ewy\r\n");
  ASSERT_TRUE(spy.wait(2000));
  EXPECT_EQ(spy.count(), 2);
}

TEST_F(FileWatchTest, RetryLaterRaisesTheChangeAgain) {
  write("zdarki.txt", "30\r\n");
  FileWatch watch({path("zdarki.txt")}, kSettling);
  QSignalSpy spy(&watch, &FileWatch::changed);
  watch.retryLater();
  ASSERT_TRUE(spy.wait(2000));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(FileWatchTest, NoChangeWhileTheOccasionsFileIsMissingAndOneWhenItIsBack) {
  write("zdarki.txt", "30\r\n");
  FileWatch watch({path("zdarki.txt"), path("imiona.txt")}, kSettling);
  QSignalSpy spy(&watch, &FileWatch::changed);
  std::filesystem::remove("zdarki.txt");
  QTest::qWait(static_cast<int>(kSettle.count()) * 4);
  EXPECT_EQ(spy.count(), 0) << "the file is gone";
  write("zdarki.txt", "30\r\n0000.01.01 Nowy Rok\r\n");
  ASSERT_TRUE(spy.wait(2000));
  QTest::qWait(static_cast<int>(kSettle.count()) * 4);
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(FileWatchTest, AChangeFoundBrokenIsRaisedAgainOnceTheFilesHaveStoodStillForLong) {
  write("zdarki.txt", "30\r\n");
  FileWatch watch({path("zdarki.txt")}, kSettling);
  QSignalSpy spy(&watch, &FileWatch::changed);
  ASSERT_NO_FATAL_FAILURE(emptyTheFileAndTakeTheChange(watch, spy));
  EXPECT_FALSE(watch.settledForLong()) << "raised after the quiet time, before the broken time";
  watch.retryWhenSettledForLong();
  ASSERT_TRUE(spy.wait(3000));
  EXPECT_TRUE(watch.settledForLong());
  EXPECT_EQ(spy.count(), 2);
}

TEST_F(FileWatchTest, AChangeDuringTheBrokenWaitStartsTheQuietWaitAgain) {
  write("zdarki.txt", "30\r\n");
  FileWatch watch({path("zdarki.txt")}, kSettling);
  QSignalSpy spy(&watch, &FileWatch::changed);
  ASSERT_NO_FATAL_FAILURE(emptyTheFileAndTakeTheChange(watch, spy));
  watch.retryWhenSettledForLong();
  write("zdarki.txt", "30\r\n0000.01.01 Nowy Rok\r\n");
  ASSERT_TRUE(spy.wait(2000));
  EXPECT_FALSE(watch.settledForLong()) << "raised by the quiet wait after the new change";
  watch.filesRead();
  QTest::qWait(static_cast<int>(kSettling.broken.count()) * 2);
  EXPECT_EQ(spy.count(), 2) << "the broken wait was given up";
}

// The real window following its occasions file, as each kind of writer writes it: each
// gives one refresh, with the file's final content, and no box. The window is told to wait
// for shorter times than it does by default, in the same proportion to the writers' pauses.
class WindowOnAFixedDay : public testing::RecordingWindow {
 public:
  WindowOnAFixedDay() : RecordingWindow(encodeDate(2024y / 12 / 20)) {}
};

using WindowFollowingItsFile = testing::WindowTest;

constexpr FileSettling kWindowSettling{400ms, 1500ms};
const std::string kBefore = "30\r\n0000.12.24 Wigilia\r\n";
const std::string kAfter =
    "30\r\n0000.12.22 Urodziny Kasi\r\n0000.12.24 Wigilia\r\n0000.12.25 Święta Bożego Narodzenia\r\n"
    "0000.12.26 Drugi dzień Świąt\r\n0000.12.31 Sylwester\r\n";
const std::vector<std::string> kBeforeList{"Wigilia"};
const std::vector<std::string> kAfterList{"Urodziny Kasi", "Wigilia", "Święta Bożego Narodzenia",
                                          "Drugi dzień Świąt", "Sylwester"};

// The window started with the shorter waits, then shown and active.
void startShownAndActive(WindowOnAFixedDay& form) {
  form.setFileSettling(kWindowSettling);
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

void writeInPieces(const std::string& bytes, int pieces, int pauseMilliseconds) {
  std::ofstream("zdarki.txt", std::ios::binary | std::ios::trunc).flush();
  const std::size_t size = bytes.size() / static_cast<std::size_t>(pieces) + 1;
  for (std::size_t at = 0; at < bytes.size(); at += size) {
    std::ofstream("zdarki.txt", std::ios::binary | std::ios::app) << bytes.substr(at, size);
    QTest::qWait(pauseMilliseconds);
  }
}

TEST_F(WindowFollowingItsFile, EachWriterGivesOneRefreshWithTheFinalContentAndNoBox) {
  struct Case {
    const char* writer;
    std::function<void()> write;
    std::vector<std::vector<std::string>> refreshes;
  };
  const Case cases[] = {
      {"in place", [] { write("zdarki.txt", kAfter); }, {kAfterList}},
      {"renamed over",
       [] {
         write(".zdarki.txt.tmp", kAfter);
         std::filesystem::rename(".zdarki.txt.tmp", "zdarki.txt");
       },
       {kAfterList}},
      {"emptied, a pause longer than the quiet time, written",
       [] {
         write("zdarki.txt", "");
         QTest::qWait(500);
         write("zdarki.txt", kAfter);
       },
       {kAfterList}},
      {"in eight pieces 250 ms apart", [] { writeInPieces(kAfter, 8, 250); }, {kAfterList}},
      {"deleted: the sheet keeps what it shows", [] { std::filesystem::remove("zdarki.txt"); }, {}},
      {"deleted and written anew",
       [] {
         std::filesystem::remove("zdarki.txt");
         QTest::qWait(100);
         write("zdarki.txt", kAfter);
       },
       {kAfterList}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    write("zdarki.txt", kBefore);
    WindowOnAFixedDay form;
    form.setFileSettling(kWindowSettling);
    ASSERT_TRUE(testing::startWindow(form, {}));
    ASSERT_EQ(form.refreshes, std::vector<std::vector<std::string>>{kBeforeList});
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.refreshes.clear();
    const auto boxes = closingMessageBoxes([&] {
      c.write();
      // Long enough for the broken wait to have passed twice over after the last write.
      QTest::qWait(static_cast<int>(kWindowSettling.broken.count()) * 2);
    });
    EXPECT_EQ(form.refreshes, c.refreshes);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  }
}

TEST_F(WindowFollowingItsFile, AFileThatStaysBrokenShowsItsErrorOnce) {
  write("zdarki.txt", kBefore);
  WindowOnAFixedDay form;
  ASSERT_NO_FATAL_FAILURE(startShownAndActive(form));
  const auto boxes = closingMessageBoxes([&] {
    write("zdarki.txt", "30\r\n0000.1x.01 zepsuta\r\n");
    QTest::qWait(static_cast<int>(kWindowSettling.broken.count()) * 3);
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "'1x' is not a valid integer value.");
}

// A browse step that reads the file while an editor saving in place has emptied it keeps
// the sheet, with no box; once the file has stood still for long the sheet is read again at
// the day browsed to: the file's final content, or the error of a file still broken then.
TEST_F(WindowFollowingItsFile, ABrowseStepDuringASaveWaitsForTheFileToSettle) {
  struct Case {
    const char* how;
    std::string written;  // after the pause; nothing: left empty
    std::size_t boxes;
    std::vector<std::vector<std::string>> refreshes;
  };
  const Case cases[] = {
      {"emptied, then written", kAfter, 0, {kAfterList}},
      {"emptied and left so: the refresh that stops at its error", "", 1, {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    write("zdarki.txt", kBefore);
    WindowOnAFixedDay form;
    ASSERT_NO_FATAL_FAILURE(startShownAndActive(form));
    form.refreshes.clear();
    auto* const bar = part<QScrollBar>(form, "ScrollBar1");
    const auto whileWritten = closingMessageBoxes([&] {
      write("zdarki.txt", "");
      bar->setValue(bar->value() + 1);  // before the watch's event for the emptied file
      QTest::qWait(static_cast<int>(kWindowSettling.quiet.count()) / 2);
    });
    EXPECT_TRUE(whileWritten.empty()) << whileWritten.front().text.toStdString();
    EXPECT_TRUE(form.refreshes.empty());
    const auto afterwards = closingMessageBoxes([&] {
      if (!c.written.empty()) write("zdarki.txt", c.written);
      QTest::qWait(static_cast<int>(kWindowSettling.broken.count()) * 2);
    });
    EXPECT_EQ(form.refreshes, c.refreshes);
    ASSERT_EQ(afterwards.size(), c.boxes);
    if (c.boxes > 0) {
      EXPECT_EQ(afterwards[0].text, "'' is not a valid integer value.");
    }
  }
}

}  // namespace
}  // namespace zdarki
