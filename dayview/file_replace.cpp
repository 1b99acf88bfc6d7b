#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace zdarki {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the system allows when it resolves a name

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
