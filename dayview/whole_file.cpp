/*
 * Opens a file and checks it with fstat before anything reads it. Only a regular file is then read
 * to its end, in as few read() calls as its size allows. readWholeFile sorts what happened into an
 * Outcome, and OpenedFile closes its descriptor unless release() handed it over.
 */
#include "whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zdarki {

OpenedFile::OpenedFile(const std::string& path, int flags, mode_t mode) {
  // O_CLOEXEC is always added, whatever flags the caller passed.
  fd_ = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  if (fd_ < 0) {
    error_ = errno;
  } else if (::fstat(fd_, &info_) != 0) {
    error_ = errno;
    ::close(std::exchange(fd_, -1));
  }
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) ::close(fd_);
}

int OpenedFile::release() { return std::exchange(fd_, -1); }

bool readToEnd(int fd, const struct stat& info, std::string& bytes) {
  const auto expected = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
  // The spare byte lets the read that returns 0 fit without growing the buffer: a 100-byte file
  // gets a 101-byte buffer, the first read fills 100, and the second read returns 0.
  bytes.resize(expected + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);  // grown since, or not a regular file
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return true;
}

WholeFileRead readWholeFile(const std::string& path, std::string& bytes) {
  using Outcome = WholeFileRead::Outcome;
  const OpenedFile file(path, kReadFlags);
  if (!file.isOpen()) {
    return {file.error() == ENOENT ? Outcome::Missing : Outcome::CannotOpen, file.error(), {}};
  }
  if (!file.isRegular()) return {Outcome::NotRegular, 0, file.info()};
  // errno still holds the failing read's code here, because the file is closed only after the
  // return value is built.
  if (!readToEnd(file.fd(), file.info(), bytes)) return {Outcome::CannotRead, errno, file.info()};
  return {Outcome::Read, 0, file.info()};
}

}  // namespace zdarki
