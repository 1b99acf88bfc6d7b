#pragma once
// The day sheet works on Windows-1250 text. A file is UTF-8 when it starts with the UTF-8
// byte-order mark, or when it is valid UTF-8 and holds at least one byte above 127; any
// other file is Windows-1250, as every file of the old program is. Files are decoded
// once, when read; text leaves for the screen or the terminal as UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace zdarki {

enum class FileEncoding { Cp1250, Utf8 };

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence that starts at text[pos], 1 to 4; 0 when
// none starts there. Well-formed as the Unicode standard defines it: the shortest form
// only, no surrogates (U+D800..U+DFFF), nothing above U+10FFFF.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);

// Where the first byte that is not part of a well-formed sequence stands; npos when the
// whole text is well-formed UTF-8.
std::size_t firstMalformedUtf8(std::string_view text);

// The encoding a file's bytes are read in.
FileEncoding fileEncoding(std::string_view bytes);

// A file's bytes as the program holds its text: Windows-1250, without a byte-order mark.
std::string decodeFileText(std::string_view bytes);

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
