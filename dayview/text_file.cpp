#include "text_file.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace zdarki {

std::string readFileBytes(const std::string& path) {
  struct stat info {};
  // A folder opens as a stream on Linux and fails only on the first read; test it first.
  if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return bytes;
}

std::string_view visibleText(std::string_view bytes) {
  const auto mark = bytes.find(kEndOfFileMark);
  return mark == std::string_view::npos ? bytes : bytes.substr(0, mark);
}

std::string_view LineReader::readLine() {
  const auto start = pos_;
  auto end = text_.find('\r', start);
  if (end == std::string_view::npos) end = text_.size();
  pos_ = end;
  if (pos_ < text_.size()) {
    ++pos_;  // the CR
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  }
  return text_.substr(start, end - start);
}

}  // namespace zdarki
