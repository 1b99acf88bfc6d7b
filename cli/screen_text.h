#pragma once
// Text leaving the program for the terminal or a JSON string: the day sheet's UTF-8 as it
// is, the CR with which labels start a new line becoming "\n".
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

// Control characters that came from the files (any but the CR with which a label starts a
// new line) are shown as visible escapes (visibleControls), never sent to the terminal.
std::string screenText(std::string_view utf8);
// The same, appended to `out`.
void appendScreenText(std::string& out, std::string_view utf8);

// Each control character of UTF-8 text, C0, DEL and C1 alike, written as a visible
// escape, "\x1B" or "\u009B": a terminal must never take a file's text as a command
// (a new title, a cleared screen).
std::string visibleControls(std::string_view utf8);

// Whether a C1 control character, U+0080..U+009F (C2 80..C2 9F in UTF-8), starts at text[pos].
bool isC1Control(std::string_view text, std::size_t pos);

// "1B" for the byte 27.
std::string twoHexDigits(unsigned char byte);

// The names label holds one name a line and ends in an empty line; a terminal line
// lists them with commas: "Bogumiły, Dominika".
// The names of a names label (CR = new line), without the empty lines.
std::vector<std::string_view> namesOfLabel(std::string_view label);

std::string namesInOneLine(std::string_view label);

// The width of a text on the screen, counted in characters.
std::size_t screenWidth(std::string_view utf8);

}  // namespace zdarki
