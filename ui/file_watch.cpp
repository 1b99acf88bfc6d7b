#include "file_watch.h"

#include <sys/stat.h>

#include <QFileInfo>

namespace zdarki {

FileWatch::FileWatch(const QStringList& files, std::chrono::milliseconds settle, QObject* parent)
    : QObject(parent), files_(files) {
  settle_.setSingleShot(true);
  settle_.setInterval(settle);
  connect(&settle_, &QTimer::timeout, this, [this] {
    takeStamps();
    emit changed();
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::noticeChange);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::noticeChange);
  QStringList folders;
  for (const QString& file : files_) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!folders.contains(folder)) folders.append(folder);
  }
  watcher_.addPaths(folders);
  watchTheFilesThatExist();
  takeStamps();
}

FileWatch::Stamp FileWatch::stampOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {true, status.st_ino, status.st_size, status.st_mtim};
}

void FileWatch::noticeChange() {
  for (const QString& file : files_) {
    if (stampOf(file) == stamps_.value(file)) continue;
    // A file replaced or removed drops out of the watch; a new one with its name comes back in.
    watchTheFilesThatExist();
    settle_.start();
    return;
  }
}

void FileWatch::filesRead() {
  settle_.stop();
  takeStamps();
}

void FileWatch::watchTheFilesThatExist() {
  const QStringList watched = watcher_.files();
  for (const QString& file : files_) {
    if (!watched.contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
  }
}

void FileWatch::takeStamps() {
  for (const QString& file : files_) stamps_[file] = stampOf(file);
}

}  // namespace zdarki
