#pragma once
// Text leaving the program for the terminal or a JSON string: the day sheet's
// Windows-1250 becomes UTF-8, and the CR with which labels start a new line becomes "\n".
#include <string>
#include <string_view>

namespace zdarki {

std::string screenText(std::string_view cp1250);
// The same, appended to `out`.
void appendScreenText(std::string& out, std::string_view cp1250);

// The names label holds one name a line and ends in an empty line; a terminal line
// lists them with commas: "Bogumiły, Dominika" (UTF-8).
std::string namesInOneLine(std::string_view labelCp1250);

}  // namespace zdarki
