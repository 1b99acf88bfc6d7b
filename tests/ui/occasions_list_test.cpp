/*
 * Tests the occasions list widget, reading every cell back through its model. Rows built from
 * OccasionRow values show four text columns, each with a fixed alignment that the header repeats.
 * Each row's icon is looked up by its image index in an attached image list at read time, so
 * images added after the rows still show. The header neither sorts nor moves its sections.
 * Selection covers whole rows and is drawn only while the list has focus.
 */
#include "ui/occasions_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include "dayview/encoding.h"
#include "ui/pictures.h"

namespace zdarki {

using namespace std::chrono_literals;
namespace {

// Fills an OccasionRow field by field; the description goes in as UTF-8 bytes.
OccasionRow rowOf(int daysLeft, std::chrono::year_month_day date, std::chrono::weekday weekday,
                  const std::string& utf8Description, bool urgent) {
  OccasionRow row;
  row.daysLeft = daysLeft;
  row.date = date;
  row.weekday = weekday;
  row.description = utf8Description;
  row.urgent = urgent;
  return row;
}

// The first row is urgent (4 days, 24 December) and the second is not (12 days, 1 January); the
// tests index into this order.
const std::vector<OccasionRow> kRows = {
    rowOf(4, 2024y / 12 / 24, std::chrono::Tuesday, "Wigilia !!!", true),
    rowOf(12, 2025y / 1 / 1, std::chrono::Wednesday, "Nowy Rok", false),
};

QVariant cell(const OccasionsList& list, int row, int column, int role = Qt::DisplayRole) {
  return list.model()->index(row, column).data(role);
}

TEST(OccasionsList, ShowsTheRowsInTheOrderTheyComeWithTheColumnsAlignedAsTheWindowDrawsThem) {
  OccasionsList list;
  list.appendRows(kRows);
  // A one-element span over the first row, so the third row repeats it after the other two.
  list.appendRows({&kRows[0], 1});  // appended after the others, whatever its caption
  ASSERT_EQ(list.rowCount(), 3);
  // Days left are shown with two digits, so 4 becomes "04 dni", followed by the weekday and the
  // day with the month's name.
  EXPECT_EQ(cell(list, 0, 0).toString(), "04 dni");
  EXPECT_EQ(cell(list, 0, 1).toString(), "wtorek");
  EXPECT_EQ(cell(list, 0, 2).toString(), "24 grudnia");
  EXPECT_EQ(cell(list, 1, 3).toString(), "Nowy Rok");
  EXPECT_EQ(cell(list, 2, 0).toString(), "04 dni");
  // Only the weekday column is right-aligned; every other column is left-aligned.
  const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft};
  for (int column = 0; column < 4; ++column) {
    const auto shown = cell(list, 0, column, Qt::TextAlignmentRole).value<Qt::Alignment>();
    // The mask drops any vertical flag the model adds, so only the horizontal part is compared.
    EXPECT_EQ(shown & Qt::AlignHorizontal_Mask, alignments[column]) << column;
    const auto header =
        list.model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_EQ(header & Qt::AlignHorizontal_Mask, alignments[column]) << column;
  }
  list.clearRows();
  EXPECT_EQ(list.rowCount(), 0);
}

TEST(OccasionsList, ARowShowsTheImageAtItsIndexAndNoneOutsideTheList) {
  OccasionsList list;
  ImageList images;
  list.setImageList(&images);
  list.appendRows(kRows);
  // The image list is attached but still empty, so there is no decoration yet.
  EXPECT_FALSE(cell(list, 0, 0, Qt::DecorationRole).isValid());  // an empty image list
  const QIcon lit = pictureIcon(Picture::LampLit);
  const QIcon unlit = pictureIcon(Picture::LampUnlit);
  images.append(lit);
  images.append(unlit);
  // Comparing cache keys checks that the list hands back the very icon stored at the index.
  EXPECT_EQ(cell(list, 0, 0, Qt::DecorationRole).value<QIcon>().cacheKey(), lit.cacheKey());    // urgent: 0
  EXPECT_EQ(cell(list, 1, 0, Qt::DecorationRole).value<QIcon>().cacheKey(), unlit.cacheKey());  // others: 1
  EXPECT_FALSE(cell(list, 0, 1, Qt::DecorationRole).isValid());  // only in front of the caption
  // Index 2 lies past the two stored images, so the row shows no image at all rather than a
  // clamped one.
  list.setImageIndex(1, 2);
  EXPECT_FALSE(cell(list, 1, 0, Qt::DecorationRole).isValid());
}

TEST(OccasionsList, TheHeaderNeitherSortsNorMovesItsSections) {
  OccasionsList list;
  list.appendRows(kRows);
  // Clicks are placed by pixel position, so the widget's size fixes where the sections lie.
  list.resize(630, 126);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  QHeaderView* header = list.header();
  // A click on "Ile dni" and a drag of "Data" over "Ile dni" leave rows and sections as they were.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(30, header->height() / 2));
  const QPoint data(61 + 101 + 60, header->height() / 2);
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, data);
  // Steps left ten pixels at a time with the left button held; sendEvent delivers each move at
  // once.
  for (int x = data.x(); x >= 10; x -= 10) {  // moves with the button held, as a hand drags
    const QPointF at(x, data.y());
    QMouseEvent move(QEvent::MouseMove, at, header->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
  }
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(10, data.y()));
  // Each section still at its own visual index means the drag moved nothing.
  for (int column = 0; column < 4; ++column) EXPECT_EQ(header->visualIndex(column), column);
  // The 4-day row still first means the click did not sort.
  EXPECT_EQ(cell(list, 0, 0).toString(), "04 dni");
}

// Whether any pixel of the first row is drawn in the highlight colour.
bool firstRowHighlighted(OccasionsList& list) {
  // Grabs only row 0's description cell, rendered as the widget draws it now, so a change of focus
  // shows up in the image.
  const QImage image = list.viewport()->grab(list.visualRect(list.model()->index(0, 3))).toImage();
  // Looks for an exact match with the active palette's highlight colour.
  const QRgb highlight = list.palette().color(QPalette::Active, QPalette::Highlight).rgb();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == highlight) return true;
    }
  }
  return false;
}

TEST(OccasionsList, WholeRowsAreSelectedAndTheSelectionShowsOnlyWithTheFocus) {
  // The line edit gives the focus somewhere else to go within the same window.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* list = new OccasionsList;
  auto* elsewhere = new QLineEdit;
  layout->addWidget(list);
  layout->addWidget(elsewhere);
  list->appendRows(kRows);
  window.resize(630, 200);
  window.show();
  // The window must be active for setFocus to take effect.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  list->setFocus();
  list->selectionModel()->select(list->model()->index(0, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Selecting from column 2 with the Rows flag still adds the whole of row 1.
  list->selectionModel()->select(list->model()->index(1, 2),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);  // several rows, each whole
  ASSERT_TRUE(list->hasFocus());
  EXPECT_TRUE(firstRowHighlighted(*list));
  elsewhere->setFocus();
  ASSERT_FALSE(list->hasFocus());
  // With the focus gone, no pixel of the row is drawn in the highlight colour.
  EXPECT_FALSE(firstRowHighlighted(*list));
  EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);  // still selected, only not shown
}

}  // namespace
}  // namespace zdarki
