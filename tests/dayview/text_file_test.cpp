#include "dayview/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace zdarki {
namespace {

std::vector<std::string> linesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  LineReader reader(bytes);
  while (!reader.atEnd()) lines.emplace_back(reader.readLine());
  return lines;
}

struct LinesCase {
  std::string bytes;
  std::vector<std::string> lines;
};

class ReadingRules : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadingRules, SplitsLinesAsTheProgramReadsThem) { EXPECT_EQ(linesOf(GetParam().bytes), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingRules,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"a\rb\r", {"a", "b"}},                       // CR alone ends a line
                      LinesCase{"a\nb\r\nc", {"a\nb", "c"}},                 // LF alone stays inside
                      LinesCase{"a\r\n\nb", {"a", "\nb"}},                   // only one LF belongs to the end
                      LinesCase{"a\r\n\r\nb", {"a", "", "b"}},               // an empty line
                      LinesCase{"last line", {"last line"}},                 // no line end
                      LinesCase{"a\r\nb\x1A" "c\r\nd\r\n", {"a", "b"}},      // Ctrl-Z ends the file
                      LinesCase{"\x1A" "a\r\n", {}}, LinesCase{"a\r\n\x1A", {"a"}},
                      // A file without any CR: LF ends a line, each LF one line end.
                      LinesCase{"a\nb\n", {"a", "b"}}, LinesCase{"a\n\nb", {"a", "", "b"}},
                      LinesCase{"\n", {""}}, LinesCase{"a\nb\x1A" "c\nd", {"a", "b"}},
                      // One CR anywhere, even behind the Ctrl-Z, keeps the old rule.
                      LinesCase{"a\nb\r", {"a\nb"}}, LinesCase{"a\nb\x1A\r\n", {"a\nb"}}));

TEST(ReadingRules, LinesHaveNoLengthLimit) {
  const std::string longLine(1 << 20, 'x');
  EXPECT_EQ(linesOf(longLine + "\r\nb"), (std::vector<std::string>{longLine, "b"}));
}

TEST(ReadingRules, UnreadableFilesReadAsEmpty) {
  const auto folder = std::filesystem::temp_directory_path() / ("zdarki-read-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  EXPECT_EQ(readFileBytes((folder / "missing.txt").string()), "");
  EXPECT_EQ(readFileBytes(folder.string()), "");  // a folder
  std::ofstream(folder / "present.txt", std::ios::binary) << "30\r\n\x1A";
  EXPECT_EQ(readFileBytes((folder / "present.txt").string()), "30\r\n\x1A");  // bytes as they stand
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zdarki
