// The inputs the benchmarks time (the bundled data, and occasions files written by
// bench/make_occasions.py) must give the same day sheet as a plain, step-by-step reading
// of the rules written here without the program's helpers: one line at a time, the day
// brought into its month by three passes over candidate dates, rows sorted once at the end.
// The rules are the ones the occasions tests pin, the anniversary counted from the year
// in which the occasion falls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dayview/date.h"
#include "dayview/encoding.h"
#include "dayview/refresh.h"
#include "dayview/tables.h"
#include "tests/support/sheet_record.h"

namespace zdarki {

using namespace std::chrono_literals;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr sys_days kDayZero = sys_days{1899y / December / 30};

// What the list shows of a row: its four texts and its image.
struct ShownRow {
  std::string caption, weekday, date, description;
  int image = 1;
  friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

ShownRow shownRow(const OccasionRow& row) {
  return {row.caption(), row.weekdayText(), row.dateText(), row.description, row.image()};
}

// The file's text as the program holds it: the bundled files are UTF-8, the generated ones
// Windows-1250.
std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return decodeFileText(bytes.str());
}

// The lines of a file whose lines end in CR LF, or in LF in a file without any CR (the
// inputs hold no Ctrl-Z and no lone CR).
std::vector<std::string> crLfLines(const std::string& bytes) {
  const std::string lineEnd = bytes.find('\r') == std::string::npos ? "\n" : "\r\n";
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find(lineEnd, start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + lineEnd.size();
  }
  return lines;
}

// The inputs write every number field with leading zeros or blanks and nothing else.
int plainNumber(const std::string& field) {
  const auto digits = field.find_first_not_of(' ');
  EXPECT_NE(digits, std::string::npos) << "'" << field << "'";
  for (std::size_t i = digits; i < field.size(); ++i) {
    EXPECT_TRUE(field[i] >= '0' && field[i] <= '9') << "'" << field << "'";
  }
  return std::stoi(field.substr(digits));
}

std::string twoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

bool resolvesToRow(const std::string& line, year_month_day shown, int windowDays, ShownRow& row) {
  const int Y = static_cast<int>(shown.year());
  const int M = static_cast<int>(static_cast<unsigned>(shown.month()));
  const int D = static_cast<int>(static_cast<unsigned>(shown.day()));
  const int y = std::min(plainNumber(line.substr(0, 4)), 2030);
  int m = std::min(plainNumber(line.substr(5, 2)), 12);
  int d = std::min(plainNumber(line.substr(8, 2)), 31);
  if (m == 0) {
    m = M;
    if (d < D) m = m + 1;
    if (m > 12) m = 1;
  }
  if (d == 0) d = D;
  // The day is brought into its month of the year the occasion falls in: this year, or
  // the next when this year's date has passed (29 February then holds in a leap year).
  const month mm{static_cast<unsigned>(m)};
  const auto dayInMonth = [&mm](int inYear, int wanted) {
    for (int pass = 0; pass < 3 && wanted > 28; ++pass) {
      const year_month_day scratch{sys_days{year{inYear} / mm / 28} + days{wanted - 28}};
      if (scratch.month() != mm) wanted = wanted - 1;
    }
    return day{static_cast<unsigned>(wanted)};
  };
  year_month_day event{year{Y}, mm, dayInMonth(Y, d)};
  if (sys_days{event} < sys_days{shown}) event = year_month_day{year{Y + 1}, mm, dayInMonth(Y + 1, d)};
  const long daysLeft = (sys_days{event} - sys_days{shown}).count();
  if (daysLeft < 0 || daysLeft > windowDays) return false;

  std::string current = line;
  row.date = std::to_string(static_cast<unsigned>(event.day())) + " " + monthGenitive(mm);
  if (y != 0) {
    const int yearsSince = static_cast<int>(event.year()) - y;  // the year it falls in
    current += " (" + (yearsSince == 0 ? std::string() : std::to_string(yearsSince)) + " rocznica)";
    row.date += " " + current.substr(0, 4);
  }
  row.caption = twoDigits(daysLeft) + " dni";
  row.weekday = weekdayName(weekday{sys_days{event}});
  row.description = current.size() > 11 ? current.substr(11, 100) : "";
  row.image = row.description.find("!!!") == std::string::npos ? 1 : 0;
  return true;
}

std::vector<ShownRow> plainRows(const std::string& occasionsBytes, DayNumber shownDay) {
  const year_month_day shown{kDayZero + days{shownDay}};
  const std::vector<std::string> lines = crLfLines(occasionsBytes);
  const int windowDays = plainNumber(lines.at(0).substr(0, 2));
  std::vector<ShownRow> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ShownRow row;
    if (lines[i].size() >= 13 && resolvesToRow(lines[i], shown, windowDays, row)) rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ShownRow& a, const ShownRow& b) { return a.caption < b.caption; });
  return rows;
}

// The first well-formed record "month day names" of the shown date, as the names label shows it.
std::optional<std::string> plainNames(const std::string& namesBytes, DayNumber shownDay) {
  const year_month_day shown{kDayZero + days{shownDay}};
  for (const std::string& line : crLfLines(namesBytes)) {
    std::istringstream fields(line);
    unsigned m = 0;
    unsigned d = 0;
    if (!(fields >> m >> d) || month{m} != shown.month() || day{d} != shown.day()) continue;
    std::string names = line.substr(static_cast<std::size_t>(fields.tellg()));
    std::replace(names.begin(), names.end(), ',', '\r');
    return names.empty() ? names : names.substr(1);
  }
  return std::nullopt;
}

DayNumber dayNumberOf(year_month_day date) {
  return static_cast<DayNumber>((sys_days{date} - kDayZero).count());
}

struct BenchInput {
  const char* name;
  int generatedLines;  // 0: the bundled occasions file
  std::vector<DayNumber> shownDays;
};

// Every scroll position from the day the benchmarks show, and days around month and year ends.
std::vector<DayNumber> yearOfScrollPositions() {
  std::vector<DayNumber> shown;
  for (int position = 0; position <= 365; ++position)
    shown.push_back(dayNumberOf(2026y / 12 / 16) + position);
  return shown;
}
const std::vector<DayNumber> kMonthAndYearEnds = {dayNumberOf(2026y / 12 / 16), dayNumberOf(2024y / 2 / 29),
                                                  dayNumberOf(2024y / 1 / 31),  dayNumberOf(2023y / 2 / 28),
                                                  dayNumberOf(2025y / 12 / 31), dayNumberOf(2027y / 4 / 30)};

class BenchInputs : public ::testing::TestWithParam<BenchInput> {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("zdarki-bench-inputs-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  // A folder with the input's occasions file and the bundled names file.
  static fs::path inputFolder(const BenchInput& input) {
    const fs::path folder = folder_ / input.name;
    fs::create_directories(folder);
    const fs::path data = fs::path(ZDARKI_SOURCE_DIR) / "data";
    fs::copy_file(data / "imiona.txt", folder / "imiona.txt", fs::copy_options::overwrite_existing);
    if (input.generatedLines == 0) {
      fs::copy_file(data / "zdarki.txt", folder / "zdarki.txt", fs::copy_options::overwrite_existing);
    } else {
      const std::string command = std::string(ZDARKI_PYTHON) + " " + ZDARKI_SOURCE_DIR +
                                  "/bench/make_occasions.py " + std::to_string(input.generatedLines) + " " +
                                  (folder / "zdarki.txt").string();
      EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
    return folder;
  }

  static inline fs::path folder_;
};

TEST_P(BenchInputs, TheDaySheetMatchesAPlainReading) {
  const fs::path folder = inputFolder(GetParam());
  const std::string occasions = readWhole(folder / "zdarki.txt");
  const std::string names = readWhole(folder / "imiona.txt");
  ASSERT_GT(occasions.size(), 0u);
  const SheetSources sources = filesInFolder(folder.string());
  SheetState state;
  SheetRecord sheet(2026y / 12 / 16);
  std::size_t rowsSeen = 0;
  for (const DayNumber shown : GetParam().shownDays) {
    wyswietlanie(shown, sources, RunMode::Normal, state, sheet);
    const std::vector<ShownRow> expected = plainRows(occasions, shown);
    ASSERT_EQ(sheet.rows.size(), expected.size()) << "day " << shown;
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_TRUE(shownRow(sheet.rows[i]) == expected[i]) << "day " << shown << " row " << i;
    if (const auto expectedNames = plainNames(names, shown)) {
      EXPECT_EQ(sheet.label(SheetLabel::Label2), expectedNames) << "day " << shown;
    }
    rowsSeen += expected.size();
  }
  EXPECT_GT(rowsSeen, 0u);  // the comparison saw rows, not only empty lists
}

INSTANTIATE_TEST_SUITE_P(Inputs, BenchInputs,
                         ::testing::Values(BenchInput{"bundled", 0, yearOfScrollPositions()},
                                           BenchInput{"lines1000", 1000, yearOfScrollPositions()},
                                           BenchInput{"lines100000", 100000, kMonthAndYearEnds}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zdarki
