// The holidays file in the window: its rows in the list, the feasts in the names box, the
// live refresh after an edit, and a line the sheet cannot read.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "dayview/conversion.h"
#include "dayview/date.h"
#include "ui/occasions_list.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;
using testing::labelText;
using testing::part;

class WindowOnEasterWeek : public testing::RecordingWindow {
 public:
  WindowOnEasterWeek() : RecordingWindow(encodeDate(2025y / 4 / 15)) {}
};

QStringList rowTexts(const TForm1& form, int row) {
  const QAbstractItemModel* rows = part<OccasionsList>(form, "ListView1")->model();
  QStringList texts;
  for (int column = 0; column < 4; ++column) texts << rows->index(row, column).data().toString();
  return texts;
}

bool noteShown(const TForm1& form) { return part<QLabel>(form, "HolidaysNote")->isVisibleTo(&form); }

using HolidaysWindow = testing::WindowTest;

TEST_F(HolidaysWindow, TheBundledRulesShowBesideTheOccasionsAndEasterInTheNamesBox) {
  write("zdarki.txt", "07\r\n0000.04.20 Urodziny Ali\r\n");
  copySample("imiona.txt");
  copySample("swieta.txt");
  WindowOnEasterWeek form;
  ASSERT_TRUE(testing::startWindow(form, {}));
  ASSERT_EQ(form.refreshes.back(),
            (std::vector<std::string>{"Wielki Czwartek", "Wielki Piątek", "Wielka Sobota", "Urodziny Ali",
                                      "Wielkanoc", "Poniedziałek Wielkanocny"}));
  EXPECT_EQ(rowTexts(form, 4), (QStringList{"05 dni", "niedziela", "20 kwietnia", "Wielkanoc"}));
  EXPECT_FALSE(noteShown(form));

  form.wyswietlanie(encodeDate(2025y / 4 / 20));
  EXPECT_EQ(rowTexts(form, 0), (QStringList{"00 dni", "niedziela", "20 kwietnia", "Urodziny Ali"}));
  EXPECT_EQ(rowTexts(form, 1), (QStringList{"00 dni", "niedziela", "20 kwietnia", "Wielkanoc"}));
  const QString names = labelText(form, "Label2");
  EXPECT_TRUE(names.startsWith(QStringLiteral("Agnieszki\n"))) << names.toStdString();
  EXPECT_TRUE(names.endsWith(QStringLiteral("\nWielkanoc"))) << names.toStdString();
}

TEST_F(HolidaysWindow, FollowsAnEditOfTheHolidaysFileAndNamesBadLinesInAShortLine) {
  write("zdarki.txt", "07\r\n0000.04.16 Imieniny\r\n");
  WindowOnEasterWeek form;
  form.setFileSettling({200ms, 800ms});
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.refreshes.clear();
  const auto boxes = closingMessageBoxes([&] {
    // A new file with a line no rule reads: the rows of the others, and the short line.
    write("swieta.txt", "Wielkanoc Wielkanoc\nWielkanoc+400 za daleko\n");
    QTest::qWait(1600);
    ASSERT_EQ(form.refreshes, (std::vector<std::vector<std::string>>{{"Imieniny", "Wielkanoc"}}));
    EXPECT_TRUE(noteShown(form));
    // Mended: the short line goes.
    write("swieta.txt", "Wielkanoc Wielkanoc\nWielkanoc-2 Wielki Piątek\n");
    QTest::qWait(1600);
    ASSERT_EQ(form.refreshes.size(), 2u);
    EXPECT_EQ(form.refreshes.back(), (std::vector<std::string>{"Imieniny", "Wielki Piątek", "Wielkanoc"}));
    EXPECT_FALSE(noteShown(form));
  });
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
}

TEST_F(HolidaysWindow, ABadLineNeverStopsTheOccasionsListAndShowsNoBox) {
  write("zdarki.txt", "07\r\n0000.04.16 Imieniny\r\n");
  write("swieta.txt", "zły wiersz\r\n2.xx.05 zły dzień\r\n");
  WindowOnEasterWeek form;
  const auto boxes = closingMessageBoxes([&] { ASSERT_TRUE(testing::startWindow(form, {})); });
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form.refreshes.back(), std::vector<std::string>{"Imieniny"});
  EXPECT_TRUE(noteShown(form));
  // A refresh stopped by the occasions file leaves the note as it was.
  write("zdarki.txt", "07\r\n0000.0x.16 zły\r\n");
  EXPECT_THROW(form.wyswietlanie(encodeDate(2025y / 4 / 16)), ConversionError);
  EXPECT_TRUE(noteShown(form));
  // Mended before the window was ever shown: the note goes.
  write("zdarki.txt", "07\r\n");
  write("swieta.txt", "Wielkanoc Wielkanoc\r\n");
  form.wyswietlanie(encodeDate(2025y / 4 / 16));
  EXPECT_FALSE(noteShown(form));
}

}  // namespace
}  // namespace zdarki
