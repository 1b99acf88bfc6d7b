// The month calendar widget drawn offscreen, and the window's two calendars after refreshes.
#include "ui/month_calendar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <ostream>

#include "dayview/conversion.h"
#include "tests/dayview/calendar_cases.h"
#include "ui/error_box.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

// A calendar as the window makes it: 229 wide, the window's 11 px sans font.
struct StandaloneCalendar {
  explicit StandaloneCalendar(std::chrono::year_month_day held, int height = 113,
                              QLocale locale = QLocale::c())
      : calendar(held) {
    QFont small = calendar.font();
    small.setPixelSize(11);
    calendar.setFont(small);
    calendar.setLocale(locale);
    calendar.resize(229, height);
  }
  QImage picture() { return calendar.grab().toImage(); }
  // As the picture holds it: 8 bits a channel.
  QRgb active(QPalette::ColorRole role) const {
    return calendar.palette().color(QPalette::Active, role).rgb();
  }
  TCalendar calendar;
};

std::chrono::year_month_day heldBy(const TCalendar& calendar) {
  return asYear(calendar.year()) / asMonth(calendar.month()) / asDay(calendar.day());
}

// --- The setters on the widget ------------------------------------------------------

TEST(MonthCalendar, SettersFollowThePlatformCalendarsRules) {
  for (const testing::SetterCase& c : testing::kSetterRules) {
    StandaloneCalendar widget(c.held);
    testing::applySetter(widget.calendar, c.element, c.value);
    EXPECT_EQ(heldBy(widget.calendar), c.after) << ::testing::PrintToString(c);
  }
}

TEST(MonthCalendar, ADateThatCannotBeFormedIsAnErrorAndTheHeldDateStays) {
  for (const testing::FailingSetter& c : testing::kFailingSetters) {
    StandaloneCalendar widget(c.held);
    EXPECT_THROW(testing::applySetter(widget.calendar, c.element, c.value), ConversionError)
        << ::testing::PrintToString(c.held);
    EXPECT_EQ(heldBy(widget.calendar), c.held);
  }
}

TEST(MonthCalendar, DisabledWithoutFocusAndNeverMovesByItself) {
  StandaloneCalendar widget(1999y / 7 / 4);
  widget.calendar.show();
  QApplication::processEvents();
  EXPECT_FALSE(widget.calendar.isEnabled());
  EXPECT_EQ(widget.calendar.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(heldBy(widget.calendar), ((1999y / 7 / 4)));
}

// --- The grid -----------------------------------------------------------------------

// Cells of (client - 18) / 7 whole pixels with 3-pixel lines between them, inside a
// one-pixel border.
TEST(MonthCalendar, CellsAndLinesOfTheGrid) {
  struct Row {
    int height;
    QSize cell;
  };
  for (const Row& row : {Row{113, {29, 13}}, Row{117, {29, 13}}, Row{141, {29, 17}}}) {
    StandaloneCalendar widget(2024y / 12 / 20, row.height);
    const TCalendar& calendar = widget.calendar;
    EXPECT_EQ(calendar.cellRect(0, 0), QRect(QPoint(1, 1), row.cell)) << row.height;
    EXPECT_EQ(calendar.cellRect(1, 0).left() - calendar.cellRect(0, 0).right() - 1, 3);
    EXPECT_EQ(calendar.cellRect(0, 1).top() - calendar.cellRect(0, 0).bottom() - 1, 3);
    EXPECT_LE(calendar.cellRect(6, 6).right(), calendar.contentsRect().right());
    EXPECT_LE(calendar.cellRect(6, 6).bottom(), calendar.contentsRect().bottom());
  }
}

struct SelectedCase {
  std::chrono::year_month_day held;
  int column;  // Monday 0 .. Sunday 6
  int row;     // the week of the month, 1..6
};

std::ostream& operator<<(std::ostream& out, const SelectedCase& c) {
  return out << ::testing::PrintToString(c.held);
}

// The held date's cell is filled with the active highlight although the calendar is
// disabled; every other day's cell stays on button face.
TEST(MonthCalendar, TheHeldDateIsDrawnSelectedInItsWeekdayColumn) {
  const SelectedCase cases[] = {
      {2024y / 12 / 20, 4, 4},  // a Friday; 1 December 2024 was a Sunday
      {2025y / 1 / 1, 2, 1},    // a Wednesday in the first row
      {2025y / 6 / 30, 0, 6},   // a Monday in the sixth row
      {2021y / 2 / 1, 0, 1},    // a month starting on a Monday fills the first row
      {2021y / 2 / 28, 6, 4},  {2026y / 2 / 28, 5, 5},
  };
  for (const SelectedCase& c : cases) {
    StandaloneCalendar widget(c.held);
    const TCalendar& calendar = widget.calendar;
    ASSERT_EQ(calendar.selectedCell(), calendar.cellRect(c.column, c.row)) << c;
    const QImage picture = widget.picture();
    const QRgb highlight = widget.active(QPalette::Highlight);
    const QRgb face = widget.active(QPalette::Button);
    EXPECT_EQ(picture.pixel(calendar.cellRect(c.column, c.row).topLeft()), highlight) << c;
    const int otherDay = numberOf(c.held.day()) == 1 ? 2 : 1;
    const QRect other =
        calendar.cellRect(TCalendar::columnOf(numberOf(c.held.year()), numberOf(c.held.month()), otherDay),
                          TCalendar::rowOf(numberOf(c.held.year()), numberOf(c.held.month()), otherDay));
    EXPECT_EQ(picture.pixel(other.topLeft()), face) << c;
  }
}

TEST(MonthCalendar, MovingTheDayMovesTheSelection) {
  StandaloneCalendar widget(2024y / 12 / 20);
  widget.calendar.setDay(2);
  const QImage picture = widget.picture();
  EXPECT_EQ(picture.pixel(widget.calendar.cellRect(0, 2).topLeft()), widget.active(QPalette::Highlight));
  EXPECT_EQ(picture.pixel(widget.calendar.cellRect(4, 4).topLeft()), widget.active(QPalette::Button));
}

// Long abbreviations ("niedz.") are set smaller rather than cut at their cell's edges:
// the outermost pixel columns of every header cell stay button face.
TEST(MonthCalendar, WeekdayNamesAreNotCutAtTheirCellEdges) {
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland)}) {
    StandaloneCalendar widget(2024y / 12 / 20, 113, locale);
    const QImage picture = widget.picture();
    const QRgb face = widget.active(QPalette::Button);
    for (int column = 0; column < 7; ++column) {
      const QRect cell = widget.calendar.cellRect(column, 0);
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (const int x : {cell.left(), cell.right()}) {
          ASSERT_EQ(picture.pixel(x, y), face)
              << locale.name().toStdString() << " column " << column << " y " << y;
        }
      }
    }
  }
}

// --- The window's calendars after refreshes -----------------------------------------

using testing::WindowTest;
using WindowCalendars = WindowTest;

TCalendar* windowCalendar(const TForm1& form, const char* name) {
  return qobject_cast<TCalendar*>(form.findChild<QWidget*>(QString::fromLatin1(name)));
}

using testing::labelText;

TEST_F(WindowCalendars, FollowMonthChangesWithoutAnErrorBox) {
  write("zdarki.txt", "30\r\n");
  TForm1 form;
  ASSERT_TRUE(testing::startWindow(form, {}));
  TCalendar* calendar1 = windowCalendar(form, "Calendar1");
  TCalendar* calendar2 = windowCalendar(form, "Calendar2");
  ASSERT_NE(calendar1, nullptr);
  ASSERT_NE(calendar2, nullptr);
  for (const testing::MonthChange& change : testing::kMonthChanges) {
    form.wyswietlanie(testing::dayOf(change.from));
    // The refresh runs as a handler does: an error would open the "Zdarki" box.
    const auto boxes =
        closingMessageBoxes([&] { guarded([&] { form.wyswietlanie(testing::dayOf(change.to)); }); });
    EXPECT_TRUE(boxes.empty()) << change.heading1 << ": "
                               << (boxes.empty() ? "" : boxes[0].text.toStdString());
    EXPECT_EQ(heldBy(*calendar1), change.to) << change.heading1;
    EXPECT_EQ(heldBy(*calendar2), change.calendar2) << change.heading1;
    EXPECT_EQ(labelText(form, "Label3"), QString::fromUtf8(change.heading1));
    EXPECT_EQ(labelText(form, "Label4"), QString::fromUtf8(change.heading2));
    const QImage picture = calendar1->grab().toImage();
    EXPECT_EQ(picture.pixel(calendar1->selectedCell().topLeft()),
              calendar1->palette().color(QPalette::Active, QPalette::Highlight).rgb())
        << change.heading1;
  }
}

TEST_F(WindowCalendars, TheDayFactsOfTheShownDateAreOnTheWindow) {
  write("zdarki.txt", "30\r\n");
  TForm1 form;
  ASSERT_TRUE(testing::startWindow(form, {}));
  form.wyswietlanie(encodeDate(2024y / 12 / 20));
  EXPECT_EQ(labelText(form, "Label6"), "piątek");
  EXPECT_EQ(labelText(form, "Label5"), "20 grudnia 2024");
  EXPECT_EQ(labelText(form, "Label9"), "4 kwartał\n51 tydzień, 355 dzień roku");
  EXPECT_EQ(labelText(form, "Label10"), "Strzelec");
  EXPECT_EQ(labelText(form, "Label8"), "22 listopad - 20 grudzień");
  EXPECT_EQ(labelText(form, "Label12"), "Jesień");
  EXPECT_EQ(labelText(form, "Label11"), "22 wrzesień - 20 grudzień");
  EXPECT_EQ(form.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 355);
  // The sign's character is drawn as its Unicode symbol, 33 px, in a font that has it.
  const auto* symbol = form.findChild<QLabel*>(QStringLiteral("label7"));
  const QChar sagittarius(0x2650);
  EXPECT_EQ(symbol->text(), QString(sagittarius));
  EXPECT_EQ(symbol->font().pixelSize(), 33);
  EXPECT_TRUE(QFontMetrics(symbol->font()).inFont(sagittarius));
}

}  // namespace
}  // namespace zdarki

// --- What a screen reader finds ---------------------------------------------------------

namespace zdarki {
namespace {

struct ReadCalendar {
  std::chrono::year_month_day held;
  int firstDayColumn;  // the column of the 1st in the first week, Monday 0
  int lastDay;
};

TEST(MonthCalendarAccessible, ATableOfSixWeeksWhoseCellsAreTheDaysAndTheHeldDaySelected) {
  constexpr ReadCalendar kCases[] = {
      {2024y / 12 / 20, 6, 31},  // starts on a Sunday: six weeks
      {2025y / 2 / 1, 5, 28},
      {2021y / 2 / 28, 0, 28},  // starts on a Monday, four whole weeks
      {2024y / 2 / 29, 3, 29},
  };
  for (const ReadCalendar& c : kCases) {
    StandaloneCalendar widget(c.held);
    QAccessibleInterface* calendar = QAccessible::queryAccessibleInterface(&widget.calendar);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->role(), QAccessible::Table);
    QAccessibleTableInterface* table = calendar->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 6);
    ASSERT_EQ(table->columnCount(), 7);
    EXPECT_EQ(calendar->childCount(), 42);
    for (int index = 0; index < 42; ++index) {
      const int day = index - c.firstDayColumn + 1;
      QAccessibleInterface* cell = table->cellAt(index / 7, index % 7);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->role(), QAccessible::Cell);
      EXPECT_EQ(cell->text(QAccessible::Name),
                day >= 1 && day <= c.lastDay ? QString::number(day) : QString())
          << ::testing::PrintToString(c.held) << " cell " << index;
      EXPECT_EQ(cell->state().selected, day == numberOf(c.held.day()))
          << ::testing::PrintToString(c.held) << " cell " << index;
      EXPECT_EQ(calendar->child(index), cell);
      EXPECT_EQ(calendar->indexOfChild(cell), index);
      EXPECT_EQ(cell->parent(), calendar);
    }
    const QList<QAccessibleInterface*> selected = table->selectedCells();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0]->text(QAccessible::Name), QString::number(numberOf(c.held.day())));
  }
}

TEST(MonthCalendarAccessible, TheCellsFollowTheHeldDate) {
  StandaloneCalendar widget(2024y / 12 / 20);
  QAccessibleTableInterface* table =
      QAccessible::queryAccessibleInterface(&widget.calendar)->tableInterface();
  QAccessibleInterface* firstCell = table->cellAt(0, 6);
  EXPECT_EQ(firstCell->text(QAccessible::Name), QStringLiteral("1"));
  widget.calendar.setMonth(1);  // January 2024 starts on a Monday
  EXPECT_EQ(firstCell->text(QAccessible::Name), QStringLiteral("7"));
  EXPECT_EQ(table->selectedCells().value(0)->text(QAccessible::Name), QStringLiteral("20"));
}

TEST_F(WindowCalendars, ScreenReadersReadTheControlsByWhatTheyShow) {
  write("zdarki.txt", "30\r\n");
  TForm1 window;
  ASSERT_TRUE(testing::startWindow(window, {}));
  window.wyswietlanie(encodeDate(2024y / 12 / 20));
  const auto named = [&window](const char* name) {
    return QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(QString::fromLatin1(name)));
  };
  EXPECT_EQ(named("Calendar1")->text(QAccessible::Name), QStringLiteral("grudzień 2024"));
  EXPECT_EQ(named("Calendar2")->text(QAccessible::Name), QStringLiteral("styczeń 2025"));
  EXPECT_EQ(named("ProgressBar1")->text(QAccessible::Name), QStringLiteral("Dzień roku"));
  EXPECT_EQ(named("ScrollBar1")->text(QAccessible::Name), QStringLiteral("Przeglądaj dni"));
  EXPECT_EQ(named("ScrollBar1")->text(QAccessible::Description), QStringLiteral("piątek, 20 grudnia 2024"));
  // The sign once, by its own label; its symbol as itself.
  EXPECT_EQ(named("Label10")->text(QAccessible::Name), QStringLiteral("Strzelec"));
  EXPECT_EQ(named("label7")->text(QAccessible::Name), QStringLiteral("♐"));
  // The calendars take no keys and no mouse, yet are read as available, read-only tables.
  for (const char* calendar : {"Calendar1", "Calendar2"}) {
    EXPECT_FALSE(named(calendar)->state().disabled) << calendar;
    EXPECT_TRUE(named(calendar)->state().readOnly) << calendar;
  }
}

}  // namespace
}  // namespace zdarki
