#include "dayview/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "../temporary_folder.h"
#include "dayview/day_sheet.h"
#include "tests/support/sheet_sources.h"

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

TEST_P(ReadingRules, SplitsLinesAsTheProgramReadsThem) {
  EXPECT_EQ(linesOf(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingRules,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"a\rb\r", {"a", "b"}},          // CR alone ends a line
                      LinesCase{"a\nb\r\nc", {"a\nb", "c"}},    // LF alone stays inside
                      LinesCase{"a\r\n\nb", {"a", "\nb"}},      // only one LF belongs to the end
                      LinesCase{"a\r\n\r\nb", {"a", "", "b"}},  // an empty line
                      LinesCase{"last line", {"last line"}},    // no line end
                      LinesCase{"a\r\nb\x1A"
                                "c\r\nd\r\n",
                                {"a", "b"}},  // Ctrl-Z ends the file
                      LinesCase{"\x1A"
                                "a\r\n",
                                {}},
                      LinesCase{"a\r\n\x1A", {"a"}},
                      // A file without any CR: LF ends a line, each LF one line end.
                      LinesCase{"a\nb\n", {"a", "b"}}, LinesCase{"a\n\nb", {"a", "", "b"}},
                      LinesCase{"\n", {""}},
                      LinesCase{"a\nb\x1A"
                                "c\nd",
                                {"a", "b"}},
                      // One CR anywhere, even behind the Ctrl-Z, keeps the old rule.
                      LinesCase{"a\nb\r", {"a\nb"}}, LinesCase{"a\nb\x1A\r\n", {"a\nb"}}));

// The same lines as the program's text, each decoded as it is read: the reading rules are
// those above in either encoding.
TEST(ReadingRules, TextLinesAreDecodedAsRead) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"Windows-1250", "30\r\n\xA3ucja \xBF\xF3\xB3\xE6\r\n\x80\x81\r\n", {"30", "Łucja żółć", "€\uFFFD"}},
      {"Windows-1250, LF alone inside",
       "\xA3"
       "a\nb\r\n",
       {"Ła\nb"}},
      {"UTF-8", "30\nŁucja Людмила 😀\n", {"30", "Łucja Людмила 😀"}},
      {"UTF-8 after its byte-order mark",
       "\xEF\xBB\xBF"
       "30\r\nŁucja\r\n",
       {"30", "Łucja"}},
      {"malformed after the mark",
       "\xEF\xBB\xBF"
       "30\r\n\xA3ucja\r\n",
       {"30", "\uFFFDucja"}},
      {"ASCII",
       "30\r\nab\x1A"
       "cd",
       {"30", "ab"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    TextLineReader reader(c.bytes);
    while (!reader.atEnd()) lines.emplace_back(reader.readLine());
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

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

// A reader that met a FIFO would wait for a writer, and one that met /dev/zero would read
// without end: both read as a file that cannot be opened, and return at once.
class NonRegularFiles : public InTemporaryFolder {};

TEST_F(NonRegularFiles, ReadAsEmptyWithoutWaiting) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  for (const std::string path : {"fifo", "/dev/zero", "/dev/null", "."}) {
    EXPECT_EQ(readFileBytes(path), "") << path;
    EXPECT_EQ(readFile(path).view(), "") << path;
    const FilePrefix prefix = readFilePrefix(path, 4096);
    EXPECT_FALSE(prefix.regular) << path;
    EXPECT_FALSE(prefix.whole) << path;
    EXPECT_EQ(prefix.bytes, "") << path;
  }
  EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
}

// A file read in pieces gives the lines the same bytes give in memory, also where a line,
// a CR and its LF, a UTF-8 sequence or the byte-order mark's verdict lie across the
// boundary between two pieces (a piece is 256 KiB), and for a line longer than a piece.
class FilesReadInPieces : public InTemporaryFolder {};

// The lines as the whole file has them: read again when a later piece showed that the
// first did not tell its line end or encoding.
std::vector<std::string> textLinesOf(TextLineReader reader) {
  std::vector<std::string> lines;
  for (bool again = true; again;) {
    lines.clear();
    while (!reader.atEnd()) lines.emplace_back(reader.readLine());
    again = reader.mustReadAgain();
    if (again) reader.readAgain();
  }
  return lines;
}

TEST_F(FilesReadInPieces, GiveTheLinesOfTheBytesInMemory) {
  constexpr std::size_t kPiece = std::size_t{1} << 18;
  // Filler of `size` ASCII bytes without a line end, ending with a line end of its own.
  const auto filler = [](std::size_t size, const std::string& lineEnd) {
    return std::string(size - lineEnd.size(), 'x') + lineEnd;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"small, CR LF", "30\r\n0000.12.24 Wigilia\r\n"},
      {"the last line ends in a CR", "30\r\n0000.12.24 Wigilia\r"},
      {"the last line has no line end", "30\r\n0000.12.24 Wigilia"},
      {"a CR last in the file after a line across the boundary", filler(kPiece - 2, "\r\n") + "ab\r"},
      {"CR last in the first piece, its LF first in the next", filler(kPiece, "\r") + "\nb\r\n"},
      {"LF ends lines in a file whose only CR comes late", filler(kPiece, "\n") + "b\nc\r"},
      {"a line across the boundary", filler(kPiece - 5, "\r\n") + "0000.12.24 Wigilia\r\n"},
      {"a line longer than three pieces", "30\n" + std::string(3 * kPiece + 7, 'y') + "\nz"},
      {"Ctrl-Z in the second piece", filler(kPiece + 10, "\r\n") + "a\r\nb\x1A"
                                                                   "c\r\n"},
      {"Windows-1250", "30\r\n" + filler(kPiece, "\r\n") + "\xA3ucja \xBF\xF3\xB3\xE6\r\n"},
      {"UTF-8 with a sequence across the boundary", filler(kPiece - 1, "\n") + "Łucja\n"},
      {"UTF-8 with a stray byte", "30\nŻółć \xFF\n" + filler(kPiece, "\n") + "Łucja\n"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "30\r\nŁucja\r\n"},
      {"byte-order mark, malformed later",
       "\xEF\xBB\xBF"
       "30\r\n" +
           filler(kPiece, "\r\n") + "\xA3ucja\r\n"},
  };
  for (const auto& c : cases) {
    write("zdarki.txt", c.bytes);
    EXPECT_EQ(textLinesOf(TextLineReader::ofFile("zdarki.txt")), textLinesOf(TextLineReader(c.bytes)))
        << c.what;
  }
}

// The scan reads a file once, taking its line end and encoding from the first piece; where
// a later piece shows otherwise it scans the file again, and its rows are those of the
// bytes in memory: a Windows-1250 file whose first piece is ASCII (a short due line whose
// length in characters depends on the encoding, and a due line with Polish letters), a file
// whose only CR comes late, a UTF-8 file with stray bytes after the first piece.
TEST_F(FilesReadInPieces, TheScanGivesTheRowsOfTheBytesInMemory) {
  constexpr std::size_t kPiece = std::size_t{1} << 18;
  const std::string asciiPiece = "30\r\n" + std::string(kPiece, 'x') + "\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"Windows-1250 after an ASCII piece", asciiPiece + "0000.12.24 \xA3\xF3"
                                                         "d\r\n0000.12.25 \xA3ucja \xBF\xF3\xB3\xE6\r\n"},
      {"the only CR comes late", "30\n" + std::string(kPiece, 'x') + "\n0000.12.24 a\nb\r"},
      {"UTF-8, a stray byte late",
       "30\n0000.12.25 Żółć\n" + std::string(kPiece, 'x') + "\n0000.12.24 Ł\xFF\n"},
  };
  for (const auto& c : cases) {
    write("zdarki.txt", c.bytes);
    const DayNumber shown = encodeDate(std::chrono::year{2024} / 12 / 20);
    const DaySheet fromFile = buildDaySheet(shown, filesInFolder("."), RunMode::Normal);
    const DaySheet inMemory = buildDaySheet(shown, sourcesOf(c.bytes, ""), RunMode::Normal);
    EXPECT_EQ(fromFile.occasions.rows(), inMemory.occasions.rows()) << c.what;
    EXPECT_EQ(fromFile.windowDays, inMemory.windowDays) << c.what;
  }
}

// A missing file, a FIFO and a device read as empty; a folder at the name is never taken
// for an empty file, by either reader that refuses that.
TEST_F(FilesReadInPieces, AnythingButARegularFileReadsAsEmptyButAFolderIsRefused) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  for (const std::string path : {"fifo", "/dev/zero", "missing"}) {
    EXPECT_TRUE(TextLineReader::ofFile(path).atEnd()) << path;
    EXPECT_TRUE(readExistingFile(path).view().empty()) << path;
  }
  const std::function<void()> readers[] = {[] { TextLineReader::ofFile("."); },
                                           [] { readExistingFile("."); }};
  for (const auto& read : readers) {
    try {
      read();
      ADD_FAILURE() << "a folder read as a file";
    } catch (const FileUnreadable& failure) {
      EXPECT_EQ(failure.error(), EISDIR);
      EXPECT_STREQ(failure.what(), ".: Is a directory");
    }
  }
}

class FilePrefixes : public InTemporaryFolder {};

TEST_F(FilePrefixes, ReadNoMoreThanTheLimit) {
  const struct {
    std::size_t size;
    std::size_t limit;
    std::size_t read;
    bool whole;
  } cases[] = {
      {0, 4096, 0, true},       {58, 4096, 58, true},      {4095, 4096, 4095, true},
      {4096, 4096, 4096, true}, {4097, 4096, 4096, false}, {1 << 20, 4096, 4096, false},
      {10, 0, 0, false},
  };
  for (const auto& c : cases) {
    std::string bytes(c.size, 'x');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    write("file", bytes);
    const FilePrefix prefix = readFilePrefix("file", c.limit);
    EXPECT_TRUE(prefix.regular) << c.size;
    EXPECT_EQ(prefix.whole, c.whole) << c.size << " of " << c.limit;
    EXPECT_EQ(prefix.bytes, bytes.substr(0, c.read)) << c.size << " of " << c.limit;
  }
  EXPECT_FALSE(readFilePrefix("missing", 4096).regular);
}

}  // namespace
}  // namespace zdarki
