/*
 * Tests the main window TForm1, started through the window fixture. The sample files give seven
 * rows in days-left order, together with the heading. Characters of a UTF-8 file that are not
 * Polish reach the list and the names label unchanged. A bad number field shows a box with the
 * conversion message, while a missing occasions file ends start-up. Each unknown option gets its
 * own box. Rows are read from the child OccasionsList named ListView1.
 */
#include "ui/tform1.h"

#include <QLabel>

#include "dayview/date.h"
#include "ui/occasions_list.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

using testing::WindowTest;

using testing::labelText;

// Looks the list up by object name; findChild returns null when no child has that name.
const OccasionsList* occasionsList(const TForm1& form) {
  return form.findChild<OccasionsList*>(QStringLiteral("ListView1"));
}

// The display texts of the four columns of one row.
QStringList rowTexts(const TForm1& form, int row) {
  const QAbstractItemModel* rows = occasionsList(form)->model();
  QStringList texts;
  for (int column = 0; column < 4; ++column) texts << rows->index(row, column).data().toString();
  return texts;
}

using Window = WindowTest;

TEST_F(Window, ShowsTheSampleOccasionsInDaysLeftOrder) {
  copySample("zdarki.txt");
  copySample("imiona.txt");
  TForm1 form;
  ASSERT_TRUE(testing::startWindow(form, {}));
  // Showing 20 December 2024 puts Wigilia on the 24th, four days ahead.
  form.wyswietlanie(encodeDate(2024y / 12 / 20));
  const auto* list = occasionsList(form);
  ASSERT_EQ(list->rowCount(), 7);
  EXPECT_EQ(rowTexts(form, 0),
            (QStringList{"04 dni", "wtorek", "24 grudnia", "Wigilia Bożego Narodzenia !!!"}));
  EXPECT_EQ(rowTexts(form, 1).at(0), "05 dni");
  EXPECT_EQ(rowTexts(form, 6), (QStringList{"21 dni", "piątek", "10 stycznia", "Czynsz za mieszkanie !!!"}));
  EXPECT_EQ(labelText(form, "Label1"), "Zdarki w ciągu najbliższych 30 dni:");
  // No image before the window has been activated: the image list is still empty.
  EXPECT_TRUE(list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

// A UTF-8 file may hold any character: Cyrillic and emoji show as written in the list, the
// names label and the error box.
TEST_F(Window, ShowsCharactersBeyondPolishOfAUtf8File) {
  write("zdarki.txt", "30 dni\n0000.12.24 Wigilia 🎄\n1990.12.25 День рождения Людмилы !!!\n");
  // The names line is keyed by month and day; the label shows one name per line, as checked below.
  write("imiona.txt", "12 20 Людмилы,Bogumiły,😀,\n");
  TForm1 form;
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.wyswietlanie(encodeDate(2024y / 12 / 20));
  ASSERT_EQ(occasionsList(form)->rowCount(), 2);
  EXPECT_EQ(rowTexts(form, 0), (QStringList{"04 dni", "wtorek", "24 grudnia", "Wigilia 🎄"}));
  // A real year keeps its year in the date and adds the anniversary: 2024 − 1990 = 34, giving "(34
  // rocznica)".
  EXPECT_EQ(rowTexts(form, 1),
            (QStringList{"05 dni", "środa", "25 grudnia 1990", "День рождения Людмилы !!! (34 rocznica)"}));
  EXPECT_EQ(labelText(form, "Label2"), "Людмилы\nBogumiły\n😀\n");

  // The month field "1Ж" fails integer conversion, and the message quotes the field.
  write("zdarki.txt", "30 dni\n0000.1Ж.24 Wigilia\n");
  TForm1 second;
  // Runs start-up and collects each message box it raises, closing them.
  const auto boxes = closingMessageBoxes([&] { testing::startWindow(second, {}); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "'1Ж' is not a valid integer value.");
}

TEST_F(Window, AMalformedOccasionsFileShowsTheErrorBoxThenTheWindowOpens) {
  // Uses CRLF lines: the first row parses, and the third row's month "0x" stops the read.
  write("zdarki.txt", "30\r\n0000.01.01 Nowy Rok\r\n0000.0x.05 zepsuty wiersz\r\n");
  TForm1 form;
  bool shows = false;
  const auto boxes = closingMessageBoxes([&] { shows = testing::startWindow(form, {}); });
  EXPECT_TRUE(shows);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Zdarki");
  EXPECT_EQ(boxes[0].text, "'0x' is not a valid integer value.");
  EXPECT_EQ(labelText(form, "Label1"), "Zdarki:");  // the refresh stopped before the heading
}

TEST_F(Window, MissingOccasionsFileShowsTheMessageAndEndsStartUp) {
  TForm1 form;
  bool shows = true;
  // Although "/X" is an unknown option, only the missing-file box appears, so start-up ends before
  // options are reported.
  const auto boxes = closingMessageBoxes([&] { shows = testing::startWindow(form, {"/X"}); });
  EXPECT_FALSE(shows);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].text,
            "Brak pliku z danymi:\n" + QString::fromStdString(folder_.string()) + "/zdarki.txt");
}

TEST_F(Window, UnknownOptionsShowTheOptionsMessageOnceEach) {
  write("zdarki.txt", "30\r\n");
  TForm1 form;
  // Two unknown options give two boxes, each shown after the window started.
  const auto boxes = closingMessageBoxes([&] { EXPECT_TRUE(testing::startWindow(form, {"/X", "/Y"})); });
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Information");
  EXPECT_EQ(boxes[1].text, "Dostępne opcje:\nPLIK.DAT /O /S\nszczegóły w ZDARKI.HLP");
}

}  // namespace
}  // namespace zdarki
