#include "file_watch.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace zdarki {

FileWatch::FileWatch(const QStringList& files, FileSettling settling, QObject* parent)
    : QObject(parent), files_(files), settling_(settling) {
  settle_.setSingleShot(true);
  settle_.setInterval(settling_.quiet);
  connect(&settle_, &QTimer::timeout, this, &FileWatch::settled);
  longWait_.setSingleShot(true);
  connect(&longWait_, &QTimer::timeout, this, [this] {
    waitedForLong_ = true;
    raiseUnlessTheOccasionsFileIsMissing();
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::noticeChange);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::noticeChange);
  QStringList folders;
  for (const QString& file : files_) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!folders.contains(folder)) folders.append(folder);
  }
  watcher_.addPaths(folders);
  read_ = seen_ = stampsNow();
  watchTheFilesThatExist(seen_);
  sinceLastChange_.start();
}

FileWatch::Stamp FileWatch::stampOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {true, status.st_ino, status.st_size, status.st_mtim};
}

FileWatch::Stamps FileWatch::stampsNow() const {
  Stamps stamps;
  for (const QString& file : files_) stamps.insert(file, stampOf(file));
  return stamps;
}

void FileWatch::noticeChange() {
  const Stamps now = stampsNow();
  // At every event, also one already taken into account: the old file's own event may come
  // after its folder's, when the stamps have already changed.
  watchTheFilesThatExist(now);
  if (now == seen_) return;  // a file beside them, or an event already taken into account
  seen_ = now;
  sinceLastChange_.restart();
  waitedForLong_ = false;
  longWait_.stop();
  settle_.start();
}

// The quiet time has passed since the last change that came with an event. A change whose
// event has not come yet (or never comes, on a file system that sends none) shows in the
// stamps: the wait then starts over.
void FileWatch::settled() {
  const Stamps now = stampsNow();
  if (now != seen_) {
    noticeChange();
    return;
  }
  if (now != read_ || std::exchange(retryOwed_, false)) raiseUnlessTheOccasionsFileIsMissing();
}

void FileWatch::raiseUnlessTheOccasionsFileIsMissing() {
  if (!files_.isEmpty() && !seen_.value(files_.front()).exists) return;  // its return is a change
  emit changed();
}

void FileWatch::retryLater() {
  retryOwed_ = true;
  settle_.start();
}

void FileWatch::retryWhenSettledForLong() {
  const auto left = settling_.broken - std::chrono::milliseconds(sinceLastChange_.elapsed());
  longWait_.start(std::max(left, std::chrono::milliseconds(0)));
}

void FileWatch::filesRead() {
  retryOwed_ = false;
  settle_.stop();
  longWait_.stop();
  read_ = stampsNow();
}

// A file replaced or removed drops out of the watch, and a new one with its name comes back
// in. A file replaced under its name (renamed over, exchanged) is watched anew at once: the
// watch held the old file, which hears nothing of what is written into the new one.
void FileWatch::watchTheFilesThatExist(const Stamps& now) {
  for (const QString& file : files_) {
    const bool replaced = seen_.value(file).inode != now.value(file).inode;
    if (replaced && watcher_.files().contains(file)) watcher_.removePath(file);
    if (!watcher_.files().contains(file) && now.value(file).exists) watcher_.addPath(file);
  }
}

}  // namespace zdarki
