#pragma once
// The reading rules shared by every text file of the program: a line ends at CR, and one
// LF right after it belongs to that line end; an LF alone stays inside the line; Ctrl-Z
// (code 26) ends the file where it stands; lines have no length limit.
#include <string>
#include <string_view>

namespace zdarki {

constexpr char kEndOfFileMark = 26;

// The whole content of a file; a file that cannot be opened or read (missing, a folder,
// no permission) reads as empty.
std::string readFileBytes(const std::string& path);

// The part of the bytes that the readers see: everything before the first Ctrl-Z.
std::string_view visibleText(std::string_view bytes);

// Line-by-line reading over bytes that outlive the reader.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : text_(visibleText(bytes)) {}

  bool atEnd() const { return pos_ >= text_.size(); }

  // The next line without its line end; an empty view at the end of the file.
  std::string_view readLine();

  // Where the next line starts, in bytes from the start of the file.
  std::size_t offset() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace zdarki
