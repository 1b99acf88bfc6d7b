#pragma once
// A regular file's bytes mapped into memory read-only, for one run of zdarki-sheet: no
// buffer to clear and fill, the pages come straight from the page cache. Anything that
// is not a regular file, or cannot be opened, reads as empty, as every reader of the
// program's files takes it.
#include <string>
#include <string_view>

namespace zdarki {

class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace zdarki
