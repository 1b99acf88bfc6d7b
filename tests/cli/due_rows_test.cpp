#include "due_rows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "day_sheet.h"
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
  std::ostringstream json;
  // The error's message; its place is found from the file by sheetErrorOf alike for both.
  std::optional<SheetError> error;
  if (printed.error) error = SheetError{.file = "", .line = 0, .field = {}, .text = {}, .message = *printed.error};
  writeDaySheetJson(printed, error, json);
  return json.str() + daySheetText(printed, {false}) + daySheetText(printed, {true});
}

// The occasions of the benchmarks (bench/make_occasions.py): the rows kept as places in the
// file give what the refresh's own scan gives, to the byte, on the dates where the rules
// turn: the year's end, 29 February, a day 31 (a month 00 line moves on to a shorter
// month), and the benchmarks' own date. In the file's own form (Windows-1250, CR LF) and
// re-written as UTF-8 with LF alone.
class BenchOccasions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("zdarki-due-rows-" + std::to_string(::getpid()));
    for (const char* form : {"cp1250", "utf8"}) fs::create_directories(folder_ / form);
    const std::string command = std::string(ZDARKI_PYTHON) + " " + ZDARKI_SOURCE_DIR + "/bench/make_occasions.py 20000 " +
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

TEST_F(BenchOccasions, RowsAsPlacesGiveTheRefreshsSheet) {
  const std::chrono::year_month_day dates[] = {2024y / 12 / 31, 2025y / 12 / 31, 2024y / 2 / 29,
                                               2024y / 2 / 28,  2025y / 1 / 31,  2025y / 3 / 31,
                                               2024y / 8 / 31,  2026y / 6 / 16,  2026y / 12 / 16};
  for (const char* form : {"cp1250", "utf8"}) {
    const std::string folder = (folder_ / form).string();
    for (const std::chrono::year_month_day& date : dates) {
      const DayNumber shown = encodeDate(date);
      const PrintedSheet fast = daySheetOf(shown, folder);
      const PrintedSheet reference = referenceDaySheetOf(shown, folder);
      ASSERT_TRUE(fast.due) << form << ": the rows were not kept as places";
      ASSERT_GT(reference.sheet.occasions.size(), 100u);
      EXPECT_EQ(allOutput(fast), allOutput(reference)) << form << " " << isoDate(date);
    }
  }
}

// Where the scan of places does not stand in for the refresh's, the refresh's scan gives
// the sheet: a conversion error (named with the rows before it), an occasion line whose
// columns are not ASCII, a due line longer than a block of the kept lines. Long lines that
// fill blocks are kept as places.
TEST_F(BenchOccasions, TheRefreshsScanTakesOverWherePlacesCannotStandIn) {
  const std::string long600k(600'000, 'x');
  const struct {
    const char* name;
    std::string lines;
    bool byPlaces;
    std::size_t rows;  // as the refresh finds them
  } cases[] = {
      {"error", "30\r\n0000.12.24 Wigilia !!!\r\n0000.xx.01 zła\r\n0000.12.25 Boże Narodzenie\r\n", false, 1},
      {"columns", "30\r\n0000.12.24 Wigilia\r\n0000ż12ż25żBoże Narodzenie\r\n", false, 2},
      {"window", "x0\r\n0000.12.24 Wigilia\r\n", false, 0},
      {"longer_than_a_block", "30\r\n1990.12.24 " + std::string(1'100'000, 'y') + "\r\n", false, 1},
      {"blocks", "30\r\n1990.12.24 a" + long600k + "\r\n0000.12.25 b" + long600k + "\r\n1985.12.26 c" + long600k + "\r\n",
       true, 3},
  };
  for (const auto& c : cases) {
    const fs::path folder = folder_ / c.name;
    fs::create_directories(folder);
    std::ofstream(folder / "zdarki.txt", std::ios::binary) << c.lines;
    const DayNumber shown = encodeDate(2024y / 12 / 20);
    const PrintedSheet printed = daySheetOf(shown, folder.string());
    EXPECT_EQ(printed.due != nullptr, c.byPlaces) << c.name;
    EXPECT_EQ(allOutput(printed), allOutput(referenceDaySheetOf(shown, folder.string()))) << c.name;
    std::size_t rows = 0;
    printed.forEachRow(false, [&rows](const DueRows::Row&) { ++rows; });
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

}  // namespace
}  // namespace zdarki
