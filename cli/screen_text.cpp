#include "screen_text.h"

#include "dayview/encoding.h"

namespace zdarki {

std::string twoHexDigits(unsigned char byte) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

namespace {

std::string hexEscape(const char* prefix, unsigned char byte) { return prefix + twoHexDigits(byte); }

// U+0080..U+009F: C2 80..C2 9F in UTF-8.
bool isC1Control(std::string_view text, std::size_t pos) {
  return static_cast<unsigned char>(text[pos]) == 0xC2 && pos + 1 < text.size() &&
         static_cast<unsigned char>(text[pos + 1]) >= 0x80 && static_cast<unsigned char>(text[pos + 1]) <= 0x9F;
}

}  // namespace

std::string visibleControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x20 || byte == 0x7F) {
      out += hexEscape("\\x", byte);
    } else if (isC1Control(utf8, pos)) {
      out += hexEscape("\\u00", static_cast<unsigned char>(utf8[++pos]));
    } else {
      out += utf8[pos];
    }
  }
  return out;
}

std::string screenText(std::string_view cp1250) {
  std::string text;
  appendScreenText(text, cp1250);
  return text;
}

void appendScreenText(std::string& out, std::string_view cp1250) {
  // A label's CR starts a new line; no file's line end is left inside a text.
  std::size_t start = 0;
  for (std::size_t end; (end = cp1250.find('\r', start)) != std::string_view::npos; start = end + 1) {
    out += visibleControls(cp1250ToUtf8(cp1250.substr(start, end - start)));
    out += '\n';
  }
  out += visibleControls(cp1250ToUtf8(cp1250.substr(start)));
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
