// The window's life: activation, the blink step, the minimised window's icon, browsing by
// date, the file commands and the About box, and the exit.
#include <QAction>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "dayview/date.h"
#include "ui/occasions_list.h"
#include "ui/pictures.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

using testing::WindowTest;
using Behaviour = WindowTest;

// Stands in for the system: records what the window asks to start and whether the blink
// timer was running at that moment.
struct StartRecorder {
  std::vector<ShellRequest> requests;
  std::vector<bool> timerWasActive;
  const QTimer* timer = nullptr;
  ProgramStarter starter() {
    return [this](const ShellRequest& request) {
      requests.push_back(request);
      timerWasActive.push_back(timer && timer->isActive());
      return kShellStarted;
    };
  }
};

// The window on a fixed day: start-up reads this date from the clock. It also notes whether
// the blink timer runs while a refresh rebuilds the list.
class WindowOnDay : public TForm1 {
 public:
  WindowOnDay(double today, ProgramStarter starter) : TForm1(std::move(starter)), today_(today) {}
  double now() const override { return today_; }
  void clearOccasions() override {
    const auto* timer = findChild<QTimer*>(QStringLiteral("Timer1"));
    timerActiveDuringRefresh.push_back(timer->isActive());
    TForm1::clearOccasions();
  }
  std::vector<bool> timerActiveDuringRefresh;

 private:
  double today_;
};

using testing::part;

const DayNumber kToday = encodeDate(2024y / 12 / 20);
const char* const kThreeOccasions =
    "30\r\n0000.12.24 Wigilia !!!\r\n0000.12.25 Boze Narodzenie\r\n0000.12.31 Sylwester !!!\r\n";

TEST_F(Behaviour, TheFileCommandsStartTheEditorWithTheirFileAndMinimiseTheWindow) {
  struct Case {
    const char* item;
    const char* file;
  };
  const Case cases[] = {{"ZDARKITXT1", "zdarki.txt"},
                        {"IMIENINYTXT1", "imiona.txt"},
                        {"SWIETATXT1", "swieta.txt"},
                        {"ZDARKIHLP1", "zdarki.hlp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    StartRecorder recorder;
    TForm1 form(recorder.starter());
    form.show();
    part<QAction>(form, c.item)->trigger();
    ASSERT_EQ(recorder.requests.size(), 1u);
    EXPECT_EQ(recorder.requests[0].file, "notepad.exe");
    EXPECT_EQ(recorder.requests[0].parameters, c.file);
    EXPECT_EQ(recorder.requests[0].directory, "");
    EXPECT_EQ(recorder.requests[0].showCommand, 5);
    EXPECT_TRUE(form.isMinimized());
  }
}

TEST_F(Behaviour, AFileCommandThatNoEditorOpensSaysSoAndLeavesTheWindowInSight) {
  TForm1 form([](const ShellRequest&) { return kShellFileNotFound; });
  form.show();
  const auto boxes = closingMessageBoxes([&] { part<QAction>(form, "IMIENINYTXT1")->trigger(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_TRUE(boxes[0].text.contains(QDir::current().absoluteFilePath(QStringLiteral("imiona.txt"))))
      << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("ZDARKI_EDITOR"))) << boxes[0].text.toStdString();
  EXPECT_FALSE(form.isMinimized());
}

TEST_F(Behaviour, ExecuteFileRefusesATextLongerThan79Characters) {
  struct Case {
    std::size_t parameterLength;
    bool started;
  };
  for (const Case c : {Case{79, true}, Case{80, false}}) {
    StartRecorder recorder;
    TForm1 form(recorder.starter());
    const int result = form.ExecuteFile("notepad.exe", std::string(c.parameterLength, 'a'), "", 5);
    EXPECT_EQ(result > 32, c.started) << c.parameterLength;
    EXPECT_EQ(recorder.requests.size(), c.started ? 1u : 0u);
  }
}

TEST_F(Behaviour, TheAboutBoxShowsTheVersionAndAContactLine) {
  TForm1 form;
  const auto boxes = closingMessageBoxes([&] { part<QAction>(form, "Autor1")->trigger(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Information");
  const QStringList lines = boxes[0].text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "ZDARKI 1.22 - lipiec 1998");
  EXPECT_FALSE(lines[1].isEmpty());
}

TEST_F(Behaviour, ActivationPlaysTheSoundOnlyWithTheOptionBeforeTheTimerAndFillsTheImagesOnce) {
  struct Case {
    std::vector<std::string> parameters;
    std::size_t sounds;
  };
  const Case cases[] = {{{"/S"}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    write("zdarki.txt", kThreeOccasions);
    StartRecorder recorder;
    WindowOnDay form(kToday, recorder.starter());
    recorder.timer = part<QTimer>(form, "Timer1");
    ASSERT_TRUE(testing::startWindow(form, c.parameters));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QEvent again(QEvent::WindowActivate);  // the window manager may activate it again
    QApplication::sendEvent(&form, &again);

    ASSERT_EQ(recorder.requests.size(), c.sounds);
    if (c.sounds == 1) {
      EXPECT_EQ(recorder.requests[0].file, "mplayer.exe");
      EXPECT_EQ(recorder.requests[0].parameters, "/play /close c:\\windows\\media\\zdarki.wav");
      EXPECT_EQ(recorder.requests[0].directory, "");
      EXPECT_EQ(recorder.requests[0].showCommand, 2);
      EXPECT_FALSE(recorder.timerWasActive[0]);
    }
    EXPECT_TRUE(recorder.timer->isActive());
    const auto* images = part<ImageList>(form, "ImageList1");
    ASSERT_EQ(images->count(), 2);
    EXPECT_EQ(images->image(0).cacheKey(), part<TImage>(form, "Image1")->icon().cacheKey());
    EXPECT_EQ(images->image(1).cacheKey(), part<TImage>(form, "Image2")->icon().cacheKey());
    const auto* list = part<OccasionsList>(form, "ListView1");
    ASSERT_EQ(list->rowCount(), 3);
    // The rows show their images now.
    EXPECT_FALSE(list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
  }
}

TEST_F(Behaviour, TheBlinkStepTogglesOnlyRowsWithThreeExclamationMarksInTheirDescription) {
  struct Case {
    const char* description;
    bool urgent;  // as the occasions scan marks a row with "!!!" in its description
    int imageBefore;
    int imageAfter;
  };
  const Case cases[] = {
      {"Wigilia !!!", true, 0, 1}, {"Wigilia !!!", true, 1, 0}, {"!!! na początku", true, 5, 1},
      {"Wigilia !!", false, 0, 0}, {"Wigilia", false, 1, 1},
  };
  TForm1 form;
  auto* list = part<OccasionsList>(form, "ListView1");
  form.Timer1Timer(nullptr);  // an empty list: nothing to do
  EXPECT_EQ(list->rowCount(), 0);
  for (const Case& c : cases) {
    OccasionRow row;
    row.daysLeft = 4;
    row.date = 2024y / 12 / 24;
    row.weekday = std::chrono::Tuesday;
    row.description = c.description;
    row.urgent = c.urgent;
    form.addOccasion(row);
  }
  for (int row = 0; row < list->rowCount(); ++row) list->setImageIndex(row, cases[row].imageBefore);
  // Only the urgent rows are told to draw again.
  QSignalSpy redrawn(list->model(), &QAbstractItemModel::dataChanged);
  form.Timer1Timer(nullptr);
  for (int row = 0; row < list->rowCount(); ++row) {
    EXPECT_EQ(list->imageIndex(row), cases[row].imageAfter) << cases[row].description;
  }
  QList<int> redrawnRows;
  for (const QList<QVariant>& change : redrawn) {
    const auto first = change.at(0).value<QModelIndex>().row();
    const auto last = change.at(1).value<QModelIndex>().row();
    for (int row = first; row <= last; ++row) redrawnRows << row;
  }
  EXPECT_EQ(redrawnRows, (QList<int>{0, 1, 2}));
}

TEST_F(Behaviour, TheMinimisedWindowsIconAlternatesAndContinuesAfterARestore) {
  TForm1 form;
  form.show();
  const qint64 lit = part<TImage>(form, "Image1")->icon().cacheKey();
  const qint64 unlit = part<TImage>(form, "Image2")->icon().cacheKey();
  const qint64 normal = part<TImage>(form, "Image4")->icon().cacheKey();
  EXPECT_EQ(form.windowIcon().cacheKey(), normal);

  form.showMinimized();
  const qint64 expected[] = {lit, unlit, lit};
  for (qint64 icon : expected) {
    form.Timer1Timer(nullptr);
    EXPECT_EQ(form.windowIcon().cacheKey(), icon);
  }
  form.showNormal();
  EXPECT_EQ(form.windowIcon().cacheKey(), normal);
  form.Timer1Timer(nullptr);
  EXPECT_EQ(form.windowIcon().cacheKey(), normal);  // not minimised: the list blinks instead
  form.showMinimized();
  form.Timer1Timer(nullptr);
  EXPECT_EQ(form.windowIcon().cacheKey(), unlit);  // after the lit lamp comes the unlit one
  EXPECT_EQ(form.state().iconPhase, 2);
}

TEST_F(Behaviour, BrowsingShowsTheStartDatePlusThePositionWithTheTimerRestarted) {
  write("zdarki.txt", kThreeOccasions);
  WindowOnDay form(kToday + 0.75, {});
  ASSERT_TRUE(testing::startWindow(form, {}));
  auto* bar = part<QScrollBar>(form, "ScrollBar1");
  const auto* timer = part<QTimer>(form, "Timer1");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_TRUE(timer->isActive());
  for (int position : {1, 30, 365, 0}) {
    SCOPED_TRACE(position);
    bar->setValue(position);
    const std::chrono::year_month_day shown = decodeDate(kToday + position);
    EXPECT_EQ(form.calendarYear(SheetCalendar::Calendar1), numberOf(shown.year()));
    EXPECT_EQ(form.calendarMonth(SheetCalendar::Calendar1), numberOf(shown.month()));
    EXPECT_EQ(form.calendarDay(SheetCalendar::Calendar1), numberOf(shown.day()));
    EXPECT_FALSE(form.timerActiveDuringRefresh.back());  // stopped for the refresh
    EXPECT_TRUE(timer->isActive());                      // and started again
  }
}

// A file that reads as broken shows its box at a browse step once it has stood still for
// the broken time (a file changed just before may be one still being written): these
// windows take a short broken time, and a quiet time that outlasts the test, so that the
// box comes from the browse step and not from the file watch.
constexpr FileSettling kBrokenSoon{std::chrono::seconds(30), std::chrono::milliseconds(100)};
void waitUntilBrokenForLong() { QTest::qWait(300); }

TEST_F(Behaviour, ARefreshErrorWhileBrowsingLeavesTheTimerOffUntilABrowseStepCompletes) {
  write("zdarki.txt", kThreeOccasions);
  WindowOnDay form(kToday, {});
  form.setFileSettling(kBrokenSoon);
  ASSERT_TRUE(testing::startWindow(form, {}));
  auto* bar = part<QScrollBar>(form, "ScrollBar1");
  const auto* timer = part<QTimer>(form, "Timer1");
  bar->setValue(1);
  ASSERT_TRUE(timer->isActive());

  write("zdarki.txt", "30\r\n0000.12.2x zepsuty\r\n");
  waitUntilBrokenForLong();
  const auto boxes = closingMessageBoxes([&] { bar->setValue(2); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Zdarki");
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(bar->value(), 2);

  write("zdarki.txt", kThreeOccasions);
  bar->setValue(3);
  EXPECT_TRUE(timer->isActive());
}

TEST_F(Behaviour, EveryBoxOfTheShownWindowBelongsToItAndShowsTheLightBulb) {
  write("zdarki.txt", kThreeOccasions);
  WindowOnDay form(kToday, {});
  form.setFileSettling(kBrokenSoon);
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  const QImage bulb = pictureIcon(Picture::LightBulb).pixmap(16).toImage();
  write("zdarki.txt", "30\r\n0000.12.2x zepsuty\r\n");
  waitUntilBrokenForLong();
  struct Case {
    const char* what;
    std::function<void()> raise;
  };
  const Case cases[] = {
      {"a refresh error while browsing", [&] { part<QScrollBar>(form, "ScrollBar1")->setValue(1); }},
      {"the About box", [&] { part<QAction>(form, "Autor1")->trigger(); }},
  };
  for (const Case& c : cases) {
    const auto boxes = closingMessageBoxes(c.raise);
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].parent, &form) << c.what;
    EXPECT_EQ(boxes[0].icon, bulb) << c.what;
  }
}

TEST_F(Behaviour, EscInEachFocusableControlEndsTheProgramOtherKeysDoNot) {
  struct Case {
    const char* control;
    Qt::Key key;
    bool ends;
  };
  const Case cases[] = {
      {"ListView1", Qt::Key_Escape, true},  {"BitBtn1", Qt::Key_Escape, true},
      {"ScrollBar1", Qt::Key_Escape, true}, {"ListView1", Qt::Key_A, false},
      {"ScrollBar1", Qt::Key_Down, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* control = part(form, c.control);
    control->setFocus();
    // Down on the scroll bar is a browse step; without data files its refresh shows an error box.
    closingMessageBoxes([&] { inTheEventLoop([&] { QTest::keyClick(control, c.key); }); });
    EXPECT_EQ(form.halted(), c.ends);
    EXPECT_EQ(form.isVisible(), !c.ends);
  }
}

TEST_F(Behaviour, AfterTheExitButtonNoHandlerRuns) {
  write("zdarki.txt", kThreeOccasions);
  StartRecorder recorder;
  WindowOnDay form(kToday, recorder.starter());
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  inTheEventLoop([&form] { QTest::mouseClick(part(form, "BitBtn1"), Qt::LeftButton); });
  ASSERT_TRUE(form.halted());
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(part<QTimer>(form, "Timer1")->isActive());

  const auto* list = part<OccasionsList>(form, "ListView1");
  const int image = list->imageIndex(0);
  form.Timer1Timer(nullptr);
  part<QScrollBar>(form, "ScrollBar1")->setValue(10);
  part<QAction>(form, "ZDARKITXT1")->trigger();
  EXPECT_EQ(list->imageIndex(0), image);
  EXPECT_EQ(form.calendarDay(SheetCalendar::Calendar1), 20);
  EXPECT_TRUE(recorder.requests.empty());
}

// The window follows its two files from its first activation: a change on disk refreshes
// the sheet as a browse step to the same position does. The window waits shorter here than
// on a desktop, with the same rule.
constexpr FileSettling kFollowingSettling{std::chrono::milliseconds(250), std::chrono::milliseconds(750)};

class FollowingTheFiles : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    write("zdarki.txt", kThreeOccasions);
    write("imiona.txt", "12 25 Adama, Ewy\r\n");
    form = std::make_unique<WindowOnDay>(kToday, ProgramStarter{});
    form->setFileSettling(kFollowingSettling);
    ASSERT_TRUE(testing::startWindow(*form, {}));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    part<QScrollBar>(*form, "ScrollBar1")->setValue(5);
    refreshesBefore = form->timerActiveDuringRefresh.size();
  }
  void TearDown() override {
    form.reset();
    WindowTest::TearDown();
  }
  std::size_t refreshesSince() const { return form->timerActiveDuringRefresh.size() - refreshesBefore; }
  // Long enough for any change to have settled and been taken, broken or not.
  static void waitForTheFilesToSettle() {
    QTest::qWait(waitOf(kFollowingSettling.broken + kFollowingSettling.quiet));
  }
  static int waitOf(std::chrono::milliseconds wait) { return static_cast<int>(wait.count()); }
  const OccasionsList* list() const { return part<OccasionsList>(*form, "ListView1"); }

  std::unique_ptr<WindowOnDay> form;
  std::size_t refreshesBefore = 0;
};

TEST_F(FollowingTheFiles, AWriteRefreshesTheDateShownWithTheTimerPausedAndTheRowsRestarted) {
  const auto* timer = part<QTimer>(*form, "Timer1");
  form->Timer1Timer(nullptr);  // the urgent row blinks away from its first image
  ASSERT_EQ(list()->imageIndex(1), 1);
  std::ofstream("zdarki.txt", std::ios::app | std::ios::binary) << "0000.12.27 Nowa zdarka\r\n";
  QTRY_COMPARE_WITH_TIMEOUT(refreshesSince(), 1u, 3000);
  // 25 December shown: Boze Narodzenie, Nowa zdarka and Sylwester !!!, 0, 2 and 6 days left.
  ASSERT_EQ(list()->rowCount(), 3);
  EXPECT_EQ(list()->description(1), "Nowa zdarka");
  EXPECT_EQ(list()->imageIndex(2), 0);  // rows start over, as at a browse step
  EXPECT_FALSE(form->timerActiveDuringRefresh.back());
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(form->calendarDay(SheetCalendar::Calendar1), 25);  // the date shown, not the start date
  EXPECT_EQ(part<QScrollBar>(*form, "ScrollBar1")->value(), 5);

  write("imiona.txt", "12 25 Anastazji\r\n");
  QTRY_COMPARE_WITH_TIMEOUT(refreshesSince(), 2u, 3000);
}

TEST_F(FollowingTheFiles, ABurstOfWritesGivesOneRefresh) {
  for (int i = 0; i < 20; ++i) {
    std::ofstream("zdarki.txt", std::ios::app | std::ios::binary) << "0000.12.27 Nowa zdarka\r\n";
    QTest::qWait(5);
  }
  std::filesystem::rename("imiona.txt", "imiona.bak");
  write("imiona.txt", "12 25 Anastazji\r\n");
  waitForTheFilesToSettle();
  EXPECT_EQ(refreshesSince(), 1u);
  EXPECT_EQ(list()->rowCount(), 22);
}

TEST_F(FollowingTheFiles, AFileTheWindowStopsAtShowsOneErrorBoxAndLeavesTheTimerOff) {
  const auto* timer = part<QTimer>(*form, "Timer1");
  const auto boxes = closingMessageBoxes([timer] {
    for (int i = 0; i < 5; ++i) {
      std::ofstream("zdarki.txt", std::ios::app | std::ios::binary) << "0000.1x.01 zepsuta\r\n";
      QTest::qWait(5);
    }
    // The refresh that stops leaves the timer off; on a busy machine it may take a while.
    for (int i = 0; i < 200 && timer->isActive(); ++i) QTest::qWait(50);
    waitForTheFilesToSettle();  // time for a second box, if there were one
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Zdarki");
  EXPECT_EQ(boxes[0].text, "'1x' is not a valid integer value.");
  EXPECT_FALSE(timer->isActive());

  write("zdarki.txt", kThreeOccasions);
  QTRY_VERIFY_WITH_TIMEOUT(part<QTimer>(*form, "Timer1")->isActive(), 3000);
}

TEST_F(FollowingTheFiles, AChangeWhileADialogIsOpenWaitsForItToClose) {
  std::size_t refreshesWhileOpen = 0;
  bool aboutBoxOpen = false;
  QTimer::singleShot(0, [this, &refreshesWhileOpen, &aboutBoxOpen] {
    QWidget* box = QApplication::activeModalWidget();
    aboutBoxOpen = box != nullptr;
    write("zdarki.txt", "30\r\n0000.12.27 Nowa zdarka\r\n");
    QTest::qWait(waitOf(kFollowingSettling.quiet) * 4);
    refreshesWhileOpen = refreshesSince();
    if (box != nullptr) box->close();
  });
  part<QAction>(*form, "Autor1")->trigger();  // the About box, modal
  ASSERT_TRUE(aboutBoxOpen);
  EXPECT_EQ(refreshesWhileOpen, 0u);
  QTRY_COMPARE_WITH_TIMEOUT(refreshesSince(), 1u, 3000);
  EXPECT_EQ(list()->rowCount(), 1);
}

TEST_F(FollowingTheFiles, AChangeABrowseStepHasReadGivesNoSecondRefresh) {
  std::ofstream("zdarki.txt", std::ios::app | std::ios::binary) << "0000.12.27 Nowa zdarka\r\n";
  part<QScrollBar>(*form, "ScrollBar1")->setValue(6);  // before the change has settled
  waitForTheFilesToSettle();
  EXPECT_EQ(refreshesSince(), 1u);
  EXPECT_EQ(list()->description(0), "Nowa zdarka");
}

}  // namespace
}  // namespace zdarki
