/*
 * Drives wyswietlanie, which reads the occasions and names sources, lists the due occasions and
 * then writes the sheet's labels, recording every write in a SheetRecord. The tests check the
 * order of rows and of label writes, and the heading window that SheetState keeps across
 * refreshes. They also check silent mode's early stop, names carried over from an earlier day, and
 * that a ConversionError partway through the list leaves the labels from before it.
 */
#include "dayview/refresh.h"

#include <gtest/gtest.h>

#include "dayview/conversion.h"
#include "dayview/encoding.h"
#include "tests/support/sheet_record.h"
#include "tests/support/sheet_sources.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

// The refreshed day shared by every test; kRefreshed + 1 is the following day, as the 21 grudnia
// 2024 date label expected after such a refresh shows.
const DayNumber kRefreshed = encodeDate(2024y / 12 / 20);

TEST(Refresh, FillsTheWholeSheetInOrder) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetState state;
  // The occasions source opens with the window length, here 30, then one occasion per line; the
  // names source gives month, day and comma-ended names.
  wyswietlanie(
      kRefreshed,
      sourcesOf("30\r\n0000.12.24 Wigilia !!!\r\n0000.12.21 jutro\r\n", "12 20 Bogumiły,Dominika,\r\n"),
      RunMode::Normal, state, sheet);
  ASSERT_EQ(sheet.rows.size(), 2u);
  // The 21 December line, one day after the refreshed 20 December, comes first although it stands
  // second in the file.
  EXPECT_EQ(sheet.rows[0].caption(), "01 dni");  // caption order, not file order
  EXPECT_EQ(labelText(sheet, SheetLabel::Label1), "Zdarki w ciągu najbliższych 30 dni:");
  // Each name closed by its comma becomes a line closed by CR.
  EXPECT_EQ(labelText(sheet, SheetLabel::Label2), "Bogumiły\rDominika\r");
  // The refresh stores 1 January of the refreshed day's year.
  EXPECT_EQ(state.yearStart, encodeDate(2024y / 1 / 1));
  using enum SheetLabel;
  // labelOrder lists the labels in the order they were written, so this pins the whole write
  // sequence and not only the final texts.
  EXPECT_EQ(sheet.labelOrder, (std::vector<SheetLabel>{Label1, Label2, label7, Label8, Label10, Label12,
                                                       Label11, Label6, Label5, Label9, Label3, Label4}));
}

TEST(Refresh, TheHeadingKeepsTheWindowOfTheFirstFullRefresh) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetState state;
  wyswietlanie(kRefreshed, sourcesOf("30\r\n", ""), RunMode::Normal, state, sheet);
  // This refresh reads a 7-day window, yet the heading still shows the 30 of the first one.
  wyswietlanie(kRefreshed + 1, sourcesOf("07\r\n", ""), RunMode::Normal, state, sheet);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label1), "Zdarki w ciągu najbliższych 30 dni:");
}

TEST(Refresh, SilentModeWithNothingDueStopsAfterTheList) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetState state;
  wyswietlanie(kRefreshed, sourcesOf("30\r\n0000.06.01 daleko\r\n", "12 20 Bogumiły,\r\n"), RunMode::Silent,
               state, sheet);
  // The only occasion, 1 June, lies outside the 30-day window, so nothing is due: no row, no label
  // write, and yearStart keeps its zero.
  EXPECT_TRUE(sheet.rows.empty());
  EXPECT_TRUE(sheet.labelOrder.empty());
  EXPECT_EQ(state.yearStart, 0);
  // With something due, silent mode fills the whole sheet.
  wyswietlanie(kRefreshed, sourcesOf("30\r\n0000.12.21 jutro\r\n", "12 20 Bogumiły,\r\n"), RunMode::Silent,
               state, sheet);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label2), "Bogumiły\r");
}

TEST(Refresh, ADateWithoutNamesKeepsTheNamesShownBefore) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetState state;
  const std::string names = "12 20 Bogumiły,\r\n";
  wyswietlanie(kRefreshed, sourcesOf("30\r\n", names), RunMode::Normal, state, sheet);
  // The names source holds only 20 December, so refreshing 21 December finds no names; Label2
  // keeps Bogumiły while the date label moves on.
  wyswietlanie(kRefreshed + 1, sourcesOf("30\r\n", names), RunMode::Normal, state, sheet);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label2), "Bogumiły\r");
  EXPECT_EQ(labelText(sheet, SheetLabel::Label5), "21 grudnia 2024");
}

TEST(Refresh, AConversionErrorLeavesTheRestOfTheSheetAsItWas) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetState state;
  wyswietlanie(kRefreshed, sourcesOf("30\r\n", ""), RunMode::Normal, state, sheet);
  const auto labelsBefore = sheet.labelOrder.size();
  // The valid 22 December line is listed before the malformed month on the next line throws, so
  // the list gains that row while no label is written.
  EXPECT_THROW(wyswietlanie(kRefreshed + 1, sourcesOf("30\r\n0000.12.22 ok jutro\r\n0000.1x.01 zły\r\n", ""),
                            RunMode::Normal, state, sheet),
               ConversionError);
  EXPECT_EQ(sheet.rows.size(), 1u);
  EXPECT_EQ(sheet.labelOrder.size(), labelsBefore);
  EXPECT_EQ(labelText(sheet, SheetLabel::Label5), "20 grudnia 2024");
}

TEST(Refresh, EachRefreshReadsBothFilesAfresh) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetState state;
  int occasionsReads = 0;
  int namesReads = 0;
  // Counting callables show that each source is called once per refresh, with nothing reused from
  // the previous call.
  const SheetSources counting{[&] {
                                ++occasionsReads;
                                return std::string("30\r\n");
                              },
                              [&] {
                                ++namesReads;
                                return std::string();
                              }};
  wyswietlanie(kRefreshed, counting, RunMode::Normal, state, sheet);
  wyswietlanie(kRefreshed + 1, counting, RunMode::Normal, state, sheet);
  EXPECT_EQ(occasionsReads, 2);
  EXPECT_EQ(namesReads, 2);
}

TEST(Refresh, EqualCaptionsKeepFileOrder) {
  SheetRecord sheet(2024y / 12 / 20);
  SheetState state;
  wyswietlanie(kRefreshed,
               sourcesOf("30\r\n0000.12.25 drugi\r\n0000.12.24 pierwszy\r\n0000.12.25 trzeci\r\n", ""),
               RunMode::Normal, state, sheet);
  // Both 25 December lines share a caption and keep their file order, drugi ahead of trzeci, while
  // pierwszy on 24 December comes first.
  ASSERT_EQ(sheet.rows.size(), 3u);
  EXPECT_EQ(sheet.rows[1].description, "drugi");
  EXPECT_EQ(sheet.rows[2].description, "trzeci");
}

}  // namespace
}  // namespace zdarki
