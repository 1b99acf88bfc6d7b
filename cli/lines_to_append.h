#pragma once
// Occasion lines made for the user to append to their occasions file, written as that file
// is written: in its encoding and with its line ends (dayview/occasions_writer.h), so that
// after the append the file is still in one encoding and one line-end style and every
// reader takes the new lines as it takes the old ones.
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

struct LinesToAppend {
  std::string bytes;                  // every line that the encoding holds, each with its line end
  std::vector<std::string> leftOut;   // UTF-8: each line left out, and why
  std::vector<std::string> warnings;  // UTF-8: what keeps an append from reading as meant
};

// `utf8Lines` (without line ends) in the form of the occasions file. A line with a
// character that Windows-1250 cannot hold is left out of a Windows-1250 file rather than
// written with a stand-in for it. `fileName` names the occasions file in the messages.
LinesToAppend linesToAppend(const std::vector<std::string>& utf8Lines, std::string_view occasionsFileBytes,
                            const std::string& fileName);

}  // namespace zdarki
