// Writing the occasions file: the writers' lock on its folder, the file read as it is
// now, and the new content put in its place only while it still holds what was read.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "file_replace.h"
#include "occasions_writer.h"
#include "text_file.h"
#include "whole_file.h"

namespace zdarki {
namespace {

// A file to read: where it is, and the name the messages give it.
struct FileToRead {
  const std::string& path;
  const std::string& displayName;
};

// A file's whole content, and which file it was.
struct FileContent {
  std::string bytes;
  unsigned long long device = 0, inode = 0;
};

// The whole content of a file: nothing when there is none; throws WriteFailed when it
// cannot be read or is no regular file.
std::optional<FileContent> contentOf(const FileToRead& file) {
  using Outcome = WholeFileRead::Outcome;
  FileContent content;
  const WholeFileRead read = readWholeFile(file.path, content.bytes);
  switch (read.outcome) {
    case Outcome::Missing:
      return std::nullopt;
    case Outcome::NotRegular:
      throw WriteFailed(WriteFailure::NotRegularFile, file.displayName);
    case Outcome::CannotOpen:
    case Outcome::CannotRead:
      throw WriteFailed(WriteFailure::CannotRead, file.displayName, read.error);
    case Outcome::Read:
      break;
  }
  content.device = read.info.st_dev;
  content.inode = read.info.st_ino;
  return content;
}

bool holdsWhatWasRead(const std::optional<FileContent>& now, const OccasionsFileSnapshot& read) {
  if (!now) return !read.state.exists;
  return read.state.exists && now->device == read.device && now->inode == read.inode &&
         now->bytes == read.state.bytes;
}

// The temporary files of this program beside a file: NAME.zdarki-PID-N.tmp.
constexpr std::string_view kTemporaryMark = ".zdarki-";
constexpr std::string_view kTemporaryEnd = ".tmp";

std::string temporaryName(const std::string& target, pid_t pid, int attempt) {
  return target + std::string(kTemporaryMark) + std::to_string(pid) + "-" + std::to_string(attempt) +
         std::string(kTemporaryEnd);
}

// A temporary file beside the target, ours alone (O_EXCL): its name and descriptor.
std::pair<std::string, int> createTemporaryBeside(const OccasionsFileSnapshot& read,
                                                  const std::string& displayName) {
  for (int attempt = 0;; ++attempt) {
    const std::string name = temporaryName(read.target, ::getpid(), attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return {name, fd};
    if (errno != EEXIST || attempt >= 100)
      throw WriteFailed(WriteFailure::CannotCreateTemporary, displayName, errno);
  }
}

void writeTemporary(const std::string& name, int fd, std::string_view bytes, const std::string& displayName) {
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (written && closed) return;
  const int reason = written ? errno : error;
  ::unlink(name.c_str());
  throw WriteFailed(WriteFailure::CannotWriteTemporary, displayName, reason);
}

bool exchange(const std::string& a, const std::string& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Puts the temporary file in place of the file read, and makes sure it was that file it
// replaced: the two swap names in one step, and the old one, now under the temporary
// name, must be the file read, as read. An editor that renamed its own file over it, or
// wrote into it, after the last check gets its file back, and nothing is written. A file
// system that cannot swap gets a plain rename after that last check.
void replaceFileRead(const std::string& temporary, const OccasionsFileSnapshot& read,
                     const std::string& displayName) {
  if (exchange(temporary, read.target)) {
    std::optional<FileContent> replaced;
    try {
      replaced = contentOf({.path = temporary, .displayName = displayName});
    } catch (const WriteFailed&) {  // no regular file: not the one read either
    }
    const bool asRead = holdsWhatWasRead(replaced, read);
    if (!asRead) exchange(temporary, read.target);
    ::unlink(temporary.c_str());
    if (!asRead) throw WriteFailed(WriteFailure::ChangedMeanwhile, displayName);
    return;
  }
  const int exchangeError = errno;
  const bool cannotSwap = exchangeError == EINVAL || exchangeError == ENOSYS || exchangeError == EOPNOTSUPP;
  const int error = cannotSwap && std::rename(temporary.c_str(), read.target.c_str()) == 0 ? 0 : errno;
  ::unlink(temporary.c_str());  // after a rename, the name is already gone
  if (cannotSwap && error == 0) return;
  throw WriteFailed(WriteFailure::CannotReplace, displayName, cannotSwap ? error : exchangeError);
}

// Puts the temporary file where there was no file: a link, which fails rather than replace
// a file made meanwhile.
void placeNewFile(const std::string& temporary, const OccasionsFileSnapshot& read,
                  const std::string& displayName) {
  const int result = ::link(temporary.c_str(), read.target.c_str());
  const int error = errno;
  ::unlink(temporary.c_str());
  if (result == 0) return;
  if (error == EEXIST) throw WriteFailed(WriteFailure::MadeMeanwhile, displayName);
  throw WriteFailed(WriteFailure::CannotReplace, displayName, error);
}

// Whether a file put in place of the target would lose what it is (hard links, an owner or
// group the user may not give): then it is written in place. A file gone meanwhile is left
// to the rename's own checks.
bool mustWriteInPlace(const std::string& target) {
  struct stat info {};
  return ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && renameWouldNotKeep(info);
}

WriteFailure inPlaceFailureKind(InPlaceFailure::Step step) {
  switch (step) {
    case InPlaceFailure::Step::Open:  // opened for writing: read it could be
      return WriteFailure::CannotReplace;
    case InPlaceFailure::Step::NotAsRead:
      return WriteFailure::ChangedMeanwhile;
    case InPlaceFailure::Step::Copy:
      return WriteFailure::CannotCreateTemporary;
    case InPlaceFailure::Step::None:
    case InPlaceFailure::Step::Write:
      break;
  }
  return WriteFailure::CannotWriteTemporary;
}

// Rewrites the file read in place, its old content copied beside it first, and only when
// it is still the file read, as read.
void writeInPlace(const OccasionsFileSnapshot& read, std::string_view newBytes,
                  const std::string& displayName) {
  const InPlaceFailure failure =
      rewriteInPlaceWithCopy(read.target, newBytes, [&read](std::string_view bytes, const struct stat& file) {
        return file.st_dev == read.device && file.st_ino == read.inode && bytes == read.state.bytes;
      });
  if (failure.step != InPlaceFailure::Step::None)
    throw WriteFailed(inPlaceFailureKind(failure.step), displayName, failure.error);
}

// The number in NAME.zdarki-PID-N.tmp when `entry` is a temporary file of `base`; 0 otherwise.
pid_t temporaryFileOwner(std::string_view entry, std::string_view base) {
  if (!entry.starts_with(base)) return 0;
  entry.remove_prefix(base.size());
  if (!entry.starts_with(kTemporaryMark) || !entry.ends_with(kTemporaryEnd)) return 0;
  entry.remove_prefix(kTemporaryMark.size());
  entry.remove_suffix(kTemporaryEnd.size());
  const std::size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos) return 0;
  const std::string_view pid = entry.substr(0, dash), attempt = entry.substr(dash + 1);
  const auto allDigits = [](std::string_view digits) {
    return !digits.empty() && digits.size() < 10 &&
           std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  };
  if (!allDigits(pid) || !allDigits(attempt)) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Removes the temporary files a writer that was killed left beside the target: only names
// this program makes, only regular files, only when the process that made them is gone.
void removeLeftoverTemporaryFiles(const std::string& target) {
  const std::filesystem::path targetPath(target);
  const std::string base = targetPath.filename().string();
  const std::filesystem::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : ".";
  std::error_code error;
  for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    const pid_t owner = temporaryFileOwner(entries->path().filename().string(), base);
    if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::lstat(entries->path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
      ::unlink(entries->path().c_str());
  }
}

// The lock every writer of this program takes on the occasions file's folder: a folder
// outlives the rename of a file in it, and locking it leaves no lock file in the user's
// data folder. A folder that cannot be opened (its writing will fail and say why) or a
// file system without locks leaves the check for a change meanwhile alone.
class FolderLock {
 public:
  FolderLock(const std::filesystem::path& target, const std::string& displayName) {
    const std::filesystem::path folder = target.parent_path();
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == ENOLCK || error == EOPNOTSUPP || error == EBADF) return;
      if (error != EWOULDBLOCK && error != EINTR)
        throw WriteFailed(WriteFailure::CannotLock, displayName, error);
      if (std::chrono::steady_clock::now() >= deadline)
        throw WriteFailed(WriteFailure::CannotLock, displayName, error);
      std::this_thread::sleep_for(kPause);
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  }

 private:
  // A writer holds the lock for the time of one read and write; one that holds it longer
  // is stuck, and the edit is better refused than waiting without end.
  static constexpr auto kPatience = std::chrono::seconds(10);
  static constexpr auto kPause = std::chrono::milliseconds(2);
  int fd_ = -1;
};

// An editor that saves in place empties the file and then writes it: an empty file that
// changed a moment ago is such a save in progress, never a new file to start afresh. The
// writer waits until it has stood still (inode, size and time) for the quiet time the
// window's file watch waits too, up to a limit, and reads it then.
void waitWhileEmptiedJustNow(const std::string& target) {
  constexpr auto kQuiet = std::chrono::milliseconds(1000);
  constexpr auto kLimit = std::chrono::seconds(10);
  constexpr auto kPause = std::chrono::milliseconds(20);
  const auto stampOf = [&target](struct stat& info) { return ::stat(target.c_str(), &info) == 0; };
  const auto same = [](const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
  };
  struct stat seen {};
  if (!stampOf(seen) || seen.st_size != 0) return;
  const auto giveUp = std::chrono::steady_clock::now() + kLimit;
  auto stillSince = std::chrono::steady_clock::now();
  // Its time of change, as the clock saw it: a file emptied long ago is simply empty.
  const auto changedAgo =
      std::chrono::system_clock::now() -
      std::chrono::system_clock::time_point(std::chrono::seconds(seen.st_mtim.tv_sec) +
                                            std::chrono::nanoseconds(seen.st_mtim.tv_nsec));
  if (changedAgo >= kQuiet) return;
  stillSince -= std::chrono::duration_cast<std::chrono::steady_clock::duration>(changedAgo);
  while (std::chrono::steady_clock::now() - stillSince < kQuiet &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(kPause);
    struct stat now {};
    if (!stampOf(now)) return;
    if (!same(now, seen)) {
      seen = now;
      stillSince = std::chrono::steady_clock::now();
    }
  }
}

// The system's rule for links in sticky folders anyone may write (protected_symlinks): a
// link there is followed only when its owner is the user following it or the folder's
// owner. The writer follows links itself, so it keeps the rule itself; otherwise a link
// another user planted in /tmp would lead the edit into any file of the person's.
void requireLinksTheSystemWouldFollow(const std::string& path) {
  std::filesystem::path current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat link {};
    if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return;
    const std::filesystem::path folder = current.has_parent_path() ? current.parent_path() : ".";
    struct stat shared {};
    const bool sharedFolder = ::stat(folder.c_str(), &shared) == 0 && (shared.st_mode & S_ISVTX) != 0 &&
                              (shared.st_mode & S_IWOTH) != 0;
    if (sharedFolder && link.st_uid != ::geteuid() && link.st_uid != shared.st_uid) {
      throw WriteFailed(WriteFailure::UnsafeLink, path);
    }
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return;
    current = next.is_absolute() ? next : folder / next;
  }
}

std::string englishText(WriteFailure kind, const std::string& file, int error) {
  const std::string reason = englishSystemReason(error);
  switch (kind) {
    case WriteFailure::CannotRead:
      return file + ": " + reason;
    case WriteFailure::NotRegularFile:
      return file + ": not a regular file";
    case WriteFailure::CannotLock:
      return file + ": cannot lock its folder for writing: " + reason;
    case WriteFailure::CannotCreateTemporary:
      return file + ": cannot create a temporary file beside it: " + reason;
    case WriteFailure::CannotWriteTemporary:
    case WriteFailure::CannotReplace:
      return file + ": " + reason + ": nothing written";
    case WriteFailure::ChangedMeanwhile:
      return file + " was changed by another program since it was read: nothing written";
    case WriteFailure::MadeMeanwhile:
      return file + " was made by another program meanwhile: nothing written";
    case WriteFailure::UnsafeLink:
      return file + ": a symbolic link another user made in a shared folder: not followed";
    case WriteFailure::FolderNotFlushed:
      return file + ": written, but its folder was not flushed to disk: " + reason;
  }
  return file + ": " + reason;
}

}  // namespace

OccasionsFileSnapshot readForEdit(const std::string& path) {
  OccasionsFileSnapshot snapshot{linkTarget(path), {}};
  std::optional<FileContent> content = contentOf({.path = snapshot.target, .displayName = path});
  snapshot.state.exists = content.has_value();
  if (content) {
    snapshot.state.bytes = std::move(content->bytes);
    snapshot.device = content->device;
    snapshot.inode = content->inode;
  }
  return snapshot;
}

void writeEdited(const OccasionsFileSnapshot& read, std::string_view newBytes,
                 const std::string& displayName) {
  if (read.state.exists && mustWriteInPlace(read.target)) {
    writeInPlace(read, newBytes, displayName);
    return;
  }
  const auto [temporary, fd] = createTemporaryBeside(read, displayName);
  if (read.state.exists) copyOwnerAndPermissions(read.target, fd);
  writeTemporary(temporary, fd, newBytes, displayName);
  // As late as can be, so that a change by another program is seen rather than lost.
  std::optional<FileContent> now;
  try {
    now = contentOf({.path = read.target, .displayName = displayName});
  } catch (const WriteFailed&) {
    ::unlink(temporary.c_str());
    throw;
  }
  if (!holdsWhatWasRead(now, read)) {
    ::unlink(temporary.c_str());
    throw WriteFailed(WriteFailure::ChangedMeanwhile, displayName);
  }
  if (read.state.exists) {
    replaceFileRead(temporary, read, displayName);
  } else {
    placeNewFile(temporary, read, displayName);
  }
  if (const int error = syncFolderOf(read.target); error != 0) {
    throw WriteFailed(WriteFailure::FolderNotFlushed, displayName, error);
  }
}

std::optional<std::string> editOccasionsFile(const std::string& path, const OccasionsEdit& edit) {
  requireLinksTheSystemWouldFollow(path);
  const std::string target = linkTarget(path);
  const FolderLock lock(target, path);
  removeLeftoverTemporaryFiles(target);
  waitWhileEmptiedJustNow(target);
  const OccasionsFileSnapshot read = readForEdit(path);
  std::optional<std::string> newBytes = edit(read.state);
  if (!newBytes || (read.state.exists && *newBytes == read.state.bytes)) return newBytes;
  writeEdited(read, *newBytes, path);
  return newBytes;
}

WriteFailed::WriteFailed(WriteFailure kind, std::string file, int error)
    : std::runtime_error(englishText(kind, file, error)),
      kind_(kind),
      file_(std::move(file)),
      error_(error) {}

}  // namespace zdarki
