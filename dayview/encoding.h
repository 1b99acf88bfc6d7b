#pragma once
// Every file and every text of the program is Windows-1250; the day sheet works on those
// bytes. These conversions are used once, where text leaves for the screen or the terminal.
#include <string>
#include <string_view>

namespace zdarki {

// Windows-1250 bytes to UTF-8. The five byte values the code page leaves undefined
// become U+FFFD.
std::string cp1250ToUtf8(std::string_view cp1250);
// The same, appended to `out`: no new string for each text of a long output.
void appendCp1250AsUtf8(std::string& out, std::string_view cp1250);

// UTF-8 to Windows-1250. A character the code page cannot hold, and malformed UTF-8,
// become '?'.
std::string utf8ToCp1250(std::string_view utf8);

// Upper-cases every letter of the code page (Polish letters included), as the system
// does for Windows-1250 text.
std::string upperCaseCp1250(std::string_view cp1250);

}  // namespace zdarki
