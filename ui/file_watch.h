#pragma once
// Tells the window when its data files change on disk, once the writer has finished.
// Editors save in several ways: writing the file in place, or writing a new file and
// renaming it over the old one (which ends a watch on the old file), or deleting and
// creating it; sync clients and scripts may empty a file and fill it after a pause, or
// write it in pieces. So the folders that hold the files are watched as well, and a change
// in a folder counts only when one of the files themselves changed (an editor's swap or
// backup file beside them does not). A file counts as changed when its inode, size or time
// of change differ from when it was last seen.
//
// The settling rule: a change is reported once no file has changed for the quiet time (the
// size, the modification time and the inode stood still), and only while the occasions
// file exists: a file deleted and not yet back is a file still being written, and the
// sheet keeps what it shows until it returns. A receiver that finds the files broken can
// ask to be told again once they have stood still for the longer broken time: a file that
// is still broken then is broken, not half-written.
#include <sys/types.h>

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <ctime>

namespace zdarki {

struct FileSettling {
  // A writer that pauses for less than this between its pieces is still writing: the
  // window refreshes this long after the last change.
  std::chrono::milliseconds quiet{1000};
  // A file that reads as broken this long after its last change shows its error.
  std::chrono::milliseconds broken{2000};
};

class FileWatch : public QObject {
  Q_OBJECT
 public:
  // `files`: absolute paths, the occasions file first; they need not exist yet.
  FileWatch(const QStringList& files, FileSettling settling, QObject* parent = nullptr);

  // Raise `changed` again once the files have been quiet for the quiet time, for a
  // receiver that could not take the change when it came.
  void retryLater();

  // Whether the files have stood still for the broken time.
  bool settledForLong() const {
    return waitedForLong_ || sinceLastChange_.hasExpired(settling_.broken.count());
  }

  // Raise `changed` again once the files have stood still for the broken time (a later
  // change restarts the quiet wait instead).
  void retryWhenSettledForLong();

  // Looks at the files now rather than when their events come: a receiver that read them
  // on its own (a browse step) learns of a change the watch has not heard of yet.
  void lookNow() { noticeChange(); }

  // The receiver is about to read the files as they are now: a change it has not seen yet
  // is taken care of, and only a later one raises `changed`.
  void filesRead();

 signals:
  void changed();

 private:
  // What tells a file apart from its earlier self without reading it.
  struct Stamp {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    friend bool operator==(const Stamp& a, const Stamp& b) {
      return a.exists == b.exists && a.inode == b.inode && a.size == b.size &&
             a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
  };
  using Stamps = QHash<QString, Stamp>;
  static Stamp stampOf(const QString& path);
  Stamps stampsNow() const;

  void noticeChange();
  void settled();
  void raiseUnlessTheOccasionsFileIsMissing();
  void watchTheFilesThatExist(const Stamps& now);

  QStringList files_;
  FileSettling settling_;
  Stamps read_;             // as the receiver last read them
  Stamps seen_;             // as last seen here
  bool retryOwed_ = false;  // a change the receiver could not take
  // The broken wait has run out (a coarse timer may end a little early by the clock).
  bool waitedForLong_ = false;
  QElapsedTimer sinceLastChange_;
  QFileSystemWatcher watcher_;
  QTimer settle_;    // the quiet wait
  QTimer longWait_;  // the broken wait
};

}  // namespace zdarki
