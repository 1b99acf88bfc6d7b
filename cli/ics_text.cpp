#include "ics_text.h"

#include "screen_text.h"

namespace zdarki {
namespace {

constexpr std::size_t kLongestContentLine = 75;

bool isUtf8ContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

bool isC0OrDelete(char ch) { return static_cast<unsigned char>(ch) < 32 || ch == 127; }

// Backslash, semicolon and comma are escaped with a backslash; a line feed as "\n"; every
// other control character but the tab becomes a blank.
bool needsEscape(char ch) { return ch == '\\' || ch == ';' || ch == ',' || (isC0OrDelete(ch) && ch != '\t'); }

// Where to cut a line that must end within `room` octets: before the character that
// would cross it. A run of continuation bytes that reaches back to the start (no UTF-8)
// is cut at the room itself, so that every cut moves on.
std::size_t cutBefore(std::string_view line, std::size_t room) {
  std::size_t cut = room;
  while (cut > 0 && isUtf8ContinuationByte(line[cut])) --cut;
  return cut > 0 ? cut : room;
}

}  // namespace

std::string foldedLine(std::string_view line) {
  std::string out;
  appendFoldedLine(out, line);
  return out;
}

void appendFoldedLine(std::string& out, std::string_view line) {
  std::size_t room = kLongestContentLine;
  while (line.size() > room) {
    const std::size_t cut = cutBefore(line, room);
    out.append(line.substr(0, cut)).append("\r\n ");
    line.remove_prefix(cut);
    room = kLongestContentLine - 1;  // the blank that starts a continuation counts
  }
  out.append(line).append("\r\n");
}

std::string escapedText(std::string_view utf8) {
  std::string out;
  appendEscapedText(out, utf8);
  return out;
}

void appendEscapedText(std::string& out, std::string_view utf8) {
  // Runs of plain text, nearly all of any description, go over in one piece.
  std::size_t plainFrom = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++pos) {
    const char ch = utf8[pos];
    const bool c1 = isC1Control(utf8, pos);
    if (!c1 && !needsEscape(ch)) continue;
    out.append(utf8.substr(plainFrom, pos - plainFrom));
    if (c1) {
      out += ' ';
      ++pos;  // the C1 control's second byte
    } else if (ch == '\n') {
      out += "\\n";
    } else if (isC0OrDelete(ch)) {
      out += ' ';
    } else {
      out += '\\';
      out += ch;
    }
    plainFrom = pos + 1;
  }
  out.append(utf8.substr(plainFrom));
}

}  // namespace zdarki
