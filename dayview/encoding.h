#pragma once
// The program's text is Unicode, held as UTF-8 in std::string. A file is UTF-8 when it
// starts with the UTF-8 byte-order mark, or when it holds at least one well-formed UTF-8
// sequence of two or more bytes and its stray bytes (bytes that start no well-formed
// sequence) are at most kMostStrayBytes and fewer than those sequences: a UTF-8 file with
// a few damaged bytes stays UTF-8, each stray byte read as U+FFFD. Any other file is
// Windows-1250, as every file of the old program is: Polish text in Windows-1250 breaks
// the UTF-8 rules at nearly every letter with a diacritic (a well-formed sequence arises
// only where such a letter happens to be followed by the right bytes, as Ó before Ł), so
// its stray bytes outnumber its sequences from the first lines on.
// Files are decoded once, when read; text leaves for the screen or the terminal as it is.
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

// The most stray bytes a UTF-8 file may hold. Beyond it the file is Windows-1250 whatever
// follows, so that a reader decides a Windows-1250 file within its first lines.
constexpr std::size_t kMostStrayBytes = 16;

// What a pass over a file's bytes finds of UTF-8 in it, the file fed piece by piece.
class EncodingProbe {
 public:
  // Counts one piece. Unless it is the last, up to three bytes at its end that may start a
  // sequence the next piece goes on with are left uncounted: the result is the number of
  // bytes counted, and the rest belongs in front of the next piece.
  std::size_t add(std::string_view piece, bool last);
  // Whether the bytes still to come can change neither the encoding nor whether the text
  // holds stray bytes.
  bool settled() const;
  void startsWithByteOrderMark() { byteOrderMark_ = true; }

  FileEncoding encoding() const;
  bool holdsHighBytes() const { return sequences_ > 0 || strayBytes_ > 0; }
  bool holdsStrayBytes() const { return strayBytes_ > 0; }

 private:
  std::size_t sequences_ = 0;   // well-formed sequences of two bytes or more
  std::size_t strayBytes_ = 0;  // bytes that start no well-formed sequence
  bool byteOrderMark_ = false;
};

// The encoding a file's bytes are read in.
FileEncoding fileEncoding(std::string_view bytes);

// Whether a file's bytes are the program's text as they stand: well-formed UTF-8 (ASCII
// alone too) without a byte-order mark. Such bytes need no decoding.
bool isTextAsItStands(std::string_view bytes);

// A file's bytes as the program holds its text: UTF-8, without a byte-order mark. A
// Windows-1250 file is converted; a UTF-8 file is kept, its malformed bytes (possible only
// after a byte-order mark) each becoming U+FFFD.
std::string decodeFileText(std::string_view bytes);

// Whether Windows-1250 leaves the byte undefined (five byte values: 0x81, 0x83, 0x88,
// 0x90, 0x98).
bool isUndefinedInCp1250(char byte);

// Windows-1250 bytes to UTF-8. The five byte values the code page leaves undefined
// become U+FFFD.
std::string cp1250ToUtf8(std::string_view cp1250);

// A file saved as ISO-8859-2 (vim's latin2) reads as Windows-1250 with some Polish letters
// turned into signs (ą ś ź Ą Ś Ź are ± ¶ ľ ˇ ¦ ¬ there): the offset of the first such byte
// between two letters of the text, or npos.
std::size_t firstLatin2LookAlike(std::string_view text);

// Whether a Windows-1250 byte is another character, or none, in ISO-8859-2.
bool readsOtherwiseInLatin2(unsigned char byte);
// The same, appended to `out`: no new string for each line of a long file.
void appendCp1250AsUtf8(std::string& out, std::string_view cp1250);

// Bytes that should be UTF-8 (a command line, a path) as well-formed UTF-8: each byte
// that starts no well-formed sequence becomes U+FFFD.
std::string wellFormedUtf8(std::string_view bytes);

// UTF-8 to Windows-1250, for writing a file in the old program's encoding. A character
// the code page cannot hold, and malformed UTF-8, become '?'.
std::string utf8ToCp1250(std::string_view utf8);

// The first character of a UTF-8 text that Windows-1250 has no byte for, as it is
// written; empty when the code page holds them all.
std::string_view firstCharacterOutsideCp1250(std::string_view utf8);

// The code point of the sequence at text[pos], moving pos past it; a byte that starts no
// well-formed sequence gives U+FFFD and is passed over alone.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

// Appends a code point (at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// Upper or lower case of every letter of ASCII and of Windows-1250 (Polish letters
// included), as the system cases Windows-1250 text; every other character stays.
std::string upperCaseLetters(std::string_view utf8);
std::string lowerCaseLetters(std::string_view utf8);

// Where the text stands `characters` characters (code points) after byte `pos`;
// text.size() when it ends before. Made for the program's text, which is well-formed:
// a malformed sequence is stepped over by the length its first byte promises (a byte
// that leads none is one character), never beyond the end.
std::size_t utf8Advance(std::string_view text, std::size_t pos, std::size_t characters);

// The number of characters (code points) of well-formed UTF-8 text: its bytes that are no
// continuation bytes.
std::size_t utf8Length(std::string_view text);

// The text's first `characters` characters, never cutting one.
inline std::string_view firstCharacters(std::string_view text, std::size_t characters) {
  return text.substr(0, utf8Advance(text, 0, characters));
}

}  // namespace zdarki
