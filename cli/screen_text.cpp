#include "screen_text.h"

#include "dayview/encoding.h"

namespace zdarki {

std::string screenText(std::string_view cp1250) {
  std::string text = cp1250ToUtf8(cp1250);
  for (char& ch : text) {
    if (ch == '\r') ch = '\n';
  }
  return text;
}

std::string namesInOneLine(std::string_view labelCp1250) {
  std::string line;
  std::size_t start = 0;
  while (start <= labelCp1250.size()) {
    std::size_t end = labelCp1250.find('\r', start);
    if (end == std::string_view::npos) end = labelCp1250.size();
    if (end > start) line.append(line.empty() ? "" : ", ").append(labelCp1250.substr(start, end - start));
    start = end + 1;
  }
  return screenText(line);
}

}  // namespace zdarki
