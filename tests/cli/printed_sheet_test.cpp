#include "printed_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dayview/day_facts.h"
#include "dayview/encoding.h"
#include "sheet_json.h"
#include "sheet_text.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the sheet writes for a folder: its JSON, its text, and its text in colour.
std::string allOutput(const PrintedSheet& printed) {
  std::ostringstream out;
  std::optional<SheetError> error;
  if (printed.error)
    error = SheetError{.file = "", .line = 0, .field = {}, .text = {}, .message = *printed.error};
  writeDaySheetJson(printed, error, out);
  writeDaySheetText(printed, {false}, out);
  writeDaySheetText(printed, {true}, out);
  return out.str();
}

// The occasions of the benchmarks (bench/make_occasions.py) in their own form (Windows-1250,
// CR LF) and re-written as UTF-8 with LF alone: the one scan reads the lines of the one as
// read and decodes only the due rows' descriptions, the other's as they stand, and both
// must give the same sheet, to the byte, on the dates where the rules turn: the year's end,
// 29 February, a day 31 (a month 00 line moves on to a shorter month), and the benchmarks'
// own date.
class BenchOccasions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("zdarki-printed-sheet-" + std::to_string(::getpid()));
    for (const char* form : {"cp1250", "utf8"}) fs::create_directories(folder_ / form);
    const std::string command = std::string(ZDARKI_PYTHON) + " " + ZDARKI_SOURCE_DIR +
                                "/bench/make_occasions.py 20000 " +
                                (folder_ / "cp1250" / "zdarki.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string utf8 = decodeFileText(readWhole(folder_ / "cp1250" / "zdarki.txt"));
    std::erase(utf8, '\r');
    std::ofstream(folder_ / "utf8" / "zdarki.txt", std::ios::binary) << utf8;
    for (const char* form : {"cp1250", "utf8"}) {
      fs::copy_file(fs::path(ZDARKI_SOURCE_DIR) / "data" / "imiona.txt", folder_ / form / "imiona.txt");
    }
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  static inline fs::path folder_;
};

TEST_F(BenchOccasions, EitherEncodingGivesTheSameSheet) {
  const std::chrono::year_month_day dates[] = {2024y / 12 / 31, 2025y / 12 / 31, 2024y / 2 / 29,
                                               2024y / 2 / 28,  2025y / 1 / 31,  2025y / 3 / 31,
                                               2024y / 8 / 31,  2026y / 6 / 16,  2026y / 12 / 16};
  for (const std::chrono::year_month_day& date : dates) {
    const DayNumber shown = encodeDate(date);
    const PrintedSheet cp1250 = daySheetOf(shown, (folder_ / "cp1250").string());
    const PrintedSheet utf8 = daySheetOf(shown, (folder_ / "utf8").string());
    ASSERT_GT(cp1250.sheet.occasions.size(), 100u);
    EXPECT_EQ(allOutput(cp1250), allOutput(utf8)) << isoDate(date);
  }
}

// The rows of the one scan where a line leaves the common path: a conversion error keeps
// the rows before it; a line whose columns are not ASCII is decoded whole; a short UTF-8
// line is counted in characters; due lines longer than the blocks the kept lines are
// copied into, or filling several, are kept whole.
TEST_F(BenchOccasions, RowsWhereALineLeavesTheCommonPath) {
  const std::string long600k(600'000, 'x');
  const struct {
    const char* name;
    std::string lines;
    std::vector<std::string> descriptionStarts;
  } cases[] = {
      {"error",
       "30\r\n0000.12.24 Wigilia !!!\r\n0000.xx.01 zła\r\n0000.12.25 Boże Narodzenie\r\n",
       {"Wigilia !!!"}},
      {"columns",
       "30\r\n0000.12.24 Wigilia\r\n0000ż12ż25żBoże Narodzenie\r\n",
       {"Wigilia", "Boże Narodzenie"}},
      {"twelve characters in thirteen bytes", "30\n0000.12.24 ż\n0000.12.25 ab\n", {"ab"}},
      {"window", "x0\r\n0000.12.24 Wigilia\r\n", {}},
      {"longer_than_a_block", "30\r\n1990.12.24 " + std::string(1'100'000, 'y') + "\r\n", {"yyy"}},
      {"blocks",
       "30\r\n1990.12.24 a" + long600k + "\r\n0000.12.25 b" + long600k + "\r\n1985.12.26 c" + long600k +
           "\r\n",
       {"axx", "bxx", "cxx"}},
  };
  for (const auto& c : cases) {
    const fs::path folder = folder_ / c.name;
    fs::create_directories(folder);
    std::ofstream(folder / "zdarki.txt", std::ios::binary) << c.lines;
    const PrintedSheet printed = daySheetOf(encodeDate(2024y / 12 / 20), folder.string());
    std::vector<std::string> starts;
    printed.sheet.occasions.forEach([&starts](const OccasionRow& row, const RowTexts&) {
      starts.push_back(row.description.substr(0, 3));
    });
    std::vector<std::string> expected;
    for (const std::string& start : c.descriptionStarts) expected.push_back(start.substr(0, 3));
    EXPECT_EQ(starts, expected) << c.name;
  }
}

}  // namespace
}  // namespace zdarki
