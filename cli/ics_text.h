#pragma once
// The text of iCalendar content lines (RFC 5545): folding and TEXT values. In the library
// the fuzz build takes too.
#include <string>
#include <string_view>

namespace zdarki {

// A content line folded as RFC 5545 asks: at most 75 octets a line, a UTF-8 character
// never split, each continuation starting with one blank; every line ends in CRLF. Bytes
// that are no UTF-8 are cut where the room ends.
std::string foldedLine(std::string_view line);
// The same, appended to `out`.
void appendFoldedLine(std::string& out, std::string_view line);

// A TEXT value with backslash, semicolon, comma and line feed escaped. iCalendar holds no
// control character but the tab: every other one (ESC, DEL, the C1 controls) becomes a blank.
std::string escapedText(std::string_view utf8);
// The same, appended to `out`.
void appendEscapedText(std::string& out, std::string_view utf8);

}  // namespace zdarki
