#include "dayview/occasions_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "../temporary_folder.h"

namespace zdarki {
namespace {

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The new bytes of a file given the lines to add: encoding and line ends kept, every other
// byte too; nullptr for "no file".
TEST(AddLines, KeepEveryByteOfTheFileAndItsForm) {
  const struct {
    const char* form;
    const char* file;  // nullptr: no file
    std::vector<std::string> lines;
    std::string expected;
  } cases[] = {
      {"Windows-1250, CR LF, Polish letters",
       "30\r\n0000.12.25 Bo\xBF"
       "e Narodzenie\r\n",
       {"1985.04.17 Urodziny: Łucja Żółć"},
       "30\r\n0000.12.25 Bo\xBF"
       "e Narodzenie\r\n1985.04.17 Urodziny: \xA3ucja \xAF\xF3\xB3\xE6\r\n"},
      {"UTF-8, LF",
       "30\n0000.12.25 Boże Narodzenie\n",
       {"1985.04.17 Urodziny: Łucja"},
       "30\n0000.12.25 Boże Narodzenie\n1985.04.17 Urodziny: Łucja\n"},
      {"UTF-8 with byte-order mark, CR LF",
       "\xEF\xBB\xBF"
       "30\r\n0000.12.25 Boże\r\n",
       {"1985.04.17 Urodziny: Łucja"},
       "\xEF\xBB\xBF"
       "30\r\n0000.12.25 Boże\r\n1985.04.17 Urodziny: Łucja\r\n"},
      {"CR alone",
       "30\r0000.12.25 Boze\r",
       {"1985.04.17 Urodziny Kasi"},
       "30\r0000.12.25 Boze\r1985.04.17 Urodziny Kasi\r"},
      {"no line end after the last line",
       "30\r\n0000.12.25 Boze",
       {"1985.04.17 Urodziny Kasi"},
       "30\r\n0000.12.25 Boze\r\n1985.04.17 Urodziny Kasi\r\n"},
      {"no line end, LF file",
       "30\n0000.12.25 Boze",
       {"1985.04.17 Urodziny Kasi"},
       "30\n0000.12.25 Boze\n1985.04.17 Urodziny Kasi\n"},
      // A lone LF stays inside a line of a CR file: the last line is not ended by it.
      {"lone LF at the end of a CR file",
       "30\r0000.12.25 Boze\n",
       {"1985.04.17 Urodziny Kasi"},
       "30\r0000.12.25 Boze\n\r1985.04.17 Urodziny Kasi\r"},
      {"Ctrl-Z at the end",
       "30\r\n0000.12.25 Boze\r\n\x1A",
       {"1985.04.17 Urodziny Kasi"},
       "30\r\n0000.12.25 Boze\r\n1985.04.17 Urodziny Kasi\r\n\x1A"},
      {"Ctrl-Z hiding text",
       "30\r\n0000.12.25 Boze\r\n\x1Astare\r\n",
       {"1985.04.17 Urodziny Kasi"},
       "30\r\n0000.12.25 Boze\r\n1985.04.17 Urodziny Kasi\r\n\x1Astare\r\n"},
      {"no file", nullptr, {"1985.04.17 Urodziny: Łucja"}, "30\n1985.04.17 Urodziny: Łucja\n"},
      {"empty file", "", {"1985.04.17 Urodziny Kasi"}, "30\n1985.04.17 Urodziny Kasi\n"},
      {"blank lines alone", "\r\n\r\n", {"1985.04.17 Urodziny Kasi"}, "30\r\n1985.04.17 Urodziny Kasi\r\n"},
      {"the same line already there",
       "30\n1985.04.17 Urodziny Kasi\n",
       {"1985.04.17 Urodziny Kasi"},
       "30\n1985.04.17 Urodziny Kasi\n"},
      {"the same line twice",
       "30\n",
       {"1985.04.17 Urodziny Kasi", "1985.04.17 Urodziny Kasi"},
       "30\n1985.04.17 Urodziny Kasi\n"},
      {"a Windows-1250 line already there",
       "30\r\n0000.12.25 Bo\xBF"
       "e\r\n",
       {"0000.12.25 Boże"},
       "30\r\n0000.12.25 Bo\xBF"
       "e\r\n"},
  };
  for (const auto& c : cases) {
    const OccasionsFileState file{c.file != nullptr, c.file != nullptr ? c.file : ""};
    const AddedLines added = addLines(file, c.lines, "zdarki.txt");
    EXPECT_EQ(added.bytes, c.expected) << c.form;
    EXPECT_TRUE(added.refused.empty()) << c.form;
  }
}

TEST(AddLines, NamesWhatItDoesNotAdd) {
  const AddedLines added =
      addLines({true, "30\n1985.04.17 Urodziny Kasi\n"},
               {"1985.04.17 Urodziny Kasi", "0000.05.01 Majówka", "0000.05.01 Majówka"}, "zdarki.txt");
  EXPECT_EQ(added.added, std::vector<std::string>{"0000.05.01 Majówka"});
  EXPECT_EQ(added.notAgain,
            (std::vector<std::string>{"\"1985.04.17 Urodziny Kasi\" is already line 2: not added again",
                                      "\"0000.05.01 Majówka\" is given twice: not added again"}));
}

// Every line given, in its order, with what became of it: for a caller that answers line by line.
TEST(AddLines, TellsWhatBecameOfEachLineInItsOrder) {
  using Outcome = LineAddition::Outcome;
  const AddedLines added = addLines(
      {true, "30\n1985.04.17 Urodziny Kasi\n"},
      {"0000.13.01 Trzynasty", "1985.04.17 Urodziny Kasi", "0000.05.01 Majówka", "0000.05.01 Majówka"},
      "zdarki.txt");
  EXPECT_EQ(added.lines,
            (std::vector<LineAddition>{
                {"0000.13.01 Trzynasty", Outcome::Refused, 0, "the month field: month 13 is read as 12"},
                {"1985.04.17 Urodziny Kasi", Outcome::AlreadyThere, 2, ""},
                {"0000.05.01 Majówka", Outcome::Added, 0, ""},
                {"0000.05.01 Majówka", Outcome::AlreadyThere, 0, ""},
            }));
}

// A line the checker would flag is refused, its field named; the file's bytes stay.
TEST(AddLines, RefusesALineTheCheckerWouldFlag) {
  const struct {
    std::string line, reason;
  } cases[] = {
      {"0000.13.01 Trzynasty", "\"0000.13.01 Trzynasty\": the month field: month 13 is read as 12"},
      {"0000.1a.01 Litera", "\"0000.1a.01 Litera\": the month field: '1a' is not a valid integer value"},
      {"19x5.04.17 Urodziny", "\"19x5.04.17 Urodziny\": the year field: '19x5' is not a valid integer value"},
      {"0000.04.32 Dzień", "\"0000.04.32 Dzień\": the day field: day 32 is read as 31"},
      {"0000.04.17", "\"0000.04.17\": a line of 10 characters is passed over: an occasion takes at least 13"},
      {"", "\"\": the line is empty"},
      {"0000.04.17 Dwie\rlinie", "\"0000.04.17 Dwie\rlinie\": the line holds a control character (U+000D)"},
      {"0000.04.17 Koniec \x1A pliku",
       "\"0000.04.17 Koniec \x1A pliku\": the line holds a control character (U+001A)"},
      {"0000.04.17 Ирина",
       "\"0000.04.17 Ирина\": zdarki.txt is in Windows-1250, which has no \"И\" (U+0418)"},
      // Found by fuzzing: bytes that are no UTF-8 would turn a UTF-8 file into Windows-1250.
      {"1990.12.24 M\xBA"
       "d",
       "\"1990.12.24 M\xBA"
       "d\": the line is not well-formed UTF-8"},
  };
  const std::string windows1250 =
      "30\r\n0000.12.25 Bo\xBF"
      "e\r\n";
  for (const auto& c : cases) {
    const AddedLines added = addLines({true, windows1250}, {c.line}, "zdarki.txt");
    EXPECT_EQ(added.bytes, windows1250) << c.line;
    EXPECT_EQ(added.refused, std::vector<std::string>{c.reason}) << c.line;
  }
  // A tab is the one control character a line may hold.
  EXPECT_TRUE(addLines({true, "30\n"}, {"0000.04.17 Z\ttabulatorem"}, "zdarki.txt").refused.empty());
}

TEST(ReplaceAndRemoveLine, ChangeThatLineAloneInTheFilesForm) {
  const std::string file =
      "30\r\n0000.12.25 Bo\xBF"
      "e\r\n1985.04.17 Urodziny Kasi\r\n\x1A";
  EXPECT_EQ(replaceLine(file, 2, "0000.12.24 Wigilia !!!", "zdarki.txt"),
            "30\r\n0000.12.24 Wigilia !!!\r\n1985.04.17 Urodziny Kasi\r\n\x1A");
  EXPECT_EQ(replaceLine(file, 3, "1985.04.17 Urodziny Łucji", "zdarki.txt"),
            "30\r\n0000.12.25 Bo\xBF"
            "e\r\n1985.04.17 Urodziny \xA3ucji\r\n\x1A");
  EXPECT_EQ(removeLine(file, 2, "zdarki.txt"), "30\r\n1985.04.17 Urodziny Kasi\r\n\x1A");
  EXPECT_EQ(removeLine(file, 3, "zdarki.txt"),
            "30\r\n0000.12.25 Bo\xBF"
            "e\r\n\x1A");
  EXPECT_EQ(removeLine("30\n0000.12.25 Boze\n1985.04.17 Kasia", 3, "zdarki.txt"), "30\n0000.12.25 Boze\n");

  const struct {
    int line;
    std::string text, reason;
  } refused[] = {
      {1, "0000.12.24 Wigilia", "line 1 holds the days ahead, not an occasion"},
      {4, "0000.12.24 Wigilia", "the file has no line 4: it has 3 lines"},
      {0, "0000.12.24 Wigilia", "the file has no line 0: it has 3 lines"},
      {2, "0000.00.32 Wigilia", "the day field: day 32 is read as 31"},
      {2, "0000.12.24 Ёлка", "zdarki.txt is in Windows-1250, which has no \"Ё\" (U+0401)"},
  };
  for (const auto& c : refused) {
    try {
      replaceLine(file, c.line, c.text, "zdarki.txt");
      ADD_FAILURE() << "line " << c.line << " replaced by " << c.text;
    } catch (const EditRefused& refusal) {
      EXPECT_EQ(refusal.what(), c.reason);
    }
  }
  EXPECT_THROW(removeLine(file, 1, "zdarki.txt"), EditRefused);
}

// Found by fuzzing: the file is read as UTF-8 or Windows-1250 by all its bytes, so one
// change could garble every other line. "PÓŁ" in Windows-1250 (D3 A3) is a UTF-8 sequence.
TEST(AddReplaceAndRemove, NeverChangeHowTheOtherLinesAreRead) {
  const std::string windows1250 =
      "30\r\n0000.12.25 Bo\xBF"
      "e\r\n1985.04.17 Kasia\r\n";
  const std::string tipsToUtf8 = "0000.01.01 PÓŁ i PÓŁ";
  const std::string toUtf8 =
      "the change would make zdarki.txt read as UTF-8, every other line garbled: change the "
      "file in a text editor";
  const AddedLines added = addLines({true, windows1250}, {tipsToUtf8, "0000.01.01 PÓŁ"}, "zdarki.txt");
  EXPECT_EQ(added.refused, std::vector<std::string>{"\"" + tipsToUtf8 + "\": " + toUtf8});
  EXPECT_EQ(added.bytes,
            windows1250 + "0000.01.01 P\xD3\xA3\r\n");  // one sequence, one stray byte: still Windows-1250

  // A UTF-8 file with one damaged byte, whose only UTF-8 letters are on line 2.
  const std::string utf8 = "30\n0000.12.25 Łódź\n1985.04.17 Kasia \xFF\n";
  const struct {
    std::string form, reason;
    std::function<std::string()> change;
  } refused[] = {
      {"Windows-1250 line 3 replaced", toUtf8,
       [&] { return replaceLine(windows1250, 3, tipsToUtf8, "zdarki.txt"); }},
      {"the UTF-8 line removed",
       "the change would make zdarki.txt read as Windows-1250, every other line garbled: "
       "change the file in a text editor",
       [&] { return removeLine(utf8, 2, "zdarki.txt"); }},
      {"the UTF-8 line replaced by ASCII",
       "the change would make zdarki.txt read as Windows-1250, every other line "
       "garbled: change the file in a text editor",
       [&] { return replaceLine(utf8, 2, "0000.12.25 Lodz", "zdarki.txt"); }},
      // Line ends of CR, one CR LF among them, and a line whose text starts with an LF: line
      // 3's removal would leave line 2's CR before that LF, one line end.
      {"a line removed between mixed line ends",
       "the change would alter how other lines of zdarki.txt read (its "
       "line ends are mixed): change the file in a text editor",
       [] {
         return removeLine("30\r0000.12.24 Wigilia\r0000.12.25 Boze\r\n\n0000.12.26 Drugi", 3, "zdarki.txt");
       }},
  };
  for (const auto& c : refused) {
    try {
      c.change();
      ADD_FAILURE() << c.form << " was allowed";
    } catch (const EditRefused& refusal) {
      EXPECT_EQ(refusal.what(), c.reason) << c.form;
    }
  }
  // The damaged byte's own line may go: then nothing is left to misread.
  EXPECT_EQ(removeLine(utf8, 3, "zdarki.txt"), "30\n0000.12.25 Łódź\n");
}

using WriteEdited = InTemporaryFolder;

TEST_F(WriteEdited, ReplacesTheFileWholeKeepingItsMode) {
  write("zdarki.txt", "30\n");
  ::chmod("zdarki.txt", 0640);
  const OccasionsFileSnapshot read = readForEdit("zdarki.txt");
  ASSERT_TRUE(read.state.exists);
  writeEdited(read, "30\n0000.05.01 Majówka\n", "zdarki.txt");
  EXPECT_EQ(contentOf("zdarki.txt"), "30\n0000.05.01 Majówka\n");
  struct stat info {};
  ASSERT_EQ(::stat("zdarki.txt", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
            1);
}

TEST_F(WriteEdited, FollowsASymbolicLinkToItsFile) {
  std::filesystem::create_directory("dane");
  write("dane/zdarki.txt", "30\n");
  std::filesystem::create_symlink("dane/zdarki.txt", "zdarki.txt");
  const OccasionsFileSnapshot read = readForEdit("zdarki.txt");
  writeEdited(read, "30\n0000.05.01 Majówka\n", "zdarki.txt");
  EXPECT_TRUE(std::filesystem::is_symlink("zdarki.txt"));
  EXPECT_EQ(contentOf("dane/zdarki.txt"), "30\n0000.05.01 Majówka\n");
}

TEST_F(WriteEdited, CreatesAMissingFile) {
  const OccasionsFileSnapshot read = readForEdit("zdarki.txt");
  EXPECT_FALSE(read.state.exists);
  writeEdited(read, addLines(read.state, {"0000.05.01 Majówka"}, "zdarki.txt").bytes, "zdarki.txt");
  EXPECT_EQ(contentOf("zdarki.txt"), "30\n0000.05.01 Majówka\n");
}

// Another program wrote the file (or made it) after it was read: nothing is written, and
// its bytes stay as that program left them.
TEST_F(WriteEdited, RefusesAFileChangedSinceItWasRead) {
  const struct {
    const char* before;  // nullptr: no file
    const char* meanwhile;
  } cases[] = {{"30\n", "30\n0000.12.24 Wigilia\n"}, {"30\n", "31\n"}, {nullptr, "30\n"}};
  for (const auto& c : cases) {
    std::filesystem::remove("zdarki.txt");
    if (c.before != nullptr) write("zdarki.txt", c.before);
    const OccasionsFileSnapshot read = readForEdit("zdarki.txt");
    write("zdarki.txt", c.meanwhile);
    try {
      writeEdited(read, "30\n0000.05.01 Majówka\n", "zdarki.txt");
      ADD_FAILURE() << "written over " << c.meanwhile;
    } catch (const WriteFailed& failure) {
      EXPECT_NE(std::string(failure.what()).find("nothing written"), std::string::npos) << failure.what();
    }
    EXPECT_EQ(contentOf("zdarki.txt"), c.meanwhile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              1);
  }
}

// A folder that is not there (or cannot be written): the system's reason, nothing made.
TEST_F(WriteEdited, NamesTheSystemsReason) {
  const OccasionsFileSnapshot read = readForEdit("brak/zdarki.txt");
  try {
    writeEdited(read, "30\n", "brak/zdarki.txt");
    ADD_FAILURE() << "written into a missing folder";
  } catch (const WriteFailed& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "brak/zdarki.txt: cannot create a temporary file beside it: No such file or directory");
  }
  EXPECT_FALSE(std::filesystem::exists("brak"));
}

// Writers in threads of this process (as the window writes) and in other processes (as
// zdarki-sheet --add writes) at once: every line reported as added is in the file, and the
// old bytes stay at its start.
TEST_F(WriteEdited, WritersInThisAndOtherProcessesTakeTurns) {
  const std::string old =
      "30\r\n0000.12.25 Bo\xBF"
      "e Narodzenie\r\n";
  write("zdarki.txt", old);
  constexpr int kProcesses = 4, kThreads = 4, kLinesEach = 10;
  const auto addAll = [](const std::string& who) {
    int added = 0;
    for (int line = 0; line < kLinesEach; ++line) {
      try {
        const std::string text = "0000.03.03 " + who + " " + std::to_string(line);
        editOccasionsFile("zdarki.txt", [&](const OccasionsFileState& now) -> std::optional<std::string> {
          return addLines(now, {text}, "zdarki.txt").bytes;
        });
        ++added;
      } catch (const std::exception&) {
      }
    }
    return added;
  };
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(addAll("proces" + std::to_string(process)));
    children.push_back(child);
  }
  std::vector<std::thread> threads;
  std::atomic<int> addedHere = 0;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] { addedHere += addAll("watek" + std::to_string(thread)); });
  }
  for (std::thread& thread : threads) thread.join();
  int addedThere = 0;
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    addedThere += WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  }
  EXPECT_EQ(addedHere + addedThere, (kProcesses + kThreads) * kLinesEach);  // no refusal: each waits its turn
  const std::string after = contentOf("zdarki.txt");
  EXPECT_TRUE(after.starts_with(old));
  for (const std::string& who : {std::string("proces"), std::string("watek")}) {
    for (int index = 0; index < kProcesses; ++index) {
      for (int line = 0; line < kLinesEach; ++line) {
        const std::string text =
            "\r\n0000.03.03 " + who + std::to_string(index) + " " + std::to_string(line) + "\r\n";
        EXPECT_NE(after.find(text), std::string::npos) << text;
      }
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
            1);
}

// A line to change found again in the file as it is now.
TEST(FindLineAgain, FindsTheLineByItsNumberOrItsOnlyText) {
  const struct {
    const char* file;
    int lineNumber;
    const char* text;
    int found;  // 0: refused
  } cases[] = {
      {"30\nA\nB\n", 3, "B", 3},     // where it was
      {"30\nB\nA\n", 3, "B", 2},     // moved
      {"30\nX\nA\nB\n", 3, "B", 4},  // a line put before it
      {"30\nB\nA\nB\n", 2, "B", 2},  // twice, but still at its own line
      {"30\nA\nB\nB\n", 2, "B", 0},  // twice, neither at its own line
      {"30\nA\nC\n", 3, "B", 0},     // changed
      {"30\nA\n", 3, "B", 0},        // removed
      {"B\nA\n", 3, "B", 0},         // the first line holds the days ahead, no occasion
  };
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(findLineAgain(c.file, c.lineNumber, c.text, "zdarki.txt"), c.found) << c.file;
    } catch (const EditRefused& refusal) {
      EXPECT_EQ(c.found, 0) << c.file;
      EXPECT_EQ(refusal.kind(), Refusal::LineChanged);
      EXPECT_EQ(refusal.lineNumber(), c.lineNumber);
    }
  }
}

}  // namespace
}  // namespace zdarki
