#pragma once
// Line numbers as a text editor counts them, where CR LF, CR alone and LF alone each end
// a line. The program itself only ends lines at CR; the checker reports the editor's
// numbers so that the user finds the line.
#include <cstddef>
#include <string_view>
#include <vector>

namespace zdarki {

class LineNumbers {
 public:
  explicit LineNumbers(std::string_view bytes);

  // The line (from 1) that holds the byte at `offset`.
  int lineOf(std::size_t offset) const;

 private:
  std::vector<std::size_t> lineStarts_;
};

// Where a view into `bytes` starts, in bytes from the start of `bytes`.
std::size_t offsetIn(std::string_view bytes, std::string_view part);

}  // namespace zdarki
