// What a refresh draws again: only the controls whose content changed. A label given its
// text again, a calendar that stays on its date and a list that gets the same rows are not
// drawn again; a calendar whose day moves within its month draws the two cells alone; the
// blink step is one change over the urgent rows' range.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPaintEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "dayview/date.h"
#include "ui/month_calendar.h"
#include "ui/occasions_list.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

using testing::WindowTest;

const DayNumber kShownDay = encodeDate(2024y / 12 / 20);  // a Friday
const char* const kOccasions =
    "30\r\n0000.12.24 Wigilia !!!\r\n0000.12.25 Boze Narodzenie\r\n0000.12.31 Sylwester !!!\r\n";

// The window started on a fixed day.
class WindowOnAFriday : public TForm1 {
 public:
  double now() const override { return kShownDay; }
};

// Counts the paint events of the controls it watches and gathers the regions they paint.
class PaintRecorder : public QObject {
 public:
  void watch(QWidget* control) { control->installEventFilter(this); }
  int paints(const QObject* control) const { return seen_.value(control).count; }
  QRegion painted(const QObject* control) const { return seen_.value(control).region; }
  void clear() { seen_.clear(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      Seen& seen = seen_[watched];
      ++seen.count;
      seen.region += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }

 private:
  struct Seen {
    int count = 0;
    QRegion region;
  };
  QMap<const QObject*, Seen> seen_;
};

class Repaint : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    write("zdarki.txt", kOccasions);
    copySample("imiona.txt");
    ASSERT_TRUE(testing::startWindow(form_, {}));
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    for (QLabel* label : form_.findChildren<QLabel*>()) recorder_.watch(label);
    for (const char* name : {"Calendar1", "Calendar2", "ProgressBar1"}) recorder_.watch(control(name));
    recorder_.watch(list()->viewport());
    QTest::qWait(kSettleMilliseconds);
    recorder_.clear();
  }

  QWidget* control(const char* name) const { return form_.findChild<QWidget*>(QString::fromLatin1(name)); }
  OccasionsList* list() const { return form_.findChild<OccasionsList*>(QStringLiteral("ListView1")); }
  TCalendar* calendar(const char* name) const { return qobject_cast<TCalendar*>(control(name)); }

  // Shows a day and lets the window draw what the refresh left to draw (a list lays out its
  // rows on a timer of its own).
  void show(DayNumber day) {
    form_.wyswietlanie(day);
    QTest::qWait(kSettleMilliseconds);
  }
  static constexpr int kSettleMilliseconds = 50;

  static QRegion cellOf(const TCalendar* calendar, std::chrono::year_month_day date) {
    return calendar->cellRect(
        TCalendar::columnOf(numberOf(date.year()), numberOf(date.month()), numberOf(date.day())),
        TCalendar::rowOf(numberOf(date.year()), numberOf(date.month()), numberOf(date.day())));
  }

  WindowOnAFriday form_;
  PaintRecorder recorder_;
};

TEST_F(Repaint, TheShownDayAgainDrawsNothingAgain) {
  show(kShownDay);
  for (QLabel* label : form_.findChildren<QLabel*>()) {
    EXPECT_EQ(recorder_.paints(label), 0) << label->objectName().toStdString();
  }
  for (const char* name : {"Calendar1", "Calendar2", "ProgressBar1"})
    EXPECT_EQ(recorder_.paints(control(name)), 0) << name;
  EXPECT_EQ(recorder_.paints(list()->viewport()), 0);
}

TEST_F(Repaint, ADayMovedWithinTheMonthDrawsItsTwoCellsAndTheChangedTextsOnly) {
  struct Case {
    const char* name;
    bool drawn;
  };
  const Case cases[] = {
      {"Label5", true},                        // the date in words
      {"Label6", true},                        // the weekday
      {"Label9", true},                        // the week and day of the year
      {"ListView1", true},                     // the days left of every row
      {"Label3", false},                       // the month of the first calendar
      {"Label4", false},   {"label7", false},  // 19 and 20 December: Strzelec in autumn
      {"Label8", false},   {"Label10", false}, {"Label11", false}, {"Label12", false}, {"Calendar2", false},
  };
  show(kShownDay - 1);
  for (const Case& c : cases) {
    const QObject* drawnOn = std::string_view(c.name) == "ListView1" ? list()->viewport() : control(c.name);
    EXPECT_EQ(recorder_.paints(drawnOn) > 0, c.drawn) << c.name;
  }
  const TCalendar* first = calendar("Calendar1");
  const QRegion twoCells = cellOf(first, 2024y / 12 / 20) + cellOf(first, 2024y / 12 / 19);
  EXPECT_TRUE((recorder_.painted(first) ^ twoCells).isEmpty())
      << recorder_.painted(first).boundingRect().width();
}

TEST_F(Repaint, ANewMonthDrawsBothCalendarsWhole) {
  show(encodeDate(2025y / 1 / 2));
  for (const char* name : {"Calendar1", "Calendar2"}) {
    EXPECT_TRUE((recorder_.painted(control(name)) ^ QRegion(control(name)->rect())).isEmpty()) << name;
  }
}

TEST_F(Repaint, TheSameRowsStayInTheModelWithTheirImagesRestartedAndTheChosenRowKept) {
  OccasionsList* rows = list();
  form_.FormActivate(&form_);  // the images, as on the first activation
  form_.Timer1Timer(&form_);   // the urgent rows show their other image
  rows->setFocus();
  rows->selectLine(2);
  ASSERT_NE(rows->chosenRow(), nullptr);
  ASSERT_EQ(rows->imageIndex(0), 1);
  QSignalSpy resets(rows->model(), &QAbstractItemModel::modelReset);
  QSignalSpy inserts(rows->model(), &QAbstractItemModel::rowsInserted);

  show(kShownDay);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(inserts.count(), 0);
  ASSERT_EQ(rows->rowCount(), 3);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(rows->imageIndex(row), row == 1 ? 1 : 0) << row;
  ASSERT_NE(rows->chosenRow(), nullptr);
  EXPECT_EQ(rows->chosenRow()->lineNumber, 2);
  EXPECT_EQ(rows->selectionModel()->selectedRows().size(), 1);
}

TEST_F(Repaint, OtherRowsReplaceTheModelsWithoutAResetAndOneRowStaysChosenInItsPlace) {
  struct Case {
    const char* file;
    DayNumber day;
    std::vector<std::string> descriptions;
  };
  const Case cases[] = {
      {kOccasions, kShownDay + 1, {"Wigilia !!!", "Boze Narodzenie", "Sylwester !!!"}},  // other days left
      {"30\r\n0000.12.24 Wigilia !!!\r\n0000.12.25 Boze Narodzenie\r\n",
       kShownDay + 1,
       {"Wigilia !!!", "Boze Narodzenie"}},  // the same first rows, one fewer
      {"30\r\n0000.12.24 Wigilia !!!\r\n0000.12.25 Boze Narodzenie\r\n0000.12.26 Drugi dzien\r\n",
       kShownDay + 1,
       {"Wigilia !!!", "Boze Narodzenie", "Drugi dzien"}},  // the same first rows, then another
      {"30\r\n", kShownDay + 1, {}},
  };
  OccasionsList* rows = list();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write("zdarki.txt", c.file);
    const int before = std::min(2, rows->rowCount() - 1);  // the third row, or the last
    rows->setCurrentIndex(rows->model()->index(before, 0));
    QSignalSpy resets(rows->model(), &QAbstractItemModel::modelReset);
    show(c.day);
    EXPECT_EQ(resets.count(), 0);
    const int left = static_cast<int>(c.descriptions.size());
    ASSERT_EQ(rows->selectionModel()->selectedRows().size(), left == 0 ? 0 : 1);
    if (left > 0) {
      EXPECT_EQ(rows->currentIndex().row(), std::min(before, left - 1));  // the nearest row
      EXPECT_EQ(rows->selectionModel()->selectedRows().front().row(), rows->currentIndex().row());
    }
    std::vector<std::string> shown;
    for (int row = 0; row < rows->rowCount(); ++row) shown.push_back(rows->description(row).toStdString());
    EXPECT_EQ(shown, c.descriptions);
    EXPECT_EQ(rows->model()->rowCount(), rows->rowCount());
  }
}

// The rows of the first refresh are measured before the window's pictures are loaded: once
// they are, every row is as tall as a row that came later, and its image fits.
TEST_F(Repaint, TheFirstRowsAreAsTallAsLaterOnesAndHoldTheirImage) {
  const auto firstRowHeight = [this] { return list()->visualRect(list()->model()->index(0, 0)).height(); };
  const int atStart = firstRowHeight();
  show(kShownDay + 5);  // a row fewer
  show(kShownDay);      // and one more again
  EXPECT_EQ(atStart, firstRowHeight());
  EXPECT_GE(atStart, 16);
}

TEST_F(Repaint, TheBlinkStepIsOneChangeOverTheUrgentRowsRange) {
  form_.FormActivate(&form_);
  QSignalSpy changes(list()->model(), &QAbstractItemModel::dataChanged);
  form_.Timer1Timer(&form_);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 0);  // Wigilia !!!
  EXPECT_EQ(changes.at(0).at(1).value<QModelIndex>().row(), 2);  // Sylwester !!!
  EXPECT_EQ(changes.at(0).at(2).value<QList<int>>(), QList<int>{Qt::DecorationRole});
  EXPECT_EQ(list()->imageIndex(1), 1);  // not urgent: its image stays
}

TEST_F(Repaint, TheBlinkStepDrawsTheUrgentRowsImageCellsAlone) {
  form_.FormActivate(&form_);
  QTest::qWait(kSettleMilliseconds);
  recorder_.clear();
  form_.Timer1Timer(&form_);
  QTest::qWait(kSettleMilliseconds);
  const QAbstractItemModel* rows = list()->model();
  const QRegion urgentCells =
      QRegion(list()->visualRect(rows->index(0, 0))) + list()->visualRect(rows->index(2, 0));
  EXPECT_TRUE((recorder_.painted(list()->viewport()) ^ urgentCells).isEmpty());
}

}  // namespace
}  // namespace zdarki
