#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "whole_file.h"

namespace zdarki {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the system allows when it resolves a name

// The names of a file's extended attributes; none when it has none or the file system
// keeps none.
std::vector<std::string> attributeNames(const std::function<ssize_t(char*, std::size_t)>& list) {
  const ssize_t size = list(nullptr, 0);
  if (size <= 0) return {};
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t got = list(names.data(), names.size());
  if (got <= 0) return {};
  names.resize(static_cast<std::size_t>(got));
  std::vector<std::string> result;
  for (std::size_t start = 0; start < names.size();) {
    const std::size_t end = names.find('\0', start);
    result.push_back(names.substr(start, end - start));
    start = end == std::string::npos ? names.size() : end + 1;
  }
  return result;
}

// The new file's attributes become the old one's: those it got from its folder (a default
// ACL) and the old file lacks are removed, the old file's are copied.
void copyExtendedAttributes(const std::string& from, int toFd) {
  const std::vector<std::string> old = attributeNames(
      [&from](char* names, std::size_t size) { return ::listxattr(from.c_str(), names, size); });
  const std::vector<std::string> inherited =
      attributeNames([toFd](char* names, std::size_t size) { return ::flistxattr(toFd, names, size); });
  for (const std::string& name : inherited) {
    if (std::find(old.begin(), old.end(), name) == old.end()) ::fremovexattr(toFd, name.c_str());
  }
  for (const std::string& name : old) {
    const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) continue;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
    if (got >= 0) ::fsetxattr(toFd, name.c_str(), value.data(), static_cast<std::size_t>(got), 0);
  }
}

bool isMemberOf(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return std::find(groups.begin(), groups.begin() + std::max(got, 0), group) !=
         groups.begin() + std::max(got, 0);
}

// The copy of a file's old content beside it, ours alone (O_EXCL): its name and descriptor.
std::pair<std::string, int> createCopyBeside(const std::string& target) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name =
        target + ".zdarki-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".bak";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return {std::move(name), fd};
  }
  return {{}, -1};
}

// The old content in a flushed copy beside the file; its name, or nothing with errno set.
std::optional<std::string> copyFlushed(const std::string& target, std::string_view bytes) {
  auto [name, fd] = createCopyBeside(target);
  if (fd < 0) return std::nullopt;
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (written && closed && syncFolderOf(target) == 0) return std::move(name);
  ::unlink(name.c_str());
  errno = written && closed ? EIO : error;
  return std::nullopt;
}

bool rewriteOpenFile(int fd, std::string_view bytes) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && ::ftruncate(fd, 0) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
}

}  // namespace

std::string linkTarget(const std::string& path) {
  fs::path current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) return current.string();
    const fs::path next = fs::read_symlink(current, error);
    if (error) return path;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return path;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void copyOwnerAndPermissions(const std::string& from, int toFd) {
  struct stat old {};
  if (::stat(from.c_str(), &old) != 0) return;
  const bool sameOwner = ::fchown(toFd, old.st_uid, old.st_gid) == 0;
  // A file that changed hands keeps no set-user or set-group bit.
  ::fchmod(toFd, old.st_mode & (sameOwner ? 07777 : 0777));
  copyExtendedAttributes(from, toFd);
}

bool renameWouldNotKeep(const struct stat& file) {
  if (file.st_nlink > 1) return true;
  const uid_t user = ::geteuid();
  if (user == 0) return false;
  return file.st_uid != user || !isMemberOf(file.st_gid);
}

InPlaceFailure rewriteInPlaceWithCopy(const std::string& target, std::string_view newBytes,
                                      const StillAsRead& stillAsRead) {
  using Step = InPlaceFailure::Step;
  OpenedFile file(target, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (!file.isOpen()) return {Step::Open, file.error()};
  if (!file.isRegular()) return {Step::Open, EINVAL};
  std::string old;
  if (!readToEnd(file.fd(), file.info(), old)) return {Step::Open, errno};
  if (stillAsRead && !stillAsRead(old, file.info())) return {Step::NotAsRead, 0};
  const std::optional<std::string> copy = copyFlushed(target, old);
  if (!copy) return {Step::Copy, errno};
  if (!rewriteOpenFile(file.fd(), newBytes)) {
    const int error = errno;
    // The old content fitted before: put it back, and the copy is no longer needed.
    if (rewriteOpenFile(file.fd(), old)) ::unlink(copy->c_str());
    return {Step::Write, error};
  }
  ::unlink(copy->c_str());
  // Closed here rather than by the object: a failing close is a failed write.
  if (::close(file.release()) == 0) return {};
  return {Step::Write, errno};
}

int syncFolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

}  // namespace zdarki
