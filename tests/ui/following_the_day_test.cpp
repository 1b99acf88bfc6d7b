// The window follows the calendar day: past midnight, after a resume (the clock two days on)
// or a clock set back, the start date becomes the new today; the scroll bar keeps the date
// the person browsed to; a window started with a state file records the new day (what
// screen readers hear of it is read over the accessibility bus, in tests/e2e). And the
// window's life starts when it is first shown, with or without the focus, and its file
// watch from the first refresh's read.
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <set>
#include <utility>

#include "dayview/date.h"
#include "dayview/text_file.h"
#include "ui/occasions_list.h"
#include "ui/pictures.h"
#include "ui/tform1.h"
#include "ui/window_per_folder.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;
using testing::part;
using testing::WindowTest;

const DayNumber kToday = encodeDate(2024y / 12 / 20);  // a Friday
constexpr double kSecond = 1.0 / 86400;
const char* const kOccasions = "30\r\n0000.12.24 Wigilia !!!\r\n0000.12.31 Sylwester\r\n";

// The window on a clock the test moves, as the local clock moves past midnight.
class WindowOnAClock : public TForm1 {
 public:
  explicit WindowOnAClock(double start) : clock(start) {}
  double now() const override { return clock; }
  double clock;
};

class FollowingTheDay : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    write("zdarki.txt", kOccasions);
  }
  static int shownDay(const TForm1& form) { return form.calendarDay(SheetCalendar::Calendar1); }
  static QScrollBar* bar(const TForm1& form) { return part<QScrollBar>(form, "ScrollBar1"); }
  static QString daysLeftOfFirstRow(const TForm1& form) {
    return part<OccasionsList>(form, "ListView1")->model()->index(0, 0).data().toString();
  }
};

TEST_F(FollowingTheDay, PastMidnightTheFirstPositionShowsTheNewTodayWithinTheDayCheck) {
  WindowOnAClock form(kToday + 1 - 10 * kSecond);  // 23:59:50
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  EXPECT_EQ(daysLeftOfFirstRow(form), "04 dni");
  form.clock = kToday + 1 + kSecond;  // 00:00:01
  // The timer looks every 2 s; the sheet must follow without any event from outside.
  QTRY_COMPARE_WITH_TIMEOUT(shownDay(form), 21, 5000);
  EXPECT_EQ(form.state().startDate, kToday + 1);
  EXPECT_EQ(bar(form)->value(), 0);
  EXPECT_EQ(daysLeftOfFirstRow(form), "03 dni");
  EXPECT_EQ(testing::labelText(form, "Label6"), "sobota");
  EXPECT_TRUE(part<QTimer>(form, "Timer1")->isActive());  // the rows blink on
}

TEST_F(FollowingTheDay, TheScrollBarKeepsTheBrowsedDateOrShowsTodayWhenThatDateIsPast) {
  struct Case {
    const char* what;
    int position;
    double clock;  // the clock the window meets at its next look
    int positionAfter;
    DayNumber shownAfter;
  };
  const Case cases[] = {
      {"midnight, at the first position", 0, kToday + 1 + kSecond, 0, kToday + 1},
      {"midnight, browsing", 5, kToday + 1 + kSecond, 4, kToday + 5},
      {"a resume two days later, at the first position", 0, kToday + 2.4, 0, kToday + 2},
      {"a resume two days later, browsing", 5, kToday + 2.4, 3, kToday + 5},
      {"a resume after the browsed date", 1, kToday + 2.4, 0, kToday + 2},
      {"the clock set back a day, browsing", 5, kToday - 0.5, 6, kToday + 5},
      {"the clock set back a day, at the first position", 0, kToday - 0.5, 0, kToday - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowOnAClock form(kToday + 0.5);
    ASSERT_TRUE(testing::startWindow(form, {}));
    form.show();
    bar(form)->setValue(c.position);
    EXPECT_EQ(form.state().shownDate, kToday + c.position);  // a browse step moves the shown date
    form.clock = c.clock;
    form.DayTimer1Timer(nullptr);
    // The shown date is the window's state, and the scroll bar shows it.
    EXPECT_EQ(form.state().shownDate, c.shownAfter);
    EXPECT_EQ(bar(form)->value(), c.positionAfter);
    EXPECT_EQ(form.state().startDate + bar(form)->value(), c.shownAfter);
    EXPECT_EQ(shownDay(form), numberOf(decodeDate(c.shownAfter).day()));
  }
}

TEST_F(FollowingTheDay, AnActivationLooksAtTheDateAtOnceAndTheDayChangesOnce) {
  WindowOnAClock form(kToday + 0.5);
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  form.clock = kToday + 2.5;  // back from a suspend of two days
  QEvent activation(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activation);
  EXPECT_EQ(shownDay(form), 22);
  // The same day again: no further refresh moves the browsed position.
  bar(form)->setValue(3);
  form.DayTimer1Timer(nullptr);
  EXPECT_EQ(bar(form)->value(), 3);
  EXPECT_EQ(shownDay(form), 25);
}

TEST_F(FollowingTheDay, AWindowStartedWithAStateFileRecordsTheNewDaySoALaterStartEndsAtTheGate) {
  WindowOnAClock form(kToday + 0.9);
  ASSERT_TRUE(testing::startWindow(form, {"stan"}));
  EXPECT_EQ(readFileBytes("stan"), "45646\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n");
  form.show();
  form.clock = kToday + 1 + kSecond;
  form.DayTimer1Timer(nullptr);
  EXPECT_EQ(readFileBytes("stan"), "45647\r\nsystemowa data ostatniego uruchomienia ZDARKI.EXE\r\n");

  WindowOnAClock later(kToday + 1.5);
  EXPECT_FALSE(testing::startWindow(later, {"stan"}));
}

TEST_F(FollowingTheDay, ADialogOpenOverTheWindowKeepsTheSheetUntilItCloses) {
  WindowOnAClock form(kToday + 0.5);
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  int dayUnderTheBox = 0;
  const auto boxes = closingMessageBoxes([&] {
    QTimer::singleShot(0, [&] {
      form.clock = kToday + 1.5;
      form.DayTimer1Timer(nullptr);
      dayUnderTheBox = shownDay(form);
    });
    form.Autor1Click(nullptr);  // the About box, modal
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(dayUnderTheBox, 20);
  QTRY_COMPARE_WITH_TIMEOUT(shownDay(form), 21, 5000);
}

TEST_F(FollowingTheDay, TheWindowsLifeStartsAtTheFirstShowWithoutWaitingForTheFocus) {
  WindowOnAClock form(kToday + 0.5);
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();  // the activation, if the window system gives one, comes later as an event
  ASSERT_FALSE(form.isActiveWindow());
  EXPECT_TRUE(part<QTimer>(form, "Timer1")->isActive());
  EXPECT_TRUE(part<QTimer>(form, "DayTimer1")->isActive());
  EXPECT_EQ(part<ImageList>(form, "ImageList1")->count(), 2);
  // Once per run: a later activation adds nothing.
  QEvent activation(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activation);
  EXPECT_EQ(part<ImageList>(form, "ImageList1")->count(), 2);
}

TEST_F(FollowingTheDay, ALineAddedBeforeTheWindowIsShownShowsOnceShown) {
  WindowOnAClock form(kToday + 0.5);
  form.setFileSettling({250ms, 750ms});
  ASSERT_TRUE(testing::startWindow(form, {}));
  ASSERT_EQ(part<OccasionsList>(form, "ListView1")->rowCount(), 2);
  std::ofstream("zdarki.txt", std::ios::app | std::ios::binary) << "0000.12.21 Jutro\r\n";
  form.show();
  QTRY_COMPARE_WITH_TIMEOUT(part<OccasionsList>(form, "ListView1")->rowCount(), 3, 5000);
  EXPECT_EQ(part<OccasionsList>(form, "ListView1")->description(0), "Jutro");
}

TEST(BusNameForFolder, IsAValidBusNameOfItsOwnForEachFolder) {
  const QString folders[] = {QStringLiteral("/home/ala/.local/share/zdarki"),
                             QStringLiteral("/home/ola/.local/share/zdarki"), QStringLiteral("/"),
                             QStringLiteral("/tmp/zażółć gęślą jaźń/1")};
  std::set<QString> names;
  for (const QString& folder : folders) {
    const QString name = busNameForFolder(folder);
    EXPECT_EQ(name, busNameForFolder(folder));
    // Elements of letters, digits and "_", none starting with a digit, 255 characters at most.
    const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$"));
    EXPECT_TRUE(valid.match(name).hasMatch()) << name.toStdString();
    EXPECT_LE(name.size(), 255);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), std::size(folders));
}

}  // namespace
}  // namespace zdarki
