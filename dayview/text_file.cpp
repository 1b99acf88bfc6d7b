#include "text_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "encoding.h"

namespace zdarki {
namespace {

// Reads to the end of the file in as few calls as its size allows: a regular file is read
// into a buffer of its size, with one byte to spare for the read that finds the end. False
// on a read error.
bool readToEnd(int fd, const struct stat& info, std::string& bytes) {
  const auto expected = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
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

// Opens a regular file for reading; -1 for anything else. O_NONBLOCK keeps the open of a
// FIFO without a writer from waiting; a FIFO, device, socket or folder is then closed
// unread, so that no reader blocks on it or reads it without end.
int openRegularFile(const std::string& path, struct stat& info) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads the file into `bytes`, whose earlier content is dropped; empty when the file cannot
// be opened or read, or is not a regular file.
void readInto(const std::string& path, std::string& bytes) {
  struct stat info {};
  const int fd = openRegularFile(path, info);
  if (fd < 0 || !readToEnd(fd, info, bytes)) bytes.clear();
  if (fd >= 0) ::close(fd);
}

// The largest buffer a FileBytes of this thread gave back; its size is kept as well, so
// that reading a file of the same size again writes no byte twice.
thread_local std::string spareBuffer;

}  // namespace

std::string readFileBytes(const std::string& path) {
  std::string bytes;
  readInto(path, bytes);
  return bytes;
}

FilePrefix readFilePrefix(const std::string& path, std::size_t limit) {
  FilePrefix prefix;
  struct stat info {};
  const int fd = openRegularFile(path, info);
  if (fd < 0) return prefix;
  prefix.regular = true;
  // One byte beyond the limit tells a file of exactly `limit` bytes from a longer one.
  prefix.bytes.resize(limit + 1);
  std::size_t filled = 0;
  while (filled < prefix.bytes.size()) {
    const ssize_t got = ::read(fd, prefix.bytes.data() + filled, prefix.bytes.size() - filled);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      filled = 0;
      prefix.regular = false;  // unreadable: as a file that cannot be opened
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  prefix.whole = prefix.regular && filled <= limit;
  prefix.bytes.resize(std::min(filled, limit));
  return prefix;
}

FileBytes FileBytes::borrowing(std::string_view bytes) {
  FileBytes borrowed;
  borrowed.borrowedView_ = bytes;
  borrowed.borrowed_ = true;
  return borrowed;
}

FileBytes::~FileBytes() {
  if (owned_.capacity() > spareBuffer.capacity()) spareBuffer.swap(owned_);
}

FileBytes readFile(const std::string& path) {
  FileBytes file;
  file.owned_.swap(spareBuffer);
  readInto(path, file.owned_);
  return file;
}

FileBytes readTextFile(const std::string& path) {
  FileBytes file = readFile(path);
  if (isTextAsItStands(file.view())) return file;
  return FileBytes(decodeFileText(file.view()));
}

std::string_view visibleText(std::string_view bytes) {
  const auto mark = bytes.find(kEndOfFileMark);
  return mark == std::string_view::npos ? bytes : bytes.substr(0, mark);
}

char lineEndIn(std::string_view bytes) { return bytes.find('\r') == std::string_view::npos ? '\n' : '\r'; }

std::string_view LineReader::readLine() {
  const auto start = pos_;
  auto end = text_.find(lineEnd_, start);
  if (end == std::string_view::npos) end = text_.size();
  pos_ = end;
  if (pos_ < text_.size()) {
    ++pos_;  // the line end
    if (lineEnd_ == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  }
  return text_.substr(start, end - start);
}

TextLineReader::Form TextLineReader::formOf(std::string_view fileBytes) {
  if (fileEncoding(fileBytes) == FileEncoding::Cp1250) return isTextAsItStands(fileBytes) ? Form::AsItStands : Form::Cp1250;
  // UTF-8 by its content is well-formed; after a byte-order mark it may not be.
  if (!fileBytes.starts_with(kUtf8ByteOrderMark)) return Form::AsItStands;
  return isTextAsItStands(fileBytes.substr(kUtf8ByteOrderMark.size())) ? Form::AsItStands : Form::MalformedUtf8;
}

TextLineReader::TextLineReader(std::string_view fileBytes)
    : form_(formOf(fileBytes)),
      lines_(fileBytes.starts_with(kUtf8ByteOrderMark) ? fileBytes.substr(kUtf8ByteOrderMark.size()) : fileBytes) {}

std::string_view TextLineReader::decoded(std::string_view partAsRead) {
  switch (form_) {
    case Form::AsItStands: return partAsRead;
    case Form::Cp1250:
      line_.clear();
      appendCp1250AsUtf8(line_, partAsRead);
      return line_;
    case Form::MalformedUtf8: line_ = wellFormedUtf8(partAsRead); return line_;
  }
  return partAsRead;
}

}  // namespace zdarki
