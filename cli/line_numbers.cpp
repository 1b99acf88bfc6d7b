/*
 * Records the offset where each line starts, a CR LF pair counting as one line end, and finds the
 * line of a byte by binary search over those starts.
 */
#include "line_numbers.h"

#include <algorithm>

namespace zdarki {

LineNumbers::LineNumbers(std::string_view bytes) : lineStarts_{0} {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;  // CR LF is one line end
    if (bytes[i] == '\r' || bytes[i] == '\n') lineStarts_.push_back(i + 1);
  }
}

int LineNumbers::lineOf(std::size_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin());
}

std::size_t offsetIn(std::string_view bytes, std::string_view part) {
  return static_cast<std::size_t>(part.data() - bytes.data());
}

}  // namespace zdarki
