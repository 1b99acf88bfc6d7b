/*
 * Checks the day sheet printed for a chosen date, built from files written into a temporary folder
 * of each test's own. The fixture's SetUp makes the folder, write stores the UTF-8 text of a test
 * as Windows-1250 bytes, and sheetOf reads the folder with daySheetOf for an encoded date.
 * daySheetText then renders that sheet through writeDaySheetText, with colour on or off. The tests
 * cover urgent rows, a conversion error, a missing occasions file and the layout of the month
 * grids.
 */
#include "sheet_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dayview/encoding.h"

namespace zdarki {
namespace {

// Collects what writeDaySheetText writes into one string, so a test can search it or compare it
// whole.
std::string daySheetText(const PrintedSheet& printed, TextStyle style) {
  std::ostringstream out;
  writeDaySheetText(printed, style, out);
  return out.str();
}

// A folder of its own under the system's temporary folder, removed afterwards.
class SheetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep the folder apart for each test and for test
    // processes run side by side.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("zdarki-sheet-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void write(const std::string& name, const std::string& utf8) {
    // Written in binary so the CRLF in the text reaches the file unchanged, with no newline
    // translation.
    std::ofstream(folder_ / name, std::ios::binary) << utf8ToCp1250(utf8);
  }
  PrintedSheet sheetOf(int year, int month, int day) {
    return daySheetOf(encodeDate(asYear(year) / asMonth(month) / asDay(day)), folder_.string());
  }

  std::filesystem::path folder_;
};

TEST_F(SheetFolder, UrgentRowsAreRedOnlyInColour) {
  write("zdarki.txt", "30\r\n0000.12.24 Wigilia !!!\r\n0000.12.25 Boże Narodzenie\r\n");
  const PrintedSheet sheet = sheetOf(2024, 12, 20);
  // With colour on, the row marked "!!!" is wrapped whole in bold red and its reset, while the row
  // without the mark stays plain. The shown day, 20, is wrapped in reverse video in its calendar.
  const std::string coloured = daySheetText(sheet, {true});
  EXPECT_NE(coloured.find("\x1b[1;31m04 dni           wtorek  24 grudnia  Wigilia !!!\x1b[0m\n"),
            std::string::npos);
  EXPECT_NE(coloured.find("\n05 dni            środa  25 grudnia  Boże Narodzenie\n"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[7m20\x1b[0m"), std::string::npos);  // the shown day in its calendar
  const std::string plain = daySheetText(sheet, {false});
  // With colour off, not even one escape byte may appear.
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
}

TEST_F(SheetFolder, AConversionErrorLeavesOutWhatTheRefreshDidNotReach) {
  // The third line has "xx" for its month, so converting it fails after the Wigilia row has been
  // read.
  write("zdarki.txt", "30\r\n0000.12.24 Wigilia !!!\r\n0000.xx.01 zła\r\n");
  write("imiona.txt", "12 20 Bogumiły,Dominika,\r\n");
  const PrintedSheet sheet = sheetOf(2024, 12, 20);
  ASSERT_TRUE(sheet.error);
  EXPECT_EQ(*sheet.error, "'xx' is not a valid integer value");
  // Only the heading and the rows read before the failure are printed: no names of the day and no
  // calendars, although imiona.txt exists.
  EXPECT_EQ(daySheetText(sheet, {false}),
            "Ile dni  Dzień tygodnia  Data        Jaka zdarka\n"
            "04 dni           wtorek  24 grudnia  Wigilia !!!\n");
}

TEST_F(SheetFolder, AMissingOccasionsFileIsNamedWithItsFolder) {
  const PrintedSheet sheet = sheetOf(2024, 12, 20);
  EXPECT_TRUE(sheet.occasionsFileMissing);
  // The CR in the message becomes a line break on screen. The path is compared through canonical
  // because the temporary folder itself may be reached through a symbolic link.
  EXPECT_EQ(*sheet.error,
            "Brak pliku z danymi:\r" + std::filesystem::canonical(folder_).string() + "/zdarki.txt");
}

TEST_F(SheetFolder, MonthGridsStartOnMonday) {
  write("zdarki.txt", "07\r\n");
  // 1 September 2025 is a Monday, so its 1 stands in the first column. October 2025 begins on a
  // Wednesday, so its 1 stands in the third column.
  const std::string text = daySheetText(sheetOf(2025, 9, 1), {false});  // a Monday
  EXPECT_NE(text.find("   wrzesień 2025          październik 2025\n"
                      "pn wt śr cz pt so nd    pn wt śr cz pt so nd\n"
                      " 1  2  3  4  5  6  7           1  2  3  4  5\n"),
            std::string::npos)
      << text;
  // The grids end on the last week: Monday 29 and Tuesday 30 September, beside Monday 27 to Friday
  // 31 October.
  EXPECT_TRUE(text.ends_with("\n29 30                   27 28 29 30 31\n")) << text;
}

}  // namespace
}  // namespace zdarki
