#include "screen_text.h"

#include "dayview/encoding.h"

namespace zdarki {

std::string twoHexDigits(unsigned char byte) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  // The high four bits pick the first digit and the low four the second: 0x1B gives "1B".
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

bool isC1Control(std::string_view text, std::size_t pos) {
  // A 0xC2 as the last byte has no second byte and is not C1.
  return static_cast<unsigned char>(text[pos]) == 0xC2 && pos + 1 < text.size() &&
         static_cast<unsigned char>(text[pos + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[pos + 1]) <= 0x9F;
}

namespace {

void appendHexEscape(std::string& out, const char* prefix, unsigned char byte) {
  out += prefix;
  out += twoHexDigits(byte);
}

bool isC0OrDelete(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Appends the text with its control characters escaped; with `crIsNewLine`, a CR becomes
// "\n" instead. Runs of plain text, nearly all of any text, go over in one piece.
void appendEscaped(std::string& out, std::string_view utf8, bool crIsNewLine) {
  std::size_t plainFrom = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    const bool c1 = !isC0OrDelete(byte) && isC1Control(utf8, pos);
    if (!c1 && !isC0OrDelete(byte)) continue;
    out.append(utf8.substr(plainFrom, pos - plainFrom));
    if (byte == '\r' && crIsNewLine) {
      out += '\n';
    } else if (c1) {
      appendHexEscape(out, "\\u00", static_cast<unsigned char>(utf8[++pos]));
    } else {
      appendHexEscape(out, "\\x", byte);
    }
    plainFrom = pos + 1;
  }
  out.append(utf8.substr(plainFrom));
}

}  // namespace

std::string visibleControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  appendEscaped(out, utf8, false);
  return out;
}

std::string screenText(std::string_view utf8) {
  std::string text;
  appendScreenText(text, utf8);
  return text;
}

void appendScreenText(std::string& out, std::string_view utf8) {
  // A label's CR starts a new line; no file's line end is left inside a text.
  appendEscaped(out, utf8, true);
}

std::vector<std::string_view> namesOfLabel(std::string_view label) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  // The `<=` lets a label that ends in CR try one more, empty, piece, which is then dropped:
  // "A\rB\r" gives "A" and "B".
  while (start <= label.size()) {
    std::size_t end = label.find('\r', start);
    if (end == std::string_view::npos) end = label.size();
    if (end > start) names.push_back(label.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string namesInOneLine(std::string_view label) {
  std::string line;
  // The names are joined before escaping, so control characters inside any name still come out
  // escaped.
  for (const std::string_view name : namesOfLabel(label)) line.append(line.empty() ? "" : ", ").append(name);
  return screenText(line);
}

std::size_t screenWidth(std::string_view utf8) { return utf8Length(utf8); }

}  // namespace zdarki
