#include "ics_text.h"

#include "screen_text.h"

namespace zdarki {
namespace {

constexpr std::size_t kLongestContentLine = 75;

bool isUtf8ContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

bool isC0OrDelete(char ch) { return static_cast<unsigned char>(ch) < 32 || ch == 127; }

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
  std::size_t room = kLongestContentLine;
  while (line.size() > room) {
    const std::size_t cut = cutBefore(line, room);
    out.append(line.substr(0, cut)).append("\r\n ");
    line.remove_prefix(cut);
    room = kLongestContentLine - 1;  // the blank that starts a continuation counts
  }
  out.append(line).append("\r\n");
  return out;
}

std::string escapedText(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size(); ++pos) {
    const char ch = utf8[pos];
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case ';':
        out += "\\;";
        break;
      case ',':
        out += "\\,";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += ch;
        break;
      default:
        if (isC1Control(utf8, pos)) {
          out += ' ';
          ++pos;  // the C1 control's second byte
        } else {
          out += isC0OrDelete(ch) ? ' ' : ch;
        }
    }
  }
  return out;
}

}  // namespace zdarki
