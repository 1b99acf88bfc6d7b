#include "screen_text.h"

#include "dayview/encoding.h"

namespace zdarki {

void appendScreenText(std::string& out, std::string_view cp1250) {
  const std::size_t start = out.size();
  appendCp1250AsUtf8(out, cp1250);
  for (std::size_t i = start; i < out.size(); ++i) {
    if (out[i] == '\r') out[i] = '\n';
  }
}

std::string screenText(std::string_view cp1250) {
  std::string text;
  appendScreenText(text, cp1250);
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
