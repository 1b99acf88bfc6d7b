#pragma once
// Tells the window when its data files change on disk, once a burst of writes has settled.
// Editors save in several ways: writing the file in place, or writing a new file and
// renaming it over the old one (which ends a watch on the old file), or deleting and
// creating it. So the folders that hold the files are watched as well, and a change in a
// folder counts only when one of the files themselves changed (an editor's swap or backup
// file beside them does not). A file counts as changed when its inode, size or time of
// change differ from when it was last read.
#include <sys/types.h>

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <ctime>

namespace zdarki {

class FileWatch : public QObject {
  Q_OBJECT
 public:
  // `files`: absolute paths; they need not exist yet. `settle`: how long the files must
  // stay unchanged before `changed` is raised.
  FileWatch(const QStringList& files, std::chrono::milliseconds settle, QObject* parent = nullptr);

  // Raise `changed` again once the files have been quiet for the settle time, for a
  // receiver that could not take the change when it came.
  void retryLater() { settle_.start(); }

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
  static Stamp stampOf(const QString& path);

  void noticeChange();
  void watchTheFilesThatExist();
  void takeStamps();

  QStringList files_;
  QHash<QString, Stamp> stamps_;  // as last seen
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace zdarki
